// The shared pieces of the group, LDS and facts sheets.
#include "group/group_sheet_page.h"

#include "frame/basic_text.h"

namespace group {

// Supplies blank box characters and fixed-width place text, settles which child slots a sheet
// prints, and ends a sheet with a page eject or a screen wait.
frame::BoxCharacters BlankBox() { return {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '}; }

std::string PlaceText(const std::string& part1, const std::string& part2, const std::string& part3) {
  return frame::Pad(part1, 18) + " " + frame::Pad(part2, 10) + frame::Spaces(8) + frame::Pad(part3, 14);
}

bool LeftOut(const FamilySet& set, int slot) { return !set.otherSpouseNoteFlag && set.Slot(slot).childMark == "0"; }

std::array<int, kChildCount> PrintedChildren(const FamilySet& set) {
  std::array<int, kChildCount> slots{};
  std::size_t next = 0;
  for (int slot = kFirstChildSlot; slot <= kLastChildSlot; ++slot) {
    // Kept slots are packed to the front: if only the second child is left out, the third child's
    // slot lands in place 2 and the last place stays 0.
    if (!LeftOut(set, slot)) slots[next++] = slot;
  }
  return slots;
}

bool NoteShown(const FamilySet& set) {
  if (!set.otherSpouseNoteFlag) return false;
  for (int slot = kFirstChildSlot; slot <= kLastChildSlot; ++slot) {
    if (set.Slot(slot).starMark == "*") return true;
  }
  return false;
}

void CloseSheet(frame::Printer& printer, frame::Console& console, std::string_view prompt) {
  if (printer.ToScreen()) {
    console.PrintLine();
    console.EnterWait(prompt, frame::HelpId::ScreenWait);
  } else {
    printer.Eject();
  }
}

}  // namespace group
