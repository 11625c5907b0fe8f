// The Descendant Print main-menu items.
#include "descendant/descendant_module.h"

namespace descendant {

DescendantModule::DescendantModule(frame::Frame& frame)
    : frame_(frame), search_(frame), display_(frame, search_), twelveGeneration_(frame, search_),
      fourGeneration_(frame, search_) {}

void DescendantModule::Run(int selection) {
  switch (selection) {
    case kExtendedFamily: display_.Run(); break;
    case kTwelveGeneration: twelveGeneration_.Run(); break;
    case kFourGeneration: fourGeneration_.Run(); break;
    // HAND-OFF: items 2 (posterity), 3 (side-by-side), 4 (birthday list) and
    // 7 (direct line) are wired here when their classes arrive.
    case kPosterity:
    case kSideBySide:
    case kBirthdayList:
    case kDirectLine:
    default: break;
  }
}

}  // namespace descendant
