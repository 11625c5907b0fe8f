// Curses input events to keys in the DOS shape.
#include "platform/terminal_keys.h"

#include <gtest/gtest.h>

#define NCURSES_NOMACROS
#include <curses.h>

#include "platform/keyboard.h"

namespace platform {
namespace {

// Turns curses input events into keys and compares them with tables of expected ones. An event is
// either a curses key code, sometimes with a name, or a character; DecodeKey takes one event,
// DecodeEscape takes those that followed an Esc. Keys are strings: a single byte, an extended key
// that Ext builds from its scan code, a text key, or empty when the event gives none. Both sides
// pass through Show, so a failure prints readable numbers instead of control bytes.
std::string Ext(int scanCode) { return ExtendedKey(scanCode); }

// Ext(59) shows as "ext 59" and "\r" as "13 ". An empty key shows as "(none)", so it cannot be
// overlooked in a failure message.
std::string Show(const std::string& key) {
  // Without the cast, scan code 132 would print as -124 where char is signed.
  if (key.size() == 2 && key[0] == '\0') return "ext " + std::to_string(static_cast<unsigned char>(key[1]));
  std::string shown;
  for (unsigned char c : key) shown += std::to_string(c) + " ";
  return shown.empty() ? "(none)" : shown;
}

// The flag keeps key codes apart from characters with the same number: KEY_F(1) is 265 in ncurses,
// which as a character would be U+0109. The name is a view, so its text must outlive the event;
// the tables pass literals.
TerminalInput Code(int code, std::string_view name = {}) { return TerminalInput{true, code, name}; }
// Takes a Unicode code point, not a code page byte: e acute goes in as 0x00E9 and comes out as the
// key "\x82".
TerminalInput Char(int code) { return TerminalInput{false, code, {}}; }

struct KeyCase {
  const char* what;
  TerminalInput input;
  std::string key;
};

// Function keys come in blocks of twelve per modifier: Alt-F10 is KEY_F(48 + 10) and gives 104 + 9
// = 113. F11 and F12 do not continue the run of F1 to F10, which ends at 68, but give 133 and 134.
// The codes above KEY_MAX are recognised by their names, since curses fixes no number for them;
// kUP5 gives no key.
TEST(TerminalKeys, KeyCodesAndCharacters) {
  // clang-format off
  const KeyCase kCases[] = {
      {"F1",            Code(KEY_F(1)),           Ext(59)},
      {"F10",           Code(KEY_F(10)),          Ext(68)},
      {"F11",           Code(KEY_F(11)),          Ext(133)},
      {"F12",           Code(KEY_F(12)),          Ext(134)},
      {"Shift-F1",      Code(KEY_F(13)),          Ext(84)},
      {"Shift-F2",      Code(KEY_F(14)),          Ext(85)},
      {"Shift-F4",      Code(KEY_F(16)),          Ext(87)},
      {"Shift-F10",     Code(KEY_F(22)),          Ext(93)},
      {"Shift-F12",     Code(KEY_F(24)),          Ext(136)},
      {"Ctrl-F1",       Code(KEY_F(25)),          Ext(94)},
      {"Ctrl-F2",       Code(KEY_F(26)),          Ext(95)},
      {"Ctrl-F4",       Code(KEY_F(28)),          Ext(97)},
      {"Ctrl-F10",      Code(KEY_F(34)),          Ext(103)},
      {"Ctrl-Shift-F1", Code(KEY_F(37)),          ""},
      {"Alt-F1",        Code(KEY_F(49)),          Ext(104)},
      {"Alt-F10",       Code(KEY_F(58)),          Ext(113)},
      {"Home",          Code(KEY_HOME),           Ext(71)},
      {"Up",            Code(KEY_UP),             Ext(72)},
      {"PgUp",          Code(KEY_PPAGE),          Ext(73)},
      {"Left",          Code(KEY_LEFT),           Ext(75)},
      {"Right",         Code(KEY_RIGHT),          Ext(77)},
      {"End",           Code(KEY_END),            Ext(79)},
      {"Down",          Code(KEY_DOWN),           Ext(80)},
      {"PgDn",          Code(KEY_NPAGE),          Ext(81)},
      {"Ins",           Code(KEY_IC),             Ext(82)},
      {"Del",           Code(KEY_DC),             Ext(83)},
      {"keypad Enter",  Code(KEY_ENTER),          "\r"},
      {"Backspace key", Code(KEY_BACKSPACE),      "\b"},
      {"Ctrl-PgUp",     Code(KEY_MAX + 7, "kPRV5"), Ext(132)},
      {"Ctrl-PgDn",     Code(KEY_MAX + 8, "kNXT5"), Ext(118)},
      {"Ctrl-Home",     Code(KEY_MAX + 9, "kHOM5"), Ext(119)},
      {"Ctrl-End",      Code(KEY_MAX + 3, "kEND5"), Ext(117)},
      {"Ctrl-Up",       Code(KEY_MAX + 4, "kUP5"),  ""},
      {"mouse",         Code(KEY_MOUSE),          ""},
      {"Return",        Char('\r'),               "\r"},
      {"Line feed",     Char('\n'),               "\r"},
      {"Delete char",   Char(127),                "\b"},
      {"Ctrl-H",        Char(8),                  "\b"},
      {"Tab",           Char('\t'),               "\t"},
      {"Esc",           Char(27),                 "\x1b"},
      {"Ctrl-A",        Char(1),                  "\x01"},
      {"NUL",           Char(0),                  ""},
      {"letter",        Char('a'),                "a"},
      {"question mark", Char('?'),                "?"},
      {"e acute",       Char(0x00E9),             "\x82"},
      {"u umlaut",      Char(0x00FC),             "\x81"},
      {"pound sign",    Char(0x00A3),             "\x9C"},
      // What the code page lacks is a text key, which only the name finder takes.
      {"euro sign",     Char(0x20AC),             TextKey(0x20AC)},
      {"n acute",       Char(0x0144),             TextKey(0x0144)},
      {"C1 control",    Char(0x0085),             ""},
  };
  // clang-format on
  for (const KeyCase& c : kCases) EXPECT_EQ(Show(DecodeKey(c.input)), Show(c.key)) << c.what;
}

// The followers leave out the first Esc, which is implied. The list of keys may hold several keys
// or none.
struct EscapeCase {
  const char* what;
  std::vector<TerminalInput> followers;
  std::vector<std::string> keys;
};

// A character after Esc means Alt, and letter case does not matter: 'Q' gives scan code 16. A
// sequence that is not known is swallowed whole, so its "[1;6A" does not reach the program as
// typed keys. A second Esc starts afresh: Esc, Esc, x gives a plain Esc and then Alt-X.
TEST(TerminalKeys, EscapeAndWhatFollowsIt) {
  const std::string esc = "\x1b";
  // clang-format off
  const EscapeCase kCases[] = {
      {"lone Esc",           {},                                         {esc}},
      {"Esc twice",          {Char(27)},                                 {esc, esc}},
      {"Alt-X",              {Char('x')},                                {Ext(45)}},
      {"Alt-Q",              {Char('Q')},                                {Ext(16)}},
      {"Alt-A",              {Char('a')},                                {Ext(30)}},
      {"Alt-M",              {Char('m')},                                {Ext(50)}},
      {"Alt-1",              {Char('1')},                                {Ext(120)}},
      {"Alt-0",              {Char('0')},                                {Ext(129)}},
      {"Alt-minus",          {Char('-')},                                {}},
      {"Alt-Up",             {Code(KEY_UP)},                             {}},
      {"Home, vt220",        {Char('['), Char('1'), Char('~')},          {Ext(71)}},
      {"End, vt220",         {Char('['), Char('4'), Char('~')},          {Ext(79)}},
      {"Home, xterm",        {Char('O'), Char('H')},                     {Ext(71)}},
      {"End, rxvt",          {Char('['), Char('8'), Char('~')},          {Ext(79)}},
      {"unknown sequence",   {Char('['), Char('1'), Char(';'), Char('6'), Char('A')}, {}},
      {"Esc, then Alt-X",    {Char(27), Char('x')},                      {esc, Ext(45)}},
      {"Alt-X, then Esc",    {Char('x'), Char(27)},                      {Ext(45), esc}},
  };
  // clang-format on
  for (const EscapeCase& c : kCases) {
    const std::vector<std::string> keys = DecodeEscape(c.followers);
    // Joining with a separator compares the number and order of keys as well as their values: two
    // Escs become "27 , 27 , ". No keys at all give an empty text, while one empty key would give
    // "(none), ".
    std::string shown, expected;
    for (const std::string& key : keys) shown += Show(key) + ", ";
    for (const std::string& key : c.keys) expected += Show(key) + ", ";
    EXPECT_EQ(shown, expected) << c.what;
  }
}

}  // namespace
}  // namespace platform
