// The 4-generation page: its header, 56 tree lines and the date line.
#include "pedigree/four_generation_chart.h"

#include <iterator>

#include "frame/basic_text.h"
#include "frame/frame.h"
#include "frame/print_run.h"

namespace pedigree {

namespace {

using namespace layout;

// Page lines 1 to 7: the title and the number text.
// clang-format off
constexpr ChartLayoutLine kPageTop[] = {
    { 1, {{  1, Blank}}},
    { 2, {{  1, Blank}}},
    { 3, {{ 10, Title}}},
    { 4, {{  1, Blank}}},
    { 5, {{ 18, Header}}},
    { 6, {{  1, Blank}}},
    { 7, {{  1, Blank}}},
};

// Page lines 8 to 63: tree lines 1 to 56.
constexpr ChartLayoutLine kTreeLines[] = {
    { 1, {{ 38, Name(8)}}},
    { 2, {{ 41, Bar}, { 50, Born(8)}}},
    { 3, {{ 41, Bar}, { 50, Married(8)}}},
    { 4, {{ 41, Bar}, { 50, Died(8)}}},
    { 5, {{ 27, Name(4)}}},
    { 6, {{ 30, Bar}, { 32, Born(4)}, { 54, Bar}}},
    { 7, {{ 30, Bar}, { 32, BirthPlace(4)}, { 54, Bar}}},
    { 8, {{ 30, Bar}, { 32, Married(4)}, { 54, Bar}}},
    { 9, {{ 30, Bar}, { 32, Died(4)}, { 54, Bar}}},
    {10, {{ 30, Bar}, { 32, DeathPlace(4)}, { 54, Bar}}},
    {11, {{ 30, Bar}, { 38, Name(9)}}},
    {12, {{  7, Name(2)}, { 50, Born(9)}}},
    {13, {{ 10, Bar}, { 12, Born(2)}, { 30, Bar}, { 50, Died(9)}}},
    {14, {{ 10, Bar}, { 12, BirthPlace(2)}, { 30, Bar}}},
    {15, {{ 10, Bar}, { 12, Married(2)}, { 30, Bar}, { 38, Name(10)}}},
    {16, {{ 10, Bar}, { 12, Died(2)}, { 30, Bar}, { 41, Bar}, { 50, Born(10)}}},
    {17, {{ 10, Bar}, { 12, DeathPlace(2)}, { 30, Bar}, { 41, Bar}, { 50, Married(10)}}},
    {18, {{ 10, Bar}, { 30, Bar}, { 41, Bar}, { 50, Died(10)}}},
    {19, {{ 10, Bar}, { 27, Name(5)}}},
    {20, {{ 10, Bar}, { 32, Born(5)}, { 54, Bar}}},
    {21, {{ 10, Bar}, { 32, BirthPlace(5)}, { 54, Bar}}},
    {22, {{ 10, Bar}, { 32, Died(5)}, { 54, Bar}}},
    {23, {{ 10, Bar}, { 32, DeathPlace(5)}, { 54, Bar}}},
    {24, {{ 10, Bar}, { 38, Name(11)}}},
    {25, {{  4, Name(1)}, { 50, Born(11)}}},
    {26, {{  4, Marker}, { 10, Bar}, { 12, Born(1)}, { 50, Died(11)}}},
    {27, {{  4, Marker}, { 10, Bar}, { 12, BirthPlace(1)}}},
    {28, {{  4, Marker}, { 10, Bar}, { 12, Married(1)}, { 38, Name(12)}}},
    {29, {{  4, Marker}, { 10, Bar}, { 12, Died(1)}, { 41, Bar}, { 50, Born(12)}}},
    {30, {{  4, Marker}, { 10, Bar}, { 12, DeathPlace(1)}, { 41, Bar}, { 50, Married(12)}}},
    {31, {{  4, Marker}, { 10, Bar}, { 41, Bar}, { 50, Died(12)}}},
    {32, {{  4, Marker}, { 10, Bar}, { 27, Name(6)}}},
    {33, {{  4, Marker}, { 10, Bar}, { 30, Bar}, { 32, Born(6)}, { 54, Bar}}},
    {34, {{  4, Marker}, { 10, Bar}, { 30, Bar}, { 32, BirthPlace(6)}, { 54, Bar}}},
    {35, {{  4, Marker}, { 10, Bar}, { 30, Bar}, { 32, Married(6)}, { 54, Bar}}},
    {36, {{  4, Marker}, { 10, Bar}, { 30, Bar}, { 32, Died(6)}, { 54, Bar}}},
    {37, {{  4, Marker}, { 10, Bar}, { 30, Bar}, { 32, DeathPlace(6)}, { 54, Bar}}},
    {38, {{  4, Marker}, { 10, Bar}, { 30, Bar}, { 38, Name(13)}}},
    {39, {{  4, Marker}, {  7, Name(3)}, { 50, Born(13)}}},
    {40, {{  4, Marker}, { 12, Born(3)}, { 30, Bar}, { 50, Died(13)}}},
    {41, {{  4, Marker}, { 12, BirthPlace(3)}, { 30, Bar}}},
    {42, {{  4, Marker}, { 12, Died(3)}, { 30, Bar}, { 38, Name(14)}}},
    {43, {{  4, Marker}, { 12, DeathPlace(3)}, { 30, Bar}, { 41, Bar}, { 50, Born(14)}}},
    {44, {{  4, Marker}, { 30, Bar}, { 41, Bar}, { 50, Married(14)}}},
    {45, {{  4, Marker}, { 30, Bar}, { 41, Bar}, { 50, Died(14)}}},
    {46, {{  4, Marker}, { 27, Name(7)}}},
    {47, {{  4, Marker}, { 32, Born(7)}, { 54, Bar}}},
    {48, {{  4, Marker}, { 32, BirthPlace(7)}, { 54, Bar}}},
    {49, {{  4, Marker}, { 32, Died(7)}, { 54, Bar}}},
    {50, {{  4, Marker}, { 32, DeathPlace(7)}, { 54, Bar}}},
    {51, {{  4, Marker}, { 38, Name(15)}}},
    {52, {{  1, Name(0)}, { 50, Born(15)}}},
    {53, {{  6, Born(0)}, { 50, Died(15)}}},
    {54, {{  6, BirthPlace(0)}}},
    {55, {{  6, Died(0)}}},
    {56, {{  6, DeathPlace(0)}}},};

// Page line 64, not on worksheets.
constexpr ChartLayoutLine kPageFoot[] = {
    {64, {{ 69, Date}}},
};
// clang-format on

static_assert(frame::LayoutInOrder(kPageTop, 1));
static_assert(frame::LayoutInOrder(kTreeLines, 1) && std::size(kTreeLines) == 56);
// 64 is the 7 lines of the page top plus the 56 tree lines, plus 1; it has to change when either
// table grows or shrinks.
static_assert(frame::LayoutInOrder(kPageFoot, 64));

// Brings its own leading blank, because the texts it is appended to end without one.
const std::string kUnfilled = " ______";

}  // namespace

// The end of the title line. It begins with four blanks because PrintPage appends it directly to
// the name of No. 1. A chart number below 1 counts as not given, so 0 yields "    CHART: ______".
std::string FourGenerationChart::ChartText(const ChartHeading& heading) {
  if (heading.worksheet || heading.chartNumber < 1) return "    CHART:" + kUnfilled;
  return "    CHART:" + frame::Str(heading.chartNumber);
}

std::string FourGenerationChart::NumberText(const ChartHeading& heading) {
  // Returned whole, before recordNumber is looked at: on a worksheet that is -1 and would
  // otherwise be printed as a number under the XPEDNUM option.
  if (heading.worksheet) return "NUMBER 1 ON THIS CHART IS ______ ON CHART ______";
  std::string text = "NUMBER";
  // No. 1 is named either by its PED number or by its position on this chart, which is 1 by
  // definition. Without the option and without a cross reference the line reads "NUMBER 1 ON THIS
  // CHART IS ______ ON CHART ______".
  text += heading.xpednum ? frame::Str(heading.recordNumber) : " 1";
  text += " ON THIS CHART IS";
  // The other chart is shown only together with a position on it.
  if (heading.crossRefPosition < 1) return text + kUnfilled + " ON CHART" + kUnfilled;
  // Only the position decides whether this line is reached; the chart number is printed as the
  // record holds it.
  return text + frame::Str(heading.crossRefPosition) + " ON CHART" + frame::Str(heading.crossRefChart);
}

// Builds the texts that belong to the page once, then sends the three tables through one
// PageWriter in page order, with textOf supplying the words for each item. The result is false as
// soon as a table was not written to its end, which PrintCopy passes on so that the run is ended.
bool FourGenerationChart::PrintPage(const ChartLines& lines, const std::string& titleName,
                                    const ChartHeading& heading) {
  // On a worksheet titleName is the row of 17 underscores that the assembly put in the table, so
  // the same line serves as a form to fill in.
  const std::string title = "PEDIGREE of " + titleName + ChartText(heading);
  const std::string header = NumberText(heading);
  // Taken once at the start of the page. Each copy calls PrintPage again, so a run past midnight
  // can show two dates.
  const std::string date = frame_.platform().clock.Date();
  const std::string blank = " ";
  // Returns references, so the four texts above must be named locals that outlive the writing;
  // returning a temporary here would dangle. The return type is spelled out because a lambda would
  // otherwise deduce a plain string and copy it for every item.
  auto textOf = [&](const ChartItem& item) -> const std::string& {
    switch (item.kind) {
      case ItemKind::Blank: return blank;
      case ItemKind::Title: return title;
      case ItemKind::Header: return header;
      case ItemKind::Date: return date;
      // Names, details and tree marks come from the chart lines. A page part without a case here
      // would print as empty text, so a new kind in the tables needs its own case.
      default: return lines.Text(item);
    }
  };
  frame::PageWriter page(frame_.printer(), frame_.console(), kLinesPerPoll);
  // The tree is not begun when the page top was stopped.
  if (!page.Write(kPageTop, textOf) || !page.Write(kTreeLines, textOf)) return false;
  if (heading.worksheet) return true;
  return page.Write(kPageFoot, textOf);
}

}  // namespace pedigree
