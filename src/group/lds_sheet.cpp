// The LDS ordinance sheet: the ordinance dates and temples of the main
// person, the selected spouse and the children of the family.
#include "group/lds_sheet.h"

#include <iterator>
#include <optional>

#include "frame/basic_text.h"
#include "frame/frame.h"
#include "frame/menu_prompt.h"

namespace group {

namespace {

// Decides whether a family's ordinance page is wanted and prints it from a fixed table of rows.
// Decide records a yes in the caller's flag; Print sets up the printer and hands over to
// PrintPage, where SheetWriter walks kLdsSheet and asks Page for the text of each item. Page
// answers nullopt for child rows past the last printed child and for a note that is not due, and
// the writer then drops those rows. Esc is noticed only at the Poll items, so a stop takes effect
// at one of those rows.
enum class Kind { Poll, Compressed, Text, DatePrinted, Database, Title, LastName, Main, Spouse, Child, ChildGap, Note };

struct Item {
  Kind kind = Kind::Text;
  int r = 0;  // printed child row, 1 to 20
  const char* text = nullptr;
};

using Row = frame::LayoutLine<Item, 3>;

// Stands at column 1 in the rows although it puts no text, because the writer takes column 0 as
// the end of a row's items.
constexpr Item kPoll{Kind::Poll};
// Leaves text null, so Text items have to be spelled out in the table: Page builds a std::string
// straight from that pointer.
constexpr Item Of(Kind kind, int r = 0) { return {kind, r}; }

// Child row r and the empty line after it; nothing of either for rows past the printed children.
constexpr Row ChildRow(int line, int r) { return {line, {{1, kPoll}, {1, Of(Kind::Child, r)}}}; }
constexpr Row GapRow(int line, int r) { return {line, {{1, Of(Kind::ChildGap, r)}}}; }

// clang-format off
constexpr Row kLdsSheet[] = {
    { 1, {}},
    { 2, {}},
    { 3, {}},
    { 4, {}},
    { 5, {{  1, kPoll}, {1, Of(Kind::DatePrinted)}}},
    { 6, {{  1, Of(Kind::Database)}}},
    { 7, {}},
    { 8, {}},
    { 9, {}},
    {10, {{  1, kPoll}, {1, Of(Kind::Title)}}},
    {11, {}},
    {12, {{ 29, {Kind::Text, 0, "BAPTISMAL  ENDOWMENT  DATE"}}}},
    {13, {{  5, Of(Kind::LastName)}, {29, {Kind::Text, 0, "DATE       DATE       SEALED     TEMPLE"}}}},
    {14, {{  5, {Kind::Text, 0, "----------------------- ---------- ---------- ---------- ------------------"}}}},
    {15, {}},
    {16, {{  1, Of(Kind::Main)}}},
    {17, {}},
    {18, {{  1, Of(Kind::Spouse)}}},
    {19, {}},
    ChildRow(20,  1), GapRow(21,  1), ChildRow(22,  2), GapRow(23,  2), ChildRow(24,  3), GapRow(25,  3),
    ChildRow(26,  4), GapRow(27,  4), ChildRow(28,  5), GapRow(29,  5), ChildRow(30,  6), GapRow(31,  6),
    ChildRow(32,  7), GapRow(33,  7), ChildRow(34,  8), GapRow(35,  8), ChildRow(36,  9), GapRow(37,  9),
    ChildRow(38, 10), GapRow(39, 10), ChildRow(40, 11), GapRow(41, 11), ChildRow(42, 12), GapRow(43, 12),
    ChildRow(44, 13), GapRow(45, 13), ChildRow(46, 14), GapRow(47, 14), ChildRow(48, 15), GapRow(49, 15),
    ChildRow(50, 16), GapRow(51, 16), ChildRow(52, 17), GapRow(53, 17), ChildRow(54, 18), GapRow(55, 18),
    ChildRow(56, 19), GapRow(57, 19), ChildRow(58, 20), GapRow(59, 20),
    {60, {}},
    {61, {{  1, Of(Kind::Note)}}},
};
// clang-format on

static_assert(frame::LayoutInOrder(kLdsSheet) && std::size(kLdsSheet) == 61);

constexpr const char* kMainName = "    \\                    \\";
// The child field starts one column before the main one and is one longer, so a one-character star
// mark fits ahead of the name while the dates stay in line.
constexpr const char* kChildName = "   \\                     \\";
// Holds one field, a blank and ten characters, and is used again for each value given: dates that
// start at column 29 are followed by others at 40 and 51.
constexpr const char* kDate = " \\        \\";
constexpr const char* kTemple = " \\                \\";

std::string Field(const PersonSlot& p, int k) { return p.ldsFields.at(static_cast<std::size_t>(k)); }

// Keeps references, so the frame and the set must outlive it. The child slots are worked out once,
// at construction, and later changes to the marks do not alter them.
class Page {
 public:
  Page(frame::Frame& frame, const FamilySet& set) : frame_(frame), set_(set), children_(PrintedChildren(set)) {}

  std::optional<std::string> operator()(const Item& item) const {
    switch (item.kind) {
      case Kind::Poll:
      case Kind::Compressed: return std::nullopt;
      case Kind::Text: return std::string(item.text);
      case Kind::DatePrinted: return "    Date Printed:  " + frame_.platform().clock.Date();
      case Kind::Database: return "    From Database: " + frame_.DatabaseName();
      case Kind::Title: {
        const frame::Printer& printer = frame_.printer();
        return printer.Code(8) + printer.Code(10) + frame::Spaces(11) + "LDS ORDINANCE DATA" + printer.Code(9) +
               printer.Code(11);
      }
      // Fourteen characters and ten blanks fill columns 5 to 28, right up to the heading at 29.
      case Kind::LastName: return frame::Pad(set_.Slot(kMainSlot).lastName, 14) + frame::Spaces(10);
      case Kind::Main: {
        const PersonSlot& p = set_.Slot(kMainSlot);
        return frame::Using(kMainName, p.firstName + " " + p.middleName) +
               frame::Using(kDate, p.ldsData, Field(p, 2));
      }
      // The sealing date and temple come from fields 4 and 5 here but from 0 and 1 for a child;
      // the main person's line has neither.
      case Kind::Spouse: {
        const PersonSlot& p = set_.Slot(kSpouseSlot);
        return frame::Using(kMainName, p.firstName + " " + p.middleName) +
               frame::Using(kDate, p.ldsData, Field(p, 2), Field(p, 4)) + frame::Using(kTemple, Field(p, 5));
      }
      case Kind::Child: {
        const int slot = ChildSlot(item.r);
        if (slot == 0) return std::nullopt;
        const PersonSlot& p = set_.Slot(slot);
        return frame::Using(kChildName, p.starMark + p.firstName + " " + p.middleName) +
               frame::Using(kDate, p.ldsData, Field(p, 2), Field(p, 0)) + frame::Using(kTemple, Field(p, 1));
      }
      case Kind::ChildGap:
        if (ChildSlot(item.r) == 0) return std::nullopt;
        // Empty text still counts as text and prints a blank line, unlike nullopt. With three
        // printed children, rows 20 to 25 appear and rows 26 to 59 are dropped.
        return "";
      case Kind::Note:
        if (!NoteShown(set_)) return std::nullopt;
        return "  " + set_.otherSpouseNote;
    }
    return std::nullopt;
  }

 private:
  int ChildSlot(int r) const { return children_.at(static_cast<std::size_t>(r - 1)); }

  frame::Frame& frame_;
  const FamilySet& set_;
  std::array<int, kChildCount> children_;
};

}  // namespace

// The order of the tests sets their precedence. With several copies, an earlier yes holds before
// the settings entry is even read, so Enter after copy 1 of 3 also covers copies 2 and 3. A no
// never changes `chosen`, so the next copy can ask again.
bool LdsSheet::Decide(SheetForm form, int copies, std::string& chosen) {
  if (form == SheetForm::Worksheet) return false;
  if (chosen == "1" && copies > 1) return true;
  const std::string& entry = frame_.Proginfo(frame::entry::kLdsSheet);
  if (entry == "N") return false;
  frame::Console& console = frame_.console();
  for (;;) {
    if (!frame_.Lds()) return false;
    if (entry == "Y") {
      chosen = "1";
      return true;
    }
    console.PrintLine();
    console.Print("Press <Enter> to continue printing LDS Ordinance Sheet, else Press <Esc> ");
    const std::string key = console.ReadKey(frame::HelpId::LdsContinue);
    if (console.Escaped()) return false;
    if (frame::IsEnter(key)) {
      chosen = "1";
      return true;
    }
    if (!key.empty()) console.Beep();
  }
}

bool LdsSheet::Print(const FamilySet& set, int copies, const std::array<std::string, 8>& saved) {
  frame::Console& console = frame_.console();
  frame::Printer& printer = frame_.printer();
  console.PrintLine();
  console.PrintLine("LDS Ordinance Sheet . . ." + frame::NumberText(set.Slot(kMainSlot).pedNumber));
  if (copies == 1) {
    // The saved switches go back first, since they would otherwise overwrite the two forced to "0"
    // below, and the codes are sent only once all are settled.
    for (int n = 1; n <= 8; ++n) printer.Switch(n) = saved[static_cast<std::size_t>(n - 1)];
    printer.Switch(1) = "0";
    printer.Switch(4) = "0";
    printer.SendCodes();
    console.PrintLine();
    console.PrintLine(frame_.texts().abortHint);
    console.PrintLine();
  }
  // The result is held until the sheet is closed, so a page stopped by Esc is still ejected or
  // waited on.
  const bool printed = PrintPage(set);
  CloseSheet(printer, console, "Press <Enter>");
  return printed;
}

bool LdsSheet::PrintPage(const FamilySet& set) {
  const Page page(frame_, set);
  SheetWriter writer(frame_.printer(), frame_.console());
  return writer.Write(kLdsSheet, page);
}

}  // namespace group
