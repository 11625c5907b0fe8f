// Curses input events to keys in the DOS shape.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One event read by get_wch: a character (a Unicode code point) or a curses
// key code. `name` is keyname() of a key code beyond the standard ones, the
// terminfo name of an extended key such as "kPRV5" (Ctrl-PgUp).
struct TerminalInput {
  bool isKeyCode = false;
  int value = 0;
  std::string_view name;
};

// The key an event stands for: one code page 437 character, or "\0" and a
// scan code. Empty for events that are no key of the PC keyboard.
std::string DecodeKey(const TerminalInput& input);

// The keys of an Esc and the events that came at once after it: nothing after
// it is a lone Esc, a letter or digit makes an Alt chord, a few common Home
// and End sequences are those keys, and any other sequence (one the terminal
// description does not know) yields no key.
std::vector<std::string> DecodeEscape(const std::vector<TerminalInput>& followers);

}  // namespace platform
