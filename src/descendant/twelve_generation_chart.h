// The 12-generation descendant chart: the generation lists of the descendant
// search printed as indented lines, one generation after the other.
#pragma once

#include <string>
#include <string_view>

#include "descendant/chart_page.h"
#include "descendant/descendant_run.h"
#include "descendant/descendant_search.h"

namespace descendant {

class TwelveGenerationChart : public GenerationPrinter {
 public:
  TwelveGenerationChart(frame::Frame& frame, DescendantSearch& search);

  // Main-menu item 5.
  void Run();
  // The chart of one root of the run.
  TurnResult Turn(const RootTurn& turn);

  void Begin() override;
  bool PrintList(const GenerationList& list) override;

  // The column of a list's lines, from the level label in force when it is
  // printed: five times the label's leading number, less ten, at least 1.
  static int ListColumn(std::string_view levelLabel);
  // One person's line, starting at `column`.
  static std::string PersonLine(int column, const frame::PersonRecord& person);

  DescendantRun& run() { return run_; }

 private:
  frame::Frame& frame_;
  DescendantSearch& search_;
  DescendantRun run_;
  ChartPage page_;
};

}  // namespace descendant
