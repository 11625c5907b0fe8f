// Curses input events to keys in the DOS shape.
#define NCURSES_NOMACROS
#include "platform/terminal_keys.h"

#include <curses.h>

#include <utility>

#include "platform/cp437.h"
#include "platform/keyboard.h"

namespace platform {

namespace {

struct CodeKey {
  int code;
  int scan;
};

// clang-format off
constexpr CodeKey kCodeKeys[] = {
    {KEY_HOME,   scan::kHome},
    {KEY_A1,     scan::kHome},    // keypad 7
    {KEY_FIND,   scan::kHome},    // vt220 Find, sent for Home by some terminals
    {KEY_UP,     scan::kUp},
    {KEY_PPAGE,  scan::kPgUp},
    {KEY_A3,     scan::kPgUp},    // keypad 9
    {KEY_LEFT,   scan::kLeft},
    {KEY_B2,     76},             // keypad 5
    {KEY_RIGHT,  scan::kRight},
    {KEY_END,    scan::kEnd},
    {KEY_C1,     scan::kEnd},     // keypad 1
    {KEY_SELECT, scan::kEnd},     // vt220 Select, sent for End by some terminals
    {KEY_DOWN,   scan::kDown},
    {KEY_NPAGE,  scan::kPgDn},
    {KEY_C3,     scan::kPgDn},    // keypad 3
    {KEY_IC,     scan::kInsert},
    {KEY_DC,     scan::kDelete},
    {KEY_BTAB,   15},             // Shift-Tab
};

// Function keys in the xterm numbering: twelve keys for each modifier.
struct FunctionBlock {
  int firstKey;  // KEY_F(firstKey) is F1 with this modifier
  int scanF1;    // scan codes of F1-F10
  int scanF11;   // scan codes of F11 and F12
};
constexpr FunctionBlock kFunctionBlocks[] = {
    { 1, scan::kF1,      133},
    {13, scan::kShiftF1, 135},
    {25, scan::kCtrlF1,  137},
    {49, scan::kAltF1,   139},
};

// Extended terminfo keys, found by their capability names.
struct NamedKey {
  std::string_view name;
  int scan;
};
constexpr NamedKey kNamedKeys[] = {
    {"kPRV5", scan::kCtrlPgUp},
    {"kNXT5", scan::kCtrlPgDn},
    {"kHOM5", scan::kCtrlHome},
    {"kEND5", scan::kCtrlEnd},
    {"kLFT5", scan::kCtrlLeft},
    {"kRIT5", scan::kCtrlRight},
};

// Home and End as other terminals send them, for when the terminal
// description names other sequences (xterm's description inside tmux, say).
constexpr NamedKey kFallbackSequences[] = {
    {"[1~", scan::kHome}, {"[7~", scan::kHome}, {"[H", scan::kHome}, {"OH", scan::kHome},
    {"[4~", scan::kEnd},  {"[8~", scan::kEnd},  {"[F", scan::kEnd},  {"OF", scan::kEnd},
};

// Alt with a letter or digit: the scan code of that key.
constexpr std::string_view kAltLetters = "QWERTYUIOP....ASDFGHJKL.....ZXCVBNM";
constexpr int kAltLetterFirstScan = 16;  // Alt-Q
constexpr std::string_view kAltDigits = "1234567890";
constexpr int kAltDigitFirstScan = 120;  // Alt-1
// clang-format on

std::string DecodeKeyCode(const TerminalInput& input) {
  const int code = input.value;
  // Key codes are never negative; one that is names no key (and would
  // overflow the function-key arithmetic below).
  if (code < 0) return {};
  if (code == KEY_ENTER) return std::string(1, kEnter);
  if (code == KEY_BACKSPACE) return std::string(1, kBackspace);
  for (const CodeKey& key : kCodeKeys)
    if (key.code == code) return ExtendedKey(key.scan);
  for (const FunctionBlock& block : kFunctionBlocks) {
    const int n = code - KEY_F(block.firstKey);
    if (n >= 0 && n < 10) return ExtendedKey(block.scanF1 + n);
    if (n >= 10 && n < 12) return ExtendedKey(block.scanF11 + n - 10);
  }
  if (code > KEY_MAX) {
    for (const NamedKey& key : kNamedKeys)
      if (key.name == input.name) return ExtendedKey(key.scan);
  }
  return {};
}

std::string DecodeCharacter(char32_t code) {
  switch (code) {
    case '\r':
    case '\n':
      return std::string(1, kEnter);
    case 8:
    case 127:
      return std::string(1, kBackspace);
    case 0:
      return {};
    default:
      break;
  }
  const std::uint8_t ch = UnicodeToCp437(code);
  // A character the code page cannot show is a text key: only a prompt that
  // takes text takes it.
  if (ch == '?' && code != '?') return code < 0xA0 ? std::string() : TextKey(code);
  return std::string(1, static_cast<char>(ch));
}

// The key of the events that followed an Esc, when they are a sequence of
// plain characters that names one.
std::string FallbackSequence(const std::vector<TerminalInput>& followers, std::size_t first, std::size_t end) {
  std::string sequence;
  for (std::size_t i = first; i < end; ++i) {
    if (followers[i].isKeyCode || followers[i].value < ' ' || followers[i].value > '~') return {};
    sequence.push_back(static_cast<char>(followers[i].value));
  }
  for (const NamedKey& key : kFallbackSequences)
    if (key.name == sequence) return ExtendedKey(key.scan);
  return {};
}

std::string AltChord(const TerminalInput& input) {
  if (input.isKeyCode || input.value > 'z') return {};
  char c = static_cast<char>(input.value);
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  if (const auto at = kAltLetters.find(c); c >= 'A' && c <= 'Z' && at != std::string_view::npos)
    return ExtendedKey(kAltLetterFirstScan + static_cast<int>(at));
  if (const auto at = kAltDigits.find(c); at != std::string_view::npos)
    return ExtendedKey(kAltDigitFirstScan + static_cast<int>(at));
  return {};
}

}  // namespace

std::string DecodeKey(const TerminalInput& input) {
  if (input.isKeyCode) return DecodeKeyCode(input);
  if (input.value < 0) return {};
  return DecodeCharacter(static_cast<char32_t>(input.value));
}

std::vector<std::string> DecodeEscape(const std::vector<TerminalInput>& followers) {
  auto isEsc = [](const TerminalInput& input) { return !input.isKeyCode && input.value == kEsc; };
  std::vector<std::string> keys;
  // Each Esc leads a group of the events up to the next Esc.
  std::size_t first = 0;
  for (std::size_t i = 0; i <= followers.size(); ++i) {
    if (i < followers.size() && !isEsc(followers[i])) continue;
    const std::size_t length = i - first;
    std::string key = length == 0 ? std::string(1, kEsc)
                      : length == 1 ? AltChord(followers[first])
                                    : FallbackSequence(followers, first, i);
    if (!key.empty()) keys.push_back(std::move(key));
    first = i + 1;
  }
  return keys;
}

}  // namespace platform
