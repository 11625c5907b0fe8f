// The Pedigree Print module: its pedigree table and the features of its main
// menu.
#pragma once

#include "frame/frame.h"
#include "pedigree/chart_run.h"
#include "pedigree/pedigree_display.h"
#include "pedigree/pedigree_table.h"
#include "pedigree/roots_tree.h"

namespace pedigree {

class PedigreeModule : public frame::Features {
 public:
  explicit PedigreeModule(frame::Frame& frame);

  // 1 the pedigree display, 2 the Roots tree, 3 and 4 the charts.
  void Run(int selection) override;
  // The people of the last chart, offered as <base>.ARR when a chart was built.
  void OfferListSave() override;

  PedigreeTable& table() { return table_; }
  ChartRun& charts() { return charts_; }

 private:
  frame::Frame& frame_;
  PedigreeTable table_;
  ChartRun charts_;
  PedigreeDisplay display_;
  RootsTree roots_;
};

}  // namespace pedigree
