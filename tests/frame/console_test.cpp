// Key reads, entries, number entry and the pause.
#include "frame/console.h"

#include <gtest/gtest.h>

#include "frame/module_texts.h"
#include "support/test_platform.h"

namespace {

using frame::ModuleId;
// The help id of the reads below: any one will do.
constexpr frame::HelpId kHelp = frame::HelpId::ScreenWait;
using testing_support::TestPlatform;

struct ConsoleTest : ::testing::Test {
  // Has to stay in front of console, which is built from tp.platform.
  TestPlatform tp;
  frame::Console console{tp.platform, frame::TextsFor(ModuleId::Pedigree)};
};

struct EntryCase {
  const char* name;
  ModuleId module;
  bool upperCase;
  // The entry ends by itself with this many characters, without Enter. Characters taken back do
  // not count: with a limit of 2, "1{Bksp}23" ends at the 3.
  int limit;
  const char* keys;
  const char* entry;
  int beeps;
  // Keys still waiting when the entry returns. With limit 6, "1234567{Enter}" leaves the 7 and the
  // Enter, so 2; the next prompt would receive them.
  int keysLeft;
};

// clang-format off
const EntryCase kEntryCases[] = {
    {"sixth digit ends the entry",     ModuleId::Pedigree,   true,  6, "1234567{Enter}", "123456", 0, 2},
    {"Enter ends early",               ModuleId::Pedigree,   true,  6, "12{Enter}9",     "12",     0, 1},
    {"Backspace first beeps",          ModuleId::Pedigree,   true,  6, "{Bksp}1{Enter}", "1",      1, 0},
    {"Backspace after 12 leaves 1",    ModuleId::Pedigree,   true,  6, "12{Bksp}3{Enter}", "13",   0, 0},
    {"Backspace frees a position",     ModuleId::Pedigree,   true,  2, "1{Bksp}23x",     "23",     0, 1},
    {"Esc empties the entry",          ModuleId::Pedigree,   true,  6, "12{Esc}",        "",       0, 0},
    {"lower case is raised",           ModuleId::Pedigree,   true,  1, "y",              "Y",      0, 0},
    {"lower case kept when off",       ModuleId::Pedigree,   false, 3, "ab{Enter}",      "ab",     0, 0},
    {"extended keys only beep",        ModuleId::Pedigree,   true,  1, "{Up}{F2}{PgUp}{S-F2}5", "5", 4, 0},
    {"paging off in Descendant Print", ModuleId::Descendant, true,  1, "{PgDn}5",        "5",      1, 0},
};
// clang-format on

TEST(ReadEntry, KeyHandling) {
  for (const EntryCase& c : kEntryCases) {
    // A new platform for every case, so beeps and waiting keys are counted from zero.
    TestPlatform tp;
    frame::Console console{tp.platform, frame::TextsFor(c.module)};
    console.upperCase = c.upperCase;
    tp.keyboard.Type(c.keys);
    EXPECT_EQ(console.ReadEntry(c.limit, kHelp), c.entry) << c.name;
    EXPECT_EQ(tp.beeper.Count(), c.beeps) << c.name;
    EXPECT_EQ(static_cast<int>(tp.keyboard.Remaining()), c.keysLeft) << c.name;
  }
}

TEST(ReadEntry, PagingKeysSetTheirFlagsInDescendantPrint) {
  const struct {
    const char* key;
    int flag;
  } cases[] = {{"{PgUp}", 0}, {"{S-F2}", 0}, {"{PgDn}", 1}, {"{S-F4}", 1},
               {"{C-PgUp}", 2}, {"{C-F2}", 2}, {"{C-PgDn}", 3}, {"{C-F4}", 3}};
  for (const auto& c : cases) {
    TestPlatform tp;
    frame::Console console{tp.platform, frame::TextsFor(ModuleId::Descendant)};
    // Without this the same module only beeps at these keys, as the last entry case shows.
    console.pagingKeys = true;
    tp.keyboard.Type(std::string("1") + c.key);
    // The 1 typed before is thrown away. The caller gets the same empty text as after Esc and has
    // to look at the flags to tell them apart.
    EXPECT_EQ(console.ReadEntry(6, kHelp), "") << c.key;
    // Checks all four flags, so a key that also sets a neighbour's flag fails.
    for (int f = 0; f < 4; ++f) EXPECT_EQ(console.pagingFlags[f], f == c.flag) << c.key << " flag " << f;
    EXPECT_EQ(tp.beeper.Count(), 0) << c.key;
  }
}

TEST_F(ConsoleTest, TypedKeysShowAndTheCursorBlinksWithoutLosingTheScreen) {
  console.PrintAt(3, 1, "Enter: ");
  console.PrintAt(3, 8, "#");
  console.Locate(3, 8);
  // The timeouts fall before the first digit, where the cursor stands on the #, and between the
  // digits. The 4 then overwrites the #, and no cursor mark may be left in the row.
  tp.keyboard.Type("{idle 3}4{idle 2}2{Enter}");
  EXPECT_EQ(console.ReadEntry(6, kHelp), "42");
  EXPECT_EQ(tp.keyboard.timeouts, 5);
  EXPECT_EQ(tp.Row(3), "Enter: 42");
}

// The entry starts in column 6, so after two digits the cursor covers the * in column 8. Enter
// must put the * back before it moves on to column 9.
TEST_F(ConsoleTest, EnterWritesBackTheCharacterUnderTheCursorAndMovesOn) {
  console.PrintAt(4, 1, "No.? ");
  console.PrintAt(4, 8, "*");
  console.Locate(4, 6);
  tp.keyboard.Type("12{Enter}");
  EXPECT_EQ(console.ReadEntry(6, kHelp), "12");
  EXPECT_EQ(tp.Row(4), "No.? 12*");
  EXPECT_EQ(console.Row(), 4);
  EXPECT_EQ(console.Col(), 9);
}

TEST_F(ConsoleTest, BackspaceBlanksThePositionAfterTheText) {
  console.Locate(2, 1);
  tp.keyboard.Type("123{Bksp}{Enter}");
  EXPECT_EQ(console.ReadEntry(6, kHelp), "12");
  // The removed character stays on the screen until it is typed over.
  EXPECT_EQ(tp.Row(2), "123");
}

// Backspace takes back the K, Esc has no effect, and the X is written over the K. The wait ends at
// Enter, so the 7 stays for the next read.
TEST_F(ConsoleTest, EnterWaitShowsTheTypedLineAndDiscardsIt) {
  console.Locate(25, 1);
  tp.keyboard.Type("ok{Bksp}{Esc}x{Enter}7");
  console.EnterWait("Press <Enter>", kHelp);
  EXPECT_EQ(tp.Row(25), "Press <Enter>OX");
  EXPECT_EQ(tp.keyboard.Remaining(), 1u);
}

TEST_F(ConsoleTest, EnterWaitInRowNeverScrollsTheLastRow) {
  console.PrintAt(24, 1, "row 24 stays");
  console.Locate(25, 70);
  // Sixteen keys for a row that has only five columns left after "Wait " in columns 70 to 74.
  // Writing on to the end of row 25 would scroll the screen and move row 24.
  tp.keyboard.Type(std::string(15, 'a') + "z{Enter}");
  console.EnterWaitInRow("Wait ", kHelp);
  EXPECT_EQ(tp.Row(24), "row 24 stays");
  // Columns 75 to 78 echo; column 79 holds the last key typed.
  EXPECT_EQ(tp.Row(25), std::string(69, ' ') + "Wait AAAAZ");
  EXPECT_EQ(tp.screen.Row(), 25);
}

// "abc" reads as 0 and gets the same message as 0 and -3, which makes three; 11 is above the limit
// of 10 and gets the other one. Each refusal beeps once and asks again until 7 is accepted.
TEST_F(ConsoleTest, NumberEntryRefusesOutOfRangeValues) {
  tp.keyboard.Type("0{Enter}-3{Enter}abc{Enter}11{Enter}7{Enter}");
  EXPECT_EQ(console.ReadNumber("No.? ", 10, kHelp), 7);
  EXPECT_EQ(tp.beeper.Count(), 4);
  const std::string screen = tp.Dump();
  std::size_t count = 0;
  for (std::size_t at = screen.find("***** ZERO or NEGATIVE NUMBER INVALID "); at != std::string::npos;
       at = screen.find("***** ZERO or NEGATIVE NUMBER INVALID ", at + 1))
    ++count;
  EXPECT_EQ(count, 3u);
  EXPECT_NE(tp.FindRow("***** RECORD NUMBER TOO HIGH, MAX ALLOWED IS 10"), 0) << tp.Dump();
}

// Esc gives up the entry even after a digit, and the empty optional keeps that apart from any
// number.
TEST_F(ConsoleTest, NumberEntryEscReturnsNothing) {
  tp.keyboard.Type("4{Esc}");
  EXPECT_FALSE(console.ReadNumber("No.? ", 10, kHelp).has_value());
}

TEST_F(ConsoleTest, PauseEndsEarlyAcrossAFullMinute) {
  // Started at second 58, a pause of 5 ends when the seconds read 00.
  tp.clock.SetSeconds(12 * 3600 + 58);
  console.PauseSeconds(5);
  EXPECT_EQ(tp.clock.Time(), "12:01:01");
  tp.clock.SetSeconds(12 * 3600 + 10);
  console.PauseSeconds(5);
  EXPECT_EQ(tp.clock.Time(), "12:00:16");
  tp.clock.SetSeconds(12 * 3600);
  // A pause of 0 returns without reading the clock, since every reading moves this test clock on
  // by one second.
  console.PauseSeconds(0);
  EXPECT_EQ(tp.clock.Time(), "12:00:00");
}

TEST_F(ConsoleTest, LongPausesEndOnceTheirLengthHasPassed) {
  // From second 30 the seconds never lie 31 or more apart; the clock ends the
  // pause instead. A minute or more waits 59 seconds.
  const struct {
    int length;
    // For 45 the pause ends at the reading 12:01:15, so the next one shows 12:01:16. 90 and 600
    // give the same result as 59.
    const char* after;  // the next reading of the clock
  } cases[] = {{45, "12:01:16"}, {59, "12:01:30"}, {90, "12:01:30"}, {600, "12:01:30"}};
  for (const auto& c : cases) {
    tp.clock.SetSeconds(12 * 3600 + 30);
    console.pauseLength = c.length;
    console.Pause();
    EXPECT_EQ(tp.clock.Time(), c.after) << c.length;
  }
}

TEST_F(ConsoleTest, EscPollSeesOnlyKeysPressedWhileBusy) {
  tp.keyboard.Type("{Esc}{busy 2}{Esc}");
  EXPECT_FALSE(console.EscPressed());  // the first Esc waits for a prompt
  // Takes away the Esc meant for a prompt. After it {busy 2} lets two polls find nothing, and the
  // third one finds the second Esc and removes it from the queue.
  tp.keyboard.TakeKey();
  EXPECT_FALSE(console.EscPressed());
  EXPECT_FALSE(console.EscPressed());
  EXPECT_TRUE(console.EscPressed());
  EXPECT_TRUE(tp.keyboard.Empty());
}

}  // namespace
