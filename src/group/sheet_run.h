// Main-menu items 3 and 4: the printer setup, the Group Sheet Print Menu and
// the print run that assembles each family and prints its group sheet (with
// the LDS ordinance sheet) and its facts sheet.
#pragma once

#include <array>
#include <string>

#include "frame/print_run.h"
#include "group/facts_sheet.h"
#include "group/family_assembly.h"
#include "group/group_sheet.h"
#include "group/lds_sheet.h"
#include "group/sheet_print_menu.h"

namespace frame {
class Frame;
}

namespace group {

class SheetRun {
 public:
  SheetRun(frame::Frame& frame, FamilyAssembly& assembly);

  // Main-menu item `feature`: 3 the facts sheet, 4 the group sheet. Returns
  // to the main menu after Esc in the print menu or at the PED prompt.
  void Run(int feature);

  const frame::RunState& state() const { return state_; }

 private:
  enum class Outcome { PrintMenu, MainMenu };

  Outcome PrintRun(const SheetSettings& settings);
  AssemblyOutcome Assemble(const SheetSettings& settings, long ped, Purpose purpose);
  // The frame of each sheet: screen title, printer codes, the copies.
  void PrintGroupSheets(const SheetSettings& settings);
  void PrintFactsSheets(const SheetSettings& settings);
  // Esc: the current copy and family become the last ones.
  void Abort();

  frame::Frame& frame_;
  FamilyAssembly& assembly_;
  SheetPrintMenu menu_;
  GroupSheet groupSheet_;
  LdsSheet ldsSheet_;
  FactsSheet factsSheet_;
  frame::RunState state_;
  bool aborted_ = false;
  std::string ldsChosen_ = "0";
  std::array<std::string, 8> savedSwitches_;
};

}  // namespace group
