// The selection dialogue texts of the three modules.
#pragma once

#include <string>

#include "frame/module_texts.h"

namespace frame {

struct SelectionTexts {
  std::string menuHeading;
};

const SelectionTexts& SelectionTextsFor(ModuleId id);

}  // namespace frame
