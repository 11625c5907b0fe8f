// The 80x25 cell buffer: teletype output, wrapping, scrolling and read-back.
#include "platform/screen.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

std::string Trimmed(const Screen& screen, int row) {
  std::string text = screen.RowText(row);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// Every row holds its own mark: "row 1", "row 2", ...
void MarkRows(Screen& screen) {
  for (int row = 1; row <= kRows; ++row) {
    const std::string mark = "row " + std::to_string(row);
    int col = 1;
    for (char c : mark) screen.Put(row, col++, static_cast<std::uint8_t>(c));
  }
}

TEST(Screen, WritesAtTheCursorInTheCurrentColours) {
  Screen screen;
  screen.Locate(3, 10);
  screen.SetColours(14, 1);
  screen.Write("HELLO");
  EXPECT_EQ(screen.Row(), 3);
  EXPECT_EQ(screen.Col(), 15);
  EXPECT_EQ(screen.RowText(3).substr(9, 5), "HELLO");
  EXPECT_EQ(screen.At(3, 10), (Cell{'H', 14, 1}));
  EXPECT_EQ(screen.At(3, 15), (Cell{' ', 7, 0}));
  screen.Write("\xC9\xCD");
  EXPECT_EQ(screen.At(3, 15).ch, 0xC9);
  EXPECT_EQ(screen.At(3, 16).ch, 0xCD);
}

TEST(Screen, LineEndsAndWrapAfterColumn80) {
  Screen screen;
  screen.Locate(3, 75);
  screen.Write("ABCDEFGH");
  EXPECT_EQ(screen.RowText(3).substr(74), "ABCDEF");
  EXPECT_EQ(Trimmed(screen, 4), "GH");
  EXPECT_EQ(screen.Row(), 4);
  EXPECT_EQ(screen.Col(), 3);

  screen.NewLine();
  screen.Write("NEXT");
  EXPECT_EQ(Trimmed(screen, 5), "NEXT");

  // A row filled to column 80 puts the cursor on the next row at once.
  screen.Locate(7, 1);
  screen.Write(std::string(80, 'x'));
  EXPECT_EQ(screen.Row(), 8);
  EXPECT_EQ(screen.Col(), 1);
}

// A stored text may hold any byte: line feed and carriage return are drawn as
// their glyphs, like every other control code, and the cursor stays on the row.
TEST(Screen, ControlBytesAreDrawnAndNeverMoveTheCursor) {
  Screen screen;
  MarkRows(screen);
  screen.Locate(24, 1);
  screen.Write("A\nB\rC\x1b" "D");
  EXPECT_EQ(screen.RowText(24).substr(0, 7), "A\nB\rC\x1b" "D");
  EXPECT_EQ(screen.Row(), 24);
  EXPECT_EQ(screen.Col(), 8);
  EXPECT_EQ(Trimmed(screen, 1), "row 1");  // nothing scrolled
}

TEST(Screen, ScrollingMovesRowsOneTo24AndLeavesRow25) {
  Screen screen;
  MarkRows(screen);
  screen.SetColours(2, 4);
  screen.Locate(24, 1);
  screen.Write("last");
  screen.NewLine();
  EXPECT_EQ(Trimmed(screen, 1), "row 2");
  EXPECT_EQ(Trimmed(screen, 22), "row 23");
  EXPECT_EQ(Trimmed(screen, 23), "last24");
  EXPECT_EQ(Trimmed(screen, 24), "");
  EXPECT_EQ(screen.At(24, 1), (Cell{' ', 2, 4}));  // the new row in the current colours
  EXPECT_EQ(Trimmed(screen, 25), "row 25");
  EXPECT_EQ(screen.Row(), 24);
  EXPECT_EQ(screen.Col(), 1);
}

TEST(Screen, Row25IsWrittenOnlyByPositioning) {
  Screen screen;
  MarkRows(screen);
  screen.Locate(25, 1);
  screen.Write("PROMPT ");
  EXPECT_EQ(Trimmed(screen, 25), "PROMPT");
  EXPECT_EQ(Trimmed(screen, 1), "row 1");

  // A line end on row 25 scrolls the text rows and returns to row 24.
  screen.NewLine();
  EXPECT_EQ(Trimmed(screen, 25), "PROMPT");
  EXPECT_EQ(Trimmed(screen, 1), "row 2");
  EXPECT_EQ(Trimmed(screen, 24), "");
  EXPECT_EQ(screen.Row(), 24);
}

TEST(Screen, ClearFillsWithTheCurrentColoursAndHomesTheCursor) {
  Screen screen;
  MarkRows(screen);
  screen.SetColours(15, 1);
  screen.Locate(12, 40);
  screen.Clear();
  for (int row = 1; row <= kRows; ++row) {
    EXPECT_EQ(screen.RowText(row), std::string(80, ' '));
    EXPECT_EQ(screen.At(row, 80), (Cell{' ', 15, 1}));
  }
  EXPECT_EQ(screen.Row(), 1);
  EXPECT_EQ(screen.Col(), 1);
}

TEST(Screen, PutLeavesTheCursorAndPositionsAreChecked) {
  Screen screen;
  screen.Locate(5, 5);
  screen.SetColours(4, 7);
  screen.Put(25, 80, 219);
  EXPECT_EQ(screen.At(25, 80), (Cell{219, 4, 7}));
  EXPECT_EQ(screen.Row(), 5);
  EXPECT_EQ(screen.Col(), 5);
  EXPECT_THROW(screen.At(26, 1), std::out_of_range);
  EXPECT_THROW(screen.At(1, 0), std::out_of_range);
  EXPECT_THROW(screen.Put(0, 1, 'x'), std::out_of_range);
  screen.Locate(30, 99);
  EXPECT_EQ(screen.Row(), 25);
  EXPECT_EQ(screen.Col(), 80);
}

TEST(Screen, ColoursAreMaskedToTheirRanges) {
  Screen screen;
  screen.SetColours(17, 9);
  EXPECT_EQ(screen.Foreground(), 1);
  EXPECT_EQ(screen.Background(), 1);
}

TEST(Screen, EveryVisibleChangeCountsAGeneration) {
  Screen screen;
  auto changes = [&screen](auto&& change) {
    const std::uint64_t before = screen.Generation();
    change();
    return screen.Generation() != before;
  };
  EXPECT_TRUE(changes([&] { screen.Write("a"); }));
  EXPECT_TRUE(changes([&] { screen.Put(2, 2, 'b'); }));
  EXPECT_TRUE(changes([&] { screen.Locate(3, 3); }));
  EXPECT_TRUE(changes([&] { screen.NewLine(); }));
  EXPECT_TRUE(changes([&] { screen.Clear(); }));
}

}  // namespace
}  // namespace platform
