// The 80x25 cell buffer and its teletype output.
#include "platform/screen.h"

#include <algorithm>
#include <stdexcept>

namespace platform {

Screen::Screen() { Clear(); }

Cell& Screen::CellAt(int row, int col) {
  if (row < 1 || row > kRows || col < 1 || col > kCols) throw std::out_of_range("screen position");
  return cells_[row - 1][col - 1];
}

const Cell& Screen::At(int row, int col) const {
  if (row < 1 || row > kRows || col < 1 || col > kCols) throw std::out_of_range("screen position");
  return cells_[row - 1][col - 1];
}

const std::array<Cell, kCols>& Screen::Cells(int row) const {
  if (row < 1 || row > kRows) throw std::out_of_range("screen row");
  return cells_[row - 1];
}

void Screen::Clear() {
  for (auto& row : cells_) row.fill(Cell{' ', static_cast<std::uint8_t>(fg_), static_cast<std::uint8_t>(bg_)});
  row_ = 1;
  col_ = 1;
  ++generation_;
}

void Screen::Locate(int row, int col) {
  row_ = std::clamp(row, 1, kRows);
  col_ = std::clamp(col, 1, kCols);
  ++generation_;
}

void Screen::SetColours(int fg, int bg) {
  fg_ = fg & 15;
  bg_ = bg & 7;
}

void Screen::Put(int row, int col, std::uint8_t ch) {
  Cell& cell = CellAt(row, col);
  cell = Cell{ch, static_cast<std::uint8_t>(fg_), static_cast<std::uint8_t>(bg_)};
  ++generation_;
}

// Rows 1 to 24 move up one; row 24 becomes blank. Row 25 stays.
void Screen::Scroll() {
  std::move(cells_.begin() + 1, cells_.begin() + (kRows - 1), cells_.begin());
  cells_[kRows - 2].fill(Cell{' ', static_cast<std::uint8_t>(fg_), static_cast<std::uint8_t>(bg_)});
}

void Screen::NewLine() {
  col_ = 1;
  if (row_ >= kRows - 1) {
    // The last teletype row, or the prompt row: the text area scrolls and the
    // cursor stays on (or returns to) row 24.
    Scroll();
    row_ = kRows - 1;
  } else {
    ++row_;
  }
  ++generation_;
}

void Screen::Write(std::string_view text) {
  // Every byte is drawn, line feed and carriage return included: stored
  // texts never move the cursor. Line ends are NewLine's alone.
  for (char c : text) {
    if (col_ > kCols) NewLine();
    cells_[row_ - 1][col_ - 1] =
        Cell{static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(fg_), static_cast<std::uint8_t>(bg_)};
    ++col_;
  }
  // A line filled to column 80 wraps when the next character comes, as on DOS
  // where the cursor moves to the next line at once.
  if (col_ > kCols) NewLine();
  ++generation_;
}

std::string Screen::RowText(int row) const {
  std::string text;
  text.reserve(kCols);
  for (int col = 1; col <= kCols; ++col) text.push_back(static_cast<char>(At(row, col).ch));
  return text;
}

}  // namespace platform
