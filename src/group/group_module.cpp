// The Group Print main-menu items.
#include "group/group_module.h"

namespace group {

void GroupModule::Run(int) {}

}  // namespace group
