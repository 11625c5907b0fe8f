// The nuclear family assembly.
#include "group/family_assembly.h"

#include "frame/frame.h"
#include "group/family_display.h"

namespace group {

FamilyAssembly::FamilyAssembly(frame::Frame& frame, FamilyDisplay& display) : frame_(frame), display_(display) {}

// The bodies follow in the next commit; until then nothing is loaded.
AssemblyOutcome FamilyAssembly::AssembleFamily(Purpose p) {
  purpose = p;
  return AssemblyOutcome::Escaped;
}
LoadStatus FamilyAssembly::LoadPersonFull(int, long) { return LoadStatus::BelowOne; }
LoadStatus FamilyAssembly::LoadPersonBrief(int, long) { return LoadStatus::BelowOne; }
std::string FamilyAssembly::LoadPersonName(long) { return {}; }
LoadStatus FamilyAssembly::LoadFamilyRecord(int, long) { return LoadStatus::BelowOne; }
void FamilyAssembly::ClearFamilySet() {}
bool FamilyAssembly::ChooseSpouse() { return true; }
void FamilyAssembly::MarkChildrenOfSpouse() {}
void FamilyAssembly::LoadSheetExtras(int) {}
void FamilyAssembly::FinishFamily() {}

}  // namespace group
