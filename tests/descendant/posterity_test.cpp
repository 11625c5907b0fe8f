// The posterity calculator: its figures, its screen and the editing of its values.
#include "descendant/posterity.h"

#include <gtest/gtest.h>

#include <string>

#include "frame/frame.h"
#include "support/module_fixture.h"

namespace descendant {
namespace {

std::string Spaces(std::size_t n) { return std::string(n, ' '); }
// Row 6 up to the total's 24 columns.
const std::string kTotalLead = "     your total posterity will be:";

TEST(ProjectionTest, Figures) {
  const struct {
    double g, y, c, p;
    double total, targetYear;
    bool overflow;
  } cases[] = {
      {5, 35, 3, 25, 135.99609375, 2201, false},  // the start values
      {1, 35, 3, 25, 3, 2061, false},             // one generation: C alone
      {7, 20, 1, 0, 7, 2166, false},              // one child each: G
      {4, 30, 3, 100, 3, 2146, false},            // nobody has children after the first
      {3, 25, .5, 0, .875, 2101, false},          // half a child
      {0, 35, 3, 25, 3, 2026, false},             // no generation at all still counts C
      {2.5, 10, 2, 0, 6, 2051, false},            // G rounds half to even: 2 generations
      {99, 99, 99, 0, 1e16, 9801 + 2026, true},   // far beyond 10^18
  };
  for (const auto& c : cases) {
    const Projection p = Project(c.g, c.y, c.c, c.p, 2026);
    EXPECT_DOUBLE_EQ(p.total, c.total) << c.g << " " << c.c << " " << c.p;
    EXPECT_DOUBLE_EQ(p.targetYear, c.targetYear) << c.g << " " << c.y;
    EXPECT_EQ(p.overflow, c.overflow) << c.g << " " << c.c;
  }
}

TEST(ProjectionTest, OverflowStartsAtTenToTheEighteenth) {
  // 10 children each without loss: 10 + 100 + ... ; 17 generations stay below 10^18, 18 reach it.
  EXPECT_FALSE(Project(17, 1, 10, 0, 2026).overflow);
  EXPECT_TRUE(Project(18, 1, 10, 0, 2026).overflow);
}

class PosterityTest : public testing_support::ModuleFixture {
 protected:
  PosterityTest() : ModuleFixture(frame::ModuleId::Descendant) {}
  void SetUp() override { StartUp(); }
  // Runs the calculator with the keys, which end in its menu's Esc.
  void Run(const std::string& keys) {
    tp.keyboard.Type(keys);
    posterity.Run();
    EXPECT_TRUE(tp.keyboard.Empty()) << tp.keyboard.Remaining() << " keys left";
  }

  Posterity posterity{frame};
};

TEST_F(PosterityTest, StartScreen) {
  Run("{Esc}");
  EXPECT_EQ(tp.Row(2), "     5 generations from now, in the year 2201");
  EXPECT_EQ(tp.Row(3), "     (assuming an average of 35 years per generation)");
  EXPECT_EQ(tp.Row(4), "     if each descendant has an average of  3 children,");
  EXPECT_EQ(tp.Row(5), "     (less a factor of 25 percent who will not have any);");
  EXPECT_EQ(tp.Row(6), kTotalLead + Spaces(21) + "136");
  EXPECT_EQ(tp.Text(8, 2, 3), "╔══");
  EXPECT_EQ(tp.Text(23, 77, 3), "══╝");
  EXPECT_EQ(tp.Text(9, 5, 31), "Mathematical Calculations Menu:");
  EXPECT_EQ(tp.Text(11, 5, 43), "1.......To CHANGE THE NUMBER OF GENERATIONS");
  EXPECT_EQ(tp.Text(14, 5, 61), "4.......To CHANGE THE AVE. PERCENT THAT WILL HAVE NO CHILDREN");
  EXPECT_EQ(tp.Text(15, 5, 34), "Esc.....Return to the DP Main Menu");
  EXPECT_EQ(tp.Text(17, 5, 29), "  <-----Enter Your Selection ");
  // The total and the blank after it are reversed, the text before it is not.
  const int totalCol = 5 + 30;
  EXPECT_EQ(tp.screen.At(6, totalCol - 1).bg, 0);
  for (int col = totalCol; col < totalCol + 25; ++col) {
    EXPECT_EQ(tp.screen.At(6, col).fg, 0) << col;
    EXPECT_EQ(tp.screen.At(6, col).bg, 7) << col;
  }
  EXPECT_EQ(tp.beeper.Count(), 0);
}

TEST_F(PosterityTest, HalfAChildShowsTwoDecimals) {
  // The two-key entry ends by itself.
  Run("2.5{Esc}");
  EXPECT_DOUBLE_EQ(posterity.children, .5);
  EXPECT_EQ(tp.Row(4), "     if each descendant has an average of  1 child,");
  // .5 + .1875 + .0703125 + .0263671875 + .0098876953125
  EXPECT_EQ(tp.Row(6), kTotalLead + Spaces(20) + "0.79");
}

TEST_F(PosterityTest, OverflowShowsTheCappedTotal) {
  Run("19929940{Enter}{Esc}");
  EXPECT_EQ(tp.Text(25, 1, 20), ". . . OVERFLOW . . .");
  // From 10 generations on the lead-in blank is gone.
  EXPECT_EQ(tp.Row(2), "    99 generations from now, in the year 5491");
  EXPECT_EQ(tp.Row(6), "    your total posterity will be:" + Spaces(2) + "10,000,000,000,000,000");
}

TEST_F(PosterityTest, ZeroIsAskedAgainAndEscKeepsIt) {
  // 0 generations: a beep, the question again, and Esc keeps the 0.
  Run("10{Enter}{Esc}{Esc}");
  EXPECT_EQ(tp.beeper.Count(), 1);
  EXPECT_EQ(tp.Row(2), "     0 generations from now, in the year 2026");
  EXPECT_EQ(tp.Row(6), kTotalLead + Spaces(23) + "3");
}

TEST_F(PosterityTest, PercentMayBeZeroAndValuesLastBetweenRuns) {
  Run("40{Enter}{Esc}");
  EXPECT_EQ(tp.beeper.Count(), 0);
  EXPECT_DOUBLE_EQ(posterity.percent, 0);
  // 3 + 9 + 27 + 81 + 243
  EXPECT_EQ(tp.Row(6), kTotalLead + Spaces(21) + "363");
  Run("{Esc}");
  EXPECT_EQ(tp.Text(5, 5, 24), " (less a factor of  0 pe");
}

TEST_F(PosterityTest, EditingQuestionsAndRefusedKeys) {
  // A refused menu key beeps; each question stands on row 24 and Esc leaves the value.
  const struct {
    const char* key;
    const char* question;
  } cases[] = {
      {"1", "Number of Generations?                           (max=99) "},
      {"2", "Ave. No. of Children per Descendant?             (max=99) "},
      {"3", "Ave No. of Years per Generation?                 (max=99) "},
      {"4", "Ave. Percent who will not have Children?         (max=99) "},
  };
  for (const auto& c : cases) {
    tp.keyboard.Type(std::string("9") + c.key);
    try {
      posterity.Run();
      FAIL() << "no key was left for the question";
    } catch (const platform::ScriptExhausted&) {
    }
    EXPECT_EQ(tp.Text(24, 5, 58), c.question) << c.key;
    Run("{Esc}");
  }
  EXPECT_EQ(tp.beeper.Count(), 4);
  Run("1{Esc}2{Esc}3{Esc}4{Esc}{Esc}");
  EXPECT_DOUBLE_EQ(posterity.generations, 5);
  EXPECT_DOUBLE_EQ(posterity.years, 35);
  EXPECT_DOUBLE_EQ(posterity.children, 3);
  EXPECT_DOUBLE_EQ(posterity.percent, 25);
}

}  // namespace
}  // namespace descendant
