// The printer setup texts of the three modules.
#pragma once

#include <string>

#include "frame/module_texts.h"

namespace frame {

struct PrinterTexts {
  int switchCount;  // 9 in Group Print, 8 in the others
};

const PrinterTexts& PrinterTextsFor(ModuleId id);

}  // namespace frame
