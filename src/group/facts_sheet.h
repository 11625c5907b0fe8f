// The family facts sheet: three lines of record facts for the main person,
// the selected spouse and the children, under headings that a caption
// record may name, in the sheet, worksheet and data-only forms.
#pragma once

#include <array>
#include <string>

#include "group/family_set.h"
#include "group/group_sheet_page.h"

namespace frame {
class Frame;
}

namespace group {

// One person's cells, or the headings.
struct FactsRow {
  std::string relation, star, first, middle, last, ped, father, mother, user;
  std::array<std::string, 7> grp, adr;
};

class FactsSheet {
 public:
  explicit FactsSheet(frame::Frame& frame) : frame_(frame) {}

  // One copy of the sheet of `set` in `form`, without its closing step;
  // false when Esc stopped it. The worksheet reads no record of anybody and
  // prints the set's role only.
  bool PrintCopy(const FamilySet& set, SheetForm form);

  // The headings: the defaults, or the names of the caption record (DBI entry 43).
  FactsRow Headings();
  // The cells of PED record `ped` (none below 1), read from the records; a
  // child's relation comes from the sex letter.
  FactsRow PersonRow(long ped, const std::string& relation, const std::string& star, bool child);

 private:
  frame::Frame& frame_;
};

}  // namespace group
