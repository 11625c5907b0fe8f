// The 4-generation chart: the tree with its connectors, spouses, double
// spacing, the page break and the saved numbers.
#include "descendant/four_generation_chart.h"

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

// Each test enters people in inst, runs the chart item with a key script and splits the printed
// output into pages with PrintedJob. A page opens with four lines of printer codes and heading, so
// the tree starts at index 4 and comparisons begin there. The expected lines are put together from
// P, for the person's text, and At, for the connectors at their columns. The module lives as long
// as the test, so the answers it holds can be read after the run.
class FourGenerationTest : public testing_support::ModuleFixture {
 protected:
  FourGenerationTest() : ModuleFixture(frame::ModuleId::Descendant) {}

  // Root 1 married to 2; children 3 (married to 5) and 4; 3's children 6 and
  // 7, with the great-grandchildren 8 (of 6) and 9 (of 7); 4's child 10.
  void Tree() {
    // The empty first entry lets names[n] belong to person n. Odd numbers are male and even ones
    // female, whatever the name says.
    const char* names[] = {"", "Root", "Wife", "Son", "Daughter", "Inlaw", "Gc1", "Gc2", "Ggc1", "Ggc2", "Gc3"};
    for (long n = 1; n <= 10; ++n) {
      frame::PersonRecord& person = inst.Person(n, names[n], "", "Tree", n % 2 ? "M" : "F");
      person.birthDate = "B" + std::to_string(n);
      person.deathDate = "D" + std::to_string(n);
    }
    inst.Marry(1, 2);
    inst.Marry(3, 5);
    inst.Family(1, 1, {3, 4});
    inst.Family(2, 3, {6, 7});
    inst.Family(3, 6, {8});
    inst.Family(4, 7, {9});
    inst.Family(5, 4, {10});
  }

  // What P prints for person n.
  std::string P(long n) {
    // The text is built from the record as it stands when P is called, so it follows changes a
    // test makes to the data. Its fields and blanks add up to 68 columns, the same for each
    // person.
    const frame::PersonRecord& person = inst.Person(n);
    return Number(n) + " " + Field(person.sex, 1) + " " + Field(person.firstName, 12) + " " +
           Field(person.middleName, 10) + " " + Field(person.lastName, 14) + " " + Field(person.birthDate, 10) + " " +
           Field(person.deathDate, 10);
  }

  // Single root 1, chart start, then the two questions.
  void Run(const std::string& spouses, const std::string& spacing) {
    // The Enter after the root starts the chart; only then are the spouse and spacing questions
    // asked, in this order.
    RunItem(module, kFourGeneration, SingleRoot(1) + "{Enter}" + spouses + spacing);
  }

  DescendantModule module{frame};
};

TEST_F(FourGenerationTest, TreeWithSpousesByteForByte) {
  Tree();
  StartUp();
  Run("Y", "{Enter}");
  PrintedJob job(Output());
  ASSERT_EQ(job.pages.size(), 1u);
  const std::vector<std::string>& lines = job.pages[0].lines;
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], "<CMP-ON1><M2-OFF1><M3-OFF1><66L1>");
  EXPECT_EQ(lines[2], At({{1, "Database: TESTDB, as of 12-22-2026, Descendants of " + Field("Root", 12) + " " +
                                  Field("", 10) + " " + Field("Tree", 14) + " Born: " + Field("B1", 10)},
                          {122, "Page: 1 "}}));
  // The order is depth first: a person, the spouse, then each child with everything below it
  // before the next child. "Sp." is as wide as "|.." and "|.Sp..." as wide as "|......", so a
  // spouse's number stands right under the partner's.
  const std::vector<std::string> tree(lines.begin() + 4, lines.end());
  const std::vector<std::string> expected = {
      "|.." + P(1),
      "Sp." + P(2),
      At({{12, "|......" + P(3)}}),
      At({{12, "|.Sp..." + P(5)}}),
      At({{12, "|"}, {27, "|.........." + P(6)}}),
      At({{12, "|"}, {27, "|"}, {46, "|.............." + P(8)}}),
      At({{12, "|"}, {27, "|.........." + P(7)}}),
      // 7 is the last grandchild of its family: no connector in column 27.
      At({{12, "|"}, {46, "|.............." + P(9)}}),
      At({{12, "|......" + P(4)}}),
      At({{12, "|"}, {27, "|.........." + P(10)}}),
      At({{12, "|" + std::string(115, '.')}}),
  };
  EXPECT_EQ(tree, expected);
  // The numbers stand where the layout puts them.
  EXPECT_EQ(tree[2].substr(18, 5), Number(3));
  // A connector in column 27 with its ten dots takes 11 columns, so the grandchild's number starts
  // in column 38, offset 37. In the same way 12 + 7 gives column 19 for children and 46 + 15 gives
  // column 61 for great-grandchildren.
  EXPECT_EQ(tree[4].substr(37, 5), Number(6));
  EXPECT_EQ(tree[5].substr(60, 5), Number(8));
}

TEST_F(FourGenerationTest, WithoutSpousesAndRootWithoutChildren) {
  inst.Person(1, "Alone", "", "Root", "M");
  inst.Person(2, "Wife", "", "Root", "F");
  // The wife is on record but the spouse question gets a plain Enter, so no "Sp." line may appear.
  // What remains is four heading lines, the root and the closing line.
  inst.Marry(1, 2);
  StartUp();
  Run("{Enter}", "{Enter}");
  PrintedJob job(Output());
  ASSERT_EQ(job.pages.size(), 1u);
  const std::vector<std::string>& lines = job.pages[0].lines;
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[4], "|.." + P(1));
  EXPECT_EQ(lines[5], At({{12, "|" + std::string(115, '.')}}));
}

TEST_F(FourGenerationTest, SecondSpouseAloneStillPrints) {
  inst.Person(1, "Root", "", "Tree", "M");
  inst.Person(2, "Second", "", "Wife", "F");
  // Only the second spouse entry is filled, so a search that stopped at the first empty entry
  // would lose her.
  inst.Person(1).spouse[1] = 2;
  StartUp();
  Run("Y", "{Enter}");
  PrintedJob job(Output());
  ASSERT_EQ(job.pages.size(), 1u);
  EXPECT_EQ(job.pages[0].lines.at(5), "Sp." + P(2));
}

TEST_F(FourGenerationTest, DoubleSpacingCountsItsBlankLines) {
  // 1 + 20 + 400 people; 59 lines per page, every other one blank.
  inst.Person(1, "Wide", "", "Root", "M");
  inst.Family(1, 1, {});
  // Numbers 1 to 21 go to the root and the children, so the grandchildren run from 22 to 421.
  long next = 22;
  for (long c = 2; c <= 21; ++c) {
    inst.Person(c, "Child", "", "Root", "F");
    inst.Group(1).Child(static_cast<int>(c - 1)) = static_cast<std::int16_t>(c);
    frame::GroupRecord& group = inst.Family(c, c, {});
    for (int g = 1; g <= 20; ++g) {
      // The record is created under the number that is then stored in the group, and only the
      // store moves next on, so both always agree.
      inst.Person(next);
      group.Child(g) = static_cast<std::int16_t>(next++);
    }
  }
  StartUp();
  const struct {
    const char* spacing;
    std::size_t pages;
    std::size_t firstPageLines;
  } cases[] = {
      // 421 lines and the closing line on pages of 59.
      {"{Enter}", 8, 4 + 59},
      // The blank line after the person on line 63 goes onto the page too:
      // 30 people a page.
      {"Y", 15, 4 + 60},
  };
  for (const auto& c : cases) {
    // Without this the second case would count the first job's pages as its own. Single spacing
    // needs 422 lines: seven pages take 413 and the last 9 go onto page 8. Double spacing fits 30
    // people a page, so 14 pages hold 420 and person 421 opens page 15.
    tp.ports.output.clear();
    Run("{Enter}", c.spacing);
    PrintedJob job(Output());
    EXPECT_EQ(job.pages.size(), c.pages) << c.spacing;
    ASSERT_FALSE(job.pages.empty());
    EXPECT_EQ(job.pages[0].lines.size(), c.firstPageLines);
    if (std::string(c.spacing) == "Y") {
      // Index 4 is the root, 5 its blank line and 6 the first child.
      EXPECT_EQ(job.pages[0].lines[5], "");
      EXPECT_EQ(job.pages[0].lines[6], At({{12, "|......" + P(2)}}));
    }
  }
}

TEST_F(FourGenerationTest, EveryPrintedPersonIsSaved) {
  Tree();
  StartUp();
  RunItem(module, kFourGeneration, "{Enter}Y{Enter}1{Enter}{Enter}Y{Enter}");
  // The numbers are saved in print order, not sorted: each spouse follows the partner (2 after 1,
  // 5 after 3), and 8 comes between 6 and 7. The Y near the end of the keys is what brings 2 and 5
  // in.
  EXPECT_EQ(SavedNumbers(inst.ReadBytes("TESTDB.ARR")), (std::vector<long>{1, 2, 3, 5, 6, 8, 7, 9, 4, 10}));
}

TEST_F(FourGenerationTest, EscStopsTheChartWithAnEject) {
  Tree();
  StartUp();
  // The Esc arrives while the chart is printing. The page begun is still ejected, exactly once,
  // but the closing line of dots is left out.
  RunItem(module, kFourGeneration, SingleRoot(1) + "{Enter}{Enter}{Enter}{busy 1}{Esc}");
  PrintedJob job(Output());
  ASSERT_EQ(job.pages.size(), 1u);
  // The root and the first child; no closing line.
  EXPECT_EQ(job.pages[0].lines.size(), 4u + 2u);
  EXPECT_EQ(PrintedJob::Count(Output(), "<EJECT1>"), 1);
}

TEST_F(FourGenerationTest, BadDataDoesNotStopTheChart) {
  Tree();
  inst.Preparer(6);
  // This must follow Tree, which sets 4's pointer to group 5. Group 6 is free there. The chart
  // reports the record on the screen, still prints 4 and leaves out child 10, who was reachable
  // only through that pointer.
  inst.Person(4).grp = 6;  // 4's group pointer names a preparer record
  // Person 8 gets no line at all, so 6 is followed directly by 7.
  inst.NotInUse(8);        // a great-grandchild not in use
  StartUp();
  Run("{Enter}", "{Enter}");
  PrintedJob job(Output());
  ASSERT_EQ(job.pages.size(), 1u);
  const std::vector<std::string> tree(job.pages[0].lines.begin() + 4, job.pages[0].lines.end());
  const std::vector<std::string> expected = {
      "|.." + P(1),
      At({{12, "|......" + P(3)}}),
      At({{12, "|"}, {27, "|.........." + P(6)}}),
      At({{12, "|"}, {27, "|.........." + P(7)}}),
      At({{12, "|"}, {46, "|.............." + P(9)}}),
      At({{12, "|......" + P(4)}}),
      At({{12, "|" + std::string(115, '.')}}),
  };
  EXPECT_EQ(tree, expected);
  EXPECT_NE(tp.Dump().find("***** Group record 6 is type P or C, check record pointers"), std::string::npos);
}

TEST_F(FourGenerationTest, LastGrandchildDrawnEndsTheConnector) {
  Tree();
  // Whether column 27 keeps its bar depends on the grandchildren still to be drawn, not on those
  // still listed. With 7 gone, 6 is the last one, so the line of 8 has no bar there. Person 9
  // disappears as well, being a child of 7.
  inst.NotInUse(7);  // listed after 6 in 3's family, but not drawn
  StartUp();
  Run("{Enter}", "{Enter}");
  PrintedJob job(Output());
  ASSERT_EQ(job.pages.size(), 1u);
  const std::vector<std::string> tree(job.pages[0].lines.begin() + 4, job.pages[0].lines.end());
  const std::vector<std::string> expected = {
      "|.." + P(1),
      At({{12, "|......" + P(3)}}),
      At({{12, "|"}, {27, "|.........." + P(6)}}),
      // 6 is the last grandchild drawn: nothing below it leads to column 27.
      At({{12, "|"}, {46, "|.............." + P(8)}}),
      At({{12, "|......" + P(4)}}),
      At({{12, "|"}, {27, "|.........." + P(10)}}),
      At({{12, "|" + std::string(115, '.')}}),
  };
  EXPECT_EQ(tree, expected);
}

TEST_F(FourGenerationTest, LaterRootsKeepTheAnswers) {
  Tree();
  StartUp();
  // Range 3 to 4: the questions are asked for root 3 only.
  RunItem(module, kFourGeneration, "{Enter}{Enter}23{Enter}4{Enter}{Enter}Y{Enter}");
  PrintedJob job(Output());
  ASSERT_EQ(job.pages.size(), 2u);
  EXPECT_EQ(job.pages[0].lines.at(5), "Sp." + P(5));
  EXPECT_EQ(job.pages[1].lines.at(4), "|.." + P(4));
}

TEST_F(FourGenerationTest, QuestionsRefuseOtherKeys) {
  Tree();
  StartUp();
  // X is refused with the single beep and the spouse question stays open for the Y. The Enter then
  // answers the spacing question with no. Both answers are read back from the module's chart after
  // the run.
  RunItem(module, kFourGeneration, SingleRoot(1) + "{Enter}XY{Enter}");
  EXPECT_EQ(tp.beeper.Count(), 1);
  EXPECT_TRUE(module.fourGeneration().includeSpouses);
  EXPECT_FALSE(module.fourGeneration().doubleSpace);
}

}  // namespace
}  // namespace descendant
