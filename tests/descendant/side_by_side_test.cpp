// The side-by-side chart: cells, blocks of four, empty entries, the options,
// selection runs and the saved list.
#include "descendant/side_by_side.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart_test_support.h"
#include "descendant/descendant_search.h"
#include "frame/frame.h"
#include "support/module_fixture.h"
#include "support/printed_job.h"

namespace descendant {
namespace {

using descendant::testing::SavedNumbers;
using testing_support::PrintedJob;

// A cell is 32 characters: number 5, blank, sex, blank, name 12, the letter b, date 10, blank.
// Four cells make the 128-character rows used below, so this width must change together with
// PersonCell.
const std::string kEmpty(32, ' ');
// The bar is the seventh character, which puts it under the sex letter of the cell above. 6 + 1 +
// 25 gives the same 32 characters as a cell.
const std::string kConnector = "      |" + std::string(25, ' ');
const std::string kCodes = "<CMP-ON1><M2-OFF1><M3-OFF1><66L1>";

// The literals here pin the cell layout, because the other tests build their expected rows with
// PersonCell itself. Trailing blanks of a name turn into dashes, so a blank name becomes twelve
// dashes and a full twelve-letter name gets none. Without numbers the five places stay blank and
// the columns do not move.
TEST(SideBySideCellTest, CellsAndNames) {
  EXPECT_EQ(SideBySide::PersonCell(true, 2, "F", "Mary        ", "03-04-1925"), "    2 F Mary--------b03-04-1925 ");
  EXPECT_EQ(SideBySide::PersonCell(false, 2, "F", "Mary        ", "03-04-1925"), "      F Mary--------b03-04-1925 ");
  EXPECT_EQ(SideBySide::PersonCell(true, 12345, "M", "Bartholomews", "          "), "12345 M Bartholomewsb           ");
  EXPECT_EQ(SideBySide::PersonCell(true, 7, " ", "            ", "          "), "    7   ------------b           ");
  // An empty middle name drops out together with its separating blank, while the blank after the
  // last name stays.
  EXPECT_EQ(SideBySide::RootNames("Adam        ", "          ", "Root          "), "Adam Root ");
  EXPECT_EQ(SideBySide::RootNames("Adam        ", "Kent      ", "Root          "), "Adam Kent Root ");
}

class SideBySideTest : public testing_support::ModuleFixture {
 protected:
  SideBySideTest() : ModuleFixture(frame::ModuleId::Descendant) {}

  // 1 and 10 are married; their children 2 to 6; 2 has 7 and 8, 6 has 9.
  void SetUp() override {
    // The test of the saved list replaces this with "Y" before StartUp and then reads TESTDB.ARR.
    inst.proginfo[99] = "N";
    inst.Person(1, "Adam", "", "Root", "M").birthDate = "01-02-1900";
    inst.Person(10, "Eve", "", "Root", "F");
    inst.Marry(1, 10);
    // Odd numbers are male and even ones female. Cell() repeats this rule and the "C" names, so a
    // change here must be made there too.
    for (long n = 2; n <= 9; ++n) inst.Person(n, "C" + std::to_string(n), "", "Root", n % 2 ? "M" : "F");
    inst.Family(1, 1, {2, 3, 4, 5, 6});
    inst.Family(2, 2, {7, 8});
    inst.Family(3, 6, {9});
  }
  // Item 3 with a single root: setup, selection, root, options.
  void RunSingle(const std::string& root, const std::string& options = "{Enter}{Enter}") {
    // In the default options the first Enter accepts the record number question and the second one
    // starts the chart.
    RunItem(features, kSideBySide, "{Enter}{Enter}" + root + "{Enter}" + options);
  }
  // Name and date are passed unpadded, so the expected rows also depend on PersonCell filling both
  // out to their full width.
  std::string Cell(long n) { return SideBySide::PersonCell(true, n, n % 2 ? "M" : "F", "C" + std::to_string(n), ""); }

  // Lets RunItem drive the chart through the Features interface. The item number is ignored,
  // because this chart is the only thing it can run.
  struct Item3 : frame::Features {
    explicit Item3(SideBySide& chart) : chart(chart) {}
    void Run(int) override { chart.Run(); }
    SideBySide& chart;
  };
  // The order of these three members matters: chart is built from search, and features keeps a
  // reference to chart.
  DescendantSearch search{frame};
  SideBySide chart{frame, search};
  Item3 features{chart};
};

// Children 2 to 5 fill the first block and 6 starts a second one on its own page. The bars stand
// under each of these children, also under 3, 4 and 5, who have no children themselves.
TEST_F(SideBySideTest, FiveChildrenMakeTwoBlocks) {
  StartUp();
  RunSingle("1");
  PrintedJob job(Output());
  ASSERT_EQ(job.pages.size(), 2u);
  std::vector<std::string> first = {
      kCodes,
      "Side-by-Side Descendant Chart, Database: TESTDB, Date: 12-22-2026, Page: 1 ",
      "",
      "",
      "Descendants of: ",
      "",
      "    1 M Adam Root   Born: 01-02-1900",
      "      |",
      "      |",
      Cell(2) + Cell(3) + Cell(4) + Cell(5),
      kConnector + kConnector + kConnector + kConnector,
      kConnector + kConnector + kConnector + kConnector,
      Cell(7) + kEmpty + kEmpty + kEmpty,
      Cell(8) + kEmpty + kEmpty + kEmpty,
  };
  // A block has twenty grandchild rows whether they are used or not. 7 and 8 take rows 1 and 2,
  // which leaves eighteen rows of 128 blanks.
  for (int r = 3; r <= 20; ++r) first.push_back(std::string(128, ' '));
  EXPECT_EQ(job.pages[0].lines, first);

  // Later pages have an empty line where the first has the codes, and seven empty lines where it
  // has the root's lines. The children therefore stand at index 9 on both pages, and both have 32
  // lines.
  std::vector<std::string> second = {"", "Side-by-Side Descendant Chart, Database: TESTDB, Date: 12-22-2026, Page: 2 "};
  for (int i = 0; i < 7; ++i) second.push_back("");
  second.push_back(Cell(6) + kEmpty + kEmpty + kEmpty);
  second.push_back(kConnector + kEmpty + kEmpty + kEmpty);
  second.push_back(kConnector + kEmpty + kEmpty + kEmpty);
  second.push_back(Cell(9) + kEmpty + kEmpty + kEmpty);
  for (int r = 2; r <= 20; ++r) second.push_back(std::string(128, ' '));
  EXPECT_EQ(job.pages[1].lines, second);
}

TEST_F(SideBySideTest, EmptyChildEntriesKeepTheColumns) {
  // A 0 before 6 and a 0 in block 2's first column.
  inst.Family(1, 1, {2, 0, 6, 3, 0, 4});
  StartUp();
  RunSingle("1");
  PrintedJob job(Output());
  ASSERT_EQ(job.pages.size(), 2u);
  // The entries are cut into fours by position, zeros included: 2, 0, 6, 3 and then 0, 4.
  EXPECT_EQ(job.pages[0].lines[9], Cell(2) + kEmpty + Cell(6) + Cell(3));
  EXPECT_EQ(job.pages[0].lines[10], kConnector + kEmpty + kConnector + kConnector);
  EXPECT_EQ(job.pages[0].lines[12], Cell(7) + kEmpty + Cell(9) + kEmpty) << "9 stands under 6";
  // 4 is the sixth entry, so it stands in the second column of block 2 and does not move up into
  // the gap.
  EXPECT_EQ(job.pages[1].lines[9], kEmpty + Cell(4) + kEmpty + kEmpty);
}

// A child whose record is not in use keeps its column, like a 0 entry, but a block made up of
// nothing else is skipped together with its page.
TEST_F(SideBySideTest, ChildrenNotInUseGetNoConnectorsAndNoBlock) {
  inst.NotInUse(3);
  inst.NotInUse(6);  // the only child of block 2
  StartUp();
  RunSingle("1");
  PrintedJob job(Output());
  ASSERT_EQ(job.pages.size(), 1u) << "no page for a block without a child to draw";
  EXPECT_EQ(job.pages[0].lines[9], Cell(2) + kEmpty + Cell(4) + Cell(5));
  EXPECT_EQ(job.pages[0].lines[10], kConnector + kEmpty + kConnector + kConnector);
  EXPECT_EQ(job.pages[0].lines[11], kConnector + kEmpty + kConnector + kConnector);
}

// The codes are sent before the chart finds out that 7 has no children, so they are the whole
// output, without a heading or root line.
TEST_F(SideBySideTest, NoChildrenPrintsOnlyTheCodes) {
  StartUp();
  RunSingle("7");
  EXPECT_EQ(Output(), kCodes);
}

TEST_F(SideBySideTest, SavesThePrintedPeopleInPrintedOrder) {
  inst.proginfo[99] = "Y";
  inst.Family(1, 1, {2, 3, 4, 5, 6, 2});  // 2 listed twice
  inst.NotInUse(5);
  StartUp();
  RunSingle("1");
  // Block by block, the children come first and then their children: 1 for the root, 2 3 4 and 7 8
  // for block 1, then 6 2 and 9 7 8 for block 2. 5 is left out, and the second listing of 2 is
  // saved again with its children.
  EXPECT_EQ(SavedNumbers(inst.ReadBytes("TESTDB.ARR")), (std::vector<long>{1, 2, 3, 4, 7, 8, 6, 2, 9, 7, 8}));
  PrintedJob job(Output());
  ASSERT_EQ(job.pages.size(), 2u);
  EXPECT_EQ(job.pages[0].lines[9], Cell(2) + Cell(3) + Cell(4) + kEmpty) << "a record not in use is an empty cell";
}

// Only "N" in entry 88 changes the default answer to no; an empty entry means yes. A letter
// answers without Enter, so the Enter after N or Y already belongs to the start question.
TEST_F(SideBySideTest, RecordNumberQuestion) {
  const struct {
    const char* entry88;
    const char* keys;
    bool numbers;
  } cases[] = {
      {"", "{Enter}{Enter}", true},
      {"", "N{Enter}", false},
      {"N", "{Enter}{Enter}", false},
      {"N", "XY{Enter}", true},  // X beeps
  };
  for (const auto& c : cases) {
    inst.proginfo[88] = c.entry88;
    StartUp();
    // The cases share one platform, so the output of the case before is removed first.
    tp.ports.output.clear();
    RunSingle("7", c.keys);
    EXPECT_EQ(chart.includeNumbers, c.numbers) << c.entry88 << c.keys;
  }
  // This is the total over the four cases. Only the X beeps, and the question then still takes the
  // Y.
  EXPECT_EQ(tp.beeper.Count(), 1);
}

TEST_F(SideBySideTest, EscAtTheOptions) {
  StartUp();
  // Esc at the start question goes back to the options; Esc there ends the chart.
  RunSingle("1", "{Enter}{Esc}{Esc}");
  // Not even the codes are printed, so they must not be sent before the options are finished.
  EXPECT_TRUE(Output().empty());
}

// In the keys, 2 picks the range without an Enter, and 1 and 2 are its ends. The last two Enters
// are the options, given once for both roots.
TEST_F(SideBySideTest, RangeRunAsksOnceAndStartsEveryRootAtPageOne) {
  StartUp();
  // Range 1 to 2; the options for the first root only.
  RunItem(features, kSideBySide, "{Enter}21{Enter}2{Enter}{Enter}{Enter}");
  EXPECT_EQ(PrintedJob::Count(Output(), kCodes), 2) << "the codes go once per root";
  PrintedJob job(Output());
  // Root 1 needs two pages for its five children and root 2 one page for 7 and 8, so index 2 is
  // the first page of root 2.
  ASSERT_EQ(job.pages.size(), 3u);
  EXPECT_EQ(job.pages[2].lines[1].substr(0, 14), "Side-by-Side D");
  EXPECT_NE(job.pages[2].lines[1].find("Page: 1 "), std::string::npos);
  EXPECT_EQ(job.pages[2].lines[9], Cell(7) + Cell(8) + kEmpty + kEmpty);
}

TEST_F(SideBySideTest, OptionsAreAskedForTheFirstRootCharted) {
  inst.NotInUse(7);
  StartUp();
  // Range 7 to 8: 7 is not found, so 8 is the first root charted and asks.
  RunItem(features, kSideBySide, "{Enter}27{Enter}8{Enter}N{Enter}");
  // Entry 88 is not set, so the answer would be yes by default. False shows that the N reached the
  // question at root 8.
  EXPECT_FALSE(chart.includeNumbers);
  EXPECT_EQ(PrintedJob::Count(Output(), kCodes), 1);
}

TEST_F(SideBySideTest, EscWhileLoadingLeavesLaterColumnsEmpty) {
  // Gives 3 a child of its own. Otherwise the second column would be empty anyway, and the test
  // could not tell whether loading had stopped.
  inst.Family(4, 3, {8});
  StartUp();
  // The Esc is pressed while the chart loads: the poll after the first column sees it.
  RunSingle("1", "{Enter}{Enter}{busy}{Esc}");
  PrintedJob job(Output());
  ASSERT_FALSE(job.pages.empty());
  EXPECT_EQ(job.pages[0].lines[12], Cell(7) + kEmpty + kEmpty + kEmpty);
  EXPECT_EQ(job.pages[0].lines[13], Cell(8) + kEmpty + kEmpty + kEmpty) << "8 is 2's, not 3's";
}

TEST_F(SideBySideTest, EscWhilePrintingEndsTheChartAfterTheBlock) {
  StartUp();
  // Five polls while loading, three before the first cells: the fourth cell is not printed.
  RunSingle("1", "{Enter}{Enter}{busy 8}{Esc}");
  PrintedJob job(Output());
  ASSERT_EQ(job.pages.size(), 1u);
  // The heading part and the unfinished row of children, indexes 0 to 9. The row ends after its
  // third cell without being filled up, and neither bars nor grandchildren follow.
  ASSERT_EQ(job.pages[0].lines.size(), 10u);
  EXPECT_EQ(job.pages[0].lines[9], Cell(2) + Cell(3) + Cell(4));
}

TEST_F(SideBySideTest, OnTheScreenEmptyRowsAreOverwritten) {
  inst.Family(1, 1, {2});
  StartUp();
  tp.keyboard.Type("8{Enter}{Enter}1{Enter}{Enter}{Enter}");
  // The script has no key left for the wait after the block. The exception stops the chart there,
  // with the screen still as the user would see it.
  EXPECT_THROW(chart.Run(), platform::ScriptExhausted);
  // Nineteen empty rows of two screen lines each would have scrolled the
  // heading away; overwritten, they leave the whole block in view.
  EXPECT_GT(tp.FindRow("Side-by-Side Descendant Chart"), 0) << tp.Dump();
  const int grandchild = tp.FindRow("    7 M C7----------b");
  EXPECT_GT(grandchild, tp.FindRow("    2 F C2----------b"));
  EXPECT_EQ(tp.Text(25, 1, 14), "Press <Enter> ");
}

// The last two Enters answer one wait each, after the block of 2 to 5 and after the block of 6.
// The chart goes to the screen, so the printer output stays empty.
TEST_F(SideBySideTest, ScreenWaitsAfterEveryBlock) {
  StartUp();
  RunItem(features, kSideBySide, "8{Enter}{Enter}1{Enter}{Enter}{Enter}{Enter}{Enter}");
  EXPECT_TRUE(Output().empty());
}

}  // namespace
}  // namespace descendant
