// The Group Print module: its family working set and the features of its
// main menu.
#pragma once

#include "frame/frame.h"
#include "group/family_assembly.h"
#include "group/family_display.h"
#include "group/fruits_tree.h"
#include "group/group_features.h"
#include "group/sheet_run.h"

namespace group {

class GroupModule : public frame::Features {
 public:
  explicit GroupModule(frame::Frame& frame);

  // 1 the nuclear family display, 2 the Fruits tree, 3 and 4 the sheets.
  void Run(int selection) override;
  // The last finished family's PED numbers, offered as <base>.ARR.
  void OfferListSave() override;

  FamilyAssembly& assembly() { return assembly_; }
  FruitsTree& fruits() { return fruits_; }

 private:
  frame::Frame& frame_;
  FamilyDisplay display_;
  FamilyAssembly assembly_;
  FruitsTree fruits_;
  SheetRun sheets_;
};

}  // namespace group
