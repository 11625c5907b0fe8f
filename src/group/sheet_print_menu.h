// The Group Sheet Print Menu of main-menu items 3 and 4: the form, the
// number label, the families (one, a range or a vector) and the copies.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "group/family_assembly.h"
#include "group/group_features.h"
#include "group/group_sheet_page.h"

namespace frame {
class Frame;
}

namespace group {

// What the menu settled for one run.
struct SheetSettings {
  Purpose purpose = Purpose::GroupSheet;
  std::string word = "GROUP";  // the sheet word of every text: "GROUP" or "FACTS"
  SheetForm form = SheetForm::Sheet;
  std::string labelChoice = kLabelNone;  // "P", "U" or a blank
  bool multiFamily = false;
  std::vector<long> families;  // a range or vector run; empty for one family asked for by the assembly
  int copies = 1;
};

class SheetPrintMenu {
 public:
  explicit SheetPrintMenu(frame::Frame& frame) : frame_(frame) {}

  // The menu and its questions for main-menu item `feature`, until a run is
  // settled; empty after Esc in the menu.
  std::optional<SheetSettings> Ask(int feature);

 private:
  // The form chosen in the menu; empty after Esc.
  std::optional<SheetForm> ChooseForm(const std::string& word, bool groupSheet);
  // Entry 94 or the number-label question; empty after Esc.
  std::optional<std::string> NumberLabel();
  // Entry 97 or the copies question and its confirmation; empty after Esc.
  std::optional<int> Copies(std::size_t familyCount);

  frame::Frame& frame_;
};

}  // namespace group
