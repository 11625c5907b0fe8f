// The 12-generation chart: its page heading, the indented lines of the
// generation lists, the page break, the aborts and the saved numbers.
#include "descendant/twelve_generation_chart.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart_test_support.h"
#include "descendant/descendant_module.h"
#include "support/module_fixture.h"
#include "support/printed_job.h"

namespace descendant {
namespace {

using namespace descendant::testing;
using testing_support::PrintedJob;

class TwelveGenerationTest : public testing_support::ModuleFixture {
 protected:
  TwelveGenerationTest() : ModuleFixture(frame::ModuleId::Descendant) {}

  // Person n of a chain: n's only child is n + 1, up to `count`.
  void Chain(long count) {
    for (long n = 1; n <= count; ++n) {
      frame::PersonRecord& person =
          inst.Person(n, "First" + std::to_string(n), "Mid", "Last" + std::to_string(n), n % 2 ? "M" : "F");
      if (n > 1) person.father = static_cast<std::int16_t>(n - 1);
      if (n < count) inst.Family(n, n, {n + 1});
    }
  }

  // A root with 20 children who have 20 children each.
  void Wide() {
    inst.Person(1, "Wide", "", "Root", "M");
    long next = 22;
    for (long c = 2; c <= 21; ++c) inst.Person(c, "Child", "", "Root", "F");
    inst.Family(1, 1, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21});
    for (long c = 2; c <= 21; ++c) {
      frame::GroupRecord& group = inst.Family(c, c, {});
      for (int g = 1; g <= 20; ++g) {
        inst.Person(next, "Grand", "", "Child", "M");
        group.Child(g) = static_cast<std::int16_t>(next++);
      }
    }
  }

  static std::string Heading(const std::string& first, const std::string& middle, const std::string& last,
                             const std::string& born, int page) {
    return At({{1, "Database: TESTDB, as of 12-22-2026, Descendants of " + Field(first, 12) + " " + Field(middle, 10) +
                       " " + Field(last, 14) + " Born: " + Field(born, 10)},
               {122, "Page: " + std::to_string(page) + " "}});
  }

  // Every screen a key finds, one after the other.
  void KeepScreens() {
    tp.keyboard.onKey = [this](const std::string&) { screens += tp.Dump(); };
  }

  DescendantModule module{frame};
  std::string screens;
};

TEST_F(TwelveGenerationTest, PageOfAFamilyByteForByte) {
  inst.Person(1, "Adam", "", "First", "M").birthDate = "01-02-1800";
  inst.Person(2, "Cain", "Q", "First", "M");
  inst.Person(3, "Enoch", "", "First", "M");
  inst.Person(4, "Wife", "", "Other", "F");
  inst.Marry(1, 4);
  inst.Parents(2, 1, 4);
  inst.Parents(3, 2, 0);
  inst.Family(1, 1, {2});
  inst.Family(2, 2, {3});
  StartUp();
  RunItem(module, kTwelveGeneration, SingleRoot(1) + "{Enter}");

  PrintedJob job(Output());
  ASSERT_EQ(job.pages.size(), 1u);
  const std::vector<std::string> expected = {
      "<CMP-ON1><M2-OFF1><M3-OFF1><66L1>",
      "",
      Heading("Adam", "", "First", "01-02-1800", 1),
      " ",
      // The root and his son at column 1, the grandson at column 5; spouses never.
      " M    1 " + Field("Adam", 12) + " " + Field("", 10) + " " + Field("First", 14) + "    0    0",
      " M    2 " + Field("Cain", 12) + " " + Field("Q", 10) + " " + Field("First", 14) + "    1    4",
      At({{5, " M    3 " + Field("Enoch", 12) + " " + Field("", 10) + " " + Field("First", 14) + "    2    0"}}),
  };
  EXPECT_EQ(job.pages[0].lines, expected);
  EXPECT_EQ(frame.PrintedFlag(), "1");
}

TEST_F(TwelveGenerationTest, ListsIndentByFiveAndTheTwelfthStaysAtFifty) {
  Chain(14);
  StartUp();
  RunItem(module, kTwelveGeneration, SingleRoot(1) + "{Enter}");
  PrintedJob job(Output());
  ASSERT_EQ(job.pages.size(), 1u);
  const std::vector<std::string>& lines = job.pages[0].lines;
  // Lists 1 (persons 1 and 2) to 12 (person 13); person 14 is a thirteenth generation.
  ASSERT_EQ(lines.size(), 4u + 13u);
  const std::size_t columns[] = {1, 1, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 50};
  for (std::size_t k = 0; k < 13; ++k) {
    const std::string& line = lines[4 + k];
    // The blank in the list's column, then the sex letter.
    EXPECT_EQ(line.find_first_not_of(' '), columns[k]) << line;
    EXPECT_EQ(line.substr(columns[k] + 1, 5), Number(static_cast<long>(k) + 1)) << line;
  }
}

TEST_F(TwelveGenerationTest, PagesBreakAtThePageEjectLine) {
  // 421 people: with 63 a page holds 59, with 85 it holds 81.
  const struct {
    const char* setup;
    std::size_t perPage;
  } cases[] = {{"", 59}, {"47", 81}};
  Wide();
  StartUp();
  for (const auto& c : cases) {
    tp.ports.output.clear();
    RunItem(module, kTwelveGeneration, std::string(c.setup) + SingleRoot(1) + "{Enter}");
    PrintedJob job(Output());
    const std::size_t pages = (421 + c.perPage - 1) / c.perPage;
    ASSERT_EQ(job.pages.size(), pages) << c.setup;
    EXPECT_EQ(job.pages[0].lines.size(), 4 + c.perPage);
    EXPECT_EQ(job.pages[1].lines.size(), 4 + c.perPage);
    EXPECT_EQ(job.pages[1].lines[0], "");
    EXPECT_EQ(job.pages[1].lines[2], Heading("Wide", "", "Root", "", 2));
    EXPECT_EQ(job.pages[1].lines[3], " ");
    EXPECT_EQ(job.pages.back().lines.size(), 4 + 421 - (pages - 1) * c.perPage);
  }
}

TEST_F(TwelveGenerationTest, EscAtTheFirstRootGoesBackToItsChartStart) {
  Chain(3);
  StartUp();
  // Esc after the first printed line; the chart start comes again and its Esc leaves.
  RunItem(module, kTwelveGeneration, SingleRoot(1) + "{Enter}{busy}{Esc}{Esc}");
  EXPECT_EQ(PrintedJob::Count(Output(), "Page: 1"), 1);
  EXPECT_EQ(PrintedJob::Count(Output(), "<EJECT1>"), 0);
  EXPECT_EQ(tp.FindRow("CHART ROUTINE FOR DESCENDANTS OF NUMBER 1 "), 1);
}

TEST_F(TwelveGenerationTest, EscAtALaterRootOfASelectionEndsTheRun) {
  Chain(4);
  StartUp();
  // Range 1 to 3: root 1 prints whole; root 2 asks nothing and Esc ends the
  // run, so root 3 is never printed. Root 1 polls after each of its four lines.
  RunItem(module, kTwelveGeneration, "{Enter}{Enter}21{Enter}3{Enter}{Enter}{busy 4}{Esc}");
  const std::string& out = Output();
  EXPECT_EQ(PrintedJob::Count(out, "Descendants of First1"), 1);
  EXPECT_EQ(PrintedJob::Count(out, "Descendants of First2"), 1);
  EXPECT_EQ(PrintedJob::Count(out, "Descendants of First3"), 0);
  EXPECT_EQ(PrintedJob::Count(out, "<EJECT1>"), 1);
}

TEST_F(TwelveGenerationTest, ARangePrintsEveryRootIntoOneJob) {
  Chain(4);
  StartUp();
  RunItem(module, kTwelveGeneration, "{Enter}{Enter}21{Enter}2{Enter}{Enter}");
  PrintedJob job(Output());
  ASSERT_EQ(job.pages.size(), 2u);
  // Codes before each root's first heading; each root starts at page 1.
  EXPECT_EQ(job.pages[1].lines[0], "<CMP-ON1><M2-OFF1><M3-OFF1><66L1>");
  EXPECT_EQ(job.pages[1].lines[2], Heading("First2", "Mid", "Last2", "", 1));
  EXPECT_EQ(job.pages[1].lines.size(), 4u + 3u);
}

TEST_F(TwelveGenerationTest, DescendantsAreSavedWhenAsked) {
  Chain(4);
  StartUp();
  RunItem(module, kTwelveGeneration, "{Enter}Y{Enter}1{Enter}{Enter}");
  const std::string bytes = inst.ReadBytes("TESTDB.ARR");
  EXPECT_EQ(bytes, std::string("\x01\x00\x02\x00\x03\x00\x04\x00", 8));
}

TEST_F(TwelveGenerationTest, EscAtTheSaveQuestionPrintsNothing) {
  Chain(2);
  StartUp();
  RunItem(module, kTwelveGeneration, "{Enter}{Esc}");
  EXPECT_EQ(Output(), "");
}

TEST_F(TwelveGenerationTest, RootWithASpouseNotInUseIsAskedForAgain) {
  Chain(3);
  inst.Person(4, "Gone", "", "Wife", "F");
  inst.Marry(1, 4);
  inst.NotInUse(4);
  StartUp();
  KeepScreens();
  // Root 1 is abandoned after the message; root 2 prints.
  RunItem(module, kTwelveGeneration, SingleRoot(1) + "2{Enter}{Enter}");
  EXPECT_NE(screens.find("***** Spouse#1 record 4 not found, verify spouse nos. in PED rec 1"), std::string::npos);
  EXPECT_EQ(PrintedJob::Count(Output(), "Descendants of First1"), 0);
  EXPECT_EQ(PrintedJob::Count(Output(), "Descendants of First2"), 1);
}

TEST_F(TwelveGenerationTest, ChildPointerBeyondTheFileGoesToTheErrorHandler) {
  Chain(3);
  inst.Group(2).Child(2) = 500;  // no such record
  KeepScreens();
  // The main menu, item 5, the failure's message and key, the main menu
  // again and the exit.
  const std::string program = RunProgram(module, "5" + SingleRoot(1) + "{Enter}{Enter}{Esc}{Enter}");
  EXPECT_EQ(program, "QZ7MMENU");
  EXPECT_NE(screens.find("***** Trying to load bad record in line"), std::string::npos) << screens;
  EXPECT_EQ(PrintedJob::Count(Output(), "Descendants of First1"), 1);
}

TEST(TwelveGenerationColumnTest, ColumnFromTheLevelLabel) {
  EXPECT_EQ(TwelveGenerationChart::ListColumn("1"), 1);
  EXPECT_EQ(TwelveGenerationChart::ListColumn(DescendantSearch::LevelLabel(2)), 1);
  EXPECT_EQ(TwelveGenerationChart::ListColumn(DescendantSearch::LevelLabel(3)), 5);
  EXPECT_EQ(TwelveGenerationChart::ListColumn(DescendantSearch::LevelLabel(12)), 50);
}

}  // namespace
}  // namespace descendant
