// The frame around a Descendant Print chart: the printer presets and setup,
// the record-number list question, the multiple-ancestor selection, and the
// walk over the roots of a run.
#pragma once

#include <functional>
#include <optional>

namespace frame {
class Frame;
}

namespace descendant {

class DescendantSearch;

// One root of a run.
struct RootTurn {
  std::optional<long> selectionEntry;  // the entry of a running range or vector; empty: prompt
  int position = 1;                    // 1 for the first root of the run
  bool LaterRoot() const { return selectionEntry.has_value() && position > 1; }
};

enum class TurnResult {
  Next,    // on with the next root of the selection (or the main menu)
  EndRun,  // back to the main menu
};

// The root of a turn chosen and its family loaded with its spouses. Empty
// when that is done; otherwise how the turn ends: Esc at the prompt ends the
// run, a root not found or a family that cannot be loaded goes on with the
// next entry of a selection (at a prompt, the prompt asks again).
std::optional<TurnResult> ChooseRootFamily(DescendantSearch& search, const RootTurn& turn);

class DescendantRun {
 public:
  explicit DescendantRun(frame::Frame& frame) : frame_(frame) {}

  // Main-menu item `item`: presets, setup and the save question; with
  // `withSelection` the selection menu, then `turn` once for the single root
  // or for each entry of the range or vector. What each root prints is a
  // print run (a job of its own on a printer port); the printer is closed
  // when the item returns to the main menu.
  void Run(int item, bool withSelection, const std::function<TurnResult(const RootTurn&)>& turn);

  // The answer of the save question of the current run.
  bool saveNumbers = false;

 private:
  void Walk(bool withSelection, const std::function<TurnResult(const RootTurn&)>& turn);

  frame::Frame& frame_;
};

}  // namespace descendant
