// What the three sheets of the sheet print run share: the forms, the walk of
// a page table with its Esc checks and printer codes, the frame lines drawn
// with the box characters, places, and the rule that leaves children out.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "frame/console.h"
#include "frame/page_line.h"
#include "frame/printer.h"
#include "group/family_set.h"

namespace group {

// The forms of the Group Sheet Print Menu; 4 is the hidden choice of LDS
// databases, printed like the sheet.
enum class SheetForm { Sheet = 1, Worksheet = 2, DataOnly = 3, Hidden = 4 };

// The box characters with every element a blank: the data-only forms.
frame::BoxCharacters BlankBox();

// A place as one text: first part (18), a blank, second part (10), eight
// blanks, third part (14).
std::string PlaceText(const std::string& part1, const std::string& part2, const std::string& part3);

// A child left out of the sheets: the note flag is off and the child is not
// one of the selected spouse's.
bool LeftOut(const FamilySet& set, int slot);
// The child slots in the order the sheets print them, the left-out ones
// dropped; the rest of the 20 places are 0 (a padding row).
std::array<int, kChildCount> PrintedChildren(const FamilySet& set);
// The note flag is on and at least one child carries the star mark.
bool NoteShown(const FamilySet& set);

// Prints the rows of a page table. An item's text comes from `textOf(item)`;
// an item without text (nullopt) puts nothing, and a row whose every item is
// without text is not printed at all. Items of kind Poll look for a waiting
// Esc, which stops the page; items of kind Compressed send the compressed-on
// code when compressed mode is on, ahead of the row's text.
class SheetWriter {
 public:
  SheetWriter(frame::Printer& printer, frame::Console& console) : printer_(printer), console_(console) {}

  template <typename Item, std::size_t N, std::size_t Rows, typename TextOf>
  bool Write(const frame::LayoutLine<Item, N> (&rows)[Rows], TextOf&& textOf) {
    using Kind = decltype(Item{}.kind);
    for (const frame::LayoutLine<Item, N>& row : rows) {
      if (stopped_) return false;
      std::string line;
      bool textItems = false, anyText = false;
      for (const frame::PlacedItem<Item>& placed : row.items) {
        if (placed.column == 0) break;
        if (placed.item.kind == Kind::Poll) {
          if (console_.EscPressed()) {
            stopped_ = true;
            return false;
          }
        } else if (placed.item.kind == Kind::Compressed) {
          if (printer_.On(1)) printer_.Print(printer_.Code(2));
        } else {
          textItems = true;
          const std::optional<std::string> text = textOf(placed.item);
          if (!text) continue;
          anyText = true;
          frame::PutAt(line, placed.column, *text);
        }
      }
      if (textItems && !anyText) continue;
      printer_.PrintLine(line);
      ++written_;
    }
    return true;
  }

  bool Stopped() const { return stopped_; }
  int Written() const { return written_; }

 private:
  frame::Printer& printer_;
  frame::Console& console_;
  bool stopped_ = false;
  int written_ = 0;
};

// The closing step of a sheet copy: the page eject, or on the screen an
// empty line and a wait for Enter with `prompt`.
void CloseSheet(frame::Printer& printer, frame::Console& console, std::string_view prompt);

}  // namespace group
