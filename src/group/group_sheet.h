// The family group sheet: the full form with its frame, the worksheet with
// every field empty, and the data-only form for pre-printed paper.
#pragma once

#include "group/family_set.h"
#include "group/group_sheet_page.h"

namespace frame {
class Frame;
}

namespace group {

class GroupSheet {
 public:
  explicit GroupSheet(frame::Frame& frame) : frame_(frame) {}

  // One copy of the sheet of `set` in `form`, without its closing step;
  // false when Esc stopped it. The worksheet prints the set's role only.
  bool PrintCopy(const FamilySet& set, SheetForm form);

 private:
  frame::Frame& frame_;
};

}  // namespace group
