// Page lines built from layout tables: blanks up to each item's column, then
// the item.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace frame {

// Appends blanks up to `column` (counted from 1), then `text`. A line that
// already reaches the column takes the text directly after its end.
void PutAt(std::string& line, int column, std::string_view text);

// One item of a layout line: the column where it starts and what it prints.
template <typename Item>
struct PlacedItem {
  int column = 0;  // 0 ends the line's items
  Item item{};
};

// One printed line of a page layout: its line number and its items in the
// order they are put on the line.
template <typename Item, std::size_t N = 8>
struct LayoutLine {
  int line = 0;
  PlacedItem<Item> items[N];
};

// The text of `row`, every item's text given by `textOf(item)`. A row without
// items gives an empty line.
template <typename Item, std::size_t N, typename TextOf>
std::string BuildLine(const LayoutLine<Item, N>& row, TextOf&& textOf) {
  std::string line;
  for (const PlacedItem<Item>& placed : row.items) {
    if (placed.column == 0) break;
    PutAt(line, placed.column, textOf(placed.item));
  }
  return line;
}

// True when the rows are numbered first, first + 1, ... and every row's
// columns rise from item to item (equal columns put items side by side).
template <typename Item, std::size_t N, std::size_t Rows>
constexpr bool LayoutInOrder(const LayoutLine<Item, N> (&rows)[Rows], int first = 1) {
  for (std::size_t r = 0; r < Rows; ++r) {
    if (rows[r].line != first + static_cast<int>(r)) return false;
    int column = 1;
    bool ended = false;
    for (const PlacedItem<Item>& placed : rows[r].items) {
      if (placed.column == 0) {
        ended = true;
        continue;
      }
      if (ended || placed.column < column) return false;
      column = placed.column;
    }
  }
  return true;
}

}  // namespace frame
