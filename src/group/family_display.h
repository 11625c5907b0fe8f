// The nuclear family display: the main person, the three spouse rows and the
// twenty child rows of the family working set, one person per screen row.
#pragma once

#include <string>

#include "group/family_set.h"

namespace frame {
class Console;
}

namespace group {

enum class DisplayMode {
  Normal,    // every row, the bottom line, and a wait for Enter
  Choosing,  // rows 1 to 4 only; returns at once with the cursor on row 5
};

class FamilyDisplay {
 public:
  explicit FamilyDisplay(frame::Console& console) : console_(console) {}

  // Shows the family in `mode`; nothing at all in pass state 4.
  void ShowFamily(const FamilySet& set, DisplayMode mode);

  // The 79-column text of a person row after its 8-column number part.
  static std::string PersonColumns(const PersonSlot& slot, const std::string& marriageDate);

 private:
  void PutText(int row, int col, const std::string& text);

  frame::Console& console_;
};

}  // namespace group
