// The picture formatter on arbitrary pictures and values: it returns a text
// or refuses a value of the wrong type, and never reads outside the picture.
// A picture without fields prints as it stands, whatever the values.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "frame/basic_text.h"

namespace {
void Check(bool condition) {
  if (!condition) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  // Byte 0: the number of values (0 to 3); then per value a type byte and
  // either 8 bytes of a double or a length byte and text; the rest is the picture.
  std::size_t at = 1;
  std::vector<frame::PictureValue> values;
  const int count = data[0] % 4;
  for (int v = 0; v < count && at < size; ++v) {
    const bool number = data[at++] % 2 == 0;
    if (number) {
      double x = 0;
      if (at + sizeof x > size) break;
      std::memcpy(&x, data + at, sizeof x);
      at += sizeof x;
      // The programs give finite numbers only.
      if (!std::isfinite(x)) x = 0;
      values.emplace_back(x);
    } else {
      if (at >= size) break;
      const std::size_t wanted = data[at];
      ++at;
      const std::size_t length = std::min<std::size_t>(wanted, size - at);
      values.emplace_back(std::string(reinterpret_cast<const char*>(data + at), length));
      at += length;
    }
  }
  const std::string picture(reinterpret_cast<const char*>(data + at), size - at);
  try {
    const std::string out = frame::Using(picture, values);
    if (picture.find_first_of("#!\\_") == std::string::npos) Check(out == picture);
  } catch (const std::invalid_argument&) {
    Check(!values.empty());
  }
  return 0;
}
