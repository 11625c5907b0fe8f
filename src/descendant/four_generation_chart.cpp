// The 4-generation chart: options, the root with its spouses, and the tree of
// children, grandchildren and great-grandchildren with their connectors.
#include "descendant/four_generation_chart.h"

#include "frame/basic_text.h"
#include "frame/frame.h"
#include "frame/menu_prompt.h"
#include "frame/page_line.h"

namespace descendant {

namespace {

// One row for each TreeLine value, found by its position: the table must keep the order of the
// enumeration, as `kind` is not compared.
struct Markers {
  TreeLine kind;
  const char* marker1;
  const char* marker2;
  const char* marker3;
};

// clang-format off
constexpr Markers kMarkers[] = {
    {TreeLine::Root,                  "|", ".", ".."},
    {TreeLine::RootSpouse,            "S", "p", "." },
    {TreeLine::Child,                 "|", ".", ".."},
    {TreeLine::ChildSpouse,           "|", ".", "Sp"},
    {TreeLine::Grandchild,            "|", " ", ".."},
    {TreeLine::GrandchildSpouse,      "|", " ", "Sp"},
    // Marker 2 is "|", or " " below the last grandchild of a family.
    {TreeLine::GreatGrandchild,       "|", "|", ".."},
    {TreeLine::GreatGrandchildSpouse, "|", "|", "Sp"},
};
// clang-format on

const Markers& MarkersOf(TreeLine kind) { return kMarkers[static_cast<int>(kind)]; }

// Relies on each spouse kind directly following the kind of its person in TreeLine, as
// GrandchildSpouse follows Grandchild.
TreeLine SpouseKind(TreeLine kind) { return static_cast<TreeLine>(static_cast<int>(kind) + 1); }

constexpr int kTreeColumn = 12;

}  // namespace

FourGenerationChart::FourGenerationChart(frame::Frame& frame, DescendantSearch& search)
    : frame_(frame), search_(search), run_(frame), page_(frame, search.Root(), search.rootBirthDate) {}

void FourGenerationChart::Run() {
  run_.Run(kFourGeneration, true, [this](const RootTurn& turn) { return Turn(turn); });
}

// Builds the connectors so that they meet from line to line. The bar of the children stands in
// column 12 on every line below the root, that of the grandchildren in column 27, and that of the
// great-grandchildren in column 46.
std::string FourGenerationChart::TreeText(TreeLine kind, const frame::PersonRecord& person, bool lastGrandchild) {
  const Markers& markers = MarkersOf(kind);
  const std::string m1 = markers.marker1;
  std::string m2 = markers.marker2;
  const std::string m3 = frame::Pad(markers.marker3, 2);
  std::string text;
  switch (kind) {
    case TreeLine::Root:
    // Only the first character of marker 3 is used, giving "|.." for the root and "Sp." for a
    // spouse.
    case TreeLine::RootSpouse: text = m1 + m2 + m3.substr(0, 1); break;
    case TreeLine::Child:
    case TreeLine::ChildSpouse: text = frame::Spaces(kTreeColumn - 1) + m1 + m2 + m3 + "..."; break;
    case TreeLine::Grandchild:
    case TreeLine::GrandchildSpouse:
      text = frame::Spaces(kTreeColumn - 1) + m1 + m2 + frame::Spaces(13) + "|." + m3 + ".......";
      break;
    case TreeLine::GreatGrandchild:
    case TreeLine::GreatGrandchildSpouse:
      // Marker 2 stands in column 27, below the grandchild's own bar. A blank ends that line when
      // no further grandchild follows.
      if (lastGrandchild) m2 = " ";
      text =
          frame::Spaces(kTreeColumn - 1) + m1 + frame::Spaces(14) + m2 + frame::Spaces(18) + "|." + m3 + "...........";
      break;
  }
  return text + frame::Using("##### ", person.ownPedNumber) + frame::Pad(person.sex, 1) + " " + person.firstName + " " +
         person.middleName + " " + person.lastName + " " + person.birthDate + " " + person.deathDate;
}

// Takes one root from the prompt to the ejected page. Only Esc at the root prompt ends the run; a
// root not found, a refused start or Esc at the options goes on to the next turn.
TurnResult FourGenerationChart::Turn(const RootTurn& turn) {
  const RootStatus status = search_.ChooseRoot(RootPrompt::Search, turn.selectionEntry);
  if (status == RootStatus::Escaped) return TurnResult::EndRun;
  if (status == RootStatus::NotFound) return TurnResult::Next;
  search_.LoadRootFamily(FamilyLoad::NoSpouses);
  if (!ChartStart(frame_, search_.Root().ped, !turn.LaterRoot())) return TurnResult::Next;
  // Later roots of a selection keep the answers of the first.
  if (!turn.LaterRoot() && !AskOptions()) return TurnResult::Next;

  frame::Console& console = frame_.console();
  console.PrintLine();
  console.PrintLine(frame_.texts().abortHint);
  console.PrintLine();
  frame_.printer().StartPrintJob();
  page_.Start();
  // The closing line is drawn only for a complete tree. After Esc it is left out, but End still
  // runs, so the page is ejected in both cases.
  if (PrintTree()) {
    std::string closing;
    // The bar and its 115 dots fill columns 12 to 127, starting in the column of the children's
    // connector.
    frame::PutAt(closing, kTreeColumn, "|" + std::string(115, '.'));
    frame_.printer().PrintLine(closing);
  }
  End();
  return TurnResult::Next;
}

// Nothing returned means Esc, which is kept apart from false, the answer No.
std::optional<bool> FourGenerationChart::YesNo(std::string_view question, frame::HelpId help) {
  frame::Console& console = frame_.console();
  for (;;) {
    console.Print(question);
    const std::string key = console.ReadEntry(1, help);
    const bool escaped = console.Escaped();
    const bool enter = frame::IsEnter(console.LastKey());
    console.PrintLine();
    if (escaped) return std::nullopt;
    if (key == "Y") return true;
    // Tested after "Y", so a Y ended with Enter is still a yes, while any other entry ended with
    // Enter counts as No.
    if (enter) return false;
    console.Beep();
  }
}

bool FourGenerationChart::AskOptions() {
  const std::optional<bool> spouses = YesNo("Include Spouses? ( <Enter>=No, Y=Yes )             ", frame::HelpId::FourGenerationSpouses);
  if (!spouses) return false;
  const std::optional<bool> spacing = YesNo("Double Space?    ( <Enter>=No, Y=Yes )             ", frame::HelpId::FourGenerationSpacing);
  if (!spacing) return false;
  // Both options are set only once both questions are answered, so Esc at the second leaves the
  // earlier settings untouched.
  includeSpouses = *spouses;
  doubleSpace = *spacing;
  return true;
}

// Prints depth first: each child is followed by its spouses and then by its whole branch before
// the next child begins. Each step returns false after Esc, and that is passed straight up.
bool FourGenerationChart::PrintTree() {
  const long rootNumber = search_.Root().ped;
  const frame::PersonRecord root = frame_.ReadPerson(rootNumber);
  // The root goes through SaveNumberList here, and everyone else is added one by one in
  // PrintPerson. The root is therefore not printed through PrintPerson, which would append its
  // number again.
  if (run_.saveNumbers) frame_.selection().SaveNumberList({rootNumber});
  page_.Line(TreeText(TreeLine::Root, root));
  if (doubleSpace) page_.EmptyLine();
  if (frame_.console().EscPressed()) return false;
  if (!PrintSpouses(TreeLine::RootSpouse, root)) return false;

  for (int k = kFirstChildSlot; k <= kLastSlot; ++k) {
    const long number = search_.slots[static_cast<std::size_t>(k)].ped;
    // An empty slot is skipped and does not end the loop, as later slots may still hold children.
    if (number <= 0) continue;
    const frame::PersonRecord child = frame_.ReadPerson(number);
    // A record not in use counts as not found.
    if (!child.inUse) continue;
    if (!PrintPerson(TreeLine::Child, number, child) || !PrintSpouses(TreeLine::ChildSpouse, child)) return false;
    if (!PrintGeneration(TreeLine::Grandchild, child.grp)) return false;
  }
  return true;
}

bool FourGenerationChart::PrintGeneration(TreeLine kind, long grp) {
  const std::optional<ChildList> children = search_.ReadChildList(grp);
  // A group without a readable list simply has nothing to draw. It returns true, because false
  // would stop the whole chart as Esc does.
  if (!children) return true;
  for (int i = 0; i < kChildCount; ++i) {
    const long number = (*children)[static_cast<std::size_t>(i)];
    if (number <= 0) continue;
    const frame::PersonRecord person = frame_.ReadPerson(number);
    if (!person.inUse) continue;
    if (!PrintPerson(kind, number, person) || !PrintSpouses(SpouseKind(kind), person)) return false;
    // Only grandchildren have a further generation drawn below them, which keeps the chart at
    // four.
    if (kind != TreeLine::Grandchild) continue;
    const std::optional<ChildList> greatGrandchildren = search_.ReadChildList(person.grp);
    if (!greatGrandchildren) continue;
    // Below the last grandchild drawn the connector to the next one is left out.
    std::optional<bool> last;
    for (const long greatNumber : *greatGrandchildren) {
      if (greatNumber <= 0) continue;
      const frame::PersonRecord great = frame_.ReadPerson(greatNumber);
      if (!great.inUse) continue;
      // Worked out once for each grandchild, and only when a great-grandchild is really drawn,
      // because DrawnAfter may read several records. If the later entries are 0 or not in use, the
      // result is true and the connector ends.
      if (!last) last = !DrawnAfter(*children, i);
      if (!PrintPerson(TreeLine::GreatGrandchild, greatNumber, great, *last) ||
          !PrintSpouses(TreeLine::GreatGrandchildSpouse, great, *last)) {
        return false;
      }
    }
  }
  return true;
}

// Reads records only until the first one in use. A number above 0 alone is not enough: the
// connector would then lead down to a person who is never printed.
bool FourGenerationChart::DrawnAfter(const ChildList& children, int index) {
  for (std::size_t i = static_cast<std::size_t>(index) + 1; i < children.size(); ++i) {
    if (children[i] > 0 && frame_.ReadPerson(children[i]).inUse) return true;
  }
  return false;
}

bool FourGenerationChart::PrintSpouses(TreeLine kind, const frame::PersonRecord& person, bool lastGrandchild) {
  // Leaving the spouses out is no interruption, so the answer is true and the tree goes on.
  if (!includeSpouses) return true;
  for (const std::int16_t number : person.spouse) {
    if (number <= 0) continue;
    const frame::PersonRecord spouse = frame_.ReadPerson(number);
    if (!spouse.inUse) continue;
    if (!PrintPerson(kind, number, spouse, lastGrandchild)) return false;
  }
  return true;
}

// Esc is looked at last, so a person whose line has been printed is also in the saved list, even
// when the chart stops there.
bool FourGenerationChart::PrintPerson(TreeLine kind, long number, const frame::PersonRecord& person,
                                      bool lastGrandchild) {
  page_.Line(TreeText(kind, person, lastGrandchild));
  if (doubleSpace) page_.EmptyLine();
  if (run_.saveNumbers) frame_.selection().AppendNumberList({number});
  return !frame_.console().EscPressed();
}

void FourGenerationChart::End() {
  frame::Printer& printer = frame_.printer();
  // The wait comes before the eject, so a chart on the screen can be read first.
  if (printer.ToScreen()) {
    frame_.console().PrintLine();
    frame_.console().EnterWait("Press <Enter>", frame::HelpId::ScreenWait);
  }
  printer.Eject();
}

}  // namespace descendant
