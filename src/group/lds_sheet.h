// The LDS ordinance sheet that may follow each copy of a family group sheet
// in LDS databases, and the decision whether to print it.
#pragma once

#include <array>
#include <string>

#include "group/family_set.h"
#include "group/group_sheet_page.h"

namespace frame {
class Frame;
}

namespace group {

class LdsSheet {
 public:
  explicit LdsSheet(frame::Frame& frame) : frame_(frame) {}

  // The decision after a group sheet copy has been closed: true to print.
  // `chosen` is the family's LDS-sheet-chosen flag ("0" or "1").
  bool Decide(SheetForm form, int copies, std::string& chosen);

  // The sheet with its screen lines, printer settings and closing step.
  // `saved` are switches 1 to 8 as the family's sheet began. False when Esc
  // stopped the page.
  bool Print(const FamilySet& set, int copies, const std::array<std::string, 8>& saved);

  // The page alone; false when Esc stopped it.
  bool PrintPage(const FamilySet& set);

 private:
  frame::Frame& frame_;
};

}  // namespace group
