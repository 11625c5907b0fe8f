// The Group Print features behind the main menu, and the list offered at exit.
#include "group/group_module.h"

#include <vector>

namespace group {

GroupModule::GroupModule(frame::Frame& frame)
    : frame_(frame), display_(frame.console()), assembly_(frame, display_), fruits_(frame, assembly_), sheets_(frame, assembly_) {}

void GroupModule::Run(int selection) {
  // The displays assemble one family at a time, whatever a sheet run left.
  if (selection == kDisplay || selection == kFruits) {
    assembly_.run = SheetRunInputs{};
    assembly_.set.passState = 0;
  }
  switch (selection) {
    case kDisplay: assembly_.AssembleFamily(Purpose::Display); break;
    case kFruits: fruits_.Run(); break;
    case kFactsSheet:
    case kGroupSheet: sheets_.Run(selection); break;
    default: break;
  }
}

void GroupModule::OfferListSave() {
  const FamilySet& set = assembly_.set;
  if (set.familyPed[0] < 1) return;
  frame_.selection().OfferSave(std::vector<long>(set.familyPed.begin(), set.familyPed.end()));
}

}  // namespace group
