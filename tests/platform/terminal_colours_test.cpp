// PC colours on the terminal: the ANSI numbers and the colour pairs.
#include "platform/terminal_colours.h"

#include <gtest/gtest.h>

#include <set>

namespace platform {
namespace {

// Checks how PC text colours become ANSI colour numbers and colour pairs. The table pins
// AnsiColour, and the sixteen-colour test then expects the same numbers in the fg and bg that
// ColoursFor returns. The last two arguments of ColoursFor select sixteen or eight foreground
// colours and give the number of pairs the terminal has; the later tests shrink that number.
TEST(TerminalColours, PcColoursToAnsi) {
  struct Row {
    int pc;
    short ansi;
  };
  // clang-format off
  constexpr Row kRows[] = {
      { 0,  0},  // black
      { 1,  4},  // blue
      { 2,  2},  // green
      { 3,  6},  // cyan
      { 4,  1},  // red
      { 5,  5},  // magenta
      { 6,  3},  // brown
      { 7,  7},  // light grey
      { 8,  8},  // dark grey
      { 9, 12},  // light blue
      {10, 10},  // light green
      {11, 14},  // light cyan
      {12,  9},  // light red
      {13, 13},  // light magenta
      {14, 11},  // yellow
      {15, 15},  // white
  };
  // clang-format on
  for (const Row& row : kRows) EXPECT_EQ(AnsiColour(row.pc), row.ansi) << "PC colour " << row.pc;
}

TEST(TerminalColours, SixteenColoursGiveEachCombinationItsOwnPair) {
  std::set<short> pairs;
  for (int fg = 0; fg < 16; ++fg) {
    for (int bg = 0; bg < 8; ++bg) {
      const CellColours colours = ColoursFor(fg, bg, true, 256);
      EXPECT_GE(colours.pair, 1);
      EXPECT_LE(colours.pair, PairCount(true));
      EXPECT_EQ(colours.fg, AnsiColour(fg));
      EXPECT_EQ(colours.bg, AnsiColour(bg));
      EXPECT_FALSE(colours.bold);
      // The set drops duplicates, so two combinations sharing a pair would leave it short of 16 *
      // 8 = 128.
      pairs.insert(colours.pair);
    }
  }
  EXPECT_EQ(pairs.size(), 128u);
}

TEST(TerminalColours, EightColoursDrawBrightForegroundsInBold) {
  const CellColours yellowOnBlue = ColoursFor(14, 1, false, 256);
  const CellColours brownOnBlue = ColoursFor(6, 1, false, 256);
  EXPECT_TRUE(yellowOnBlue.bold);
  EXPECT_FALSE(brownOnBlue.bold);
  // Yellow is brown plus 8 (14 = 6 + 8), so both need ANSI 3 on 4 and share one pair; only bold
  // tells them apart.
  EXPECT_EQ(yellowOnBlue.pair, brownOnBlue.pair);
  EXPECT_EQ(yellowOnBlue.fg, 3);
  EXPECT_EQ(yellowOnBlue.bg, 4);
  EXPECT_EQ(ColoursFor(8, 0, false, 256).fg, 0);  // dark grey is bold black
}

TEST(TerminalColours, JustEnoughPairsPutLightGreyOnBlackInPairZero) {
  std::set<short> pairs;
  for (int fg = 0; fg < 8; ++fg) {
    for (int bg = 0; bg < 8; ++bg) {
      const CellColours colours = ColoursFor(fg, bg, false, 64);
      EXPECT_LT(colours.pair, 64);
      pairs.insert(colours.pair);
    }
  }
  EXPECT_EQ(pairs.size(), 64u);
  EXPECT_EQ(ColoursFor(7, 0, false, 64).pair, 0);
  EXPECT_EQ(ColoursFor(15, 0, false, 64).pair, 0);
  // Black on black has to take another number, or two of the 64 combinations would share pair 0.
  EXPECT_NE(ColoursFor(0, 0, false, 64).pair, 0);
}

TEST(TerminalColours, PairsTheTerminalLacksFallBackToPairZero) {
  EXPECT_EQ(ColoursFor(7, 7, false, 16).pair, 0);
  // Pair 8 is within the 16 available, so it is kept.
  EXPECT_EQ(ColoursFor(1, 0, false, 16).pair, 8);
}

TEST(TerminalColours, ColoursOutOfRangeAreMasked) {
  // 17 keeps its low four bits and 9 its low three, so both become 1.
  EXPECT_EQ(ColoursFor(17, 9, true, 256).pair, ColoursFor(1, 1, true, 256).pair);
}

}  // namespace
}  // namespace platform
