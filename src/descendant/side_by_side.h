// Main-menu item 3: the side-by-side chart. A root's children stand side by
// side, four to a page, each at the head of a column of his or her children.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "descendant/descendant_run.h"

namespace frame {
class Frame;
}

namespace descendant {

class DescendantSearch;

class SideBySide {
 public:
  static constexpr int kColumns = 20;
  static constexpr int kRows = 21;  // row 0 the children, rows 1 to 20 their children
  using ChartTable = std::array<std::array<long, kColumns>, kRows>;

  SideBySide(frame::Frame& frame, DescendantSearch& search) : frame_(frame), search_(search), run_(frame) {}

  // Main-menu item 3: printer setup, save question, selection, then a chart
  // for the single root or for each root of the range or vector.
  void Run();
  // The chart of one root of the run.
  TurnResult Turn(const RootTurn& turn);

  // The 32-column cells.
  static std::string PersonCell(bool withNumbers, long ped, const std::string& sex, const std::string& firstName,
                                const std::string& birthDate);
  static std::string DisplayName(const std::string& firstName);
  // The root's names cut after their last letter, each with one blank after it.
  static std::string RootNames(const std::string& first, const std::string& middle, const std::string& last);

  ChartTable table{};
  bool includeNumbers = true;

 private:
  void Chart(bool askOptions);
  bool AskOptions();
  void Load();
  // Prints block `block` (1 to 5); false when Esc ended the chart.
  bool PrintBlock(int block, int& page);
  // A person's cell (an empty cell when the record is not in use), and the
  // number noted as printed.
  std::string CellOf(long ped);
  // A number above 0 whose record is in use: a person the chart draws.
  bool Drawn(long ped);

  frame::Frame& frame_;
  DescendantSearch& search_;
  DescendantRun run_;
  bool optionsAsked_ = false;  // in this run
  std::vector<long> printed_;
};

}  // namespace descendant
