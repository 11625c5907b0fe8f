// Presets, setup, the save question and the selection walk of a chart.
#include "descendant/descendant_run.h"

#include "descendant/descendant_search.h"

#include "frame/frame.h"

namespace descendant {

// Takes one menu item from printer setup to printer close and calls the feature once for each
// root. `Run` stores the save answer before `Walk` starts, so a turn can read `saveNumbers`.
// `Walk` makes a single turn without an entry or steps through the selection list, until a turn
// answers `EndRun`.
void DescendantRun::Run(int item, bool withSelection, const std::function<TurnResult(const RootTurn&)>& turn) {
  frame::Printer& printer = frame_.printer();
  printer.Preset(item);
  printer.Setup();
  const std::optional<bool> save = frame_.selection().AskSaveDescendants();
  if (save) {
    saveNumbers = *save;
    Walk(withSelection, turn);
  }
  // Outside the `if`, so the printer is also closed when the save question gives no answer.
  printer.Close();
}

void DescendantRun::Walk(bool withSelection, const std::function<TurnResult(const RootTurn&)>& turn) {
  frame::Selection& selection = frame_.selection();
  if (withSelection && !selection.SelectionMenu()) return;
  const frame::SelectionList list = withSelection ? selection.list : frame::SelectionList{};
  if (!list.listMode) {
    turn(RootTurn{});
    return;
  }
  int position = 1;
  // `index` is the 1-based place in the list, while `position` counts the turns: a range from 5 to
  // 7 gives positions 1, 2 and 3.
  for (int index = list.first; index <= list.last; ++index, ++position) {
    const long entry = list.numbers.at(static_cast<std::size_t>(index - 1));
    const TurnResult result = turn(RootTurn{entry, position});
    // What one root printed is a print run: its job reaches the printer now.
    frame_.printer().EndRun();
    if (result == TurnResult::EndRun) return;
  }
}

std::optional<TurnResult> ChooseRootFamily(DescendantSearch& search, const RootTurn& turn) {
  for (;;) {
    const RootStatus status = search.ChooseRoot(RootPrompt::Search, turn.selectionEntry);
    if (status == RootStatus::Escaped) return TurnResult::EndRun;
    if (status == RootStatus::NotFound) return TurnResult::Next;
    if (search.LoadRootFamily(FamilyLoad::WithSpouses)) return std::nullopt;
    if (turn.selectionEntry) return TurnResult::Next;
  }
}

}  // namespace descendant
