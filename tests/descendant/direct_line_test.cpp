// The direct line chart: building the lineage, backing up, resuming, the full
// lineage, and the two printed forms.
#include "descendant/direct_line.h"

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

std::string Blanks(std::size_t n) { return std::string(n, ' '); }

class DirectLineTest : public testing_support::ModuleFixture {
 protected:
  DirectLineTest() : ModuleFixture(frame::ModuleId::Descendant) {}

  // 1 has the children 2, 3, 4 (GRP 1); 3 has 5 and 6 (GRP 2); 6 has 7 (GRP 3).
  void SetUp() override {
    inst.proginfo[99] = "N";
    inst.Person(1, "Adam", "Kent", "Root", "M").birthDate = "01-02-1900";
    inst.Person(1).deathDate = "03-04-1970";
    for (long n = 2; n <= 7; ++n) inst.Person(n, "P" + std::to_string(n), "", "Line", "F");
    inst.Family(1, 1, {2, 3, 4});
    inst.Family(2, 3, {5, 6});
    inst.Family(3, 6, {7});
  }
  // Item 7 from the printer setup on: the keys end in the root prompt's Esc.
  void Run(const std::string& keys) { RunItem(features, kDirectLine, "{Enter}" + keys + "{Esc}"); }
  std::vector<std::string> Lines() {
    PrintedJob job(Output());
    return job.pages.empty() ? std::vector<std::string>{} : job.pages[0].lines;
  }

  struct Item7 : frame::Features {
    explicit Item7(DirectLine& line) : line(line) {}
    void Run(int) override { line.Run(); }
    DirectLine& line;
  };
  DescendantSearch search{frame};
  DirectLine line{frame, search};
  Item7 features{line};
};

TEST_F(DirectLineTest, FullChart) {
  StartUp();
  // Root 1, end 7: 3, then 6, then the end descendant; no source, full chart.
  Run("1{Enter}7{Enter}3{Enter}6{Enter}7{Enter}{Enter}{Enter}");
  const std::string connector = Blanks(32) + "|";
  const std::vector<std::string> expected = {
      "<CMP-OFF1><M2-OFF1><M3-OFF1><66L1>",
      "                          DIRECT LINE DESCENDANT CHART ",
      " ",
      " ",
      " ",
      "     1 Adam         Kent       Root            Born:01-02-1900  Died:03-04-1970",
      connector,
      connector,
      "     3 P3                      Line            Born:" + Blanks(10) + "  Died:" + Blanks(10),
      connector,
      connector,
      "     6 P6                      Line            Born:" + Blanks(10) + "  Died:" + Blanks(10),
      connector,
      connector,
      "     7 P7                      Line            Born:" + Blanks(10) + "  Died:" + Blanks(10),
  };
  EXPECT_EQ(Lines(), expected);
  EXPECT_EQ(PrintedJob::Count(Output(), "<EJECT1>"), 1);
  EXPECT_EQ(frame.PrintedFlag(), "1");
}

TEST_F(DirectLineTest, NumbersOnlyKeepTheLineInColumn70) {
  inst.Family(2, 3, {0, 8, 0, 5, 6});
  inst.Person(8);
  StartUp();
  Run("1{Enter}7{Enter}3{Enter}6{Enter}7{Enter}SR");
  const std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 15u);
  EXPECT_EQ(lines[0], "<CMP-ON1><M2-OFF1><M3-OFF1><66L1>") << "numbers only print compressed";
  EXPECT_EQ(lines[1],
            Blanks(15) + "                          DIRECT LINE DESCENDANT CHART    -    RECORD NUMBERS ONLY");
  EXPECT_EQ(lines[3], Blanks(50) + "(Database: TESTDB, as of 12-22-2026)");
  EXPECT_EQ(lines[5], Blanks(64) + "     1");
  const std::string connector = Blanks(69) + "|";
  EXPECT_EQ(lines[6], connector);
  EXPECT_EQ(lines[7], connector);
  // Twenty numbers of six columns from column 11; the next entry ends in column 70.
  auto row = [](std::vector<long> numbers) {
    std::string text = Blanks(10);
    for (long n : numbers) text += (n < 10 ? Blanks(5) : Blanks(4)) + std::to_string(n);
    return text;
  };
  EXPECT_EQ(lines[8], row({0, 0, 0, 0, 0, 0, 0, 0, 2, 3, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  // 6 was fifth: turned right 25 times, the children before it come just before it.
  EXPECT_EQ(lines[11], row({0, 0, 0, 0, 0, 0, 8, 0, 5, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(lines[14], row({0, 0, 0, 0, 0, 0, 0, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(lines[5].size(), 70u) << "the root ends in column 70";
  EXPECT_EQ(lines[6].size(), 70u) << "the bar stands in column 70";
  EXPECT_EQ(line.lineage[3], 7);
}

TEST_F(DirectLineTest, NumbersOnlyOfTheRootAloneListItsChildrenAsStored) {
  StartUp();
  Run("1{Enter}7{Enter}{Esc}P{Enter}R");
  const std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[8].substr(0, 28), std::string(15, ' ') + "2     3     4");
}

TEST_F(DirectLineTest, TurningBringsTheNextEntryToPosition10) {
  DirectLine::ChildList children{};
  for (long i = 0; i < 20; ++i) children[static_cast<std::size_t>(i)] = i + 1;
  const struct {
    long next;
    long first;  // the number in position 1 afterwards
  } cases[] = {{1, 12}, {10, 1}, {11, 2}, {20, 11}, {99, 1}};
  for (const auto& c : cases) {
    const DirectLine::ChildList turned = DirectLine::BringToPosition10(children, c.next);
    EXPECT_EQ(turned[0], c.first) << c.next;
    if (c.next <= 20) {
      EXPECT_EQ(turned[9], c.next);
    }
  }
}

TEST_F(DirectLineTest, TheEndDescendantBecomesTheCurrentPerson) {
  StartUp();
  // A chart to 6; then the same root with the end 7 resumes at 6's children.
  Run("1{Enter}6{Enter}3{Enter}6{Enter}{Enter}{Enter}"
      "1{Enter}7{Enter}7{Enter}{Enter}{Enter}");
  EXPECT_EQ(line.count, 4);
  EXPECT_EQ(line.lineage[3], 7);
  EXPECT_EQ(line.lineage[4], 0);
  PrintedJob job(Output());
  ASSERT_EQ(job.pages.size(), 2u);
  ASSERT_EQ(job.pages[1].lines.size(), 15u);
  EXPECT_EQ(job.pages[1].lines[14].substr(0, 9), "     7 P7");
}

TEST_F(DirectLineTest, BuildScreen) {
  inst.Family(1, 1, {1000, 0, 2});
  inst.Person(1000);
  StartUp();
  tp.keyboard.Type("{Enter}1{Enter}7{Enter}1000{Enter}");
  EXPECT_THROW(line.Run(), platform::ScriptExhausted);
  EXPECT_EQ(tp.Row(1), "DIRECT LINE DESCENDANT CHART BUILD ROUTINE:");
  EXPECT_EQ(tp.Text(3, 4, 3), "  1");
  EXPECT_EQ(tp.Text(5, 4, 5), "%1000") << "a number too wide for three columns";
  EXPECT_EQ(tp.Text(4, 6, 1), "│");
  EXPECT_EQ(tp.Text(22, 6, 6), "└────┘");
  EXPECT_EQ(tp.Text(21, 11, 1), "│");
  EXPECT_EQ(tp.Text(4, 11, 1), "│");
  EXPECT_EQ(tp.Text(3, 11, 6), "┌────┐");
  EXPECT_EQ(tp.Text(4, 14, 3), "  0");
  EXPECT_EQ(tp.Text(21, 16, 1), "│");
  EXPECT_EQ(tp.Text(23, 16, 1), " ");
  EXPECT_EQ(tp.Text(3, 42, 17), "Children of 1000 ");
  EXPECT_EQ(tp.Text(4, 53, 3), " 0 ");
  const std::string noChildren = " 1000 has no children, Press <B> to Backup, <Esc> to Exit";
  EXPECT_EQ(tp.Text(25, 1, static_cast<int>(noChildren.size())), noChildren);
}

TEST_F(DirectLineTest, RefusedChoices) {
  StartUp();
  // The current person, a number not listed, 0, Enter alone; then Esc, a
  // refused key at the print question, and Esc again.
  Run("1{Enter}7{Enter}1{Enter}9{Enter}0{Enter}{Enter}{Esc}X{Esc}");
  EXPECT_EQ(tp.beeper.Count(), 5);
  const std::vector<std::string>& row25 = tp.display.row25;
  auto shown = [&](const std::string& text) {
    for (const std::string& row : row25) {
      if (row.find(text) == 0) return true;
    }
    return false;
  };
  EXPECT_TRUE(shown("...cannot select parent's record number"));
  EXPECT_TRUE(shown("...select a number from the list of children of 1"));
  EXPECT_TRUE(shown("Press P to print what's ready, <Esc> to Exit "));
  EXPECT_EQ(line.count, 1);
  EXPECT_EQ(line.lineageRoot, 1) << "Esc twice keeps the lineage";
  EXPECT_TRUE(Output().empty());
}

TEST_F(DirectLineTest, BackingUp) {
  inst.Family(4, 5, {});
  StartUp();
  // 1, 3, back to 1, then 2 and print what is ready; then root 5 without
  // children, backed up past the root.
  Run("1{Enter}7{Enter}3{Enter}B{Enter}2{Enter}{Esc}P{Enter}{Enter}5{Enter}7{Enter}B");
  EXPECT_EQ(line.lineageRoot, 0) << "backing up past the root forgets the lineage";
  EXPECT_EQ(line.count, 0);
  const std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[8].substr(0, 9), "     2 P2");
}

TEST_F(DirectLineTest, TheEndDescendantIsAskedBeforeTheRootIsRead) {
  inst.NotInUse(2);
  StartUp();
  // Root 2 is not in use: it is reported after both numbers were asked.
  Run("2{Enter}7{Enter}");
  const int end = tp.FindRow("Enter PEDIGREE number of the descendant to end Direct Chart with");
  const int clearing = tp.FindRow("Clearing previous values . . .");
  const int notFound = tp.FindRow("***** Pedigree record 2 not found, verify PED record count");
  ASSERT_GT(end, 0) << tp.Dump();
  EXPECT_LT(end, clearing) << tp.Dump();
  EXPECT_LT(clearing, notFound) << tp.Dump();
}

TEST_F(DirectLineTest, RootWithoutGroupRecord) {
  StartUp();
  Run("2{Enter}7{Enter}{Enter}");
  EXPECT_EQ(tp.beeper.Count(), 1);
  EXPECT_EQ(line.lineageRoot, 2);
  EXPECT_TRUE(Output().empty());
}

TEST_F(DirectLineTest, FullLineageIsPrintedAndSavedWhole) {
  inst.proginfo[99] = "Y";
  for (long n = 1; n <= 21; ++n) {
    inst.Person(n, "C" + std::to_string(n), "", "Chain", "M");
    inst.Family(n, n, {n + 1});
  }
  StartUp();
  std::string keys = "1{Enter}21{Enter}";
  for (long n = 2; n <= 20; ++n) keys += std::to_string(n) + "{Enter}";
  // Full at 20: print what's ready; then the same root again, where 20 can be
  // chosen once more and the lineage is full again.
  keys += "P{Enter}{Enter}1{Enter}21{Enter}20{Enter}{Esc}";
  Run(keys);
  std::vector<long> expected;
  for (long n = 1; n <= 20; ++n) expected.push_back(n);
  EXPECT_EQ(SavedNumbers(inst.ReadBytes("TESTDB.ARR")), expected);
  const std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 5u + 20 + 19 * 2);
  EXPECT_EQ(lines.back().substr(0, 10), "    20 C20");
  EXPECT_EQ(line.count, 19);
  EXPECT_EQ(line.lineage[19], 20);
  EXPECT_EQ(line.current, 19) << "the resumed lineage lists entry 19's children";
}

TEST_F(DirectLineTest, LoopInTheData) {
  // 3 lists the root among its children: the lineage may run round the loop.
  inst.Family(2, 3, {1, 5});
  StartUp();
  Run("1{Enter}7{Enter}3{Enter}1{Enter}{Esc}{Esc}");
  EXPECT_EQ(line.count, 3);
  EXPECT_EQ(line.lineage[2], 1);
}

// On a printer port the chart of each root given is a job of its own.
TEST_F(DirectLineTest, EachRootIsAJobOfItsOwnOnAPort) {
  tp.ports.commandPorts = {"LPT1:"};
  StartUp();
  Run("1{Enter}7{Enter}3{Enter}6{Enter}7{Enter}{Enter}{Enter}3{Enter}7{Enter}6{Enter}7{Enter}{Enter}{Enter}");
  const std::vector<std::string>& jobs = tp.ports.jobs["LPT1:"];
  ASSERT_EQ(jobs.size(), 2u);
  EXPECT_NE(jobs[0].find("Adam"), std::string::npos);
  EXPECT_EQ(jobs[1].find("Adam"), std::string::npos);
  for (const std::string& job : jobs) EXPECT_EQ(PrintedJob::Count(job, "<EJECT1>"), 1);
}

}  // namespace
}  // namespace descendant
