// Printing pedigree charts: the spouse setting, copies, single, range and
// vector runs, and the chart of one No. 1 printed once per copy.
#pragma once

#include <vector>

#include "frame/print_run.h"
#include "pedigree/chart_assembly.h"
#include "pedigree/four_generation_chart.h"
#include "pedigree/six_generation_chart.h"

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

  // The chart of the pedigree just assembled, once per copy.
  void PrintChart();

  ChartAssembly& assembly() { return assembly_; }
  const ChartAssembly& assembly() const { return assembly_; }
  frame::RunState& state() { return state_; }

 private:
  void SelectionLoop();
  // Entry 98 or the spouse question; false after Esc.
  bool SpouseSetting();
  // Entry 97 or the copies question with its confirmation; false after Esc.
  bool CopyCount();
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
  frame::RunState state_;
};

}  // namespace pedigree
