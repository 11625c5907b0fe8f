// Key decoding on arbitrary input events: a decoded key is one code page 437
// character, or code 0 and a scan code; an Esc sequence gives at most one
// key per Esc in it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal_keys.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

void CheckKey(const std::string& key) {
  Check(key.size() <= 2);
  if (key.size() == 2) Check(key[0] == '\0');
  if (key.size() == 1) Check(key[0] != '\0');
}

constexpr std::string_view kNames[] = {"kPRV5", "kNXT5", "kHOM5", "kEND5", "kLFT5", "kRIT5", "kUP3", "", "kDN5"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Five bytes an event: a flag byte (key code or character, name, wide value), a 32-bit value.
  std::vector<platform::TerminalInput> events;
  for (std::size_t at = 0; at + 5 <= size; at += 5) {
    platform::TerminalInput input;
    input.isKeyCode = (data[at] & 1) != 0;
    input.name = kNames[(data[at] >> 1) % (sizeof kNames / sizeof kNames[0])];
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(data[at + 1 + static_cast<std::size_t>(i)]) << (8 * i);
    // Small values are the likely ones: characters and curses codes.
    input.value = (data[at] & 0x80) != 0 ? static_cast<int>(value) : static_cast<int>(value % 0x1000);
    events.push_back(input);
    CheckKey(platform::DecodeKey(input));
  }
  std::size_t escapes = 1;
  for (const platform::TerminalInput& input : events)
    if (!input.isKeyCode && input.value == 27) ++escapes;
  const std::vector<std::string> keys = platform::DecodeEscape(events);
  Check(keys.size() <= escapes);
  for (const std::string& key : keys) CheckKey(key);
  return 0;
}
