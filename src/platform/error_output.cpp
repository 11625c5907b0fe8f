// Messages on standard error.
#include "platform/error_output.h"

#include <algorithm>
#include <cstdio>

#include "platform/cp437.h"

namespace platform {

namespace {

void Escape(std::string& out, unsigned char byte) {
  static const char kHex[] = "0123456789ABCDEF";
  out += "\\x";
  out += kHex[byte >> 4];
  out += kHex[byte & 15];
}

// The length of the UTF-8 character at the start of `text` that is no
// control character; 0 for a control or a byte that begins none.
std::size_t PrintableCharacter(std::string_view text) {
  const auto byte = static_cast<unsigned char>(text[0]);
  if (byte < 0x80) return byte >= 32 && byte < 127 ? 1 : 0;
  std::size_t length = 0;
  const char32_t code = NextUtf8(text, length);
  // A broken sequence covers one byte; surrogates and the C1 controls are no characters to show.
  if (length == 1 || (code >= 0xD800 && code < 0xE000) || code < 0xA0) return 0;
  return length;
}

}  // namespace

std::string Printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 32 && byte < 127) {
      out += c;
      continue;
    }
    Escape(out, byte);
  }
  return out;
}

std::string PrintableUtf8(std::string_view text) {
  // Most text is plain ASCII: it is its own printable form.
  if (std::all_of(text.begin(), text.end(), [](char c) { return c >= 32 && c < 127; })) return std::string(text);
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    if (const std::size_t length = PrintableCharacter(text); length > 0) {
      out.append(text.substr(0, length));
      text.remove_prefix(length);
      continue;
    }
    // A control: all its bytes, so that a C1 control shows as \xC2\x9B.
    const auto byte = static_cast<unsigned char>(text[0]);
    std::size_t length = 1;
    if (byte == 0xC2 && text.size() > 1 && static_cast<unsigned char>(text[1]) >= 0x80 &&
        static_cast<unsigned char>(text[1]) < 0xA0)
      length = 2;
    for (std::size_t k = 0; k < length; ++k) Escape(out, static_cast<unsigned char>(text[k]));
    text.remove_prefix(length);
  }
  return out;
}

void ReportError(std::string_view text) {
  const std::string line = Printable(text) + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

}  // namespace platform
