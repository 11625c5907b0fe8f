// The family group sheet page: the full form line by line in normal text
// mode, the IBM graphics frame, the wife's captions, the worksheet, the
// data-only form on the full form's lines and columns, and the children
// table with left-out children and padding rows.
#include "group/group_sheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/frame.h"
#include "group/sheet_fixture.h"

namespace group {
namespace {

using std::string;

string Rep(int n, char c) { return string(static_cast<std::size_t>(n), c); }
string Sp(int n) { return Rep(n, ' '); }

string Place(const PersonSlot& p, int event) {
  const string* parts[5][3] = {
      {&p.birthPlace1, &p.birthPlace2, &p.birthPlace3},
      {&p.christeningPlace1, &p.christeningPlace2, &p.christeningPlace3},
      {&p.marriagePlace1, &p.marriagePlace2, &p.marriagePlace3},
      {&p.deathPlace1, &p.deathPlace2, &p.deathPlace3},
      {&p.burialPlace1, &p.burialPlace2, &p.burialPlace3},
  };
  return frame::Pad(*parts[event][0], 18) + " " + frame::Pad(*parts[event][1], 10) + Sp(8) +
         frame::Pad(*parts[event][2], 14);
}

class GroupSheetTest : public SheetFixture {
 protected:
  std::vector<string> Print(const FamilySet& set, SheetForm form) {
    GroupSheet sheet(frame);
    EXPECT_TRUE(sheet.PrintCopy(set, form));
    return Lines();
  }
};

// Normal text mode: every line of the full form.
TEST_F(GroupSheetTest, FullFormLineByLine) {
  OpenPrinter();
  frame.printer().Switch(1) = "0";
  const FamilySet set = HandMadeFamily();
  const std::vector<string> lines = Print(set, SheetForm::Sheet);
  ASSERT_EQ(lines.size(), 80u);

  const string top = Sp(3) + Rep(128, '_');
  const string bottom = Sp(3) + Rep(128, '-');
  const string separator = "   |" + Rep(126, '-') + "|";
  const string captionSeparator = "   |" + Rep(40, '-') + "|" + Rep(36, '-') + "|" + Rep(48, '-') + "|";
  const string childrenSeparator = "   |-|" + Rep(25, '-') + "|" + Rep(10, '-') + "|" + Rep(35, '-') + "|" +
                                   Rep(10, '-') + "|" + Rep(29, '-') + "|" + Rep(10, '-') + "|";
  const auto name = [&](const PersonSlot& p) {
    return At({{4, "|"}, {12, p.firstName}, {45, "|"}, {56, p.middleName}, {82, "|"}, {93, p.lastName}, {131, "|"}});
  };
  const auto event = [&](const string& label, const string& date, const string& place) {
    return At({{4, "|"}, {6, label}, {19, date}, {45, "Place: "}, {56, place}, {131, "|"}});
  };
  const PersonSlot& john = set.Slot(1);
  const PersonSlot& mary = set.Slot(2);
  // The test installation's style is neither LDS nor CHR.
  std::vector<string> expected = {
      "",
      "",
      "<TITLE-ON1>" + Sp(14) + "F A M I L Y    G R O U P    S H E E T  <TITLE-OFF1> 1",
      "",
      top,
      "   |" + Sp(7) + "Husband's First Name" + Sp(13) + "|" + Sp(10) + "Middle Name" + Sp(15) + "|" + Sp(10) +
          "Last Name " + Sp(28) + "|",
      captionSeparator,
      name(john),
      separator,
      event("Born:       ", john.birthDate, Place(john, 0)),
      separator,
      event("Rel. Date:  ", john.christeningDate, Place(john, 1)),
      separator,
      event("Married:    ", john.marriageDate[0], Place(john, 2)),
      separator,
      event("Died:       ", john.deathDate, Place(john, 3)),
      separator,
      event("Buried:     ", john.burialDate, Place(john, 4)),
      separator,
      At({{4, "|"}, {5, " Father:"}, {19, set.fatherName[0]}, {68, "Mother:"}, {83, set.motherName[0]}, {131, "|"}}),
      separator,
      At({{4, "|"}, {5, " Other spouses:  1."}, {30, set.mainOtherSpouses[0]}, {73, "2. "}, {80, " "}, {131, "|"}}),
      bottom,
      top,
      "   |" + Sp(7) + "Wife's First Name" + Sp(16) + "|" + Sp(10) + "Middle Name" + Sp(15) + "|" + Sp(10) +
          "Last (maiden) Name " + Sp(19) + "|",
      captionSeparator,
      name(mary),
      separator,
      event("Born:       ", mary.birthDate, Place(mary, 0)),
      separator,
      event("Rel. Date:  ", mary.christeningDate, Place(mary, 1)),
      separator,
      event("Died:       ", mary.deathDate, Place(mary, 3)),
      separator,
      event("Buried:     ", mary.burialDate, Place(mary, 4)),
      separator,
      At({{4, "|"}, {5, " Father:"}, {19, set.fatherName[1]}, {68, "Mother:"}, {83, set.motherName[1]}, {131, "|"}}),
      separator,
      At({{4, "|"}, {5, " Other spouses:  1."}, {30, set.spouseOtherSpouses[0]}, {73, "2. "}, {80, " "},
          {131, "|"}}),
      bottom,
      top,
      "   |S| Children" + Sp(16) + "|Birthdate | Place of Birth" + Sp(20) + "|Married   | To Whom" + Sp(21) +
          "|Died      |",
      childrenSeparator,
  };
  // Ann and Cy are Mary's children; Bob is left out and a padding row closes the table.
  for (const int slot : {5, 7}) {
    const PersonSlot& c = set.Slot(slot);
    expected.push_back(At({{4, "|"}, {5, c.sex}, {6, "|"}, {7, " "}, {8, c.firstName}, {21, c.middleName},
                           {32, "|"}, {33, c.birthDate}, {43, "|"}, {45, c.birthPlace1}, {64, c.birthPlace3},
                           {79, "|"}, {80, c.marriageDate[0]}, {90, "|"}, {92, c.childSpouseName}, {120, "|"},
                           {121, c.deathDate}, {131, "|"}}));
  }
  const string emptyChild =
      At({{4, "|"}, {6, "|"}, {32, "|"}, {43, "|"}, {79, "|"}, {90, "|"}, {120, "|"}, {131, "|"}});
  for (int k = 3; k <= 20; ++k) expected.push_back(emptyChild);
  expected.push_back(bottom);
  expected.push_back("");  // no note: the flag is off
  expected.push_back(top);
  expected.push_back(At({{4, "|"}, {5, "Sources:"}, {60, "Other Marriages:"}, {101, "Necessary Explanations:"},
                         {131, "|"}}));
  expected.push_back(separator);
  for (const CommentsRow& row : set.extras.commentsRows) {
    expected.push_back(At({{4, "|"}, {5, row.sources}, {60, row.otherMarriages}, {101, row.explanations},
                           {131, "|"}}));
  }
  expected.push_back(bottom);
  expected.push_back("");
  expected.push_back(At({{1, "   Prepared by: "}, {20, "PREP1"}, {60, "PREP5"}, {107, "Date Printed: "},
                         {122, tp.clock.Date()}}));
  expected.push_back(At({{20, "PREP2"}, {60, "PREP6"}}));
  expected.push_back(At({{20, "PREP3"}, {60, "PREP7"}}));
  expected.push_back(At({{20, "PREP4"}, {60, "PREP8"}}));
  ASSERT_EQ(expected.size(), 80u);
  for (std::size_t i = 0; i < 80; ++i) EXPECT_EQ(lines[i], expected[i]) << "line " << i + 1;
  EXPECT_EQ(lines[5].size(), 131u);
  EXPECT_EQ(lines[24].size(), 131u);
}

TEST_F(GroupSheetTest, GraphicsFrameAndCompressedCode) {
  OpenPrinter(true);
  frame.printer().Switch(1) = "1";
  const std::vector<string> lines = Print(HandMadeFamily(), SheetForm::Sheet);
  ASSERT_EQ(lines.size(), 80u);
  const auto c = [](int code) { return string(1, static_cast<char>(code)); };
  const auto run = [](int n, int code) { return string(static_cast<std::size_t>(n), static_cast<char>(code)); };
  // The compressed-on code is sent again right after line 4, ahead of the top border.
  EXPECT_EQ(lines[4], "<CMP-ON1>   " + c(218) + run(40, 196) + c(194) + run(36, 196) + c(194) + run(48, 196) + c(191));
  EXPECT_EQ(lines[6], "   " + c(195) + run(40, 196) + c(197) + run(36, 196) + c(197) + run(48, 196) + c(180));
  EXPECT_EQ(lines[8], "   " + c(195) + run(40, 196) + c(193) + run(36, 196) + c(193) + run(48, 196) + c(180));
  EXPECT_EQ(lines[10], "   " + c(195) + run(126, 196) + c(180));
  EXPECT_EQ(lines[22], "   " + c(192) + run(126, 196) + c(217));
  // The children table: columns of 1, 25, 10, 35, 10, 29 and 10 between its junctions.
  const auto children = [&](int left, int junction, int right) {
    string line = "   " + c(left);
    bool first = true;
    for (const int width : {1, 25, 10, 35, 10, 29, 10}) {
      if (!first) line += c(junction);
      first = false;
      line += run(width, 196);
    }
    return line + c(right);
  };
  EXPECT_EQ(lines[40], children(218, 194, 191));
  EXPECT_EQ(lines[42], children(195, 197, 180));
  EXPECT_EQ(lines[63], children(192, 193, 217));
  EXPECT_EQ(lines[65], "   " + c(218) + run(126, 196) + c(191));
  // Bars of a child line.
  for (const int column : {4, 6, 32, 43, 79, 90, 120, 131}) {
    EXPECT_EQ(lines[43][static_cast<std::size_t>(column - 1)], static_cast<char>(179)) << column;
  }
}

// The wife's box comes first with her captions; the husband second; the
// christening label follows the style; the note shows with a starred child.
TEST_F(GroupSheetTest, WifeFirstWithNoteAndChristenedLabel) {
  inst.dbi[7] = "CHR";
  inst.dbi[8] = "Y";
  OpenPrinter();
  FamilySet set = HandMadeFamily();
  set.mainIsWife = true;
  set.otherSpouseNoteFlag = true;
  set.otherSpouseNote = "* child of WIFE's other spouse";
  set.Slot(6).starMark = "*";
  const std::vector<string> lines = Print(set, SheetForm::Sheet);
  ASSERT_EQ(lines.size(), 80u);
  EXPECT_EQ(lines[5].substr(0, 44), "   |" + Sp(7) + "Wife's First Name" + Sp(16));
  EXPECT_EQ(lines[5].substr(92), "Last (maiden) Name " + Sp(19) + "|");
  EXPECT_EQ(lines[24].substr(11, 20), "Husband's First Name");
  EXPECT_EQ(lines[24].substr(92), "Last Name " + Sp(28) + "|");
  EXPECT_EQ(lines[11].substr(5, 12), "Christened: ");
  // With the flag on every child prints; Bob carries the star before his name.
  EXPECT_EQ(lines[44].substr(4, 8), "M|*Bob  ");
  EXPECT_EQ(lines[64], Sp(6) + "* child of WIFE's other spouse");
}

TEST_F(GroupSheetTest, WorksheetHasEmptyFieldsOnly) {
  OpenPrinter();
  FamilySet blank;
  const std::vector<string> lines = Print(blank, SheetForm::Worksheet);
  ASSERT_EQ(lines.size(), 80u);
  EXPECT_EQ(lines[2], "<TITLE-ON1>" + Sp(14) + "F A M I L Y    G R O U P    S H E E T  <TITLE-OFF1> ");
  EXPECT_EQ(lines[13], At({{4, "|"}, {6, "Married:    "}, {19, Sp(10)}, {45, "Place: "}, {131, "|"}}));
  EXPECT_EQ(lines[64], "");
  EXPECT_EQ(lines[76], At({{1, "   Prepared by: "}, {60, " "}}));
  for (std::size_t i = 43; i < 63; ++i) {
    EXPECT_EQ(lines[i], At({{4, "|"}, {6, "|"}, {32, "|"}, {43, "|"}, {79, "|"}, {90, "|"}, {120, "|"}, {131, "|"}}));
  }
}

// Every character the data-only form prints stands where the full form has
// it, and the data lines are those the layout names.
TEST_F(GroupSheetTest, DataOnlyFallsOnTheFullFormsPlaces) {
  OpenPrinter();
  frame.printer().Switch(1) = "0";
  const FamilySet set = HandMadeFamily();
  const std::vector<string> full = Print(set, SheetForm::Sheet);
  tp.ports.output["LPT1:"].clear();
  const std::vector<string> data = Print(set, SheetForm::DataOnly);
  ASSERT_EQ(data.size(), 80u);
  ASSERT_EQ(full.size(), 80u);
  for (std::size_t i = 0; i < 80; ++i) {
    // The number label (line 4) and the other spouses (lines 22 and 39) have places of their own.
    if (i == 3 || i == 21 || i == 38) continue;
    for (std::size_t col = 0; col < data[i].size(); ++col) {
      if (data[i][col] == ' ') continue;
      ASSERT_LT(col, full[i].size()) << "line " << i + 1;
      EXPECT_EQ(data[i][col], full[i][col]) << "line " << i + 1 << " column " << col + 1;
    }
  }
  for (const int line : {8, 10, 12, 14, 16, 18, 20, 27, 29, 31, 33, 35, 37, 44, 45, 69, 74, 77, 78, 80}) {
    EXPECT_NE(data[static_cast<std::size_t>(line - 1)].find_first_not_of(' '), string::npos) << "line " << line;
  }
  EXPECT_EQ(data[3], At({{107, " 1"}}));
  EXPECT_EQ(data[8], " ");
  EXPECT_EQ(data[21], At({{27, set.mainOtherSpouses[0]}, {83, set.mainOtherSpouses[1]}}));
  EXPECT_EQ(data[38], At({{27, set.spouseOtherSpouses[0]}, {83, set.spouseOtherSpouses[1]}}));
  EXPECT_EQ(data[45], Sp(131)) << "padding rows keep the blank bars";
  // The data-only form prints no labels: the preparer block has no "Prepared by:".
  EXPECT_EQ(data[76], At({{20, set.extras.preparerLines[0]}, {60, set.extras.preparerLines[4]},
                          {107, "Date Printed: "}, {122, tp.clock.Date()}}));
}

TEST_F(GroupSheetTest, ChildrenTableAlwaysHasTwentyRows) {
  OpenPrinter();
  // Twenty children of the selected spouse fill the table.
  FamilySet full = HandMadeFamily();
  for (int slot = 5; slot <= 24; ++slot) {
    full.Slot(slot).pedNumber = 100 + slot;
    full.Slot(slot).firstName = frame::Pad("Kid" + std::to_string(slot), 12);
    full.Slot(slot).childMark = "1";
  }
  std::vector<string> lines = Print(full, SheetForm::Sheet);
  ASSERT_EQ(lines.size(), 80u);
  for (int slot = 5; slot <= 24; ++slot) {
    EXPECT_EQ(lines[static_cast<std::size_t>(slot + 38)].substr(7, 12), frame::Pad("Kid" + std::to_string(slot), 12));
  }
  // None of them the spouse's: twenty padding rows.
  for (int slot = 5; slot <= 24; ++slot) full.Slot(slot).childMark = "0";
  tp.ports.output["LPT1:"].clear();
  lines = Print(full, SheetForm::Sheet);
  ASSERT_EQ(lines.size(), 80u);
  for (std::size_t i = 43; i < 63; ++i) EXPECT_EQ(lines[i].find("Kid"), string::npos) << i + 1;
}

// Esc is looked for before each top border, event line, full bottom and child line.
TEST_F(GroupSheetTest, EscStopsTheSheetWhereItIsLookedFor) {
  const struct {
    const char* keys;
    std::size_t lines;
  } cases[] = {
      {"{busy}{Esc}", 4},      // before the first top border
      {"{busy 1}{Esc}", 9},    // before the born line of box 1
      {"{busy 5}{Esc}", 17},   // before the buried line of box 1
      {"{busy 6}{Esc}", 22},   // before the full bottom of box 1
      {"{busy 14}{Esc}", 43},  // before the first child line
  };
  for (const auto& c : cases) {
    OpenPrinter();
    tp.keyboard.Type(c.keys);
    GroupSheet sheet(frame);
    EXPECT_FALSE(sheet.PrintCopy(HandMadeFamily(), SheetForm::Sheet)) << c.keys;
    EXPECT_EQ(Lines().size(), c.lines) << c.keys;
  }
}

}  // namespace
}  // namespace group
