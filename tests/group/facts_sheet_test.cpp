// The family facts sheet page: the 80 lines of the sheet, cells read from
// the records, the caption record's headings, the relation words, the
// worksheet's 81 lines and the data-only form without frame.
#include "group/facts_sheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/frame.h"
#include "group/sheet_fixture.h"

namespace group {
namespace {

using std::string;

// n must not be negative: the cast would turn it into an enormous length.
string Rep(int n, char c) { return string(static_cast<std::size_t>(n), c); }

// Each test prints one copy or more and compares it with lines built from fixed columns. Changes
// to inst come before OpenPrinter, and OpenPrinter before Print.
class FactsSheetTest : public SheetFixture {
 protected:
  // The records of the hand-made family: John (1) with GRP record 2 and ADR
  // record 2, Mary (2), the children Ann (3), Bob (4) and Cy (5, sex "?").
  void SetUp() override {
    frame::PersonRecord& john = inst.Person(1, "John", "Henry", "Doe", "M");
    // The sheet prints parents as bare numbers, so persons 6 and 7 need no names here.
    john.father = 6;
    john.mother = 7;
    john.pedUserField = "USER-1";
    john.grp = 2;
    john.adr = 2;
    inst.Person(2, "Mary", "", "Roe", "F");
    inst.Person(3, "Ann", "Lee", "Doe", "F");
    inst.Person(4, "Bob", "", "Doe", "M");
    inst.Person(5, "Cy", "", "Doe", "?");
    inst.Group(1);
    frame::GroupRecord& g = inst.Group(2);
    // Each text differs, so two cells in the wrong order would show; dates and fields alternate,
    // and relDate comes last.
    g.grpDate1 = "G1";
    g.grpField1 = "G2";
    g.grpDate2 = "G3";
    g.grpField2 = "G4";
    g.grpDate3 = "G5";
    g.grpField3 = "G6";
    g.relDate = "G7";
    inst.Address(1);
    frame::AddressRecord& a = inst.Address(2);
    for (int k = 0; k < 6; ++k) a.fields[static_cast<std::size_t>(k)] = "A" + std::to_string(k + 1);
    a.phone = "555-0100";
  }

  std::vector<string> Print(const FamilySet& set, SheetForm form) {
    FactsSheet sheet(frame);
    // True means the copy ran to its end; a copy stopped by Esc gives false.
    EXPECT_TRUE(sheet.PrintCopy(set, form));
    return Lines();
  }

  // Expected line of seven cells, 16 columns apart: they start at 16, 32 and so on up to 112. With
  // a width of 14 the last one ends at 125, clear of the bar at 131.
  static string Cells(const std::vector<string>& texts, int width) {
    std::vector<std::pair<int, string>> items{{4, "|"}};
    int column = 16;
    for (const string& text : texts) {
      items.emplace_back(column, frame::Pad(text, static_cast<std::size_t>(width)));
      column += 16;
    }
    items.emplace_back(131, "|");
    return At(items);
  }
  // Expected first line of a person's block. Relation, star and first name touch each other, at
  // columns 6-14, 15 and 16-27, so a text too long for its cell would run into the next. The bar
  // is a parameter because the data-only form has blanks there.
  static string First(const string& bar, const string& relation, const string& star, const string& first,
                      const string& middle, const string& last, const string& ped, const string& father,
                      const string& mother, const string& user) {
    return At({{4, bar}, {6, frame::Pad(relation, 9)}, {15, frame::Pad(star, 1)}, {16, frame::Pad(first, 12)},
               {29, frame::Pad(middle, 10)}, {40, frame::Pad(last, 14)}, {55, frame::Pad(ped, 5)},
               {61, frame::Pad(father, 5)}, {67, frame::Pad(mother, 5)}, {80, frame::Pad(user, 14)},
               {131, bar}});
  }
};

TEST_F(FactsSheetTest, SheetLines) {
  OpenPrinter();
  frame.printer().Switch(1) = "0";
  const std::vector<string> lines = Print(HandMadeFamily(), SheetForm::Sheet);
  ASSERT_EQ(lines.size(), 80u);
  const string bars = At({{4, "|"}, {131, "|"}});
  const string separator = "   |" + Rep(126, '-') + "|";
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[2], "<TITLE-ON1>" + Rep(14, ' ') + "F A M I L Y    F A C T S    S H E E T  <TITLE-OFF1> 1");
  EXPECT_EQ(lines[4], "   " + Rep(128, '_'));
  EXPECT_EQ(lines[5], First("|", "Relation", "", "First Name", "Middle", "Last", " PED#", "Fath#", "Moth#",
                            "PED User Field"));
  EXPECT_EQ(lines[6], Cells({"GRP Date 1", "GRP Field 1", "GRP Date 2", "GRP Field 2", "GRP Date 3", "GRP Field 3",
                             "Rel. Date"}, 14));
  EXPECT_EQ(lines[7], Cells({"ADR Field 1", "ADR Field 2", "ADR Field 3", "ADR Field 4", "ADR Field 5",
                             "ADR Field 6", "Phone No."}, 14));
  for (const int line : {9, 13, 17}) EXPECT_EQ(lines[static_cast<std::size_t>(line - 1)], separator) << line;
  EXPECT_EQ(lines[9], First("|", "Father", "", "John", "Henry", "Doe", "    1", "    6", "    7", "USER-1"));
  EXPECT_EQ(lines[10], Cells({"G1", "G2", "G3", "G4", "G5", "G6", "G7"}, 14));
  EXPECT_EQ(lines[11], Cells({"A1", "A2", "A3", "A4", "A5", "A6", "555-0100"}, 14));
  // An unknown parent is printed as 0 and not left blank.
  EXPECT_EQ(lines[13], First("|", "Mother", "", "Mary", "", "Roe", "    2", "    0", "    0", ""));
  EXPECT_EQ(lines[14], bars) << "no GRP record";
  // Ann, then Cy; Bob (not Mary's) and the empty slots are left out and padded at the end.
  EXPECT_EQ(lines[17], First("|", "Daughter", " ", "Ann", "Lee", "Doe", "    3", "    0", "    0", ""));
  EXPECT_EQ(lines[20], First("|", "Child", " ", "Cy", "", "Doe", "    5", "    0", "    0", ""));
  // Ann and Cy take indexes 17 to 22, so the 18 unused slots of three lines are 23 to 76.
  for (std::size_t i = 23; i < 77; ++i) EXPECT_EQ(lines[i], bars) << "line " << i + 1;
  EXPECT_EQ(lines[77], "   " + Rep(128, '-'));
  EXPECT_EQ(lines[78], "");
  // The label's 14 characters end at column 120, which leaves one blank before the date.
  EXPECT_EQ(lines[79], At({{107, "Date Printed: "}, {122, tp.clock.Date()}}));
  // Every line between the top border and the bottom has its bars at columns 4 and 131.
  for (std::size_t i = 5; i < 77; ++i) {
    // The length must be asserted first, since the next check reads index 130.
    ASSERT_EQ(lines[i].size(), 131u) << "line " << i + 1;
    EXPECT_TRUE(lines[i][3] == '|' && lines[i][130] == '|') << "line " << i + 1;
  }
}

TEST_F(FactsSheetTest, RelationFromTheChildsSexLetter) {
  const struct {
    const char* sex;
    // F, M and ? become words, a blank stays blank, and the unlisted letter X is printed as it
    // stands.
    const char* relation;
  } cases[] = {{"F", "Daughter"}, {"M", "Son"}, {"?", "Child"}, {" ", ""}, {"X", "X"}};
  for (const auto& c : cases) {
    inst.Person(3).sex = c.sex;
    // Opening the printer again starts the output afresh, so each round finds 80 lines and not a
    // growing total.
    OpenPrinter();
    const std::vector<string> lines = Print(HandMadeFamily(), SheetForm::Sheet);
    ASSERT_EQ(lines.size(), 80u);
    // Index 5 with length 9 is the relation cell, columns 6 to 14.
    EXPECT_EQ(lines[17].substr(5, 9), frame::Pad(c.relation, 9)) << c.sex;
  }
}

// The caption record names the columns with its names as stored, while the
// people's names carry the PED-number prefix; a five-digit number fills its
// cell; GRP and ADR record number 1 is never read.
TEST_F(FactsSheetTest, CaptionRecordPrefixAndNumbers) {
  // With PEDNUM at position 45 of this entry, names are printed with their number in front, such
  // as 1:John.
  inst.proginfo[120] = string(44, ' ') + "PEDNUM";
  frame::PersonRecord& caption = inst.Person(8, "Given", "Second", "Family", "");
  caption.pedUserField = "Their ID";
  caption.grp = 3;
  caption.adr = 1;  // record 1 holds texts, but number 1 is never read
  inst.Address(1).fields[0] = "NOT READ";
  frame::GroupRecord& names = inst.Group(3);
  names.grpDate1 = "Baptism";
  names.relDate = "Confirmed";
  // This entry holds the PED number of the caption record.
  inst.dbi[43] = "8";
  frame::PersonRecord& big = inst.Person(12345, "Zed", "", "Far", "M");
  big.father = 1;
  big.grp = 1;  // never read either
  inst.Group(1).grpDate1 = "NOT READ";
  OpenPrinter();
  FamilySet set = HandMadeFamily();
  // Index 1 is the second parent, so Zed takes Mary's place in the Mother block.
  set.familyPed[1] = 12345;
  const std::vector<string> lines = Print(set, SheetForm::Sheet);
  ASSERT_EQ(lines.size(), 80u);
  EXPECT_EQ(lines[5], First("|", "Relation", "", "Given", "Second", "Family", " PED#", "Fath#", "Moth#",
                            "Their ID"));
  // Once a caption GRP record is read it replaces the whole row: names it leaves empty print as
  // blanks, not as the defaults.
  EXPECT_EQ(lines[6], Cells({"Baptism", "", "", "", "", "", "Confirmed"}, 14));
  // The ADR headings keep their defaults because the caption's link is 1.
  EXPECT_EQ(lines[7], Cells({"ADR Field 1", "ADR Field 2", "ADR Field 3", "ADR Field 4", "ADR Field 5",
                             "ADR Field 6", "Phone No."}, 14));
  EXPECT_EQ(lines[9].substr(15, 12), "1:John      ");
  // The prefix and the name share the 12-character cell, and 12345:Zed takes nine of them.
  EXPECT_EQ(lines[13], First("|", "Mother", "", "12345:Zed", "", "Far", "12345", "    1", "    0", ""));
  EXPECT_EQ(lines[14], At({{4, "|"}, {131, "|"}}));
  EXPECT_EQ(Output().find("NOT READ"), string::npos);
}

// A caption number that names no record in use, or none of the database, keeps the defaults.
TEST_F(FactsSheetTest, CaptionRecordMissingKeepsTheDefaults) {
  inst.Person(8, "Given", "", "Family", "");
  inst.NotInUse(8);
  // In turn: a record that exists but is not in use, a number past the database, a negative
  // number, and a text that is no number.
  for (const char* caption : {"8", "9999", "-3", "x"}) {
    inst.dbi[43] = caption;
    OpenPrinter();
    const std::vector<string> lines = Print(HandMadeFamily(), SheetForm::Sheet);
    ASSERT_EQ(lines.size(), 80u) << caption;
    EXPECT_EQ(lines[5].substr(15, 12), "First Name  ") << caption;
  }
}

TEST_F(FactsSheetTest, GroupRecordNotInUseKeepsTheAddressUnread) {
  inst.GroupNotInUse(2);
  OpenPrinter();
  const std::vector<string> lines = Print(HandMadeFamily(), SheetForm::Sheet);
  ASSERT_EQ(lines.size(), 80u);
  // John's ADR record 2 is in use and linked, yet its line stays blank as well: the address is
  // skipped when the GRP record is not in use.
  EXPECT_EQ(lines[10], At({{4, "|"}, {131, "|"}}));
  EXPECT_EQ(lines[11], At({{4, "|"}, {131, "|"}}));
}

TEST_F(FactsSheetTest, DbiUserFieldKindNamesItsHeading) {
  const struct {
    const char* kind;
    // The kind is compared with its case, so "logid" falls back to the default heading.
    const char* heading;
  } cases[] = {{"LOGID", "Logical ID#"}, {"TEXTF", "Text File Name"}, {"logid", "PED User Field"}};
  for (const auto& c : cases) {
    inst.dbi[35] = c.kind;
    OpenPrinter();
    const std::vector<string> lines = Print(HandMadeFamily(), SheetForm::Sheet);
    ASSERT_EQ(lines.size(), 80u);
    EXPECT_EQ(lines[5].substr(79, 14), frame::Pad(c.heading, 14)) << c.kind;
  }
}

// Esc is looked for at the start, after the top border, before the first
// separator and before each child.
TEST_F(FactsSheetTest, EscStopsTheSheetWhereItIsLookedFor) {
  const struct {
    const char* keys;
    std::size_t lines;
  } cases[] = {{"{busy}{Esc}", 0}, {"{busy 1}{Esc}", 5}, {"{busy 2}{Esc}", 8}, {"{busy 3}{Esc}", 17},
               {"{busy 4}{Esc}", 20}};
  for (const auto& c : cases) {
    OpenPrinter();
    tp.keyboard.Type(c.keys);
    FactsSheet sheet(frame);
    EXPECT_FALSE(sheet.PrintCopy(HandMadeFamily(), SheetForm::Sheet)) << c.keys;
    EXPECT_EQ(Lines().size(), c.lines) << c.keys;
  }
}

TEST_F(FactsSheetTest, WorksheetOfUnderscores) {
  OpenPrinter();
  FamilySet set = HandMadeFamily();
  // The main person's block comes first, so this swaps the words: Mother stands at index 9 and
  // Father at 13.
  set.mainIsWife = true;
  const std::vector<string> lines = Print(set, SheetForm::Worksheet);
  ASSERT_EQ(lines.size(), 81u);
  // The number that follows the title on a filled sheet is left out here, but the blank before it
  // remains.
  EXPECT_EQ(lines[2], "<TITLE-ON1>" + Rep(14, ' ') + "F A M I L Y    F A C T S    S H E E T  <TITLE-OFF1> ");
  const auto person = [&](const string& relation) {
    return First("|", relation, "", Rep(12, '_'), Rep(10, '_'), Rep(14, '_'), Rep(5, '_'), Rep(5, '_'), Rep(5, '_'),
                 Rep(14, '_'));
  };
  EXPECT_EQ(lines[9], person("Mother"));
  EXPECT_EQ(lines[13], person("Father"));
  // The first row of cells has 10 underscores in a width of 14, while the second row fills its
  // cells completely.
  EXPECT_EQ(lines[14], Cells(std::vector<string>(7, Rep(10, '_')), 14));
  EXPECT_EQ(lines[15], Cells(std::vector<string>(7, Rep(14, '_')), 14));
  // All twenty slots are printed whatever children the set has. Child 0 starts at index 17 and
  // child 19 at 74, just above the bottom border's index 77.
  for (int child = 0; child < 20; ++child) {
    EXPECT_EQ(lines[static_cast<std::size_t>(17 + 3 * child)], person(Rep(8, '_'))) << child + 1;
  }
  EXPECT_EQ(lines[78], "");
  EXPECT_EQ(lines[79], At({{107, "Date Printed: "}, {122, tp.clock.Date()}}));
  // The worksheet ends with one more line, a single blank, which makes 81 where the other forms
  // have 80.
  EXPECT_EQ(lines[80], " ");
}

TEST_F(FactsSheetTest, DataOnlyHasNoFrame) {
  OpenPrinter(true);
  const std::vector<string> lines = Print(HandMadeFamily(), SheetForm::DataOnly);
  ASSERT_EQ(lines.size(), 80u);
  // Borders become blanks of full width and separators a single blank, so the data stays on the
  // same lines as in the framed sheet.
  EXPECT_EQ(lines[4], string(131, ' '));
  EXPECT_EQ(lines[8], " ");
  EXPECT_EQ(lines[12], " ");
  EXPECT_EQ(lines[5], First(" ", "Relation", "", "First Name", "Middle", "Last", " PED#", "Fath#", "Moth#",
                            "PED User Field"));
  EXPECT_EQ(lines[9], First(" ", "Father", "", "John", "Henry", "Doe", "    1", "    6", "    7", "USER-1"));
  EXPECT_EQ(lines[77], string(131, ' '));
  for (const string& line : lines) {
    for (const char c : line) {
      // Printable ASCII alone passes; a character above 127 fails whether char is signed or not.
      EXPECT_TRUE(c >= 32 && c < 127) << line;
    }
  }
}

}  // namespace
}  // namespace group
