// The scripted keyboard of tests and the screen dump.
#include "platform/scripted.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace platform {
namespace {

using std::chrono::milliseconds;

// Feeds key scripts to a ScriptedKeyboard and checks the keys that come out, then the round trip
// of text keys and the text of a screen dump. A script arrives whole through Type or in pieces
// through Stream; the tests consume it with TakeKey, with KeyWaiting polls and with WaitForKey.
// {busy} and {idle} give no key themselves: they set how polls and waits are answered before the
// next key. AllKeys takes keys until the script is empty, so the tests compare whole lists.
std::vector<std::string> AllKeys(ScriptedKeyboard& keyboard) {
  std::vector<std::string> keys;
  while (!keyboard.Empty()) keys.push_back(keyboard.TakeKey());
  return keys;
}

TEST(ScriptedKeyboard, NamedTokens) {
  struct Case {
    const char* token;
    std::string key;
  };
  // clang-format off
  const Case kCases[] = {
      {"{Enter}",  "\r"},                         {"{Esc}",    "\x1b"},
      {"{Bksp}",   "\b"},                         {"{Tab}",    "\t"},
      {"{{}",      "{"},                          {"{PgUp}",   ExtendedKey(73)},
      {"{PgDn}",   ExtendedKey(81)},              {"{C-PgUp}", ExtendedKey(132)},
      {"{C-PgDn}", ExtendedKey(118)},             {"{Up}",     ExtendedKey(72)},
      {"{Down}",   ExtendedKey(80)},              {"{Left}",   ExtendedKey(75)},
      {"{Right}",  ExtendedKey(77)},              {"{Home}",   ExtendedKey(71)},
      {"{End}",    ExtendedKey(79)},              {"{Ins}",    ExtendedKey(82)},
      {"{Del}",    ExtendedKey(83)},              {"{F1}",     ExtendedKey(59)},
      {"{F10}",    ExtendedKey(68)},              {"{S-F1}",   ExtendedKey(84)},
      {"{S-F2}",   ExtendedKey(85)},              {"{S-F4}",   ExtendedKey(87)},
      {"{C-F2}",   ExtendedKey(95)},              {"{C-F4}",   ExtendedKey(97)},
      {"{C-F10}",  ExtendedKey(103)},             {"{A-F1}",   ExtendedKey(104)},
      {"{A-F10}",  ExtendedKey(113)},             {"{U+0144}", TextKey(0x144)},
      {"{U+1EC5}", TextKey(0x1EC5)},
  };
  // clang-format on
  for (const Case& c : kCases) {
    ScriptedKeyboard keyboard;
    keyboard.Type(c.token);
    // Comparing the whole list also catches a token that gives its key and then leaves stray
    // characters, as "{{}" would if its last brace were typed too.
    EXPECT_EQ(AllKeys(keyboard), std::vector<std::string>{c.key}) << c.token;
  }
}

TEST(ScriptedKeyboard, ScriptInOrder) {
  ScriptedKeyboard keyboard;
  keyboard.Type("3{Enter}12{S-F2}y");
  keyboard.Type("{Esc}");
  // Counts keys, not characters, over both calls: 3, Enter, 1, 2, Shift-F2, y and Esc make 7. The
  // second Type adds to the first.
  EXPECT_EQ(keyboard.Remaining(), 7u);
  EXPECT_EQ(AllKeys(keyboard), (std::vector<std::string>{"3", "\r", "1", "2", ExtendedKey(85), "y", "\x1b"}));
}

TEST(ScriptedKeyboard, BadScriptsAreRefused) {
  // Sits right on the quoting limit: 40 characters are shown with their closing brace, a 41st is
  // replaced by dots. A token past the limit is reported as unknown even when its brace never
  // comes.
  const std::string forty(40, 'x');
  const struct {
    std::string script;
    std::string message;
  } cases[] = {
      {"{Nope}", "unknown key {Nope} in key script"},
      {"12{Enter", "unclosed {Enter in key script"},
      {"{}", "empty key name {}"},
      {"{busy x}", "unknown key {busy x} in key script"},
      {"{U+41}", "unknown key {U+41} in key script"},  // a text key is a character the code page lacks
      {"{U+12G4}", "unknown key {U+12G4} in key script"},
      {"{idle 99999999999}", "unknown key {idle 99999999999} in key script"},
      // A long token is quoted by its first 40 characters only.
      {"{" + forty + "}", "unknown key {" + forty + "} in key script"},
      {"{" + forty + std::string(100000, 'y'), "unknown key {" + forty + "... in key script"},
      {"{" + forty + "y}", "unknown key {" + forty + "... in key script"},
  };
  for (const auto& c : cases) {
    ScriptedKeyboard keyboard;
    try {
      keyboard.Type(c.script);
      ADD_FAILURE() << c.message;
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
  // After a bad script the next one is read afresh.
  ScriptedKeyboard keyboard;
  // The brace is never closed, so any remainder kept from this script would swallow the "a{Esc}"
  // typed next.
  EXPECT_THROW(keyboard.Type("{" + std::string(50, 'x')), std::invalid_argument);
  keyboard.Type("a{Esc}");
  EXPECT_EQ(AllKeys(keyboard), (std::vector<std::string>{"a", "\x1b"}));
}

// A streamed script: tokens cut between pieces give the same keys, and only
// the current piece is held.
TEST(ScriptedKeyboard, StreamedScriptIsReadAsItIsNeeded) {
  const std::string script = "3{Enter}{busy 1}{Esc}{{}{S-F2}y";
  std::size_t at = 0;
  ScriptedKeyboard keyboard;
  keyboard.Stream([&](std::string& piece) {
    if (at == script.size()) return false;
    // One character per call cuts each token at every possible place. Returning false is what ends
    // the script.
    piece = script.substr(at++, 1);
    return true;
  });
  EXPECT_EQ(keyboard.TakeKey(), "3");
  EXPECT_EQ(keyboard.TakeKey(), "\r");
  // {busy 1} answers one poll with no; the next poll sees the Esc behind it.
  EXPECT_FALSE(keyboard.KeyWaiting());
  EXPECT_TRUE(keyboard.KeyWaiting());
  // A key that does not match stays in place, so the Esc is still there for the next call.
  EXPECT_FALSE(keyboard.TakeIfNext("x"));
  EXPECT_TRUE(keyboard.TakeIfNext("\x1b"));
  EXPECT_EQ(AllKeys(keyboard), (std::vector<std::string>{"{", ExtendedKey(85), "y"}));
  // At the end of the script this answers no, where TakeKey would throw.
  EXPECT_FALSE(keyboard.TakeIfNext("y"));

  int pieces = 0;
  ScriptedKeyboard big;
  big.Stream([&](std::string& piece) {
    if (pieces == 1000) return false;
    ++pieces;
    piece.assign(100, 'x');
    return true;
  });
  EXPECT_EQ(big.TakeKey(), "x");
  EXPECT_EQ(pieces, 1);
  // One piece of 100 was fetched and one key taken. Remaining counts only what is held, not the
  // 99,900 characters the stream could still give.
  EXPECT_EQ(big.Remaining(), 99u);

  // A token left open at the end of the stream.
  ScriptedKeyboard open;
  bool given = false;
  open.Stream([&](std::string& piece) {
    if (given) return false;
    given = true;
    piece = "a{Ent";
    return true;
  });
  EXPECT_EQ(open.TakeKey(), "a");
  // The key before the open token is still delivered. The fault appears only when the next key is
  // asked for and the stream has no more to close {Ent.
  EXPECT_THROW(open.TakeKey(), std::invalid_argument);
}

TEST(ScriptedKeyboard, AKeyComesWhenTheProgramWaits) {
  ScriptedKeyboard keyboard;
  keyboard.Type("a");
  // A key without {busy} before it is hidden from polls, but a wait finds it at once and counts no
  // timeout.
  EXPECT_FALSE(keyboard.KeyWaiting());
  EXPECT_TRUE(keyboard.WaitForKey(milliseconds(100)));
  EXPECT_EQ(keyboard.TakeKey(), "a");
  EXPECT_EQ(keyboard.timeouts, 0);
}

TEST(ScriptedKeyboard, IdleWaitsTimeOutFirst) {
  ScriptedKeyboard keyboard;
  keyboard.Type("{idle 3}a{idle}b");
  // {idle 3} lets three waits time out and the fourth find the key. A bare {idle} stands for one,
  // so timeouts ends at 3 + 1 = 4.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(keyboard.WaitForKey(milliseconds(100)));
  EXPECT_TRUE(keyboard.WaitForKey(milliseconds(100)));
  EXPECT_EQ(keyboard.TakeKey(), "a");
  EXPECT_FALSE(keyboard.WaitForKey(milliseconds(100)));
  EXPECT_TRUE(keyboard.WaitForKey(milliseconds(100)));
  EXPECT_EQ(keyboard.TakeKey(), "b");
  EXPECT_EQ(keyboard.timeouts, 4);
}

TEST(ScriptedKeyboard, BusyKeysAreSeenByPolls) {
  ScriptedKeyboard keyboard;
  keyboard.Type("{busy}{Esc}{busy 2}x");
  // A bare {busy} shows the key to the very first poll, while {busy 2} answers no twice before it
  // says yes.
  EXPECT_TRUE(keyboard.KeyWaiting());
  EXPECT_EQ(keyboard.TakeKey(), "\x1b");
  EXPECT_FALSE(keyboard.KeyWaiting());
  EXPECT_FALSE(keyboard.KeyWaiting());
  EXPECT_TRUE(keyboard.KeyWaiting());
  EXPECT_EQ(keyboard.TakeKey(), "x");
}

TEST(ScriptedKeyboard, RunningOutThrowsWithTheScreen) {
  Screen screen;
  screen.Locate(2, 1);
  screen.Write("Main Menu \xC9");
  ScriptedKeyboard keyboard(&screen);
  EXPECT_FALSE(keyboard.KeyWaiting());  // a poll of an empty script only answers no
  try {
    keyboard.TakeKey();
    FAIL() << "TakeKey returned";
  } catch (const ScriptExhausted& e) {
    // The message carries the screen as UTF-8, so the cell byte 0xC9 has to be found as U+2554.
    EXPECT_NE(std::string(e.what()).find("Main Menu \u2554"), std::string::npos) << e.what();
  }
  // A wait on an empty script throws as well; timing out instead would let a program that waits in
  // a loop run for ever.
  EXPECT_THROW(keyboard.WaitForKey(milliseconds(100)), ScriptExhausted);
}

TEST(TextKey, CarriesEveryCharacterWhole) {
  // The last two samples do not fit in 16 bits, and U+10FFFF is the highest Unicode code point.
  for (const char32_t code : {U'\u00A0', U'\u0144', U'\u20AC', U'\U0001F600', U'\U0010FFFF'})
    EXPECT_EQ(TextKeyCode(TextKey(code)), code) << static_cast<unsigned>(code);
  // Zero means that the key is not a text key, which holds for single bytes and extended keys
  // alike.
  EXPECT_EQ(TextKeyCode("\xFF"), 0U);  // a plain key is none
  EXPECT_EQ(TextKeyCode(ExtendedKey(59)), 0U);
}

TEST(DumpScreen, TwentyFiveUtf8LinesEachEndedByABar) {
  Screen screen;
  screen.Put(1, 1, 0xC9);
  screen.Put(1, 80, 0xBB);
  screen.Put(1, 40, 0);  // a NUL, from a name, shows and ends no line
  screen.Locate(25, 1);
  screen.Write("end");
  const std::string dump = DumpScreen(screen);
  // The cells add up to 1 + 38 + 1 + 39 + 1 = 80, with the NUL in column 40 drawn as U+2400. The
  // bar after column 80 keeps trailing blanks visible.
  const std::string first = "\u2554" + std::string(38, ' ') + "\u2400" + std::string(39, ' ') + "\u2557|\n";
  const std::string blank = std::string(80, ' ') + "|\n";
  const std::string last = "end" + std::string(77, ' ') + "|\n";
  std::string expected = first;
  for (int row = 2; row <= 24; ++row) expected += blank;
  expected += last;
  EXPECT_EQ(dump, expected);
}

}  // namespace
}  // namespace platform
