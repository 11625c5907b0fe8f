// The descendant charts' page heading and page eject.
#include "descendant/chart_page.h"

#include <iterator>

#include "descendant/descendant_search.h"
#include "frame/basic_text.h"
#include "frame/frame.h"
#include "frame/page_line.h"

namespace descendant {

namespace {

// Prints the page heading of a chart and counts printed lines so that a page ends at the printer's
// page-eject line. `Start` resets both counters and prints the first heading; from then on `Line`
// checks the count before it prints and, on a full page, ejects and prints a new heading.
// `ChartStart` stands apart from the page and works on the console alone.
enum class HeadingItem { Blank, Title, Page };

// clang-format off
constexpr frame::LayoutLine<HeadingItem, 2> kHeading[] = {
    {1, {}},
    {2, {}},
    {3, {{  1, HeadingItem::Title}, {122, HeadingItem::Page}}},
    {4, {{  1, HeadingItem::Blank}}},
};
// clang-format on
static_assert(frame::LayoutInOrder(kHeading));

}  // namespace

bool ChartStart(frame::Frame& frame, long root, bool ask) {
  frame::Console& console = frame.console();
  console.Cls();
  console.PrintLine("CHART ROUTINE FOR DESCENDANTS OF NUMBER" + frame::NumberText(root));
  console.PrintLine();
  if (!ask) return true;
  console.Print("Press <Enter> to begin or <Esc> to Exit            ");
  console.ReadEntry(1, frame::HelpId::ChartBegin);
  const bool escaped = console.Escaped();
  console.PrintLine();
  return !escaped;
}

void ChartPage::Start() {
  page = 0;
  lineCount = 0;
  Heading();
}

void ChartPage::Heading() {
  ++page;
  const std::string title = "Database: " + frame_.DatabaseName() + ", as of " + frame_.platform().clock.Date() +
                            ", Descendants of " + root_.firstName + " " + root_.middleName + " " + root_.lastName +
                            " Born: " + rootBirthDate_;
  const std::string pageText = "Page:" + frame::NumberText(page);
  auto textOf = [&](HeadingItem item) -> std::string {
    switch (item) {
      case HeadingItem::Title: return title;
      case HeadingItem::Page: return pageText;
      case HeadingItem::Blank: return " ";
    }
    return {};
  };
  for (const auto& row : kHeading) frame_.printer().PrintLine(frame::BuildLine(row, textOf));
  lineCount = static_cast<int>(std::size(kHeading));
}

// The test is `<` rather than an exact match because `EmptyLine` raises the count without checking
// it, so the count can pass the limit. With a page-eject line of 60, a line that finds the count
// at 60 goes to the new page as its fifth line, after the four of the heading.
void ChartPage::EjectIfFull() {
  if (lineCount < frame_.printer().PageEjectLine()) return;
  frame_.printer().Eject();
  Heading();
}

void ChartPage::Line(std::string_view text) {
  EjectIfFull();
  frame_.printer().PrintLine(text);
  ++lineCount;
}

void ChartPage::EmptyLine() {
  frame_.printer().PrintLine();
  ++lineCount;
}

}  // namespace descendant
