// The Descendant Print module: its descendant search and the features of its
// main menu.
#pragma once

#include "descendant/birthday_list.h"
#include "descendant/descendant_search.h"
#include "descendant/direct_line.h"
#include "descendant/extended_family_display.h"
#include "descendant/four_generation_chart.h"
#include "descendant/posterity.h"
#include "descendant/side_by_side.h"
#include "descendant/twelve_generation_chart.h"
#include "frame/frame.h"

namespace descendant {

class DescendantModule : public frame::Features {
 public:
  explicit DescendantModule(frame::Frame& frame);

  // 1 the extended family display, 2 the posterity calculations, 3 to 7 the
  // side-by-side, birthday list, 12-generation, 4-generation and direct line
  // charts.
  void Run(int selection) override;

  DescendantSearch& search() { return search_; }
  TwelveGenerationChart& twelveGeneration() { return twelveGeneration_; }
  FourGenerationChart& fourGeneration() { return fourGeneration_; }

 private:
  frame::Frame& frame_;
  DescendantSearch search_;
  ExtendedFamilyDisplay display_;
  Posterity posterity_;
  SideBySide sideBySide_;
  BirthdayList birthdayList_;
  TwelveGenerationChart twelveGeneration_;
  FourGenerationChart fourGeneration_;
  DirectLine directLine_;
};

}  // namespace descendant
