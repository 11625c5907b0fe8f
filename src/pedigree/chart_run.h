// Printing pedigree charts: the spouse setting, copies, single, range and
// vector runs, and the chart of one No. 1 printed once per copy.
#pragma once

namespace frame {
class Frame;
}

namespace pedigree {

class PedigreeTable;

class ChartRun {
 public:
  ChartRun(frame::Frame& frame, PedigreeTable& table);

  // Main-menu items 3 and 4: preset the switches, the setup menu, then the
  // selection menu until Esc.
  void Run(int feature);
  // From the pedigree display, after the chart choice: preset, setup, the
  // spouse setting and one chart, then the selection menu until Esc.
  void PrintFromDisplay(int feature);

 private:
  frame::Frame& frame_;
  PedigreeTable& table_;
};

}  // namespace pedigree
