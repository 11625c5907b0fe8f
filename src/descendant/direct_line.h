// Main-menu item 7: the direct line chart. The user traces one line of descent
// from a root down to a chosen descendant on the build screen, then prints it
// as full entries or as record numbers only. The lineage lasts for the whole
// run of the module, so naming the same root again resumes it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "descendant/descendant_run.h"

namespace frame {
class Frame;
struct PersonRecord;
}  // namespace frame

namespace descendant {

class DescendantSearch;

class DirectLine {
 public:
  static constexpr int kLineageSize = 20;
  using ChildList = std::array<long, 20>;

  DirectLine(frame::Frame& frame, DescendantSearch& search) : frame_(frame), search_(search), run_(frame) {}

  // Main-menu item 7: the printer setup, the save question, then the root
  // prompt and a lineage for each root until Esc.
  void Run();

  // One root of item 7, after the root prompt: builds the lineage from `root`
  // towards `endDescendant` and prints it when asked. Returns to the root
  // prompt.
  void Trace(long root, long endDescendant);

  // The lineage: entry 1 is the root, entry n + 1 a child of entry n.
  std::array<long, kLineageSize> lineage{};
  int count = 0;         // entries counted; a full lineage counts 19 and keeps entry 20
  long lineageRoot = 0;  // 0 when no lineage is kept
  long current = 0;      // the person whose children are listed

  // The twenty numbers of `children` turned right until `next` stands in
  // position 10; unchanged when `next` is not among them.
  static ChildList BringToPosition10(const ChildList& children, long next);

 private:
  enum class BuildState { Finished, Stop, BackedUp, Chosen, EndChosen };

  BuildState BuildScreen();
  void DrawBuildScreen();
  BuildState BackUp();
  // Reads the current person after a choice or a backup.
  BuildState Moved(bool chosen);
  // Loads the children of `person` (all 0 when they cannot be loaded).
  bool LoadChildrenOf(long person);
  ChildList ChildrenOfGroup(long grp, bool& loaded);
  frame::PersonRecord Person(long n);
  bool AskPrintReady();
  void PrintRoutine(long root);
  void PrintFull(bool& stopped);
  void PrintNumbersOnly(bool& stopped);
  // The running count of the turns on row 25.
  void ShowTurns(int turns);
  // The entries the chart prints: from the root up to the first empty entry.
  std::vector<long> PrintedEntries() const;

  frame::Frame& frame_;
  DescendantSearch& search_;
  DescendantRun run_;
  ChildList children_{};
  long endDescendant_ = 0;
};

}  // namespace descendant
