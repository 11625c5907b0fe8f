// The Fruits tree: name composition and formatting, the picture with its
// leaves and names, the names menu, and the family behind the tree.
#include "group/fruits_tree.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "frame/basic_text.h"
#include "group/group_module.h"
#include "support/module_fixture.h"

namespace group {
namespace {

using testing_support::ModuleFixture;

// Rows 4 to 25 as they look on the screen, trailing blanks not shown.
// clang-format off
const char* const kScreenPicture[22] = {
    R"(    ////.               .\\      .\\       .\\\\                       .\\\)",
    R"( /////                     \\      \\         \\\\                        \\\\)",
    R"(///                         \\\     \\\         \\\\                        \\\)",
    R"(\\                           \\\     \\\\         \\\                        //)",
    R"(\\\                         ///        \\\\        \\\\                    ////)",
    R"( \\\\                     ////          \\\\\        \\\\                  ////)",
    R"(   \\\\\\               /////            ////          \\\\\             /////)",
    R"(      \\\\\\\         /////             ////            \\\\\          /////)",
    R"(         \\\\\\\\\\//////             /////              \\\\\       /////)",
    R"(            \\\\\\\/////              /////               \\\\\\\///////)",
    R"(                \\\////\              //////              /////////)",
    R"(                   \\\\\\             //////           //////)",
    R"(                      \\\\\           //////       ///////)",
    R"(                         \\\\\         //////   ///////)",
    R"(                           \\\\\       ////// //////)",
    R"(                             \\\\\\\   ///////////)",
    R"(                               \\\\\\\\/////////)",
    R"(                                 \:\\\\\///////)",
    R"(                                  \\:\\://////)",
    R"(                                   |\::\////|)",
    R"(                                   |::::////|)",
    R"(                                   |:::::///|)",
};
// clang-format on

TEST(FruitNameTest, ShortensToTheBranchWidth) {
  // clang-format off
  const struct { const char* first; const char* middle; const char* last; std::string name; } cases[] = {
      {"John",         "Henry",      "Doe",            "John Henry Doe        "},
      {"John",         "",           "Doe",            "John  Doe             "},  // no middle name
      {"Mary Ann",     "",           "Smith Jones",    "Mary  Smith           "},  // first words only
      {"Christopherx", "Bartholome", "Montgomeryxxxx", "Christop Montgomeryxx "},  // both names shortened
      {"Christopherx", "Bartholome", "Doe",            "Christopherx Doe      "},  // the middle name goes first
      {"",             "",           "",               std::string(19, ' ')},
  };
  // clang-format on
  for (const auto& c : cases) {
    EXPECT_EQ(FruitsTree::ComposeFruitName(c.first, c.middle, c.last), c.name) << c.first << " " << c.last;
  }
}

class FruitsTest : public ModuleFixture {
 protected:
  FruitsTest() : ModuleFixture(frame::ModuleId::Group) {
    // The first screen that shows the tree, and every screen a key was read on.
    tp.keyboard.onKey = [this](const std::string&) {
      if (!tree && tp.Row(24).find("|::::////|") != std::string::npos) tree = tp.screen;
      screens += tp.Dump();
    };
  }

  // John (1) and Mary (2) with the children Tom (10) and Sue (11).
  void Family() {
    inst.Person(1, "John", "", "Doe", "M");
    inst.Person(2, "Mary", "", "Roe", "F");
    inst.Marry(1, 2);
    inst.Person(10, "Tom", "", "Doe", "M");
    inst.Person(11, "Sue", "", "Doe", "F");
    inst.Family(1, 1, {10, 11});
    inst.Family(2, 2, {10, 11});
  }

  static std::string Row(const platform::Screen& screen, int row) {
    std::string text = screen.RowText(row);
    return text.erase(text.find_last_not_of(' ') + 1);
  }

  GroupModule module{frame};
  FruitsTree& fruits() { return module.fruits(); }
  std::optional<platform::Screen> tree;
  std::string screens;
};

TEST_F(FruitsTest, FormatsNamesWithLeavesAndUnderlines) {
  StartUp();
  FruitsTree& t = fruits();
  t.Slot(1) = frame::Pad("John Doe", 22);
  t.Slot(2) = " ";
  t.Slot(3) = frame::Pad("Ann", 22);
  t.Slot(4) = "Twenty-two characters!";
  t.Slot(5) = frame::Pad("Jo", 22);
  t.FormatNames();
  EXPECT_EQ(t.Slot(1), "       John Doe       ");
  EXPECT_EQ(t.Slot(2), "");
  EXPECT_EQ(t.Slot(3), "O  O  O   Ann O  O  O ");
  EXPECT_EQ(t.SecondLine(3), "O  O  O   --- O  O  O ");
  EXPECT_EQ(t.Slot(4), "Twenty-two characters!");
  EXPECT_EQ(t.SecondLine(4), std::string(22, '-'));
  EXPECT_EQ(t.Slot(5), "O  O  O   Jo O  O  O  ");
  EXPECT_EQ(t.SecondLine(6), "");
  EXPECT_EQ(t.nameShift, 0);
}

TEST_F(FruitsTest, LeafPatternBySpacing) {
  StartUp();
  FruitsTree& t = fruits();
  t.leafText = "XY";
  t.leafCount = "F";
  EXPECT_EQ(t.LeafPattern().substr(0, 12), "XY   XY   XY");
  EXPECT_EQ(t.LeafPattern().size(), 110u);
  t.leafCount = "L";
  EXPECT_EQ(t.LeafPattern().substr(0, 7), "XY XY X");
  t.leafText = "*";
  t.leafCount = "L";
  EXPECT_EQ(t.LeafPattern().substr(0, 4), "* * ");
  // A one-character prefix is a blank.
  const std::string twenty(20, 'x');
  t.Slot(3) = frame::Pad(twenty, 22);
  t.FormatNames();
  EXPECT_EQ(t.Slot(3), " " + twenty + " ");
  EXPECT_EQ(t.SecondLine(3), " " + std::string(20, '-') + " ");
}

TEST_F(FruitsTest, IbmGraphicsUnderline) {
  inst.proginfo[56] = "Y";
  StartUp();
  fruits().Slot(3) = frame::Pad("Ann", 22);
  fruits().FormatNames();
  EXPECT_EQ(fruits().SecondLine(3).substr(10, 3), std::string(3, static_cast<char>(196)));
}

TEST_F(FruitsTest, GenericTreeWithoutLeaves) {
  StartUp();
  RunItem(module, 2, "GSL{Enter}{Enter}{Esc}");
  ASSERT_TRUE(tree) << screens;
  // The rows without names are the picture itself.
  for (int row = 4; row <= 24; row += 2) {
    EXPECT_EQ(Row(*tree, row), kScreenPicture[row - 4]) << "row " << row;
  }
  EXPECT_EQ(Row(*tree, 1), "");
  // Without leaves the names move five columns right and are not framed.
  EXPECT_EQ(tree->RowText(5).substr(8, 10), "Child # 1 ");
  EXPECT_EQ(tree->RowText(5).substr(50, 10), "Child # 2 ");
  EXPECT_EQ(tree->RowText(3).substr(13, 10), "Child # 20");
  EXPECT_EQ(tree->RowText(21).substr(48, 10), "Child # 10");
  EXPECT_EQ(tree->RowText(25).substr(29, 22), "        Father        ");
  // The menu showed the generic names.
  EXPECT_NE(screens.find("1...Child #1    Child # 1 "), std::string::npos);
  EXPECT_NE(screens.find("TN..Trunk Name  Father"), std::string::npos);
  EXPECT_NE(screens.find("RL......Restore Leaves on Tree"), std::string::npos);
}

TEST_F(FruitsTest, LeavesAtTheirRandomPlaces) {
  StartUp();
  // Leaf "@", then all names suppressed: the menu once more, the pause, the tree.
  RunItem(module, 2, "GLF@{Enter}SA{Enter}{Esc}");
  ASSERT_TRUE(tree) << screens;
  EXPECT_FALSE(fruits().namesShown);
  EXPECT_NE(screens.find("LF..Leaf Char.  @ "), std::string::npos);

  // The same unseeded generator gives the places: 999 rows, then 999 columns.
  platform::UnseededRandom random;
  std::vector<int> rows(999), cols(999);
  for (int& r : rows) {
    r = static_cast<int>(random.Next() * 24);
    if (r == 0) r = 5;
  }
  for (int& c : cols) {
    c = static_cast<int>(random.Next() * 79);
    if (c < 2) c = 6;
  }
  std::set<std::pair<int, int>> leaves;
  for (std::size_t i = 0; i < 550; ++i) leaves.insert({rows[i], cols[i]});

  // clang-format off
  const struct { int row, left, rightCol, right; } margins[] = {
      { 1, 17, 62, 18}, { 2,  8, 71,  9}, { 3,  5, 75,  5}, {13,  1, 79,  1}, {14,  1, 78,  2},
      {15,  2, 77,  3}, {16,  5, 77,  3}, {17,  6, 74,  6}, {18,  8, 72,  8}, {19, 13, 66, 14},
      {20, 14, 68, 12}, {21, 14, 65, 15}, {22, 22, 55, 25}, {23, 22, 55, 25},
  };
  // clang-format on
  auto blanked = [&margins](int r, int c) {
    for (const auto& m : margins) {
      if (m.row == r && (c <= m.left || (c >= m.rightCol && c < m.rightCol + m.right))) return true;
    }
    return false;
  };
  int shown = 0;
  for (int r = 1; r <= 25; ++r) {
    for (int c = 1; c <= 80; ++c) {
      bool leaf = false;
      if (blanked(r, c)) {
        leaf = false;
      } else if (r == 2 && c >= 7 && c <= 12) {
        leaf = c == 7 || c == 9 || c == 12;  // "@ @  @"
      } else {
        leaf = leaves.count({r, c}) > 0;
      }
      EXPECT_EQ(tree->At(r, c).ch == '@', leaf) << "row " << r << " col " << c;
      if (leaf) ++shown;
    }
  }
  EXPECT_GT(shown, 300);
  EXPECT_EQ(tree->RowText(22).substr(54, 17), std::string(17, ' '));
}

TEST_F(FruitsTest, NamesOnTheBranchesWithTheirUnderlines) {
  Family();
  StartUp();
  // The key typed at the first question is itself the PED number.
  RunItem(module, 2, "1{Enter}{Enter}{Esc}");
  ASSERT_TRUE(tree) << screens;
  EXPECT_EQ(tree->RowText(5).substr(3, 22), "O  O   Tom  Doe O  O  ");
  EXPECT_EQ(tree->RowText(6).substr(3, 22), "O  O   -------- O  O  ");
  EXPECT_EQ(tree->RowText(5).substr(45, 22), "O  O   Sue  Doe O  O  ");
  EXPECT_EQ(tree->RowText(25).substr(29, 22), "      John  Doe       ");
  // A family with one spouse keeps the main person in slot 1 and on the trunk.
  const FamilySet& set = module.assembly().set;
  EXPECT_EQ(set.familyPed[0], 1);
  EXPECT_EQ(set.familyPed[1], 2);
  EXPECT_EQ(set.filledCount, 4);
}

TEST_F(FruitsTest, TrunkCodesAndTheirWrongStates) {
  Family();
  StartUp();
  // RT, RS and RL in the wrong state beep; CS then ST saves the spouse's
  // name as the suppressed one, so RT brings the spouse back.
  RunItem(module, 2, "1RTRSRLCSSTRT{Esc}{Esc}");
  EXPECT_EQ(tp.beeper.Count(), 3);
  EXPECT_EQ(fruits().Slot(1), "Mary  Roe" + std::string(13, ' '));
  EXPECT_TRUE(fruits().trunkIsSpouse);
  EXPECT_TRUE(fruits().trunkShown);
  EXPECT_NE(screens.find("RT......Restore Name on the Trunk (no longer suppressed) "), std::string::npos);
  EXPECT_NE(screens.find("RS......Restore Name on Trunk (no longer spouse)"), std::string::npos);

  RunItem(module, 2, "1CSSTRS{Esc}{Esc}");
  EXPECT_EQ(fruits().Slot(1), "John  Doe" + std::string(13, ' '));
  EXPECT_FALSE(fruits().trunkShown);
}

TEST_F(FruitsTest, NamesAndLeafSettingsTyped) {
  Family();
  StartUp();
  // Child 2 renamed (an empty entry beeps), 21 refused at once, the trunk
  // renamed in small letters, the leaf count asked until a letter fits.
  RunItem(module, 2, "1" "2{Enter}{Enter}Sue Ann{Enter}" "21" "TNbig john{Enter}" "LCxF" "{Esc}{Esc}");
  EXPECT_EQ(fruits().Slot(4), frame::Pad("Sue Ann", 22));
  EXPECT_EQ(fruits().Slot(1), frame::Pad("big john", 22));
  EXPECT_EQ(fruits().leafCount, "F");
  EXPECT_EQ(tp.beeper.Count(), 3);
  EXPECT_NE(screens.find("Enter new name for child 2 (max 22 chars) "), std::string::npos);
  EXPECT_NE(screens.find("How Many Leaves? (M=Med, F=Few, L=Lots) "), std::string::npos);
  EXPECT_TRUE(frame.console().upperCase);
}

TEST_F(FruitsTest, AllSpousesModeDrawsOneTreeAndEndsThePass) {
  Family();
  inst.proginfo[95] = "A";
  inst.proginfo[96] = "S";
  inst.Person(3, "Ann", "", "Poe", "F");
  inst.Marry(1, 3);
  inst.Family(2, 2, {11});
  StartUp();
  RunItem(module, 2, "1{Enter}{Enter}{Esc}");
  const FamilySet& set = module.assembly().set;
  EXPECT_EQ(set.passState, 0);
  // Mary points to the children: Tom is not hers, so his branch stays empty.
  EXPECT_EQ(fruits().Slot(2), "      Mary  Roe       ");
  EXPECT_EQ(fruits().Slot(3), "");
  EXPECT_EQ(fruits().Slot(4), "O  O   Sue  Doe O  O  ");
  // Only the selected spouse is kept in the family's numbers.
  EXPECT_EQ(set.familyPed[1], 2);
  EXPECT_EQ(set.familyPed[2], 0);
  EXPECT_EQ(set.familyPed[4], 10);
}

TEST_F(FruitsTest, PromptsAndMessages) {
  Family();
  inst.Person(1).grp = 0;
  StartUp();
  // 0 and 99 are refused; the missing GRP record asks to continue.
  RunItem(module, 2, "{Enter}0{Enter}99{Enter}1{Enter}{Enter}{Esc}{Esc}");
  EXPECT_NE(screens.find("Enter the PED NUMBER of the name on the tree trunk"), std::string::npos);
  EXPECT_NE(screens.find("CANNOT EXCEED 11"), std::string::npos);
  EXPECT_NE(screens.find("GRP rec is 0, check PED rec 1 GRP pointer."), std::string::npos);
  EXPECT_NE(screens.find("Press <Esc> to Exit or Press <Enter> to Continue"), std::string::npos);
  EXPECT_EQ(tp.beeper.Count(), 3);
}

TEST_F(FruitsTest, LastTreeFamilyIsOfferedAtExit) {
  Family();
  StartUp();
  RunItem(module, 2, "1{Enter}{Enter}{Esc}");
  tp.keyboard.Type("Y");
  module.OfferListSave();
  EXPECT_TRUE(tp.keyboard.Empty());
  const std::string bytes = inst.ReadBytes("TESTDB.ARR");
  EXPECT_EQ(bytes, std::string("\x01\x00\x02\x00\x0a\x00\x0b\x00", 8));
}

}  // namespace
}  // namespace group
