// The chart run: setup questions, the single, range and vector runs, and the
// per-copy printing of one chart.
#include "pedigree/chart_run.h"

#include "frame/basic_text.h"
#include "frame/frame.h"
#include "frame/menu_prompt.h"
#include "pedigree/pedigree_table.h"

namespace pedigree {

// The assembly is given the same table this class refers to, because PrintChart and PrintCopy read
// the name of No. 1 and the abort marker from that table after an assembly. Frame and table are
// held by reference and must outlive this object.
ChartRun::ChartRun(frame::Frame& frame, PedigreeTable& table)
    : frame_(frame), table_(table), assembly_(frame, table), fourGeneration_(frame), sixGeneration_(frame) {}

// The feature goes into the table before anything is loaded, because it decides the name widths in
// PedigreeTable and the page that PrintCopy picks.
void ChartRun::Run(int feature) {
  table_.feature = feature;
  frame_.printer().Preset(feature);
  frame_.printer().Setup();
  SelectionLoop();
  // The job is complete: a print command gets it now, not at the next job.
  frame_.printer().Close();
}

void ChartRun::PrintFromDisplay(int feature) {
  table_.feature = feature;
  frame_.printer().Preset(feature);
  frame_.printer().Setup();
  // This first chart runs ahead of SelectionLoop, so a copy count or vector left by an earlier run
  // has to be reset here. No copies question is asked on this path.
  state_.copyCount = 1;
  state_.multi = false;
  state_.vector.clear();
  // Esc at the spouse question skips only this chart; the selection menu still follows.
  if (SpouseSetting()) OneChart();
  // The chart of the display is a print run of its own.
  frame_.printer().EndRun();
  SelectionLoop();
  frame_.printer().Close();
  // The display goes on with its own widths.
  table_.feature = kDisplay;
}

void ChartRun::SelectionLoop() {
  frame::Selection& selection = frame_.selection();
  for (;;) {
    // A run cut short by a failure leaves nothing behind for the next one.
    state_.multi = false;
    state_.vector.clear();
    const frame::MenuChoice choice = selection.Menu();
    if (choice == frame::MenuChoice::Escape) return;
    // Esc at the spouse question leads back to the menu, before any numbers are asked for or
    // anything is assembled.
    if (!SpouseSetting()) continue;
    switch (choice) {
      case frame::MenuChoice::Single:
        if (CopyCount()) OneChart();
        break;
      case frame::MenuChoice::Range:
        if (const auto range = selection.RangeSelection()) RangeRun(range->first, range->second);
        break;
      case frame::MenuChoice::Vector:
        if (auto numbers = selection.VectorSelection()) VectorRun(std::move(*numbers));
        break;
      case frame::MenuChoice::Escape:
        break;
    }
    // Each choice is a print run: its job reaches the printer now.
    frame_.printer().EndRun();
  }
}

bool ChartRun::SpouseSetting() {
  bool wanted = true;
  const std::string& entry = frame_.Proginfo(frame::entry::kChartSpouse);
  if (entry == "N" || entry == "Y") {
    wanted = entry == "Y";
  } else {
    frame::Console& console = frame_.console();
    for (;;) {
      console.ClearRow(24);
      console.ClearRow(25);
      console.PrintAt(24, 5, "Do you want SPOUSE OF NUMBER 1 printed? (<Enter>=Yes, N=No) ");
      const std::string key = console.ReadKey(frame::HelpId::ChartSpouse);
      if (console.Escaped()) return false;
      if (key == "N" || frame::IsEnter(key)) {
        wanted = frame::IsEnter(key);
        break;
      }
    }
  }
  // Reached only with an answer, so Esc leaves the previous setting in place. Both markers are two
  // characters long, so the choice does not change the length of the text.
  assembly_.spouseWanted = wanted;
  assembly_.lines.spouseMarker = wanted ? ". " : "  ";
  return true;
}

bool ChartRun::CopyCount() {
  if (frame_.Proginfo(frame::entry::kCopiesQuestion) == "N") {
    state_.copyCount = 1;
    return true;
  }
  static constexpr frame::CopiesQuestion kCopies{
      .prompt = "Number of COPIES? (Press <Enter> for 1, else enter 2-32) ",
      .entryLimit = 3,
      .confirmation = "Are you sure? (Press <Enter> for Yes, N for No) ",
      .clearBeforeConfirmation = false,
      .noLeaves = false,
  };
  const std::optional<int> count = frame::AskCopies(frame_.console(), kCopies);
  // Without a count the old one stays in state_, and the caller prints no chart.
  if (!count) return false;
  state_.copyCount = *count;
  return true;
}

void ChartRun::OneChart(long runNumber) {
  assembly_.PrepareChartTemplates();
  // PrintChart is called after an abort too: it takes the marker out of the name of No. 1 and
  // returns before a print job is started.
  if (assembly_.AssembleChartPedigree(state_.multi, runNumber) == ChartOutcome::Aborted) state_.EndRun();
  PrintChart();
}

void ChartRun::RangeRun(long lowest, long highest) {
  state_.copyCount = 1;
  state_.multi = true;
  state_.rangeLowest = lowest;
  state_.rangeHighest = highest;
  // Both ends are included: 5 to 7 gives charts 5, 6 and 7, and a lowest number above the highest
  // gives none. Position and limit are read from state_ at each pass, not from the parameters, so
  // a change made to them there while a chart is in progress takes effect on this loop.
  for (state_.rangePosition = lowest; state_.rangePosition <= state_.rangeHighest; ++state_.rangePosition) {
    OneChart(state_.rangePosition);
  }
  state_.multi = false;
}

// The copy count stays as the last single chart set it.
void ChartRun::VectorRun(std::vector<long> numbers) {
  state_.multi = true;
  state_.vector = std::move(numbers);
  // The position counts from 1, hence the - 1 in the index: position 1 takes element 0. An empty
  // vector prints nothing.
  for (state_.vectorPosition = 1; state_.vectorPosition <= state_.vector.size(); ++state_.vectorPosition) {
    OneChart(state_.vector[state_.vectorPosition - 1]);
  }
  state_.multi = false;
  // PrintChart uses the size of the vector to decide whether to wait at the screen, so the numbers
  // must not outlast their run.
  state_.vector.clear();
}

void ChartRun::PrintChart() {
  if (table_.Aborted()) {
    table_.people[1].name = " ";
    return;
  }
  frame::Console& console = frame_.console();
  frame::Printer& printer = frame_.printer();
  printer.StartPrintJob();
  console.PrintLine();
  console.PrintLine("Pedigree Chart Printing Now . . ." + frame::NumberText(assembly_.recordNumber));
  console.PrintLine();
  console.PrintLine();
  console.PrintLine(frame_.texts().abortHint);
  console.PrintLine();

  // The pedigree is assembled once, and the same lines are printed for each copy. After Esc the
  // current pass still reaches Eject, so a page broken off halfway is ejected as well.
  for (state_.copyCounter = 1; state_.copyCounter <= state_.copyCount; ++state_.copyCounter) {
    console.Locate(25, 1);
    console.PrintLine("*******" + frame::Spaces(13) + "C H A R T    P R I N T I N G   N O W" + frame::Spaces(15) +
                      "*******");
    if (!PrintCopy()) state_.EndRun();
    // A single chart on the screen waits to be read; runs of many do not.
    if (printer.ToScreen() && state_.copyCount == 1 && state_.vector.size() < 2) {
      console.PrintLine();
      console.EnterWait("Press <Enter>", frame::HelpId::ScreenWait);
    }
    printer.Eject();
  }
}

bool ChartRun::PrintCopy() {
  frame::Console& console = frame_.console();
  ChartHeading heading;
  // Record number -1 marks a worksheet: there is no person to read, so the chart number and
  // cross-reference fields keep the values ChartHeading starts with.
  heading.worksheet = assembly_.recordNumber == -1;
  heading.recordNumber = assembly_.recordNumber;
  heading.xpednum = assembly_.XPedNumOption();
  if (console.EscPressed()) return false;
  if (!heading.worksheet) {
    const frame::PersonRecord no1 = frame_.ReadPerson(assembly_.recordNumber);
    heading.chartNumber = no1.chartNumber;
    heading.crossRefPosition = no1.crossRefPosition;
    heading.crossRefChart = no1.crossRefChart;
    // A second look at the keyboard, so that Esc pressed during the read stops the copy before its
    // page is begun.
    if (console.EscPressed()) return false;
  }
  const std::string& title = table_.people[1].name;
  if (table_.feature == kSixGeneration) return sixGeneration_.PrintPage(assembly_.lines, title, heading);
  return fourGeneration_.PrintPage(assembly_.lines, title, heading);
}

}  // namespace pedigree
