// The 4-generation page: the whole page of a chart and of a worksheet written
// from the layout, the header forms, the spouse left out, the PED-number
// prefix and Esc while printing.
#include "pedigree/four_generation_chart.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "frame/basic_text.h"
#include "frame/frame.h"
#include "pedigree/chart_run.h"
#include "pedigree/pedigree_table.h"
#include "support/installation.h"
#include "support/module_fixture.h"
#include "support/printed_job.h"
#include "support/test_platform.h"

namespace pedigree {
namespace {

using frame::Pad;
using testing_support::Installation;
using testing_support::PrintedJob;
using testing_support::TestPlatform;

// One item of an expected line: column, field letter and ancestor.
// Fields: N name, B born, W birth place, M married, D died, X death place,
// '|' the bar, '.' the spouse marker.
struct Item {
  // Columns count from 1, as on the page: Line puts col - 1 blanks before the text, so an item at
  // column 38 follows 37 characters.
  int col;
  char field;
  // Bars and spouse markers leave k out because it has no meaning for them. On every other field 0
  // stands for the spouse of No. 1, and 1 to 15 are the ancestor numbers.
  int k = 0;
};

// The tree lines 1 to 56 as the page layout gives them.
// clang-format off
const std::vector<std::vector<Item>> kTree = {
    /*  1 */ {{38, 'N', 8}},
    /*  2 */ {{41, '|'}, {50, 'B', 8}},
    /*  3 */ {{41, '|'}, {50, 'M', 8}},
    /*  4 */ {{41, '|'}, {50, 'D', 8}},
    /*  5 */ {{27, 'N', 4}},
    /*  6 */ {{30, '|'}, {32, 'B', 4}, {54, '|'}},
    /*  7 */ {{30, '|'}, {32, 'W', 4}, {54, '|'}},
    /*  8 */ {{30, '|'}, {32, 'M', 4}, {54, '|'}},
    /*  9 */ {{30, '|'}, {32, 'D', 4}, {54, '|'}},
    /* 10 */ {{30, '|'}, {32, 'X', 4}, {54, '|'}},
    /* 11 */ {{30, '|'}, {38, 'N', 9}},
    /* 12 */ {{7, 'N', 2}, {50, 'B', 9}},
    /* 13 */ {{10, '|'}, {12, 'B', 2}, {30, '|'}, {50, 'D', 9}},
    /* 14 */ {{10, '|'}, {12, 'W', 2}, {30, '|'}},
    /* 15 */ {{10, '|'}, {12, 'M', 2}, {30, '|'}, {38, 'N', 10}},
    /* 16 */ {{10, '|'}, {12, 'D', 2}, {30, '|'}, {41, '|'}, {50, 'B', 10}},
    /* 17 */ {{10, '|'}, {12, 'X', 2}, {30, '|'}, {41, '|'}, {50, 'M', 10}},
    /* 18 */ {{10, '|'}, {30, '|'}, {41, '|'}, {50, 'D', 10}},
    /* 19 */ {{10, '|'}, {27, 'N', 5}},
    /* 20 */ {{10, '|'}, {32, 'B', 5}, {54, '|'}},
    /* 21 */ {{10, '|'}, {32, 'W', 5}, {54, '|'}},
    /* 22 */ {{10, '|'}, {32, 'D', 5}, {54, '|'}},
    /* 23 */ {{10, '|'}, {32, 'X', 5}, {54, '|'}},
    /* 24 */ {{10, '|'}, {38, 'N', 11}},
    /* 25 */ {{4, 'N', 1}, {50, 'B', 11}},
    /* 26 */ {{4, '.'}, {10, '|'}, {12, 'B', 1}, {50, 'D', 11}},
    /* 27 */ {{4, '.'}, {10, '|'}, {12, 'W', 1}},
    /* 28 */ {{4, '.'}, {10, '|'}, {12, 'M', 1}, {38, 'N', 12}},
    /* 29 */ {{4, '.'}, {10, '|'}, {12, 'D', 1}, {41, '|'}, {50, 'B', 12}},
    /* 30 */ {{4, '.'}, {10, '|'}, {12, 'X', 1}, {41, '|'}, {50, 'M', 12}},
    /* 31 */ {{4, '.'}, {10, '|'}, {41, '|'}, {50, 'D', 12}},
    /* 32 */ {{4, '.'}, {10, '|'}, {27, 'N', 6}},
    /* 33 */ {{4, '.'}, {10, '|'}, {30, '|'}, {32, 'B', 6}, {54, '|'}},
    /* 34 */ {{4, '.'}, {10, '|'}, {30, '|'}, {32, 'W', 6}, {54, '|'}},
    /* 35 */ {{4, '.'}, {10, '|'}, {30, '|'}, {32, 'M', 6}, {54, '|'}},
    /* 36 */ {{4, '.'}, {10, '|'}, {30, '|'}, {32, 'D', 6}, {54, '|'}},
    /* 37 */ {{4, '.'}, {10, '|'}, {30, '|'}, {32, 'X', 6}, {54, '|'}},
    /* 38 */ {{4, '.'}, {10, '|'}, {30, '|'}, {38, 'N', 13}},
    /* 39 */ {{4, '.'}, {7, 'N', 3}, {50, 'B', 13}},
    /* 40 */ {{4, '.'}, {12, 'B', 3}, {30, '|'}, {50, 'D', 13}},
    /* 41 */ {{4, '.'}, {12, 'W', 3}, {30, '|'}},
    /* 42 */ {{4, '.'}, {12, 'D', 3}, {30, '|'}, {38, 'N', 14}},
    /* 43 */ {{4, '.'}, {12, 'X', 3}, {30, '|'}, {41, '|'}, {50, 'B', 14}},
    /* 44 */ {{4, '.'}, {30, '|'}, {41, '|'}, {50, 'M', 14}},
    /* 45 */ {{4, '.'}, {30, '|'}, {41, '|'}, {50, 'D', 14}},
    /* 46 */ {{4, '.'}, {27, 'N', 7}},
    /* 47 */ {{4, '.'}, {32, 'B', 7}, {54, '|'}},
    /* 48 */ {{4, '.'}, {32, 'W', 7}, {54, '|'}},
    /* 49 */ {{4, '.'}, {32, 'D', 7}, {54, '|'}},
    /* 50 */ {{4, '.'}, {32, 'X', 7}, {54, '|'}},
    /* 51 */ {{4, '.'}, {38, 'N', 15}},
    /* 52 */ {{1, 'N', 0}, {50, 'B', 15}},
    /* 53 */ {{6, 'B', 0}, {50, 'D', 15}},
    /* 54 */ {{6, 'W', 0}},
    /* 55 */ {{6, 'D', 0}},
    /* 56 */ {{6, 'X', 0}},
};
// clang-format on

// Blanks up to each column, then the text.
std::string Line(const std::vector<std::pair<int, std::string>>& puts) {
  // The pairs must come in ascending column order, since the line only grows to the right. Text
  // that ends before the next column is padded with blanks. Blanks at the end of the last text
  // stay and count in the comparison.
  std::string line;
  for (const auto& [col, text] : puts) {
    // Without this check the resize below would silently cut off the end of the earlier text. A
    // 41-character name at column 7 ends at column 47, so a birth date at column 50 fits with two
    // blanks between. The failure is recorded and the line is still built.
    if (line.size() > static_cast<std::size_t>(col - 1)) ADD_FAILURE() << "overlap at column " << col << ": " << line;
    line.resize(static_cast<std::size_t>(col - 1), ' ');
    line += text;
  }
  return line;
}

// What each field letter prints for ancestor k.
using FieldText = std::function<std::string(char field, int k)>;

// Builds the page from the heading texts and kTree. The layout is the same for chart and
// worksheet; just the text function differs. It is called for bars and spouse markers as well, so
// it must answer '|' and '.'.
std::vector<std::string> ExpectedPage(const std::string& title, const std::string& header, const std::string& date,
                                      const FieldText& text) {
  // Seven heading lines stand before the tree, so tree line n has index 7 + n - 1 in the page. An
  // empty-looking line holds one blank and is not an empty string.
  std::vector<std::string> page = {" ", " ", Line({{10, title}}), " ", Line({{18, header}}), " ", " "};
  for (const std::vector<Item>& row : kTree) {
    std::vector<std::pair<int, std::string>> puts;
    for (const Item& item : row) puts.emplace_back(item.col, text(item.field, item.k));
    page.push_back(Line(puts));
  }
  // An empty date adds no line at all. The page then has 7 + 56 = 63 lines, against 64 with the
  // date.
  if (!date.empty()) page.push_back(Line({{69, date}}));
  return page;
}

// Persons 1 to 31 with the parents 2k and 2k+1, and person 32, the spouse of
// No. 1. Every text names its person: "F8 L8", born "BD8" in "BP8" ...
void Fixture(Installation& inst) {
  inst.FullPedigree(31);
  frame::PersonRecord& spouse = inst.Person(32, "Sue", "", "Spouse");
  spouse.birthDate = "BD32";
  spouse.birthPlace3 = "BP32";
  // The tree has no M item for the spouse, so MD32 must not appear on the page. The marriage date
  // printed is the one of No. 1, MD1.
  spouse.marriageDate1 = "MD32";
  spouse.deathDate = "DD32";
  spouse.deathPlace3 = "DP32";
  frame::PersonRecord& no1 = inst.Person(1);
  no1.spouse[0] = 32;
  // These three numbers feed the heading lines: 5 becomes "CHART: 5", and 3 and 7 become "IS 3 ON
  // CHART 7".
  no1.chartNumber = 5;
  no1.crossRefPosition = 3;
  no1.crossRefChart = 7;
}

// The chart's texts of the fixture, with the spouse (index 0) or without.
std::string FilledText(char field, int k, bool spouse) {
  // The layout calls the spouse ancestor 0, but her record is person 32, so her birth date is
  // expected as "B:BD32".
  const long person = k == 0 ? 32 : k;
  if (field == '|') return "|";
  // The marker is two characters wide in both forms, so leaving the spouse out changes no column.
  if (field == '.') return spouse ? ". " : "  ";
  // The spouse left out still takes up blanks: 20 for the name (3 for the number and 17), 16 for a
  // place (label 2 and text 14) and 12 for a date (label 2 and text 10). The page is compared
  // exactly, so these trailing blanks matter.
  if (k == 0 && !spouse) return std::string(field == 'N' ? 20 : field == 'W' || field == 'X' ? 16 : 12, ' ');
  switch (field) {
    // The number takes 3 columns and the name 38, which makes 41 in all. The spouse has no
    // ancestor number and gets three blanks in its place.
    case 'N': return (k == 0 ? "   " : Pad(std::to_string(k), 3)) + Pad(k == 0 ? "Sue Spouse" : "F" + std::to_string(k) + " L" + std::to_string(k), 38);
    case 'B': return "B:" + Pad("BD" + std::to_string(person), 10);
    case 'W': return "W:" + Pad("BP" + std::to_string(person), 14);
    case 'M': return "M:" + Pad("MD" + std::to_string(person), 10);
    case 'D': return "D:" + Pad("DD" + std::to_string(person), 10);
    // The death place carries the same "W:" label as the birth place; just the text after it tells
    // them apart.
    case 'X': return "W:" + Pad("DP" + std::to_string(person), 14);
  }
  return "?";
}

// Matches the FieldText signature, so it can be passed to ExpectedPage directly. It knows no
// spouse switch: the spouse's lines are printed on the worksheet too.
std::string WorksheetText(char field, int k) {
  switch (field) {
    // A name on the worksheet is 3 + 17 = 20 characters wide, not the 41 of a filled chart. The
    // rules for dates and places keep the filled widths of 10 and 14.
    case 'N': return (k == 0 ? "   " : Pad(std::to_string(k), 3)) + std::string(17, '_');
    case 'B': return "B:__________";
    case 'W': case 'X': return "W:______________";
    case 'M': return "M:__________";
    case 'D': return "D:__________";
    case '|': return "|";
    case '.': return ". ";
  }
  return "?";
}

// Output hands this string to TakeCodes before it looks at the pages, so each test that calls
// Output checks the codes as well.
const std::string kCodes = "<CMP-OFF1><M2-OFF1><M3-OFF1><66L1>";

class FourGenerationChartTest : public testing_support::ModuleFixture {
 protected:
  FourGenerationChartTest() : ModuleFixture(frame::ModuleId::Pedigree) {}
  // Main-menu item 3 with the given keys after the setup menu and the
  // selection menu's choice 1; Esc ends the selection menu.
  void Print(const std::string& keys) {
    // The tests fill inst before they call Print, because the frame is started here and the run
    // follows at once.
    StartUp();
    tp.keyboard.Type("{Enter}1" + keys + "{Esc}");
    run.Run(kFourGeneration);
    // Keys left over mean that the run asked fewer questions than the script answers, so a changed
    // prompt order shows up here.
    EXPECT_TRUE(tp.keyboard.Empty());
  }
  // The pages of the job after its codes; each ends with its line end and the eject code.
  std::vector<std::vector<std::string>> Output() {
    // Calls the one-argument Output of the base fixture. The function without arguments would hide
    // it if the using declaration below were removed.
    PrintedJob job(Output("LPT1:"));
    EXPECT_TRUE(job.TakeCodes(kCodes));
    // A job without pages passes this check, so the callers assert the page count themselves.
    EXPECT_TRUE(job.pages.empty() || job.ejectAtEnd) << "bytes after the last page eject";
    for (const auto& page : job.pages) EXPECT_TRUE(page.lineEndAtEnd) << "the page ends with a line end";
    return job.PageLines();
  }
  using ModuleFixture::Output;
  void ExpectPage(const std::vector<std::string>& page, const std::vector<std::string>& expected) {
    // The fatal assertion leaves this helper before the loop could index past the end of the
    // expected lines. It does not end the calling test.
    ASSERT_EQ(page.size(), expected.size());
    for (std::size_t i = 0; i < page.size(); ++i) EXPECT_EQ(page[i], expected[i]) << "page line " << i + 1;
  }

  // Must stay before run, which is constructed with it: members are initialised in the order of
  // their declaration.
  PedigreeTable table{frame};
  ChartRun run{frame, table};
};

TEST_F(FourGenerationChartTest, PageOfAChart) {
  Fixture(inst);
  Print("{Enter}{Enter}1{Enter}");
  const auto pages = Output();
  ASSERT_EQ(pages.size(), 1u);
  // The name in the title is padded to 38 characters, so the chart number stands in the same
  // column for a short name such as "F1 L1".
  ExpectPage(pages[0], ExpectedPage("PEDIGREE of " + Pad("F1 L1", 38) + "    CHART: 5",
                                    "NUMBER 1 ON THIS CHART IS 3 ON CHART 7", "12-22-2026",
                                    [](char field, int k) { return FilledText(field, k, true); }));
  // The printed flag is read after the run, so it shows what printing left behind.
  EXPECT_EQ(frame.PrintedFlag(), "1");
}

TEST_F(FourGenerationChartTest, PageWithoutTheSpouse) {
  Fixture(inst);
  // The N takes the place of the first {Enter} in PageOfAChart and leaves the spouse out. The
  // other answers are the same, and so are the heading lines expected.
  Print("N{Enter}1{Enter}");
  const auto pages = Output();
  ASSERT_EQ(pages.size(), 1u);
  ExpectPage(pages[0], ExpectedPage("PEDIGREE of " + Pad("F1 L1", 38) + "    CHART: 5",
                                    "NUMBER 1 ON THIS CHART IS 3 ON CHART 7", "12-22-2026",
                                    [](char field, int k) { return FilledText(field, k, false); }));
}

TEST_F(FourGenerationChartTest, WorksheetInThreeCopies) {
  Fixture(inst);
  // The 3 gives three pages, and W in place of a person number asks for the worksheet.
  Print("{Enter}3{Enter}{Enter}W{Enter}");
  const auto pages = Output();
  ASSERT_EQ(pages.size(), 3u);
  for (const auto& page : pages) {
    // No date line is expected on a worksheet. The fixture's chart numbers 5, 3 and 7 must not
    // come through either: blanks to fill in stand in their places.
    ExpectPage(page, ExpectedPage("PEDIGREE of " + std::string(17, '_') + "    CHART: ______",
                                  "NUMBER 1 ON THIS CHART IS ______ ON CHART ______", "", WorksheetText));
  }
}

TEST_F(FourGenerationChartTest, HeaderForms) {
  const struct {
    // By position: the first flag blanks all the numbers, as on a worksheet; the third value is
    // the chart number; the fourth and fifth are the position and chart of the cross reference.
    // The last flag puts the second value in place of the 1 after NUMBER.
    ChartHeading heading;
    // A chart number of 0 or below prints as a rule. A position of 0 or below turns both numbers
    // of the second text into rules, even with chart 7 given. The reference chart itself is not
    // tested that way: position 4 with chart 0 prints "IS 4 ON CHART 0".
    std::string chart, number;
  } cases[] = {
      {{true, -1, 5, 3, 7, false}, "    CHART: ______", "NUMBER 1 ON THIS CHART IS ______ ON CHART ______"},
      {{false, 9, 0, 3, 7, false}, "    CHART: ______", "NUMBER 1 ON THIS CHART IS 3 ON CHART 7"},
      {{false, 9, 12, 0, 7, false}, "    CHART: 12", "NUMBER 1 ON THIS CHART IS ______ ON CHART ______"},
      {{false, 9, 12, 4, 0, false}, "    CHART: 12", "NUMBER 1 ON THIS CHART IS 4 ON CHART 0"},
      {{false, 123, -2, -1, 7, true}, "    CHART: ______", "NUMBER 123 ON THIS CHART IS ______ ON CHART ______"},
      {{false, 123, 1, 2, 3, true}, "    CHART: 1", "NUMBER 123 ON THIS CHART IS 2 ON CHART 3"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FourGenerationChart::ChartText(c.heading), c.chart) << c.number;
    EXPECT_EQ(FourGenerationChart::NumberText(c.heading), c.number) << c.chart;
  }
}

TEST_F(FourGenerationChartTest, PedNumPrefixOnALongName) {
  Fixture(inst);
  // Renaming person 1 keeps what Fixture stored for him, since the title below still ends in
  // "CHART: 5".
  inst.Person(1, "Bartholomew", "Maximilian", "Fitzwilliams");  // 38 characters composed
  // The word must start at the 45th character of the entry, hence the 44 blanks before it.
  inst.proginfo[120] = std::string(44, ' ') + "PEDNUM";
  Print("{Enter}{Enter}1{Enter}");
  const auto pages = Output();
  ASSERT_EQ(pages.size(), 1u);
  const std::string name = "Bartholomew Maximilian Fitzwilliams";
  ASSERT_EQ(name.size() + 3, 38u);
  // The prefix widens the field by three: "1:" takes 2, the name 35 and the padding 4, together
  // 41.
  const std::string numbered = "1:" + name + "    ";  // 41 characters
  EXPECT_EQ(pages[0][2], Line({{10, "PEDIGREE of " + numbered + "    CHART: 5"}}));
  EXPECT_EQ(pages[0][7 + 25 - 1], Line({{4, frame::Left("1  " + numbered, 41)}, {50, FilledText('B', 11, true)}}));
  EXPECT_EQ(pages[0][7 + 1 - 1], Line({{38, "8  8:F8 L8" + std::string(31, ' ')}}));
}

TEST_F(FourGenerationChartTest, EscWhilePrintingEndsThePageAndTheRun) {
  Fixture(inst);
  // Print cannot be used here, because it always types choice 1 at the selection menu and this
  // test needs the range.
  StartUp();
  // A range of three charts. The load of the first polls 63 times, the chart
  // twice before the page, and the page before every fourth line: the 69th
  // poll comes before page line 17.
  tp.keyboard.Type("{Enter}2{Enter}1{Enter}3{Enter}{busy 68}{Esc}{Esc}");
  run.Run(kFourGeneration);
  EXPECT_TRUE(tp.keyboard.Empty());
  const auto pages = Output();
  ASSERT_EQ(pages.size(), 1u) << "the eject code follows the cut page; no later chart";
  // Four polls fall within the page, 66 to 69, and four lines are printed between one poll and the
  // next, which makes 16: the 7 heading lines and 9 lines of the tree.
  EXPECT_EQ(pages[0].size(), 16u);
  EXPECT_EQ(run.state().rangePosition, 4) << "the range ran out after the first chart";
}

}  // namespace
}  // namespace pedigree
