// Messages on standard error.
#include "platform/error_output.h"

#include <cstdio>

namespace platform {

// Escapes text to printable ASCII, then writes it to standard error in one call and flushes. The
// line end is added after escaping, so it stays real while one inside the text becomes \x0A.
std::string Printable(std::string_view text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 32 && byte < 127) {
      out += c;
      continue;
    }
    out += "\\x";
    out += kHex[byte >> 4];
    out += kHex[byte & 15];
  }
  return out;
}

void ReportError(std::string_view text) {
  const std::string line = Printable(text) + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

}  // namespace platform
