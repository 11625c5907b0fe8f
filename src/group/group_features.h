// The Group Print main-menu items.
#pragma once

namespace group {

enum Feature { kDisplay = 1, kFruits = 2, kFactsSheet = 3, kGroupSheet = 4 };

}  // namespace group
