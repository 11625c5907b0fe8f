// The pedigree display: the boxes of ancestors 1 to 15 with their bars, the
// next-number loop at row 25, and the chart choice before printing.
#include "pedigree/pedigree_display.h"

#include <initializer_list>
#include <string>

#include "frame/basic_text.h"
#include "frame/frame.h"
#include "pedigree/chart_run.h"
#include "pedigree/pedigree_table.h"

namespace pedigree {

namespace {

constexpr const char* kNextPrompt = "Enter next number, P to print, or Press <Esc> to Return to PP Menu ";

// Head line of each box (row, column), ancestors 1 to 15.
struct BoxPosition {
  int row, col;
};

// clang-format off
constexpr BoxPosition kBoxes[16] = {
    {0, 0},
    {13,  1},
    { 8, 25},
    {18, 25},
    { 5, 49}, {11, 49}, {15, 49}, {21, 49},
    { 4, 73}, { 6, 73}, {10, 73}, {12, 73}, {14, 73}, {16, 73}, {20, 73}, {22, 73},
};
// clang-format on

constexpr unsigned Ancestors(std::initializer_list<int> numbers) {
  unsigned mask = 0;
  for (int n : numbers) mask |= 1u << n;
  return mask;
}

struct DetailLine {
  const char* label;
  std::string Ancestor::*text;
  unsigned shownFor;  // bit k: shown for ancestor k
};

// clang-format off
constexpr DetailLine kDetailLines[] = {
    {"BORN: ", &Ancestor::birthDate,    Ancestors({1, 2, 3, 4, 5, 6, 7})},
    {"WHER: ", &Ancestor::birthPlace,   Ancestors({1, 2, 3})},
    {"MARR: ", &Ancestor::marriageDate, Ancestors({1, 2, 4, 6})},
    {"DIED: ", &Ancestor::deathDate,    Ancestors({1, 2, 3, 4, 5, 6, 7})},
    {"WHER: ", &Ancestor::deathPlace,   Ancestors({1, 2, 3})},
};
// clang-format on

// One step of the drawing: a box (ancestor above 0) or a bar of "|" in one
// column from the row after the father's head line to the mother's.
struct DrawStep {
  int ancestor;
  int col, firstRow, lastRow;
};

constexpr DrawStep Box(int ancestor) { return {ancestor, 0, 0, 0}; }
constexpr DrawStep Bar(int col, int firstRow, int lastRow) { return {0, col, firstRow, lastRow}; }

// clang-format off
constexpr DrawStep kDrawOrder[] = {
    Bar(24, 9, 18),
    Box(2),  Box(3),
    Box(4),  Box(5),  Bar(48,  6, 11),
    Box(6),  Box(7),  Bar(48, 16, 21),
    Box(8),  Box(9),  Bar(72,  5,  6),
    Box(10), Box(11), Bar(72, 11, 12),
    Box(12), Box(13), Bar(72, 15, 16),
    Box(14), Box(15), Bar(72, 21, 22),
};
// clang-format on

}  // namespace

PedigreeDisplay::PedigreeDisplay(frame::Frame& frame, PedigreeTable& table, ChartRun& chartRun)
    : frame_(frame), table_(table), chartRun_(chartRun) {}

void PedigreeDisplay::Run() {
  frame::Console& console = frame_.console();
  const long maximum = frame_.PedMaximum();
  table_.feature = kDisplay;

  long number = 0;
  for (;;) {
    console.PrintLine();
    console.PrintLine("Press <Esc> to Exit, or . . .");
    console.Print("Enter the NUMBER of the first name you wish to see ");
    const std::string entry = console.ReadEntry(6, frame::HelpId::PedigreeFirst, frame::EntryMode::PedNumber);
    console.PrintLine();
    if (console.Escaped()) return;
    number = frame::ToWhole(entry);
    if (number >= 1 && number <= maximum) break;
    console.Beep();
    if (number > maximum) {
      console.PrintLine();
      console.PrintLine("***** Cannot exceed" + frame::NumberText(maximum));
    }
  }

  for (;;) {
    table_.ped[1] = number;
    table_.LoadBlock(1);
    Draw();
    for (;;) {
      console.PrintAt(25, 1, kNextPrompt);
      const std::string entry = console.ReadEntry(6, frame::HelpId::PedigreeNext, frame::EntryMode::PedNumber);
      if (console.Escaped()) return;
      if (entry == "P") {
        PrintChart();
        return;
      }
      number = frame::ToWhole(entry);
      if (number >= 1 && number <= maximum) break;
      console.Beep();
    }
    console.Cls();
  }
}

void PedigreeDisplay::Draw() {
  frame::Console& console = frame_.console();
  console.Cls();
  DrawBox(1);
  console.Locate(2, 1);
  console.Reverse();
  console.Print(" PEDIGREE OF " + table_.people[1].name);
  console.Normal();
  console.PrintLine(frame::Spaces(32));
  for (const DrawStep& step : kDrawOrder) {
    if (step.ancestor > 0) {
      DrawBox(step.ancestor);
    } else {
      for (int row = step.firstRow; row <= step.lastRow; ++row) console.PrintAt(row, step.col, "|");
    }
  }
}

// The head line in reverse video, then the detail lines the ancestor has.
void PedigreeDisplay::DrawBox(int ancestor) {
  frame::Console& console = frame_.console();
  const BoxPosition& box = kBoxes[ancestor];
  const Ancestor& person = table_.people[static_cast<std::size_t>(ancestor)];
  const std::size_t nameCut = ancestor <= 7 ? 29 : 0;
  console.Locate(box.row, box.col);
  console.Reverse();
  console.Print(frame::Using("#####", table_.ped[static_cast<std::size_t>(ancestor)]) + " " +
                frame::Left(person.name, nameCut));
  console.Normal();
  int row = box.row;
  for (const DetailLine& line : kDetailLines) {
    if ((line.shownFor >> ancestor & 1u) == 0) continue;
    console.PrintAt(++row, box.col, line.label + person.*line.text);
  }
}

// The chart choice; the chart run does the rest and ends in its selection menu.
void PedigreeDisplay::PrintChart() {
  frame::Console& console = frame_.console();
  const bool fourByDefault = frame_.Proginfo(frame::entry::kFourGenerationFromDisplay) == "Y";
  const std::string defaultDigit = fourByDefault ? "4" : "6";
  const std::string otherDigit = fourByDefault ? "6" : "4";
  console.ClearRow(24);
  console.ClearRow(25);
  console.PrintAt(25, 5,
                  "Press <Enter> to print " + defaultDigit + " generation chart, " + otherDigit + " for " +
                      otherDigit + " gen.  ");
  const std::string key = console.ReadEntry(1, frame::HelpId::PedigreePrintChart);
  if (console.Escaped()) return;
  const std::string chart = key == "6" || key == "4" ? key : defaultDigit;
  chartRun_.PrintFromDisplay(chart == "6" ? kSixGeneration : kFourGeneration);
}

}  // namespace pedigree
