// The Roots tree: the picture, the names on it, the names menu and the prompts.
#include "pedigree/roots_tree.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "frame/frame.h"
#include "pedigree/pedigree_table.h"
#include "support/installation.h"
#include "support/module_fixture.h"
#include "support/printed_job.h"
#include "support/test_platform.h"

namespace pedigree {
namespace {

using testing_support::Installation;
using testing_support::PrintedJob;
using testing_support::TestPlatform;

// The tree as it looks on the screen, trailing blanks not shown.
// clang-format off
const char* const kScreenPicture[25] = {
    R"(                                   |:::::\\\|)",
    R"(                                   |::\::\\\|)",
    R"(                                   |::::\\\\|)",
    R"(                                   |:::\\\\\|)",
    R"(                                   |::::\\\\|)",
    R"(                                   |:::\\\\\|)",
    R"(                                  /////\\\\\\\)",
    R"(                                 ///////\\\\\\\)",
    R"(                                ////////\\\\\\\\)",
    R"(                              //////////\\\\\\\\\\)",
    R"(                            ///////////\\\\\\\\\\\\)",
    R"(                          //////////\\\\\\\\\\\\\\\\\)",
    R"(                        /////////           \\\\\\\\\\\)",
    R"(                     //////////                  \\\\\\\\)",
    R"(                  /////////                        \\\\\\\\)",
    R"(             ///////////                              \\\\\\\\)",
    R"(        ////////\\\\\\\                                \\\\\\\\\\\)",
    R"(      ////       \\\\\\\                                \\\\\\\\\\\\\\)",
    R"(    ////              \\\\                              ///////    \\\\\\)",
    R"(   ////                  \\\                          //////         \\\\\)",
    R"(    \\\                    \\\                      /////              \\\\)",
    R"(      \\\                   //                    /////                  ///)",
    R"(         \\\               //                   ////                   ///)",
    R"(            \\           ///                  ///                   ///)",
    R"(              \\.       .//                .//                   .//)",
};
// clang-format on

std::string Centred(std::size_t lead, const std::string& name) {
  // The name field is 22 columns wide, so lead plus name length must not exceed 22: the
  // subtraction is unsigned and would wrap to a huge count. Centred(8, "Smith") gives 8 blanks, 5
  // letters and 9 blanks.
  return std::string(lead, ' ') + name + std::string(22 - lead - name.size(), ' ');
}

// The stored rows keep trailing blanks that the screen picture above leaves out. Row 1 starts in
// column 20 and has 32 characters, so it ends in column 51, the last column of the 22-column trunk
// name that starts in column 30.
TEST(RootsPictureTest, RowsHaveTheirColumnsAndLengths) {
  // clang-format off
  const int lengths[25] = {32, 32, 32, 32, 32, 32, 34, 35, 36, 37, 38, 38, 41, 40, 46,
                           73, 78, 79, 79, 76, 75, 76, 74, 73, 71};
  // clang-format on
  for (int row = 1; row <= 25; ++row) {
    const PictureRow& line = kRootsPicture[static_cast<std::size_t>(row - 1)];
    EXPECT_EQ(static_cast<int>(std::strlen(line.text)), lengths[row - 1]) << "row " << row;
    EXPECT_EQ(line.col, row <= 14 ? 20 : row == 15 ? 19 : 1) << "row " << row;
  }
  EXPECT_STREQ(kRootsPicture[4].text, kRootsPicture[2].text);
  EXPECT_STREQ(kRootsPicture[5].text, kRootsPicture[3].text);
}

// The lead is (22 - length) / 2 once trailing blanks are dropped, and an exact half goes to the
// even neighbour. Five letters give 8.5 and a lead of 8, seven give 7.5 and also 8, so neither
// rounding halves up nor cutting them off would pass.
TEST(RootsCentreTest, HalvesGoToTheEvenSide) {
  // clang-format off
  const struct { std::string name; std::string expected; } cases[] = {
      {"Smith",                  Centred(8, "Smith")},      // 8.5
      {"Smithy",                 Centred(8, "Smithy")},     // 8
      {"Smithey",                Centred(8, "Smithey")},    // 7.5
      {"Ann",                    Centred(10, "Ann")},       // 9.5
      {"J",                      Centred(10, "J")},         // 10.5
      {".................",      Centred(2, ".................")},  // 2.5
      {"Twenty-one characters",  Centred(0, "Twenty-one characters")},  // 0.5
      {"john doe              ", Centred(7, "john doe")},
      {" <will be suppressed> ", " <will be suppressed> "},
      {"Exactly twenty-two chr", "Exactly twenty-two chr"},
      {" ab",                    Centred(10, " ab")},       // leading blanks stay
      {"      ",                 std::string(22, ' ')},
  };
  // clang-format on
  for (const auto& c : cases) EXPECT_EQ(RootsTree::Centre(c.name), c.expected) << "'" << c.name << "'";
}

// Persons 1 to 3 have their parents at 2n and 2n + 1, which fills the seven slots of a tree from
// No. 1. Person 8 has no parents, and the blank person 9 makes 9 the highest number. Tests type a
// key script, run the tree, then look at the screen, the slots, the beeps and the read counter.
class RootsTreeTest : public testing_support::ModuleFixture {
 protected:
  RootsTreeTest() : ModuleFixture(frame::ModuleId::Pedigree) {}
  void SetUp() override {
    // Entry 0 is a filler, so that the index equals the person's number.
    const char* names[][3] = {{"", "", ""},          {"John", "Quincy", "Smith"}, {"Robert", "", "Smith"},
                              {"Mary", "Ann", "Jones"}, {"George", "", "Smith"},   {"Alice", "", "Brown"},
                              {"Henry", "", "Jones"},   {"Clara", "", "White"},    {"Lone", "", "Person"}};
    for (long n = 1; n <= 8; ++n) {
      frame::PersonRecord& record = inst.Person(n, names[n][0], names[n][1], names[n][2]);
      if (n <= 3) {
        record.father = static_cast<std::int16_t>(2 * n);
        record.mother = static_cast<std::int16_t>(2 * n + 1);
      }
    }
    inst.Person(9);
    StartUp();
    table.feature = kRoots;
    // Cleared after start-up, so that the tests count just the reads made by the tree.
    frame.PedFile().reads = 0;
  }

  // Runs the tree until the script runs out.
  void RunUntilScriptEnds(const std::string& script) {
    tp.keyboard.Type(script);
    // Run throws when it asks for a key and the script has none left. The screen then stands as it
    // was at that prompt, and that is the state the tests examine.
    EXPECT_THROW(roots.Run(), platform::ScriptExhausted);
  }

  bool Reverse(int row, int col) const {
    const platform::Cell& cell = tp.screen.At(row, col);
    return cell.fg == 0 && cell.bg == 7;
  }
  void ExpectText(int row, int col, const std::string& text, bool reverse) const {
    EXPECT_EQ(tp.Text(row, col, static_cast<int>(text.size())), text) << "row " << row << " col " << col;
    // Blanks are checked as well: the padding of a name must have the same colours as its letters.
    for (int c = col; c < col + static_cast<int>(text.size()); ++c) {
      EXPECT_EQ(Reverse(row, c), reverse) << "colours at row " << row << " col " << c;
    }
  }
  // The drawn picture, rows 1 to 25 (the cursor stands at row 25, column 2).
  void ExpectPictureWithoutNames() const {
    for (int row = 1; row <= 24; ++row) EXPECT_EQ(tp.Row(row), kScreenPicture[row - 1]) << "row " << row;
    EXPECT_EQ(tp.Row(25).substr(2), std::string(kScreenPicture[24]).substr(2));
    for (int row = 1; row <= 25; ++row)
      for (int col = 1; col <= 80; ++col) EXPECT_FALSE(Reverse(row, col)) << row << "," << col;
  }

  // The table must be declared before the tree, because members are built in order of declaration
  // and the tree is built from the table. Both work on the same slots, which is why tests can read
  // table.people after a run.
  PedigreeTable table{frame};
  RootsTree roots{frame, table};
};

TEST_F(RootsTreeTest, SuppressAllDrawsThePictureAlone) {
  // A draws at once, without the Enter that accepts the names in the menu.
  RunUntilScriptEnds("GA");
  ExpectPictureWithoutNames();
}

TEST_F(RootsTreeTest, GenericNamesStandCentredOnTheirRoots) {
  RunUntilScriptEnds("G{Enter}");
  // clang-format off
  const struct { int row, col; std::string text; } names[] = {
      { 1, 30, Centred(10, "Me")},
      {15, 13, Centred(8, "Father")},
      {16, 47, Centred(8, "Mother")},
      {23,  1, Centred(1, "Paternal Grandfather")},
      {20, 18, Centred(1, "Paternal Grandmother")},
      {21, 45, Centred(1, "Maternal Grandfather")},
      {24, 58, Centred(1, "Maternal Grandmother")},
  };
  // clang-format on
  for (const auto& name : names) ExpectText(name.row, name.col, name.text, true);
  // Around the names the picture is whole.
  ExpectText(1, 20, std::string(kScreenPicture[0]).substr(19, 10), false);
  // The slice stops at column 57, just before the name at column 58, so a name that starts too far
  // left shows here.
  ExpectText(24, 1, std::string(kScreenPicture[23]).substr(0, 57), false);
  EXPECT_EQ(frame.PedFile().reads, 0);
}

TEST_F(RootsTreeTest, NamesMenuShowsTheLoadedPeople) {
  RunUntilScriptEnds("{Enter}1{Enter}");
  // One read for each slot: No. 1 and the six ancestors reached through the father and mother
  // numbers.
  EXPECT_EQ(frame.PedFile().reads, 7);
  EXPECT_EQ(tp.Row(9), "    Names to Appear on the Trunk and Roots:");
  // clang-format off
  const struct { const char* item; std::string name; } items[] = {
      {"1.......Name on the Trunk            ", "John Quincy Smith"},
      {"2.......Father' Name (left Root)     ", "Robert Smith"},
      {"3.......Mother's Name (right Root)   ", "Mary Ann Jones"},
      {"4.......Father's Father's Name       ", "George Smith"},
      {"5.......Father's Mother's Name       ", "Alice Brown"},
      {"6.......Mother's Father's Name       ", "Henry Jones"},
      {"7.......Mother's Mother's Name       ", "Clara White"},
  };
  // clang-format on
  for (int i = 0; i < 7; ++i) {
    ExpectText(11 + i, 5, items[i].item, false);
    // Before a drawing the loaded names are left-aligned in their 22 columns. With one blank on
    // either side the field runs from column 42 to 65, all of it in reverse.
    ExpectText(11 + i, 42, " " + items[i].name + std::string(22 - items[i].name.size(), ' ') + " ", true);
  }
  EXPECT_EQ(tp.Row(18), "    S.......Suppress Name on the Trunk");
  EXPECT_EQ(tp.Row(19), "    A.......Suppress All Names (Display Roots Only)");
  EXPECT_EQ(tp.Row(20), "    Enter...Continue with names as shown above");
  EXPECT_EQ(tp.Row(21), "    Esc.....Prompt for another set of Roots");
  EXPECT_EQ(tp.Row(22), "");
  // Column 5 holds the blinking cursor.
  EXPECT_EQ(tp.Text(23, 6, 48), " <-----Press a Number from 1-7 to Change a Name ");
}

TEST_F(RootsTreeTest, LoadedNamesAndAnUnknownAncestorAreCentred) {
  // The 8 is pressed at the first prompt and stands as the whole number, so the Enter after it
  // already answers the names menu.
  RunUntilScriptEnds("8{Enter}");
  ExpectText(1, 30, Centred(6, "Lone Person"), true);  // 5.5
  // A missing ancestor shows as 17 dots. That leaves 5 columns, and half of it, 2.5, goes to the
  // even side, 2.
  ExpectText(15, 13, Centred(2, "................."), true);
  ExpectText(24, 58, Centred(2, "................."), true);
}

TEST_F(RootsTreeTest, NumberPromptRefusesNumbersOutOfRange) {
  // The first Esc leaves the number prompt for the exit prompt, the second ends Run. With one key
  // too few, Run would throw instead of returning.
  tp.keyboard.Type("X0{Enter}12{Enter}{Esc}{Esc}");
  roots.Run();

  EXPECT_EQ(tp.beeper.Count(), 3);
  // Refused numbers are turned down before a record is read, and the attempts stay visible, 0 on
  // row 4 and 12 on row 5.
  EXPECT_EQ(frame.PedFile().reads, 0);
  EXPECT_EQ(tp.Row(3), "Press <Enter> to prompt for number, <G> for Generic X");
  EXPECT_EQ(tp.Row(4), "Enter the PED NUMBER of the name on the tree trunk  0");
  EXPECT_EQ(tp.Row(5), "Enter the PED NUMBER of the name on the tree trunk  12");
  EXPECT_EQ(tp.Text(7, 1, 22), "***** Cannot exceed 9 ");
  EXPECT_EQ(tp.Row(10), "Press <Esc> to Exit, or . . .");
}

TEST_F(RootsTreeTest, SuppressingTheTrunkName) {
  RunUntilScriptEnds("Gs");
  EXPECT_EQ(tp.Row(18), "    R.......Restore Name on the Trunk");
  ExpectText(11, 42, "  <will be suppressed>  ", true);
}

TEST_F(RootsTreeTest, SuppressTwiceOrRestoreTwiceBeeps) {
  // The second S and the second R have nothing to change, so they beep. The first R has already
  // brought the name back, and Enter draws it.
  RunUntilScriptEnds("GSSRr{Enter}");
  EXPECT_EQ(tp.beeper.Count(), 2);
  ExpectText(1, 30, Centred(10, "Me"), true);
}

TEST_F(RootsTreeTest, TrunkNameEditedWhileSuppressed) {
  // The new name is kept (centred by the drawing) but not drawn.
  RunUntilScriptEnds("GS1New Trunk{Enter}{Enter}");
  EXPECT_EQ(table.people[1].name, Centred(6, "New Trunk"));
  // A name that is not drawn leaves its 22 columns as the picture has them: 16 characters in
  // columns 30 to 45, then 6 blanks up to column 51.
  ExpectText(1, 30, std::string(kScreenPicture[0]).substr(29, 16) + "      ", false);
  ExpectText(15, 13, Centred(8, "Father"), true);
}

TEST_F(RootsTreeTest, RestoreBringsBackTheSavedNameOverAnEditedOne) {
  // S puts "Me" aside, 1 changes the slot, and R copies the saved name back, so the edit made in
  // between is lost.
  RunUntilScriptEnds("GS1New Trunk{Enter}R{Enter}");
  ExpectText(1, 30, Centred(10, "Me"), true);
}

TEST_F(RootsTreeTest, NamesKeepTheirCaseAsTyped) {
  RunUntilScriptEnds("g3jane rx{Bksp}oe{Enter}{Enter}");
  // The flag must be on after the edit although the name kept its lower case, so name entry may
  // not leave it switched off.
  EXPECT_TRUE(frame.console().upperCase);
  EXPECT_EQ(table.people[3].name, Centred(7, "jane roe"));
  ExpectText(16, 47, Centred(7, "jane roe"), true);
}

TEST_F(RootsTreeTest, AnEmptyNameBeepsAndAsksAgain) {
  // The Enter right after 7 gives an empty name; the prompt stays open and takes Ann. The last
  // Enter accepts the menu.
  RunUntilScriptEnds("G7{Enter}Ann{Enter}{Enter}");
  EXPECT_EQ(tp.beeper.Count(), 1);
  ExpectText(24, 58, Centred(10, "Ann"), true);
}

TEST_F(RootsTreeTest, EscAtTheNewNameKeepsTheOldOne) {
  // Esc drops the two letters already typed and goes back to the menu, where Enter draws the tree.
  RunUntilScriptEnds("G7An{Esc}{Enter}");
  EXPECT_EQ(tp.beeper.Count(), 0);
  EXPECT_EQ(table.people[7].name, Centred(1, "Maternal Grandmother"));
}

TEST_F(RootsTreeTest, OtherMenuKeysBeep) {
  RunUntilScriptEnds("GX9{Enter}");
  EXPECT_EQ(tp.beeper.Count(), 2);
  ExpectText(1, 30, Centred(10, "Me"), true);
}

TEST_F(RootsTreeTest, EveryTreeStartsWithAllNamesShown) {
  // The first tree without names; after Enter at row 25 the next one has them.
  RunUntilScriptEnds("GA{Enter}G{Enter}");
  ExpectText(1, 30, Centred(10, "Me"), true);
  ExpectText(23, 1, Centred(1, "Paternal Grandfather"), true);
}

TEST_F(RootsTreeTest, DrawingLeavesTheSlotsCentred) {
  // After a generic tree, a load stopped before its first person keeps slots
  // 2 to 7 as the drawing left them.
  RunUntilScriptEnds("G{Enter}{Enter}1{busy}{Esc}");
  EXPECT_EQ(frame.PedFile().reads, 0);
  // The stopped load puts EXIT into slot 1 and leaves the other six slots alone.
  ExpectText(11, 42, " EXIT ", true);
  ExpectText(12, 42, " " + Centred(8, "Father") + " ", true);
  ExpectText(17, 42, " " + Centred(1, "Maternal Grandmother") + " ", true);
}

TEST_F(RootsTreeTest, EscInTheMenuStartsAgain) {
  tp.keyboard.Type("G{Esc}{Esc}");
  roots.Run();
  // Rows 1 and 4 are blank because the screen is cleared before the prompt returns, with nothing
  // left of the menu.
  EXPECT_EQ(tp.Row(1), "");
  EXPECT_EQ(tp.Row(2), "Press <Esc> to Exit, or . . .");
  EXPECT_EQ(tp.Row(4), "");
}

}  // namespace
}  // namespace pedigree
