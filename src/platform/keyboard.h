// The keyboard as DOS reported it: one character, or code 0 and a scan code.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace platform {

// Scan codes of the extended keys the programs know.
namespace scan {
inline constexpr int kF1 = 59, kF2 = 60, kF3 = 61, kF4 = 62, kF5 = 63;
inline constexpr int kF6 = 64, kF7 = 65, kF8 = 66, kF9 = 67, kF10 = 68;
inline constexpr int kHome = 71, kUp = 72, kPgUp = 73, kLeft = 75, kRight = 77;
inline constexpr int kEnd = 79, kDown = 80, kPgDn = 81, kInsert = 82, kDelete = 83;
inline constexpr int kShiftF1 = 84;   // Shift-F1 .. Shift-F10: 84 .. 93
inline constexpr int kCtrlF1 = 94;    // Ctrl-F1 .. Ctrl-F10: 94 .. 103
inline constexpr int kAltF1 = 104;    // Alt-F1 .. Alt-F10: 104 .. 113
inline constexpr int kCtrlLeft = 115, kCtrlRight = 116, kCtrlEnd = 117;
inline constexpr int kCtrlPgDn = 118, kCtrlHome = 119, kCtrlPgUp = 132;
}  // namespace scan

inline constexpr char kEsc = 27;
inline constexpr char kEnter = 13;
inline constexpr char kBackspace = 8;

// An extended key: code 0 followed by the scan code.
inline std::string ExtendedKey(int scanCode) {
  return std::string{'\0', static_cast<char>(scanCode)};
}

// A character that the code page lacks, as a keyboard gives it to a prompt
// that takes text (the name finder): code 0, then 255, then the character in
// UTF-8. Other prompts never get one.
inline constexpr char kTextKeyMark = '\xFF';
std::string TextKey(char32_t code);
// The character of a text key; 0 for any other key.
char32_t TextKeyCode(std::string_view key);

class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // Is a key waiting? Never blocks.
  virtual bool KeyWaiting() = 0;
  // Waits at most `timeout` for a key; true when one is waiting. Costs no CPU.
  virtual bool WaitForKey(std::chrono::milliseconds timeout) = 0;
  // Takes the next key, waiting for it if need be.
  virtual std::string TakeKey() = 0;
  // A batch run's keys: takes the next key when it is `key` and says so,
  // without waiting. A person's keyboard has no next key to look at.
  virtual bool TakeIfNext(std::string_view /*key*/) { return false; }
  // Whether characters that the code page lacks come as text keys (while the
  // name finder is open) or are no key at all, as at every other prompt.
  virtual void TakeText(bool /*on*/) {}
};

}  // namespace platform
