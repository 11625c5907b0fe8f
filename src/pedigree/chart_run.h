// Printing pedigree charts: the spouse setting, copies, single, range and
// vector runs, and the chart of one No. 1 printed once per copy.
#pragma once

#include <vector>

#include "pedigree/chart_assembly.h"
#include "pedigree/four_generation_chart.h"
#include "pedigree/six_generation_chart.h"

namespace frame {
class Frame;
}

namespace pedigree {

class PedigreeTable;

// Where a run stands. An abort sets every position to its last value, so
// that each loop of the run ends after the current chart.
struct RunState {
  int copyCount = 1;            // copies of each chart, 1 to 32
  int copyCounter = 0;          // the copy being printed
  bool multiChart = false;      // a range or vector run: no record-number prompt
  long rangeLowest = 0, rangeHighest = 0, rangePosition = 0;
  std::vector<long> vector;     // the vector of a vector run; empty otherwise
  std::size_t vectorPosition = 0;  // from 1

  void EndRun();
};

class ChartRun {
 public:
  ChartRun(frame::Frame& frame, PedigreeTable& table);

  // Main-menu items 3 and 4: preset the switches, the setup menu, then the
  // selection menu until Esc.
  void Run(int feature);
  // From the pedigree display, after the chart choice: preset, setup, the
  // spouse setting and one chart, then the selection menu until Esc.
  void PrintFromDisplay(int feature);

  // The chart of the pedigree just assembled, once per copy.
  void PrintChart();

  ChartAssembly& assembly() { return assembly_; }
  const ChartAssembly& assembly() const { return assembly_; }
  RunState& state() { return state_; }

 private:
  void SelectionLoop();
  // Entry 98 or the spouse question; false after Esc.
  bool SpouseSetting();
  // Entry 97 or the copies question with its confirmation; false after Esc.
  bool CopyCount();
  enum class Answer { Yes, No, Escape };
  Answer AreYouSure();
  // Templates, assembly and printing of one chart.
  void OneChart(long runNumber = 0);
  void RangeRun(long lowest, long highest);
  void VectorRun(std::vector<long> numbers);
  // One copy of the current feature's page; false when Esc stopped it.
  bool PrintCopy();

  frame::Frame& frame_;
  PedigreeTable& table_;
  ChartAssembly assembly_;
  FourGenerationChart fourGeneration_;
  SixGenerationChart sixGeneration_;
  RunState state_;
};

}  // namespace pedigree
