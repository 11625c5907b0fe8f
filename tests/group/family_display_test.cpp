// The nuclear family display: rows and columns of every person, the reversed
// cells of children of other spouses, the bottom line, and main-menu item 1.
#include "group/family_display.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "frame/basic_text.h"
#include "frame/console.h"
#include "group/group_module.h"
#include "support/module_fixture.h"

namespace group {
namespace {

using testing_support::ModuleFixture;

// Builds a slot with names padded to 12, 10 and 14 characters, the widths the assembly delivers.
// The expected columns below depend on that padding.
PersonSlot Person(long ped, const std::string& first, const std::string& middle, const std::string& last) {
  PersonSlot slot;
  slot.pedNumber = ped;
  slot.firstName = frame::Pad(first, 12);
  slot.middleName = frame::Pad(middle, 10);
  slot.lastName = frame::Pad(last, 14);
  return slot;
}

// The set is filled by hand, without a database or the assembly, so these tests check the drawing
// alone.
class DisplayTest : public ModuleFixture {
 protected:
  DisplayTest() : ModuleFixture(frame::ModuleId::Group) {
    PersonSlot& main = set.Slot(1);
    main = Person(12, "John", "Henry", "Doe");
    main.birthDate = "01-02-1870";
    main.deathDate = "03-04-1940";
    // The marriage dates belong to the main person, one per spouse, and are shown in the spouses'
    // rows: the first appears beside Mary in row 2, while John's own marriage column stays blank.
    main.marriageDate = {"05-06-1895", "07-08-1905", std::string(10, ' ')};
    set.Slot(2) = Person(2, "Mary", "", "Roe");
    set.Slot(3) = Person(3, "Ann", "Lee", "Poe");
    // Children get the PED numbers 21 to 32. Slots 13 to 20 stay empty to show how absent children
    // are drawn.
    for (int k = 1; k <= 12; ++k) {
      set.Child(k) = Person(20 + k, "Kid" + std::to_string(k), "", "Doe");
      set.Child(k).birthDate = "09-10-1900";
      set.Child(k).marriageDate[0] = "11-12-1920";
      set.Child(k).deathDate = "12-13-1980";
    }
  }

  // The default Enter answers the question on the bottom line. Displays that stop before that line
  // need an empty key string, or the Enter would be left over and fail the test.
  void Show(DisplayMode mode, const std::string& keys = "{Enter}") {
    tp.keyboard.Type(keys);
    display.ShowFamily(set, mode);
    EXPECT_TRUE(tp.keyboard.Empty()) << tp.Dump();
  }
  // Reverse means foreground 0 on background 7, looked up for one cell, so the tests can check
  // both sides of an edge.
  bool Reversed(int row, int col) const { return tp.screen.At(row, col).fg == 0 && tp.screen.At(row, col).bg == 7; }

  FamilySet set;
  FamilyDisplay display{frame.console()};
};

TEST_F(DisplayTest, OneRowPerPersonInItsColumns) {
  Show(DisplayMode::Normal);
  // The main person is in row 1, spouses are in rows 2 to 4, and child k is in row 4 + k, so child
  // 12 is in row 16 and child 20 in row 24. The first eight columns hold a number right-aligned in
  // four places and a four-character tag.
  const struct {
    int row;
    const char* number;
    const char* first;
    const char* birth;
    const char* marriage;
  } rows[] = {
      {1, "  12    ", "John        ", "01-02-1870", "          "},
      {2, "   2Sp1 ", "Mary        ", "          ", "05-06-1895"},
      {3, "   3Sp2 ", "Ann         ", "          ", "07-08-1905"},
      {5, "  21Ch1 ", "Kid1        ", "09-10-1900", "11-12-1920"},
      {13, "  29Ch9 ", "Kid9        ", "09-10-1900", "11-12-1920"},
      {14, "  30Ch10", "Kid10       ", "09-10-1900", "11-12-1920"},
      {16, "  32Ch12", "Kid12       ", "09-10-1900", "11-12-1920"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.row);
    EXPECT_EQ(tp.Text(r.row, 1, 8), r.number);
    EXPECT_EQ(tp.Text(r.row, 9, 12), r.first);
    EXPECT_EQ(tp.Text(r.row, 48, 10), r.birth);
    EXPECT_EQ(tp.Text(r.row, 59, 10), r.marriage);
  }
  // The last character is the first digit of the birth date in column 48, which also fixes the
  // blank in column 47 after the 14 characters of the last name.
  EXPECT_EQ(tp.Text(1, 21, 28), " Henry      Doe            0");
  EXPECT_EQ(tp.Text(3, 22, 10), "Lee       ");
  EXPECT_EQ(tp.Text(1, 69, 11), " 03-04-1940");
  EXPECT_EQ(tp.Text(5, 70, 10), "12-13-1980");
  // Absent spouses and children still have their rows.
  EXPECT_EQ(tp.Row(4), "   0Sp3");
  EXPECT_EQ(tp.Row(17), "   0Ch13");
  EXPECT_EQ(tp.Row(24), "   0Ch20");
  EXPECT_FALSE(Reversed(5, 48));
}

TEST_F(DisplayTest, ChildOfAnotherSpouseIsMarkedInReverse) {
  set.Child(1).childMark = "0";
  set.Child(2).childMark = "1";
  set.Child(20) = Person(40, "Last", "", "Doe");
  set.Child(20).childMark = "0";
  set.Child(13).childMark = "0";  // an empty slot is never marked
  Show(DisplayMode::Normal);
  EXPECT_EQ(tp.Text(5, 1, 47), "  21Ch1 Kid1                    Doe            ");
  // The note takes 33 columns, 48 to 80, and replaces the dates. Number and names to its left stay
  // readable and unreversed.
  EXPECT_EQ(tp.Text(5, 48, 33), "** NOT a child of selected spouse");
  EXPECT_FALSE(Reversed(5, 47));
  EXPECT_TRUE(Reversed(5, 48));
  EXPECT_TRUE(Reversed(5, 80));
  EXPECT_EQ(tp.Text(6, 48, 10), "09-10-1900");
  EXPECT_FALSE(Reversed(6, 48));
  EXPECT_EQ(tp.Row(17), "   0Ch13");
  // The last child row fills column 80 without scrolling the screen.
  EXPECT_EQ(tp.Text(24, 1, 12), "  40Ch20Last");
  EXPECT_EQ(tp.Text(24, 48, 33), "** NOT a child of selected spouse");
  // Writing in column 80 of a row could move the screen up by a line; the main person still being
  // in row 1 shows that it did not.
  EXPECT_EQ(tp.Text(1, 1, 12), "  12    John");
}

TEST_F(DisplayTest, BottomLineNamesTheChildrenPointingSpouse) {
  // This is the main person's own number, so the line mentions no spouse. With 3 below it adds
  // "and spouse 3".
  set.childrenParent = 12;
  Show(DisplayMode::Normal, "ok{Enter}");
  EXPECT_EQ(tp.Row(25), "Children of pedigree record number 12 , Press <Enter> OK");

  set.childrenParent = 3;
  set.childrenParentIndex = 2;
  // A long answer stops short of the last column and never scrolls.
  Show(DisplayMode::Normal, std::string(40, 'x') + "{Enter}");
  // The question ends in column 67, so the answer starts in column 68 and has at most 12 columns
  // up to 79 for the forty characters typed. It is shown in capitals.
  EXPECT_EQ(tp.Text(25, 1, 68), "Children of pedigree record number 12 and spouse 3 , Press <Enter> X");
  EXPECT_EQ(tp.Text(25, 80, 1), " ");
  EXPECT_EQ(tp.Text(1, 1, 12), "  12    John");
}

// The number field is four places wide. A longer number is printed in full behind a % sign, as
// PRINT USING does in BASIC, so 12345 takes six columns and pushes the name from column 9 to
// column 11.
TEST_F(DisplayTest, FiveDigitNumberMovesTheRowRight) {
  set.Slot(1).pedNumber = 12345;
  Show(DisplayMode::Normal);
  EXPECT_EQ(tp.Text(1, 1, 14), "%12345    John");
}

// This mode reads no key and draws no bottom line. It leaves the cursor at the start of row 5,
// just below the third spouse.
TEST_F(DisplayTest, ChoosingModeShowsTheCouplesOnly) {
  Show(DisplayMode::Choosing, "");
  EXPECT_EQ(tp.Text(3, 1, 12), "   3Sp2 Ann ");
  EXPECT_EQ(tp.Row(5), "");
  EXPECT_EQ(tp.Row(25), "");
  EXPECT_EQ(tp.screen.Row(), 5);
  EXPECT_EQ(tp.screen.Col(), 1);
}

TEST_F(DisplayTest, EmptyPassShowsNothing) {
  frame.console().PrintAt(10, 1, "kept");
  // State 4 is the empty pass after the last spouse. The display must return before it clears the
  // screen or waits for a key; the text in row 10 shows the first, the empty key string the
  // second.
  set.passState = 4;
  Show(DisplayMode::Normal, "");
  EXPECT_EQ(tp.Row(10), "kept");
}

// Main-menu item 1 on a database: the question of mode "P" and the marks
// against the chosen spouse's child list.
class DisplayItemTest : public ModuleFixture {
 protected:
  DisplayItemTest() : ModuleFixture(frame::ModuleId::Group) {
    tp.keyboard.onKey = [this](const std::string&) {
      // Keeps a copy of the first finished family display, taken while its bottom line waits for a
      // key, since the screen is reused afterwards. Later displays in the same test do not replace
      // it; they can be found in screens.
      if (tp.Row(25).starts_with("Children of") && !shown) shown = tp.screen;
      screens += tp.Dump();
    };
  }
  GroupModule module{frame};
  std::optional<platform::Screen> shown;
  std::string screens;
};

TEST_F(DisplayItemTest, ChildrenOfTheChosenParent) {
  inst.Person(1, "John", "", "Doe", "M");
  inst.Person(2, "Mary", "", "Roe", "F");
  inst.Person(3, "Ann", "", "Poe", "F");
  inst.Marry(1, 2);
  inst.Marry(1, 3);
  inst.Person(10, "Tom", "", "Doe", "M");
  inst.Person(11, "Sue", "", "Doe", "F");
  inst.Family(1, 1, {10, 11});
  // GRP record 2 belongs to Ann and lists Sue alone. Choosing Ann therefore marks Tom and leaves
  // Sue unmarked.
  inst.Family(2, 3, {11});
  StartUp();
  // 5 is not a parent; 3 is.
  RunItem(module, 1, "1{Enter}5{Enter}3{Enter}{Enter}{Esc}");
  EXPECT_NE(screens.find("Which parent PED record points to the children to be displayed?"), std::string::npos);
  EXPECT_EQ(tp.beeper.Count(), 1);
  ASSERT_TRUE(shown) << screens;
  EXPECT_EQ(shown->RowText(25).substr(0, 50), "Children of pedigree record number 1 and spouse 3 ");
  EXPECT_EQ(shown->RowText(5).substr(0, 11), "  10Ch1 Tom");
  // RowText counts from 0 and the screen from 1, so offset 47 is column 48, the same cell that At
  // checks next.
  EXPECT_EQ(shown->RowText(5).substr(47, 33), "** NOT a child of selected spouse");
  EXPECT_EQ(shown->At(5, 48).bg, 7);
  EXPECT_EQ(shown->RowText(6).substr(0, 11), "  11Ch2 Sue");
  EXPECT_EQ(shown->At(6, 48).bg, 0);
  // The display asks for the next family at once.
  EXPECT_TRUE(tp.FindRow("Enter the PED record number to be displayed as Parent") > 0) << tp.Dump();
}

// Both displays are looked up in screens, because shown keeps just the first one. The empty pass
// uses no key, so the Esc goes straight to the prompt.
TEST_F(DisplayItemTest, AllSpousesShowsEachSpouseInTurn) {
  inst.proginfo[95] = "A";
  inst.proginfo[96] = "S";
  inst.Person(1, "John", "", "Doe", "M");
  inst.Person(2, "Mary", "", "Roe", "F");
  inst.Person(3, "Ann", "", "Poe", "F");
  inst.Marry(1, 2);
  inst.Marry(1, 3);
  inst.Family(1, 1, {});
  inst.Family(2, 2, {});
  inst.Family(3, 3, {});
  StartUp();
  // Spouse 2, spouse 3, then the empty pass and the prompt again.
  RunItem(module, 1, "1{Enter}{Enter}{Enter}{Esc}");
  EXPECT_NE(screens.find("Children of pedigree record number 1 and spouse 2 "), std::string::npos);
  EXPECT_NE(screens.find("Children of pedigree record number 1 and spouse 3 "), std::string::npos);
  // Back at the prompt the pass state is 0 again, so the next family starts with its first spouse.
  EXPECT_EQ(module.assembly().set.passState, 0);
}

// The bottom line names the children-pointing parent by number: a family of
// one spouse points to that spouse, one without a spouse to number 0.
struct BottomCase {
  int spouses;
  const char* childrenMode;
  const char* bottom;
};

class DisplayBottomLineTest : public DisplayItemTest, public ::testing::WithParamInterface<BottomCase> {};

// Mode "T" names John when he has two wives, but with one wife the line names her, and without a
// wife it names spouse 0. Mode "S" with two wives names the chosen one, person 2.
TEST_P(DisplayBottomLineTest, NamesTheParentByNumber) {
  const BottomCase& c = GetParam();
  inst.proginfo[95] = "F";
  inst.proginfo[96] = c.childrenMode;
  inst.Person(1, "John", "", "Doe", "M");
  inst.Person(2, "Mary", "", "Roe", "F");
  inst.Person(3, "Ann", "", "Poe", "F");
  for (int k = 1; k <= c.spouses; ++k) inst.Marry(1, 1 + k);
  inst.Family(1, 1, {});
  inst.Family(2, 2, {});
  StartUp();
  // Without a spouse one more question comes up before the display, so it takes an extra Enter.
  const std::string keys = c.spouses == 0 ? "1{Enter}{Enter}{Enter}{Esc}" : "1{Enter}{Enter}{Esc}";
  RunItem(module, 1, keys);
  ASSERT_TRUE(shown) << screens;
  // Compares just as many characters as the expected text has, so whatever follows the question on
  // the line does not matter.
  EXPECT_EQ(shown->RowText(25).substr(0, std::string(c.bottom).size()), c.bottom);
}

INSTANTIATE_TEST_SUITE_P(
    Families, DisplayBottomLineTest,
    ::testing::Values(BottomCase{1, "T", "Children of pedigree record number 1 and spouse 2 , Press <Enter> "},
                      BottomCase{0, "T", "Children of pedigree record number 1 and spouse 0 , Press <Enter> "},
                      BottomCase{2, "T", "Children of pedigree record number 1 , Press <Enter> "},
                      BottomCase{2, "S", "Children of pedigree record number 1 and spouse 2 , Press <Enter> "}));

}  // namespace
}  // namespace group
