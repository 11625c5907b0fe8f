// The selection menu, the range and vector dialogues, and the record-number list file.
#include "frame/selection.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <unistd.h>

#include "frame/frame.h"
#include "support/installation.h"
#include "support/test_platform.h"

namespace {

using frame::MenuChoice;
using frame::ModuleId;
using testing_support::Installation;
using testing_support::TestPlatform;

// A relative name, so the list file is looked for in the current directory, the one FilesHere
// lists. The fault tests use the same name as the key into their files in memory.
constexpr const char* kArr = "TESTDB.ARR";

// A started-up frame on a test platform. StartUp runs in the constructor, so the installation's
// files have to be written before a Module is made. The current selection is set afterwards; for
// Group Print it decides between the GROUP and the FACTS wording.
struct Module {
  explicit Module(ModuleId id, int currentSelection = 0) : frame(tp.platform, id) {
    frame.StartUp();
    frame.SetCurrentSelection(currentSelection);
  }
  frame::Selection& selection() { return frame.selection(); }
  void Type(const std::string& script) { tp.keyboard.Type(script); }

  // Must stay declared before the frame: members are built in this order and destroyed in reverse,
  // and the frame is built from this object's platform.
  TestPlatform tp;
  frame::Frame frame;
};

// Reads the file straight from disk, past the code under test. A missing file gives an empty
// string, the same as an empty one.
std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  // The stream is a temporary that closes at the end of the statement, so the bytes are on file
  // when the function returns.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A list file's bytes: 2-byte little-endian records.
std::string Records(std::initializer_list<int> numbers) {
  std::string bytes;
  for (int n : numbers) {
    // Low byte first, as PutInt does for the record files: 300 gives 0x2C and then 0x01.
    bytes += static_cast<char>(n & 0xFF);
    bytes += static_cast<char>((n >> 8) & 0xFF);
  }
  return bytes;
}

std::vector<std::string> FilesHere() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(".")) names.push_back(entry.path().filename().string());
  return names;
}

// Keys typing each number followed by Enter.
std::string Numbers(long from, long to) {
  std::string script;
  // Both ends are included, so Numbers(1, 50) types exactly the 50 numbers that fill a vector.
  for (long n = from; n <= to; ++n) script += std::to_string(n) + "{Enter}";
  return script;
}

class SelectionTest : public ::testing::Test {
 protected:
  // Twelve persons exist, of whom number 4 is not in use. The 100 is the maximum against which the
  // range and vector dialogues check, so they accept numbers such as 60 or 90 for which no person
  // was set up. Changes to inst take effect on file with Write.
  void SetUp() override {
    inst = std::make_unique<Installation>();
    for (long n = 1; n <= 12; ++n) inst->Person(n, "First", "M", "Last");
    inst->NotInUse(4);
    inst->dbi[18] = "100";
    inst->Write();
  }
  void TearDown() override { inst.reset(); }

  std::unique_ptr<Installation> inst;
};

// ---------------------------------------------------------------- the menu

struct MenuScreen {
  // Module and current selection together choose the wording: Group with 4 speaks of GROUP sheets,
  // with 3 of FACTS sheets.
  ModuleId module;
  int currentSelection;
  const char* rows[5];  // rows 9, 11, 12, 13, 14 from column 5
};

TEST_F(SelectionTest, MenuShowsEachModulesTexts) {
  // clang-format off
  const MenuScreen cases[] = {
      {ModuleId::Group, 4, {"MULTIPLE FAMILY GROUP SHEET SELECTION MENU:",
                            "1.......To be prompted for an individual GROUP sheet (Press <Enter>)",
                            "2.......To be prompted for a RANGE of up to 32 GROUP sheets",
                            "3.......To be prompted for a VECTOR of up to 50 GROUP sheets",
                            "Esc.....Return to previous menu"}},
      {ModuleId::Group, 3, {"MULTIPLE FAMILY FACTS SHEET SELECTION MENU:",
                            "1.......To be prompted for an individual FACTS sheet (Press <Enter>)",
                            "2.......To be prompted for a RANGE of up to 32 FACTS sheets",
                            "3.......To be prompted for a VECTOR of up to 50 FACTS sheets",
                            "Esc.....Return to previous menu"}},
      {ModuleId::Descendant, 5, {"MULTIPLE ANCESTOR SELECTION MENU:",
                            "1.......To be prompted for a single ancestor number (Press <Enter>) ",
                            "2.......To be prompted for a RANGE of up to 32 ancestor numbers ",
                            "3.......To be prompted for a VECTOR of up to 50 ancestor numbers",
                            "Esc.....Return to previous menu"}},
      {ModuleId::Pedigree, 3, {"MULTIPLE PEDIGREE CHART SELECTION MENU:",
                            "1.......To print ONE pedigree CHART or WORKSHEET (Press <Enter>)",
                            "2.......To print a RANGE of up to 32 pedigree CHARTS",
                            "3.......To print a user defined VECTOR of up to 50 pedigree CHARTS",
                            "Esc.....Exit Back to the PP Module Main Menu"}},
  };
  // clang-format on
  for (const MenuScreen& c : cases) {
    SCOPED_TRACE(c.rows[0]);
    Module m(c.module, c.currentSelection);
    // The keys are typed ahead because the menu reads them while it runs. When the script runs
    // out, the next wait for a key throws ScriptExhausted, which several tests below use to stop a
    // dialogue midway.
    m.Type("{Enter}");
    EXPECT_EQ(m.selection().Menu(), MenuChoice::Single);
    const int rows[] = {9, 11, 12, 13, 14};
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(m.tp.Text(rows[i], 1, 4), "    ");
      // Compared over the text's own length, because some of the menu lines end in a space that
      // belongs to them.
      EXPECT_EQ(m.tp.Text(rows[i], 5, static_cast<int>(std::string(c.rows[i]).size())), c.rows[i]);
    }
    EXPECT_EQ(m.tp.Row(10), "");
    EXPECT_EQ(m.tp.Row(15), "");
    // The arrow stands at column 7 and a typed digit would show at column 5. Enter chooses the
    // first entry without echoing anything, so the place stays blank.
    EXPECT_EQ(m.tp.Row(16), "      <-----Enter Your Selection");
  }
}

// A key that is no choice beeps once and the menu goes on waiting: in the last case 4, x, 0 and
// the Up key make four beeps before the 3 is taken.
TEST_F(SelectionTest, MenuKeys) {
  struct Case {
    const char* keys;
    MenuChoice choice;
    int beeps;
  };
  // clang-format off
  const Case cases[] = {
      {"{Enter}",   MenuChoice::Single, 0},
      {"1",         MenuChoice::Single, 0},
      {"2",         MenuChoice::Range,  0},
      {"3",         MenuChoice::Vector, 0},
      {"{Esc}",     MenuChoice::Escape, 0},
      {"4x0{Up}3",  MenuChoice::Vector, 4},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    Module m(ModuleId::Pedigree);
    // Counted after the frame has started, so that beeps from starting up would not be added to
    // those of the menu.
    const int before = m.tp.beeper.Count();
    m.Type(c.keys);
    EXPECT_EQ(m.selection().Menu(), c.choice);
    EXPECT_EQ(m.tp.beeper.Count() - before, c.beeps);
    EXPECT_TRUE(m.tp.keyboard.Empty());
  }
}

// One Module serves the whole test, so each call also has to undo what the previous one left in
// the list. The result is false just for Esc in the menu itself; leaving a dialogue still gives
// true, with list mode off.
TEST_F(SelectionTest, SelectionMenuFillsTheList) {
  Module m(ModuleId::Descendant);
  frame::Selection& s = m.selection();

  m.Type("{Esc}");
  EXPECT_FALSE(s.SelectionMenu());
  EXPECT_TRUE(m.frame.console().Escaped());

  m.Type("{Enter}");
  EXPECT_TRUE(s.SelectionMenu());
  EXPECT_FALSE(s.list.listMode);

  // Key 2 picks the range, then come its lowest and highest number.
  m.Type("2" "5{Enter}" "8{Enter}");
  EXPECT_TRUE(s.SelectionMenu());
  EXPECT_TRUE(s.list.listMode);
  EXPECT_EQ(s.list.numbers, (std::vector<long>{5, 6, 7, 8}));
  // First and last are positions in the list counted from 1, not record numbers: 5 to 8 are four
  // numbers, so 1 and 4.
  EXPECT_EQ(s.list.first, 1);
  EXPECT_EQ(s.list.last, 4);

  // Esc in a dialogue: single mode, and the feature asks for the number.
  m.Type("2" "{Esc}");
  EXPECT_TRUE(s.SelectionMenu());
  EXPECT_FALSE(s.list.listMode);

  // Key 3 picks the vector. 9 and 2 are entered, Esc ends the adding, 4 begins and Enter confirms.
  // The numbers stay in the order typed, since nothing asked for a sort.
  m.Type("3" "9{Enter}" "2{Enter}" "{Esc}" "4" "{Enter}");
  EXPECT_TRUE(s.SelectionMenu());
  EXPECT_TRUE(s.list.listMode);
  EXPECT_EQ(s.list.numbers, (std::vector<long>{9, 2}));
  EXPECT_EQ(s.list.last, 2);

  m.Type("3" "{Esc}");
  EXPECT_TRUE(s.SelectionMenu());
  EXPECT_FALSE(s.list.listMode);
}

// ---------------------------------------------------------------- the range

struct RangeScreen {
  ModuleId module;
  // Element 0 is screen row 1. The closing empty string is checked as well, so nothing may be
  // shown on the row below the last prompt.
  std::vector<std::string> rows;  // rows 1 on
};

// Lowest 0 and 90; highest 80, 101 (the PED maximum is 100) and 100.
TEST_F(SelectionTest, RangeDialogueScreen) {
  // clang-format off
  const RangeScreen cases[] = {
      {ModuleId::Group, {
          "    FAMILY GROUP RANGE SELECTION:",
          "",
          "    You may print a range of up to 32 GROUP sheets",
          "",
          "    Press <Esc> to Exit, or . . .",
          "    Enter the lowest parent PED number in the range     0",
          "",
          "ZERO OR NEGATIVE NUMBER INVALID",
          "",
          "    Press <Esc> to Exit, or . . .",
          "    Enter the lowest parent PED number in the range     90",
          "    Enter the highest parent PED number in the range    80",
          "",
          "***** MUST BE GREATER THAN OR EQUAL TO 90",
          "",
          "    Enter the highest parent PED number in the range    101",
          "",
          "CANNOT EXCEED 100",
          "",
          "    Enter the highest parent PED number in the range    100",
          ""}},
      // No empty line after the zero-or-negative and cannot-exceed messages.
      {ModuleId::Pedigree, {
          "    PEDIGREE CHART RANGE SELECTION:",
          "",
          "    You may print a range of up to 32 pedigree charts",
          "",
          "    Press <Esc> to Exit, or . . .",
          "    Enter the lowest PED number to print                0",
          "",
          "***** ZERO or NEGATIVE NUMBER INVALID",
          "    Press <Esc> to Exit, or . . .",
          "    Enter the lowest PED number to print                90",
          "    Enter the highest PED number to print               80",
          "",
          "***** MUST BE GREATER THAN OR EQUAL TO 90",
          "",
          "    Enter the highest PED number to print               101",
          "",
          "***** RECORD NUMBER TOO HIGH, MAX ALLOWED IS 100",
          "    Enter the highest PED number to print               100",
          ""}},
  };
  // clang-format on
  for (const RangeScreen& c : cases) {
    SCOPED_TRACE(c.rows[0]);
    Module m(c.module, 4);
    const int before = m.tp.beeper.Count();
    // Three answers are refused, each with one beep: 0 as the lowest, then 80 (below 90) and 101
    // (above the maximum) as the highest. After a bad highest number only that prompt comes back,
    // so 90 is typed once.
    m.Type("0{Enter}90{Enter}80{Enter}101{Enter}100{Enter}");
    const auto range = m.selection().RangeSelection();
    ASSERT_TRUE(range);
    EXPECT_EQ(*range, std::make_pair(90L, 100L));
    EXPECT_EQ(m.tp.beeper.Count() - before, 3);
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
      EXPECT_EQ(m.tp.Row(static_cast<int>(i) + 1), c.rows[i]) << "row " << i + 1;
    }
  }
}

TEST_F(SelectionTest, RangeOfMoreThan32IsRefused) {
  struct Case {
    ModuleId module;
    const char* message;
  };
  // clang-format off
  const Case cases[] = {
      {ModuleId::Group,      "***** CANNOT PRINT MORE THAN 32 SHEETS"},
      {ModuleId::Descendant, "***** CANNOT PRINT MORE THAN 32 CHARTS"},
      {ModuleId::Pedigree,   "***** CANNOT PRINT MORE THAN 32 CHARTS"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    Module m(c.module, 4);
    // 10 to 42 are 33 numbers, one too many; 10 to 41 are exactly 32. The lowest number stands,
    // and the highest alone is asked for again.
    m.Type("10{Enter}42{Enter}41{Enter}");
    const auto range = m.selection().RangeSelection();
    ASSERT_TRUE(range);
    EXPECT_EQ(*range, std::make_pair(10L, 41L));
    EXPECT_EQ(m.tp.Row(9), c.message);
    // The wording of the prompt differs by module, so only the number typed at its end is
    // compared.
    EXPECT_TRUE(m.tp.Row(11).ends_with(" 41"));
    const frame::SelectionList& list = m.selection().list;
    if (c.module == ModuleId::Pedigree) {
      EXPECT_FALSE(list.listMode);  // Pedigree Print runs the range itself
    } else {
      // Stops the test on a wrong size, because front and back may not be called on an empty list.
      ASSERT_EQ(list.numbers.size(), 32u);
      EXPECT_EQ(list.numbers.front(), 10);
      EXPECT_EQ(list.numbers.back(), 41);
      EXPECT_EQ(list.first, 1);
      EXPECT_EQ(list.last, 32);
      EXPECT_TRUE(list.listMode);
    }
  }
}

TEST_F(SelectionTest, RangeEscapes) {
  Module m(ModuleId::Group, 4);
  // Esc at the highest prompt starts again; the lowest above the maximum is refused.
  m.Type("30{Enter}{Esc}" "101{Enter}" "{Esc}");
  EXPECT_FALSE(m.selection().RangeSelection());
  EXPECT_FALSE(m.selection().list.listMode);
  EXPECT_EQ(m.tp.Row(1), "    FAMILY GROUP RANGE SELECTION:");
  // Row 6 shows 101 and no longer the 30 typed first: Esc at the highest prompt cleared the screen
  // and drew the dialogue anew from row 1.
  EXPECT_EQ(m.tp.Row(6), "    Enter the lowest parent PED number in the range     101");
  EXPECT_EQ(m.tp.Row(8), "CANNOT EXCEED 100");
  EXPECT_EQ(m.tp.Row(10), "    Press <Esc> to Exit, or . . .");
  EXPECT_TRUE(m.tp.keyboard.Empty());
}

// ---------------------------------------------------------------- the vector

TEST_F(SelectionTest, VectorAddSortAndBegin) {
  Module m(ModuleId::Pedigree);
  // 0 and 101 are refused and not stored.
  m.Type("7{Enter}" "0{Enter}" "3{Enter}" "101{Enter}" "9{Enter}" "3{Enter}" "{Esc}" "3" "4" "{Enter}");
  const auto vector = m.selection().VectorSelection();
  ASSERT_TRUE(vector);
  EXPECT_EQ(*vector, (std::vector<long>{3, 3, 7, 9}));
  // FindRow gives 0 when no row holds the text. Both orders are looked for, since the vector is
  // shown before the sort and again after it.
  EXPECT_GT(m.tp.FindRow(" 7  3  9  3 "), 0);
  EXPECT_GT(m.tp.FindRow(" 3  3  7  9 "), 0);
  EXPECT_EQ(m.selection().list.numbers, *vector);
  EXPECT_TRUE(m.selection().list.listMode);
}

TEST_F(SelectionTest, VectorMenuLines) {
  struct Case {
    ModuleId module;
    const char* beginLine;
  };
  // clang-format off
  const Case cases[] = {
      {ModuleId::Group,      "    4.......To BEGIN PRINTING sheets using vector"},
      {ModuleId::Descendant, "    4.......To BEGIN PRINTING, using vector"},
      {ModuleId::Pedigree,   "    4.......To BEGIN PRINTING charts using vector"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.beginLine);
    Module m(c.module, 4);
    m.Type("5{Enter}{Esc}" "4{Enter}");
    ASSERT_TRUE(m.selection().VectorSelection());
    // The rows around it are checked relative to this one, because the height at which the menu
    // appears depends on what the dialogue has printed before.
    const int add = m.tp.FindRow("    1.......To ADD ANOTHER RECORD to the vector");
    // The checks go up to two rows above, so the row has to be at least 3.
    ASSERT_GT(add, 2);
    EXPECT_EQ(m.tp.Row(add - 2), " 5");
    EXPECT_EQ(m.tp.Row(add - 1), "");
    EXPECT_EQ(m.tp.Row(add + 1), "    2.......To DELETE A RECORD from the vector");
    EXPECT_EQ(m.tp.Row(add + 2), "    3.......To SORT THE VECTOR in record number order");
    EXPECT_EQ(m.tp.Row(add + 3), c.beginLine);
    EXPECT_EQ(m.tp.Row(add + 4), "    Esc.....To CLEAR the vector, NOT PRINT, and RETURN");
    EXPECT_EQ(m.tp.Row(add + 5), "");
    // The question goes at the cursor, after the typed 4, over the prompt.
    EXPECT_EQ(m.tp.Row(add + 6), "    4    Are you sure? (Press <Enter> for Yes, N for No)");
  }
}

// What follows a vector menu key starts on the prompt row: the add and delete
// dialogues end that row with their empty line, the questions overwrite it.
TEST_F(SelectionTest, VectorMenuKeysContinueOnThePromptRow) {
  struct Case {
    const char* key;
    const char* promptRow;
    const char* nextRow;
  };
  // clang-format off
  const Case cases[] = {
      {"1",     "    1 <-----Enter Your Selection", "    Press <Esc> to stop, or . . ."},
      {"2",     "    2 <-----Enter Your Selection", "    Press <Esc> stop, or . . ."},
      // Esc echoes nothing: the question starts at column 5.
      {"{Esc}", "        Are you sure? (Press <Enter> for Yes, N for No) ", nullptr},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.promptRow);
    Module m(ModuleId::Group, 4);
    m.Type(std::string("5{Enter}{Esc}") + c.key);
    // The script ends with the menu key, so whatever that key starts runs dry at its first wait
    // and the screen stays as it was at that moment.
    EXPECT_THROW(m.selection().VectorSelection(), platform::ScriptExhausted);
    const int row = m.tp.FindRow(c.promptRow);
    ASSERT_GT(row, 0);
    // The question ends in a space that belongs to the text, so the row is compared over an
    // explicit width from column 1.
    EXPECT_EQ(m.tp.Text(row, 1, static_cast<int>(std::string(c.promptRow).size())), c.promptRow);
    if (c.nextRow) {
      EXPECT_EQ(m.tp.Row(row + 1), c.nextRow);
    }
  }
}

TEST_F(SelectionTest, VectorDeleteRemovesOneOccurrence) {
  Module m(ModuleId::Group, 4);
  // The vector is 5, 8, 5. Deleting 5 takes out the first one and leaves 8, 5; 42 is not in it.
  // Esc leaves the delete dialogue, then 4 and Enter begin printing.
  m.Type("5{Enter}8{Enter}5{Enter}{Esc}" "2" "5{Enter}" "42{Enter}" "{Esc}" "4{Enter}");
  const auto vector = m.selection().VectorSelection();
  ASSERT_TRUE(vector);
  EXPECT_EQ(*vector, (std::vector<long>{8, 5}));
  const int prompt = m.tp.FindRow("    Enter the record number TO BE DELETED           5");
  ASSERT_GT(prompt, 1);
  EXPECT_EQ(m.tp.Row(prompt - 1), "    Press <Esc> stop, or . . .");
  // The vector is shown again two rows below each delete prompt, whether or not something was
  // removed.
  EXPECT_EQ(m.tp.Row(prompt + 2), " 8  5");
  // The absent number changes nothing and the prompt comes again.
  EXPECT_EQ(m.tp.Row(prompt + 5), "    Enter the record number TO BE DELETED           42");
  EXPECT_EQ(m.tp.Row(prompt + 7), " 8  5");
}

// Deleting the only number, then 2 (delete) or 3 (sort) on the empty vector.
TEST_F(SelectionTest, VectorEmptyMessagesStartAgain) {
  struct Case {
    const char* key;
    const char* message;
  };
  // clang-format off
  const Case cases[] = {
      {"2", "Vector empty. Press <Enter>"},
      {"3", "    Vector empty. Press <Enter>"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // Enters 6, goes to the menu, deletes the 6 and comes back to the menu with an empty vector;
    // the key under test follows.
    const std::string emptied = std::string("6{Enter}{Esc}" "2" "6{Enter}{Esc}") + c.key;
    {
      // The first run stops while the message waits for its key, so that the row it stands on can
      // be examined. The block ends this Module before the second one is made.
      Module m(ModuleId::Descendant);
      m.Type(emptied);
      EXPECT_THROW(m.selection().VectorSelection(), platform::ScriptExhausted);
      // At the cursor, after the key typed at column 5.
      const std::string shown = c.key + std::string(c.message);
      const int row = m.tp.FindRow(shown);
      ASSERT_GT(row, 0);
      EXPECT_EQ(m.tp.Text(row, 1, 4 + static_cast<int>(shown.size())), "    " + shown);
    }
    // The key after the message starts the dialogue afresh.
    Module m(ModuleId::Descendant);
    // Enter answers the message and 7 is the new first number. The script then ends at the next
    // prompt, leaving the fresh screen to be compared.
    m.Type(emptied + "{Enter}" "7{Enter}");
    EXPECT_THROW(m.selection().VectorSelection(), platform::ScriptExhausted);
    EXPECT_EQ(m.tp.Row(1), "    ANCESTOR VECTOR SELECTION:");
    EXPECT_EQ(m.tp.Row(3), "    Press <Esc> to exit, or . . .");
    EXPECT_EQ(m.tp.Row(4), "    Enter the first parent PED number in the vector 7");
  }
}

TEST_F(SelectionTest, VectorBeginQuestion) {
  Module m(ModuleId::Group, 4);
  const int before = m.tp.beeper.Count();
  // "x" beeps and asks again, N goes back to the menu, Enter begins.
  m.Type("5{Enter}{Esc}" "4" "x" "N" "4" "{Enter}");
  const auto vector = m.selection().VectorSelection();
  ASSERT_TRUE(vector);
  EXPECT_EQ(*vector, std::vector<long>{5});
  EXPECT_EQ(m.tp.beeper.Count() - before, 1);
  EXPECT_TRUE(m.tp.keyboard.Empty());
}

TEST_F(SelectionTest, VectorClear) {
  Module m(ModuleId::Pedigree);
  // N keeps the vector; Enter clears it and shows the first-number prompt;
  // the second Esc leaves.
  m.Type("5{Enter}6{Enter}{Esc}" "{Esc}N" "{Esc}{Enter}" "{Esc}");
  EXPECT_FALSE(m.selection().VectorSelection());
  EXPECT_FALSE(m.selection().list.listMode);
  EXPECT_EQ(m.tp.Row(1), "    PEDIGREE CHART VECTOR SELECTION:");
  EXPECT_EQ(m.tp.Row(4), "    Enter the first PED record number in the vector");
  EXPECT_TRUE(m.tp.keyboard.Empty());

  // After a clear the new vector holds only the new numbers.
  m.Type("5{Enter}6{Enter}{Esc}" "{Esc}{Enter}" "9{Enter}{Esc}4{Enter}");
  const auto vector = m.selection().VectorSelection();
  ASSERT_TRUE(vector);
  EXPECT_EQ(*vector, std::vector<long>{9});
}

TEST_F(SelectionTest, VectorLimitMessageAtFifty) {
  for (ModuleId module : {ModuleId::Group, ModuleId::Descendant}) {
    Module m(module, 4);
    // 50 numbers, then a valid 51st that is not stored.
    m.Type(Numbers(1, 50) + "60{Enter}" "{Esc}" "4{Enter}");
    const auto vector = m.selection().VectorSelection();
    ASSERT_TRUE(vector);
    ASSERT_EQ(vector->size(), 50u);
    EXPECT_EQ(vector->back(), 50);
    const int message = m.tp.FindRow("You have reached the limit of the vector, Press <Esc> Now");
    ASSERT_GT(message, 0);
    EXPECT_EQ(m.tp.Row(message - 1), "");
  }
}

TEST_F(SelectionTest, PedigreeVectorRefusesA51stWithABeep) {
  Module m(ModuleId::Pedigree);
  // After the 50th number the menu comes at once; adding again only beeps.
  m.Type(Numbers(1, 50) + "1" "3" "4{Enter}");
  const int before = m.tp.beeper.Count();
  const auto vector = m.selection().VectorSelection();
  ASSERT_TRUE(vector);
  EXPECT_EQ(vector->size(), 50u);
  EXPECT_EQ(m.tp.beeper.Count() - before, 2);
  EXPECT_EQ(m.tp.FindRow("You have reached the limit"), 0);
  EXPECT_TRUE(m.tp.keyboard.Empty());
}

// ---------------------------------------------------------------- the list file

TEST_F(SelectionTest, SaveReplacesTheListWithTwoByteRecords) {
  // The old list is longer than the new one, ten records against five, so a save that wrote over
  // the start of the file without replacing it would leave a tail behind.
  WriteBytes(kArr, Records({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  Module m(ModuleId::Group, 4);
  // Main person, spouse, three children; empty slots are skipped.
  m.selection().SaveNumberList({5, 2, 0, 0, 7, -1, 8, 300});
  EXPECT_EQ(Bytes(kArr), Records({5, 2, 7, 8, 300}));
  // The fifth record starts at byte 8: 300 is 1 * 256 + 44, stored as 0x2C, 0x01.
  EXPECT_EQ(Bytes(kArr).substr(8), std::string("\x2c\x01", 2));
  // No file with ".tmp" in its name may stay behind once the save is done.
  for (const std::string& name : FilesHere()) EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
  EXPECT_EQ(m.tp.Row(25), "");  // Group Print leaves: the screen is cleared
  // The platform's log of row 25 keeps what was shown there, which the cleared screen no longer
  // can.
  const auto& log = m.tp.display.row25;
  ASSERT_FALSE(log.empty());
  // The heading at column 5, the counter and the number at column 60.
  EXPECT_EQ(log.back(), "    Saving group sheet PED numbers in TESTDB.ARR..." + std::string(8, ' ') + " 5  300");
}

TEST_F(SelectionTest, NothingIsSavedWithoutAFirstNumber) {
  WriteBytes(kArr, Records({1, 2}));
  for (ModuleId module : {ModuleId::Group, ModuleId::Descendant}) {
    Module m(module, 4);
    // The first slot decides: with 0 there nothing is written, although 5 and 6 follow. The
    // existing file is left as it was, not emptied; an empty list has the same effect.
    m.selection().SaveNumberList({0, 5, 6});
    m.selection().SaveNumberList({});
    EXPECT_EQ(Bytes(kArr), Records({1, 2}));
  }
}

TEST_F(SelectionTest, PedigreeSavesOnlyRecordsInUse) {
  Module m(ModuleId::Pedigree, 3);
  // The filter reads the person through the frame for each number it is asked about. Person 4 was
  // set up as not in use, so it drops out, and the empty slot 0 is skipped too.
  auto inUse = [&](long n) { return m.frame.ReadPerson(n).inUse; };
  m.selection().SaveNumberList({3, 4, 5, 0, 12}, inUse);
  EXPECT_EQ(Bytes(kArr), Records({3, 5, 12}));
  ASSERT_FALSE(m.tp.display.row25.empty());
  // The number alone at column 64.
  EXPECT_EQ(m.tp.display.row25.back(), "    Saving Array in TESTDB.ARR ..." + std::string(29, ' ') + " 12");
}

TEST_F(SelectionTest, DescendantSaveThenAppend) {
  WriteBytes(kArr, Records({9, 9, 9, 9, 9, 9}));
  Module m(ModuleId::Descendant, 4);
  // Puts the cursor at a known place that the save has to restore after writing its progress on
  // row 25.
  m.frame.console().Locate(7, 11);
  m.selection().SaveNumberList({5, 6});
  EXPECT_EQ(m.frame.console().Row(), 7);  // Descendant Print goes on where it was
  EXPECT_EQ(m.frame.console().Col(), 11);
  // The counter and the number at column 70.
  EXPECT_EQ(m.tp.Row(25), "    Saving Chart PED numbers in TESTDB.ARR..." + std::string(24, ' ') + " 2  6");
  m.selection().AppendNumberList({7, 0, 8});
  // An append adds to the records already on file and skips empty slots as a save does. The
  // counter goes on with it: 10 shows as number 5 because it is the fifth record of the file, not
  // the first of this call.
  m.selection().AppendNumberList({10});
  EXPECT_EQ(Bytes(kArr), Records({5, 6, 7, 8, 10}));
  // The append's heading has no "..." of its own.
  EXPECT_EQ(m.tp.Text(25, 5, 38), "Saving Chart PED numbers in TESTDB.ARR");
  EXPECT_EQ(m.tp.Text(25, 70, 7), " 5  10 ");
  // A new save starts a new list.
  m.selection().SaveNumberList({11});
  EXPECT_EQ(Bytes(kArr), Records({11}));
}

// The list file's faults, through files in memory over the real ones.
struct FaultyFiles {
  // Takes its devices from the test platform except the files, which are replaced by the
  // MemoryFiles below. The installation on disk can still be read through them, while what the
  // tests save lands in memory.
  explicit FaultyFiles(TestPlatform& tp)
      : platform{tp.screen, tp.display, tp.keyboard, tp.clock, tp.beeper, tp.launcher, tp.ports, tp.random, files} {}
  // Declared before the platform, which is built from it and so needs it to exist first.
  platform::MemoryFiles files{&platform::MachineFiles()};
  platform::Platform platform;
};

// clang-format off
const platform::IoFault kFaults[] = {
    platform::IoFault::DiskFull,
    platform::IoFault::DriveNotReady,
};
// clang-format on

TEST_F(SelectionTest, FailedSaveKeepsTheOldList) {
  for (const platform::IoFault fault : kFaults) {
    TestPlatform tp;
    FaultyFiles faulty(tp);
    frame::Frame frame(faulty.platform, ModuleId::Pedigree);
    frame.StartUp();
    faulty.files.files[kArr] = Records({1, 2, 3});
    // Faults are set by the running number of the write, so one more than the writes so far hits
    // the very next one, whatever starting up has written.
    faulty.files.failOnWrite = faulty.files.writes + 1;
    // Three bytes get through before the fault, one record and half of the next. Writing straight
    // over the old list would leave it damaged.
    faulty.files.bytesBeforeFault = 3;
    faulty.files.writeFault = fault;
    try {
      frame.selection().SaveNumberList({5, 6, 7, 8});
      ADD_FAILURE() << "the save did not fail";
    } catch (const frame::Failure& failure) {
      EXPECT_EQ(failure.kind, frame::KindOf(fault));
    }
    EXPECT_EQ(faulty.files.files[kArr], Records({1, 2, 3}));
  }
}

TEST_F(SelectionTest, FailedAppendKeepsWholeRecords) {
  for (const platform::IoFault fault : kFaults) {
    TestPlatform tp;
    FaultyFiles faulty(tp);
    frame::Frame frame(faulty.platform, ModuleId::Descendant);
    frame.StartUp();
    frame.selection().SaveNumberList({5, 6});
    // The next records are written in part, then the disk fails.
    faulty.files.failOnWrite = faulty.files.writes + 1;
    // The 7 is written whole and the 8 by half. After the failure neither may remain: the list
    // goes back to 5, 6, since half a record would shift those appended later by one byte.
    faulty.files.bytesBeforeFault = 3;
    faulty.files.writeFault = fault;
    try {
      frame.selection().AppendNumberList({7, 8});
      ADD_FAILURE() << "the append did not fail";
    } catch (const frame::Failure& failure) {
      EXPECT_EQ(failure.kind, frame::KindOf(fault));
    }
    EXPECT_EQ(faulty.files.files[kArr], Records({5, 6}));
    // The next append starts where the list ended.
    frame.selection().AppendNumberList({9});
    EXPECT_EQ(faulty.files.files[kArr], Records({5, 6, 9}));
  }
}

TEST_F(SelectionTest, AppendToAFullDevice) {
  // On Linux, writing to /dev/full fails as on a full disk. The link puts it under the list's
  // name, so this test sees a real system error turned into a Failure, where the ones above use
  // simulated faults.
  std::filesystem::create_symlink("/dev/full", kArr);
  Module m(ModuleId::Descendant);
  try {
    m.selection().AppendNumberList({7});
    ADD_FAILURE() << "the append did not fail";
  } catch (const frame::Failure& failure) {
    EXPECT_EQ(failure.kind, frame::FailureKind::DiskFull);
  }
}

// A module whose exit sequence offers a list for saving.
struct OfferingFeatures : frame::Features {
  explicit OfferingFeatures(frame::Frame& frame) : frame(frame) {}
  void Run(int) override {}
  void OfferListSave() override { frame.selection().OfferSave({5, 6, 7}); }
  frame::Frame& frame;
};

TEST_F(SelectionTest, DiskFullAtExitReachesTheErrorHandler) {
  WriteBytes(kArr, Records({1, 2}));
  TestPlatform tp;
  FaultyFiles faulty(tp);
  frame::Frame frame(faulty.platform, ModuleId::Pedigree);
  OfferingFeatures features(frame);
  faulty.files.failOnWrite = 1;
  // Esc in the main menu, Y to save; the script ends at the handler's key.
  tp.keyboard.Type("{Esc}Y");
  // ScriptExhausted rather than Failure is expected: the frame catches the failed save, shows the
  // message and waits for a key, where the script ends.
  EXPECT_THROW(frame.Run(features), platform::ScriptExhausted);
  EXPECT_GT(tp.FindRow("***** Out of disk space; verify with the DOS CHKDSK command. Press <Enter>"), 0);
  EXPECT_EQ(Bytes(kArr), Records({1, 2}));
  // The old list lies on disk and is unchanged there. This makes sure that no part of the new one
  // was left in memory either.
  EXPECT_EQ(faulty.files.files.count(kArr), 0u);
}

// ---------------------------------------------------------------- the questions

TEST_F(SelectionTest, OfferSaveQuestion) {
  {
    Module m(ModuleId::Group, 4);
    const int before = m.tp.beeper.Count();
    // Here x and Esc are no answers: each beeps and the question stays until y, which counts in
    // small letters too.
    m.Type("x{Esc}y");
    m.selection().OfferSave({5, 6, 7});
    EXPECT_EQ(m.tp.beeper.Count() - before, 2);
    EXPECT_EQ(Bytes(kArr), Records({5, 6, 7}));
  }
  {
    // Group Print hands over all its slots; the count is of those filled.
    Module m(ModuleId::Group, 4);
    m.Type("{Enter}");
    m.selection().OfferSave({5, 0, 0, 0, 6, 0, 7, -1});
    // Four zeros and the -1 are left out of the count, so eight slots give 3.
    EXPECT_EQ(m.tp.Text(25, 40, 11), "Array ( 3 )");
  }
  {
    Module m(ModuleId::Pedigree, 3);
    m.Type("{Enter}");
    m.selection().OfferSave({1, 2});
    // The numbers are those saved in the first block. All the blocks work in the same
    // installation, so this check depends on that one having run before and on Enter meaning no.
    EXPECT_EQ(Bytes(kArr), Records({5, 6, 7}));  // not saved
    EXPECT_EQ(m.tp.Row(1), "Save TESTDB.ARR ? (<Enter>=No, Y=Yes)");
    EXPECT_EQ(m.tp.Text(25, 40, 11), "Array ( 2 )");
  }
}

TEST_F(SelectionTest, DescendantSaveQuestion) {
  struct Case {
    // An answer given in advance in the program information. With N or Y no key is read; with an
    // empty entry or "?" the question is asked.
    const char* entry99;
    const char* keys;
    std::optional<bool> answer;
    int beeps;
  };
  // clang-format off
  const Case cases[] = {
      {"N", "",        false,        0},
      {"Y", "",        true,         0},
      {"",  "y",       true,         0},
      {"",  "{Enter}", false,        0},
      {"?", "q{Esc}",  std::nullopt, 1},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.entry99) + " " + c.keys);
    inst->proginfo[99] = c.entry99;
    // The changed entry has to be on file before the Module is made, since the frame starts up in
    // its constructor.
    inst->Write();
    Module m(ModuleId::Descendant);
    const int before = m.tp.beeper.Count();
    m.Type(c.keys);
    EXPECT_EQ(m.selection().AskSaveDescendants(), c.answer);
    EXPECT_EQ(m.tp.beeper.Count() - before, c.beeps);
    EXPECT_TRUE(m.tp.keyboard.Empty());
    // The question is looked for just where keys were needed. Its 62 characters include the
    // closing space.
    if (*c.keys != '\0') {
      EXPECT_EQ(m.tp.Text(24, 1, 62), "Save Descendant PED numbers into .ARR File? <Enter>=No, Y=Yes ");
    }
  }
}

}  // namespace
