// The nuclear family display.
#include "group/family_display.h"

#include "frame/console.h"

namespace group {

// The body follows in a later commit.
void FamilyDisplay::ShowFamily(const FamilySet&, DisplayMode) {}
std::string FamilyDisplay::PersonColumns(const PersonSlot&, const std::string&) { return {}; }

}  // namespace group
