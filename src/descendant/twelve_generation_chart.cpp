// The 12-generation chart: chart start, the search without spouses, and the
// indented lines of each generation list.
#include "descendant/twelve_generation_chart.h"

#include <algorithm>

#include "frame/basic_text.h"
#include "frame/frame.h"
#include "frame/page_line.h"

namespace descendant {

TwelveGenerationChart::TwelveGenerationChart(frame::Frame& frame, DescendantSearch& search)
    : frame_(frame), search_(search), run_(frame), page_(frame, search.Root(), search.rootBirthDate) {}

void TwelveGenerationChart::Run() {
  run_.Run(kTwelveGeneration, true, [this](const RootTurn& turn) { return Turn(turn); });
}

TurnResult TwelveGenerationChart::Turn(const RootTurn& turn) {
  if (const std::optional<TurnResult> ended = ChooseRootFamily(search_, turn)) return *ended;
  const SearchOptions options{.includeSpouses = false, .saveNumbers = run_.saveNumbers};
  for (;;) {
    if (!ChartStart(frame_, search_.Root().ped, !turn.LaterRoot())) return TurnResult::Next;
    if (search_.SearchGenerations(options, *this) == SearchOutcome::Completed) return TurnResult::Next;
    // Esc while printing: the first root goes back to its chart start; a
    // later root of a selection, which asks nothing there, ends the run.
    if (turn.LaterRoot()) return TurnResult::EndRun;
  }
}

void TwelveGenerationChart::Begin() { page_.Start(); }

int TwelveGenerationChart::ListColumn(std::string_view levelLabel) {
  const long n = frame::ToWhole(frame::Left(levelLabel, 2));
  return static_cast<int>(std::max(5 * n - 10, 1L));
}

std::string TwelveGenerationChart::PersonLine(int column, const frame::PersonRecord& person) {
  std::string line;
  frame::PutAt(line, column,
               " " + frame::Pad(person.sex, 1) + frame::Using("##### ", person.ownPedNumber) + person.firstName + " " +
                   person.middleName + " " + person.lastName + frame::Using("#####", person.father) +
                   frame::Using("#####", person.mother));
  return line;
}

bool TwelveGenerationChart::PrintList(const GenerationList& list) {
  frame::Console& console = frame_.console();
  const int column = ListColumn(list.levelLabel);
  for (const long number : list.people) {
    page_.Line(PersonLine(column, frame_.ReadPerson(number)));
    if (console.EscPressed()) return false;
  }
  return true;
}

}  // namespace descendant
