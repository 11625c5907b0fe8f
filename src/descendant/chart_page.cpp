// The descendant charts' page heading and page eject.
#include "descendant/chart_page.h"

#include "descendant/descendant_search.h"
#include "frame/basic_text.h"
#include "frame/frame.h"
#include "frame/page_line.h"

namespace descendant {

bool ChartStart(frame::Frame& frame, long root, bool ask) {
  frame::Console& console = frame.console();
  console.Cls();
  console.PrintLine("CHART ROUTINE FOR DESCENDANTS OF NUMBER" + frame::NumberText(root));
  console.PrintLine();
  if (!ask) return true;
  console.Print("Press <Enter> to begin or <Esc> to Exit            ");
  console.ReadEntry(1);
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
  frame::Printer& printer = frame_.printer();
  printer.PrintLine();
  printer.PrintLine();
  ++page;
  std::string title = "Database: " + frame_.DatabaseName() + ", as of " + frame_.platform().clock.Date() +
                      ", Descendants of " + root_.firstName + " " + root_.middleName + " " + root_.lastName +
                      " Born: " + rootBirthDate_;
  frame::PutAt(title, 122, "Page:" + frame::NumberText(page));
  printer.PrintLine(title);
  printer.PrintLine(" ");
  lineCount = 4;
}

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
