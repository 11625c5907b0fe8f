// The selection dialogue texts of the three modules.
#include "frame/selection_texts.h"

namespace frame {

const SelectionTexts& SelectionTextsFor(ModuleId id) {
  static const SelectionTexts group{.menuHeading = "MULTIPLE FAMILY {KIND} SHEET SELECTION MENU:"};
  static const SelectionTexts descendant{.menuHeading = "MULTIPLE ANCESTOR SELECTION MENU:"};
  static const SelectionTexts pedigree{.menuHeading = "MULTIPLE PEDIGREE CHART SELECTION MENU:"};
  switch (id) {
    case ModuleId::Group: return group;
    case ModuleId::Descendant: return descendant;
    case ModuleId::Pedigree: break;
  }
  return pedigree;
}

}  // namespace frame
