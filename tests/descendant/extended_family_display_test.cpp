// The extended family display: rows and labels of the three screens, the
// rule that ends the child rows, and the paging keys.
#include "descendant/extended_family_display.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart_test_support.h"
#include "descendant/descendant_module.h"
#include "support/module_fixture.h"

namespace descendant {
namespace {

using namespace descendant::testing;

// These tests reach the display in two ways. The layout tests put a family into the slots of
// module.search(), build an ExtendedFamilyDisplay on that same search and call Draw for one screen
// at a time, so no paging key takes part. The key tests go through RunItem, where the module
// itself asks for the root, loads the family and reads the keys. Both check the text left on the
// screen in tp. People and groups are entered in inst before StartUp. The onKey hooks add row 25
// to legends once per key.
class DisplayTest : public testing_support::ModuleFixture {
 protected:
  DisplayTest() : ModuleFixture(frame::ModuleId::Descendant) {}

  // Root 1 married to 2 (whose own group lists 3 and 9); children 3 and 4;
  // 3 married to 5, with the children 6 and 7.
  void Family() {
    inst.Person(1, "Root", "Middle", "Family", "M");
    inst.Person(2, "Wife", "", "Family", "F");
    inst.Person(3, "Son", "", "Family", "M");
    inst.Person(4, "Daughter", "", "Family", "F");
    inst.Person(5, "Inlaw", "", "Other", "F");
    inst.Person(6, "Gc1", "", "Family", "M");
    inst.Person(7, "Gc2", "", "Family", "F");
    inst.Person(9, "Stepson", "", "Other", "M");
    // One call links both partners: the wife's row is later expected to show 1 as her spouse.
    inst.Marry(1, 2);
    inst.Marry(3, 5);
    inst.Family(1, 1, {3, 4});
    // The wife's list differs from the root's (3 and 9 against 3 and 4), so row S1 shows whether
    // her own group was read or the root's was repeated.
    inst.Family(2, 2, {3, 9});
    inst.Family(3, 3, {6, 7});
  }

  // Root 1 chosen at the prompt and its extended family loaded.
  void LoadRoot() {
    tp.keyboard.Type("1{Enter}");
    // The steps build on each other: the root typed above, its spouses and children, then their
    // families. A failing ASSERT only returns from this helper, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to keep a test from drawing half-loaded slots.
    ASSERT_EQ(module.search().ChooseRoot(RootPrompt::Display), RootStatus::Chosen);
    ASSERT_TRUE(module.search().LoadRootFamily(FamilyLoad::WithSpouses));
    ASSERT_TRUE(module.search().LoadExtendedFamily());
  }

  // Drawn rows: those with text.
  int RowsDrawn() {
    int rows = 0;
    // Row 25 stays out of the count because it holds the legend.
    for (int r = 1; r <= 24; ++r) rows += tp.Row(r).empty() ? 0 : 1;
    return rows;
  }

  DescendantModule module{frame};
  std::vector<std::string> legends;
};

// Row 25 identifies the screen being shown. The word "Screen" occurs in all three legends, which
// BadGroupAbandonsTheDisplay uses to prove that none of them appeared.
const std::string kSpousesLegend = "Spouses Screen: <Esc> Exit, <Shift F4> Grandchildren Screen";
const std::string kGrandchildrenLegend = "<Esc> Exit, <Shift-F2> Previous Screen, <Shift-F4> More than 10 g-ch";
const std::string kMoreLegend = "<Esc> Exit, <Shift-F2> Previous Screen";

TEST_F(DisplayTest, RowLayoutOfEachScreen) {
  Family();
  StartUp();
  ASSERT_NO_FATAL_FAILURE(LoadRoot());
  ExtendedFamilyDisplay display(frame, module.search());

  display.Draw(FamilyScreen::Spouses);
  // The names take 12 + 1 + 10 + 1 + 14 = 38 columns, the width of the blanks in an empty row.
  // After the 8 columns of label, sex and number they end in column 46, so the spouse numbers
  // begin in column 47, where the colours change.
  const std::string names1 = Field("Root", 12) + " " + Field("Middle", 10) + " " + Field("Family", 14);
  EXPECT_EQ(tp.Row(1), "  M    1" + names1 + Number(2) + Number(0) + Number(0));
  EXPECT_EQ(tp.Row(2), "S1F    2" + Field("Wife", 12) + " " + Field("", 10) + " " + Field("Family", 14) + Number(1) +
                           Number(0) + Number(0));
  EXPECT_EQ(tp.Row(3), "S2     0" + std::string(38, ' ') + Number(0) + Number(0) + Number(0));
  EXPECT_EQ(tp.Row(5).substr(0, 8), "C1M    3");
  EXPECT_EQ(tp.Row(25), kSpousesLegend);
  // The lead of a row in reverse colours, the numbers in normal colours.
  EXPECT_EQ(tp.screen.At(1, 1).fg, 0);
  EXPECT_EQ(tp.screen.At(1, 46).fg, 0);
  EXPECT_EQ(tp.screen.At(1, 47).fg, 7);
  EXPECT_EQ(tp.screen.At(25, 18).fg, 0);  // "Esc"
  EXPECT_EQ(tp.screen.At(25, 17).fg, 7);  // "<"
  // Rows 1 to 4, the children 3 and 4, and the first empty child slot.
  EXPECT_EQ(RowsDrawn(), 7);

  display.Draw(FamilyScreen::Grandchildren);
  std::string eightZeros;
  for (int i = 0; i < 8; ++i) eightZeros += Number(0);
  EXPECT_EQ(tp.Row(1), "  M    1" + Field("Root", 12) + " " + Number(3) + Number(4) + eightZeros);
  // This screen keeps only the first name: 8 columns of lead, 12 of name and a blank make 21, so
  // offset 21 holds the first two of ten numbers, five columns each.
  EXPECT_EQ(tp.Row(2).substr(21, 10), Number(3) + Number(9));
  EXPECT_EQ(tp.Row(5).substr(21, 10), Number(6) + Number(7));
  EXPECT_EQ(tp.Row(25), kGrandchildrenLegend);

  display.Draw(FamilyScreen::MoreGrandchildren);
  // The Son's two children, 6 and 7, were on the screen before; this one continues after the tenth
  // number, so his row holds ten zeros.
  EXPECT_EQ(tp.Row(5), "C1M    3" + Field("Son", 12) + " " + eightZeros + Number(0) + Number(0));
  EXPECT_EQ(tp.Row(25), kMoreLegend);
}

// The slots are filled by hand here, since some of these combinations are not what a loaded family
// would give. The row that ends the list is itself drawn: {3, 0, 4} gives rows 1 to 4, child 3 and
// the empty slot, 6 in all, and child 4 is not reached.
TEST_F(DisplayTest, ChildRowsEndAtTheFirstRowShowingNothing) {
  Family();
  StartUp();
  DescendantSearch& search = module.search();
  ExtendedFamilyDisplay display(frame, search);
  const struct {
    const char* what;
    std::vector<long> slotNumbers;  // slots 5 on
    long grandchild;                // entry 1 of the first empty slot's child list
    int rows;
  } cases[] = {
      {"no children", {}, 0, 5},
      {"an empty slot before more children", {3, 0, 4}, 0, 6},
      {"a grandchild numbered 1 counts as nothing", {3}, 1, 6},
      {"a grandchild numbered 2 keeps the rows going", {3}, 2, 7},
  };
  for (const auto& c : cases) {
    search.ClearSlots();
    search.slots[1].ped = 1;
    int k = kFirstChildSlot;
    for (const long n : c.slotNumbers) search.slots[static_cast<std::size_t>(k++)].ped = n;
    for (int slot = kFirstChildSlot; slot <= kLastSlot; ++slot) {
      FamilySlot& s = search.slots[static_cast<std::size_t>(slot)];
      if (s.ped == 0) {
        // The Spouses screen shows one list and the Grandchildren screen the other, so both get
        // the value and one expected count serves both screens. With 2 the empty slot no longer
        // ends the rows; the next one does, giving 4 + 1 + 1 + 1 = 7.
        s.spouses[0] = c.grandchild;
        s.children[0] = c.grandchild;
        break;
      }
    }
    for (const FamilyScreen screen : {FamilyScreen::Spouses, FamilyScreen::Grandchildren}) {
      display.Draw(screen);
      EXPECT_EQ(RowsDrawn(), c.rows) << c.what;
    }
  }
}

TEST_F(DisplayTest, TwentyChildrenFillRowsOneToTwentyFour) {
  inst.Person(1, "Big", "", "Family", "M");
  frame::GroupRecord& group = inst.Family(1, 1, {});
  for (int c = 1; c <= 20; ++c) {
    inst.Person(c + 1, "Kid", "", "Family", "F");
    // Child positions count from 1, and person 1 is the root, so child c is person c + 1.
    group.Child(c) = static_cast<std::int16_t>(c + 1);
  }
  StartUp();
  ASSERT_NO_FATAL_FAILURE(LoadRoot());
  ExtendedFamilyDisplay display(frame, module.search());
  display.Draw(FamilyScreen::Spouses);
  EXPECT_EQ(RowsDrawn(), 24);
  // Child c stands on row 4 + c, below the root and three spouse rows. From the tenth child on the
  // label drops its C to stay two characters wide.
  EXPECT_EQ(tp.Row(13).substr(0, 8), "C9F   10");
  EXPECT_EQ(tp.Row(14).substr(0, 8), "10F   11");
  EXPECT_EQ(tp.Row(24).substr(0, 8), "20F   21");
}

TEST_F(DisplayTest, ChildNotInUseShowsItsNumberWithBlankNames) {
  Family();
  inst.NotInUse(4);
  StartUp();
  ASSERT_NO_FATAL_FAILURE(LoadRoot());
  ExtendedFamilyDisplay display(frame, module.search());
  display.Draw(FamilyScreen::Spouses);
  // The number comes from the parent's group and survives; sex, names and spouse numbers would
  // come from the person's record and stay blank or zero.
  EXPECT_EQ(tp.Row(6), "C2     4" + std::string(38, ' ') + Number(0) + Number(0) + Number(0));
}

TEST_F(DisplayTest, PagingKeys) {
  Family();
  StartUp();
  // Each key, and the screen it leads to (or a beep).
  const struct {
    const char* key;
    const std::string* screen;
    bool beep;
  } steps[] = {
      {"{S-F2}", &kSpousesLegend, true},
      {"{C-F2}", &kSpousesLegend, true},
      {"X", &kSpousesLegend, true},
      {"{S-F4}", &kGrandchildrenLegend, false},
      {"{S-F4}", &kMoreLegend, false},
      {"{PgDn}", &kMoreLegend, true},
      {"{C-F4}", &kMoreLegend, true},
      {"{PgUp}", &kGrandchildrenLegend, false},
      {"{C-PgUp}", &kSpousesLegend, false},
      {"{PgDn}", &kGrandchildrenLegend, false},
      {"{S-F2}", &kSpousesLegend, false},
      {"{C-PgDn}", &kMoreLegend, false},
      {"{C-F2}", &kSpousesLegend, false},
      {"{C-F4}", &kMoreLegend, false},
      {"{S-F2}", &kGrandchildrenLegend, false},
      {"{C-PgDn}", &kMoreLegend, false},
  };
  std::string keys;
  for (const auto& step : steps) keys += step.key;
  std::vector<int> beeps;
  // The hook runs as a key is read, before that key takes effect, so each entry records what the
  // earlier keys did.
  tp.keyboard.onKey = [&](const std::string&) {
    legends.push_back(tp.Row(25));
    beeps.push_back(tp.beeper.Count());
  };
  RunItem(module, kExtendedFamily, "1{Enter}" + keys + "{Esc}{Esc}");
  // Keys: the root number and its Enter, the steps, the two Esc.
  ASSERT_EQ(legends.size(), 2 + std::size(steps) + 2);
  // Keys 0 and 1 are the root number and its Enter, so step i is key i + 2 and its effect is seen
  // at key i + 3. For step 0 the difference beeps[3] - beeps[2] is the one beep of the refused
  // {S-F2}. The first closing Esc gives the last step its entry.
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    // Before key i + 3 the screen shows what step i did.
    EXPECT_EQ(legends[i + 3], *steps[i].screen) << i << " " << steps[i].key;
    EXPECT_EQ(beeps[i + 3] - beeps[i + 2], steps[i].beep ? 1 : 0) << i << " " << steps[i].key;
  }
  EXPECT_FALSE(frame.console().pagingKeys);
}

TEST_F(DisplayTest, BadGroupAbandonsTheDisplay) {
  Family();
  inst.Preparer(8);
  // The group pointer of child 4 now names a preparer record, which loading the root's extended
  // family runs into. The script has a single Esc, as no display waits for one.
  inst.Person(4).grp = 8;
  StartUp();
  tp.keyboard.onKey = [this](const std::string&) { legends.push_back(tp.Row(25)); };
  // Straight back at the root prompt: its Esc leaves.
  RunItem(module, kExtendedFamily, "1{Enter}{Esc}");
  for (const std::string& legend : legends) EXPECT_EQ(legend.find("Screen"), std::string::npos) << legend;
  EXPECT_NE(tp.Dump().find("***** Group record 8 is type P or C, check record pointers"), std::string::npos);
}

TEST_F(DisplayTest, ExitShowsTheRootPromptAgain) {
  Family();
  StartUp();
  // Root 4 can be entered only because the first Esc leads back to the prompt; the last two leave
  // the second display and then the prompt.
  RunItem(module, kExtendedFamily, "1{Enter}{Esc}4{Enter}{Esc}{Esc}");
  EXPECT_NE(tp.FindRow("Enter the PEDIGREE record number of the ancestor to DISPLAY"), 0);
}

}  // namespace
}  // namespace descendant
