// The 80x25 text screen: code page 437 cells with colours, a border and a cursor.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

inline constexpr int kRows = 25;
inline constexpr int kCols = 80;

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t fg = 7;  // PC colour 0-15
  std::uint8_t bg = 0;  // PC colour 0-7
  bool operator==(const Cell&) const = default;
};

// The cell buffer. Teletype output scrolls rows 1 to 24 only; row 25 is reached
// only by positioning the cursor there. Rows and columns count from 1.
class Screen {
 public:
  Screen();

  void Clear();  // all 25 rows in the current colours, cursor home
  void Locate(int row, int col);
  int Row() const { return row_; }
  int Col() const { return col_; }

  void SetColours(int fg, int bg);
  int Foreground() const { return fg_; }
  int Background() const { return bg_; }
  void SetBorder(int colour) { border_ = colour; }
  int Border() const { return border_; }

  // Teletype output of code page 437 bytes at the cursor: every byte is drawn
  // as its glyph (control codes too), text wraps after column 80.
  void Write(std::string_view text);
  // The line end of teletype output.
  void NewLine();
  // Writes one cell at row, col without moving the cursor.
  void Put(int row, int col, std::uint8_t ch);

  const Cell& At(int row, int col) const;
  // The 80 cells of a row.
  const std::array<Cell, kCols>& Cells(int row) const;
  // The 80 characters of a row as code page 437 bytes.
  std::string RowText(int row) const;

  // Counts every change, so a display can tell when it must redraw.
  std::uint64_t Generation() const { return generation_; }

 private:
  void Scroll();
  Cell& CellAt(int row, int col);

  std::array<std::array<Cell, kCols>, kRows> cells_{};
  int row_ = 1;
  int col_ = 1;
  int fg_ = 7;
  int bg_ = 0;
  int border_ = 0;
  std::uint64_t generation_ = 0;
};

// Draws a Screen somewhere. The terminal backend draws to a real terminal; the
// memory backend draws nowhere and the test reads the Screen itself.
class Display {
 public:
  virtual ~Display() = default;
  // Brings the visible screen up to date with the buffer.
  virtual void Flush(const Screen& screen) = 0;
  // Puts the terminal back as it was (before exec or exit). Safe to call twice.
  virtual void Restore() {}
};

class NullDisplay : public Display {
 public:
  void Flush(const Screen&) override {}
};

}  // namespace platform
