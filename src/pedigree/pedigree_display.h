// Main-menu item 1: a four-generation pedigree on the screen, the next-number
// loop, and the hand-over to the chart run when the user asks to print.
#pragma once

namespace frame {
class Frame;
}

namespace pedigree {

class ChartRun;
class PedigreeTable;

class PedigreeDisplay {
 public:
  PedigreeDisplay(frame::Frame& frame, PedigreeTable& table, ChartRun& chartRun);

  // From the opening prompt to Esc (or to the end of a chart printed from it).
  void Run();

 private:
  void Draw();
  void DrawBox(int ancestor);
  void PrintChart();

  frame::Frame& frame_;
  PedigreeTable& table_;
  ChartRun& chartRun_;
};

}  // namespace pedigree
