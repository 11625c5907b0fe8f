// The Descendant Print main-menu items.
#include "descendant/descendant_module.h"

namespace descendant {

void DescendantModule::Run(int) {}

}  // namespace descendant
