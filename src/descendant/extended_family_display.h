// The extended family display: the root's family with the spouses' families
// and the grandchildren, on three screens paged with the function keys.
#pragma once

#include <string>
#include <vector>

#include "descendant/descendant_search.h"

namespace frame {
class Frame;
}

namespace descendant {

enum class FamilyScreen { Spouses, Grandchildren, MoreGrandchildren };

class ExtendedFamilyDisplay {
 public:
  ExtendedFamilyDisplay(frame::Frame& frame, DescendantSearch& search) : frame_(frame), search_(search) {}

  // Main-menu item 1: root prompts and screens until Esc at the prompt.
  void Run();
  // Draws one screen from the slot table, with its legend.
  void Draw(FamilyScreen screen);

  // The row label of slot k (columns 1 to 8).
  static std::string RowLabel(int slot, const FamilySlot& person);

 private:
  // The screens of the loaded family until Esc.
  void Page();
  // The numbers a row of `screen` shows after the names.
  static std::vector<long> Entries(FamilyScreen screen, const FamilySlot& slot);

  frame::Frame& frame_;
  DescendantSearch& search_;
};

}  // namespace descendant
