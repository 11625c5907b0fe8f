// The Descendant Print main-menu items.
#include "descendant/descendant_module.h"

namespace descendant {

// Builds the features once and routes a main-menu selection to one of them; any other number does
// nothing. All but posterity_ are handed the same search_, which is declared, and so constructed,
// before them.
DescendantModule::DescendantModule(frame::Frame& frame)
    : frame_(frame),
      search_(frame),
      display_(frame, search_),
      posterity_(frame),
      sideBySide_(frame, search_),
      birthdayList_(frame, search_),
      twelveGeneration_(frame, search_),
      fourGeneration_(frame, search_),
      directLine_(frame, search_) {}

void DescendantModule::Run(int selection) {
  switch (selection) {
    case kExtendedFamily: display_.Run(); break;
    case kTwelveGeneration: twelveGeneration_.Run(); break;
    case kFourGeneration: fourGeneration_.Run(); break;
    case kPosterity: posterity_.Run(); break;
    case kSideBySide: sideBySide_.Run(); break;
    case kBirthdayList: birthdayList_.Run(); break;
    case kDirectLine: directLine_.Run(); break;
    default: break;
  }
}

}  // namespace descendant
