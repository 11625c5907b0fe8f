// The printer setup texts of the three modules.
#include "frame/printer_texts.h"

namespace frame {

const PrinterTexts& PrinterTextsFor(ModuleId id) {
  static const PrinterTexts group{.switchCount = 9};
  static const PrinterTexts descendant{.switchCount = 8};
  static const PrinterTexts pedigree{.switchCount = 8};
  switch (id) {
    case ModuleId::Group: return group;
    case ModuleId::Descendant: return descendant;
    case ModuleId::Pedigree: break;
  }
  return pedigree;
}

}  // namespace frame
