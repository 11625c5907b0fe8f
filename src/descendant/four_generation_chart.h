// The 4-generation descendant chart: the root's children, grandchildren and
// great-grandchildren drawn depth first as a tree with connecting lines,
// optionally with spouses and double spacing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "descendant/chart_page.h"
#include "descendant/descendant_run.h"
#include "descendant/descendant_search.h"
#include "frame/help_texts.h"

namespace descendant {

// The kinds of line of the tree.
enum class TreeLine {
  Root,
  RootSpouse,
  Child,
  ChildSpouse,
  Grandchild,
  GrandchildSpouse,
  GreatGrandchild,
  GreatGrandchildSpouse
};

class FourGenerationChart {
 public:
  FourGenerationChart(frame::Frame& frame, DescendantSearch& search);

  // Main-menu item 6.
  void Run();
  // The chart of one root of the run.
  TurnResult Turn(const RootTurn& turn);

  // A person's line of the given kind, from its start column (1 for the root
  // and its spouses, 12 for the others). `lastGrandchild`: the great-
  // grandchild's parent is the last grandchild of its family.
  static std::string TreeText(TreeLine kind, const frame::PersonRecord& person, bool lastGrandchild = false);

  bool includeSpouses = false;
  bool doubleSpace = false;

  DescendantRun& run() { return run_; }

 private:
  // The spouse and double-space questions; false after Esc.
  bool AskOptions();
  // One yes/no question: "Y" true, Enter false, others beep.
  std::optional<bool> YesNo(std::string_view question, frame::HelpId help);
  // Prints one person's line (and saves the number when asked); false after
  // Esc.
  bool PrintPerson(TreeLine kind, long number, const frame::PersonRecord& person, bool lastGrandchild = false);
  // The person's spouses in use, each on a line of `kind`, when spouses are
  // included; false after Esc.
  bool PrintSpouses(TreeLine kind, const frame::PersonRecord& person, bool lastGrandchild = false);
  // The children of a group record in use, each with its spouses, and below
  // each the next generation down to the great-grandchildren; false after Esc.
  bool PrintGeneration(TreeLine kind, long grp);
  // A person after entry `index` of the child list is drawn (a number above 0
  // whose record is in use).
  bool DrawnAfter(const ChildList& children, int index);
  // The tree below the root; false after Esc.
  bool PrintTree();
  void End();

  frame::Frame& frame_;
  DescendantSearch& search_;
  DescendantRun run_;
  ChartPage page_;
};

}  // namespace descendant
