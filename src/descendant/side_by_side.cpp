// The side-by-side chart: its options, the loading of the chart table, and
// the blocks of four columns.
#include "descendant/side_by_side.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>

#include "descendant/descendant_search.h"
#include "frame/basic_text.h"
#include "frame/frame.h"
#include "frame/menu_prompt.h"
#include "frame/page_line.h"

namespace descendant {

namespace {

// Prints a root person's children side by side, four to a page, each above a column of his or her
// own children. For each root, Turn settles the family and Chart asks the options, has Load fill
// `table` with record numbers, and prints up to five blocks of four columns. Load must come before
// the blocks, since they draw from `table` alone. Each person drawn is also noted in `printed_`,
// which Chart can save as a number list at the end. Esc is polled between cells and ends the chart
// through PrintBlock's result.
enum class Item { Title, DescendantsOf, RootLine, Bar };
using HeadingLine = frame::LayoutLine<Item, 2>;

// The first page's heading, down to the two connectors under the root.
// clang-format off
constexpr HeadingLine kFirstHeading[] = {
    {1, {}},
    {2, {{1, Item::Title}}},
    {3, {}},
    {4, {}},
    {5, {{1, Item::DescendantsOf}}},
    {6, {}},
    {7, {{1, Item::RootLine}}},
    {8, {{7, Item::Bar}}},
    {9, {{7, Item::Bar}}},
};

// Every later page: the title line and seven empty lines.
constexpr HeadingLine kLaterHeading[] = {
    {1, {}},
    {2, {{1, Item::Title}}},
    {3, {}}, {4, {}}, {5, {}}, {6, {}}, {7, {}}, {8, {}}, {9, {}},
};
// clang-format on

static_assert(frame::LayoutInOrder(kFirstHeading) && frame::LayoutInOrder(kLaterHeading));

// Both pictures make a cell of 32 characters: number or blanks in 1 to 5, sex in 7, name in 9 to
// 20, the letter b in 21, birth date in 22 to 31 and a closing blank. kConnectorCell and
// kEmptyCell must keep the same width, or the columns of a page drift apart.
constexpr const char* kWithNumbers = "##### ! \\          \\_b\\        \\ ";
constexpr const char* kWithoutNumbers = "      ! \\          \\_b\\        \\ ";
// The bar is the 7th character, so it stands under the sex letter of the cell above.
const std::string kConnectorCell = "      |" + std::string(25, ' ');
const std::string kEmptyCell(32, ' ');

}  // namespace

// Fills a short name with dashes up to the birth date: "Ann" becomes "Ann" and nine dashes. A name
// of 12 letters or more is cut to 12 and gets a blank instead.
std::string SideBySide::DisplayName(const std::string& firstName) {
  const std::string name = frame::Pad(firstName, 12);
  const std::string trimmed = frame::RTrim(name);
  if (trimmed.size() == 12) return name + " ";
  return trimmed + std::string(12 - trimmed.size(), '-');
}

std::string SideBySide::PersonCell(bool withNumbers, long ped, const std::string& sex, const std::string& firstName,
                                   const std::string& birthDate) {
  const std::string letter = sex.empty() ? " " : sex;
  if (withNumbers) return frame::Using(kWithNumbers, ped, letter, DisplayName(firstName), birthDate);
  return frame::Using(kWithoutNumbers, letter, DisplayName(firstName), birthDate);
}

std::string SideBySide::RootNames(const std::string& first, const std::string& middle, const std::string& last) {
  std::string names = frame::RTrim(first) + " ";
  const std::string trimmedMiddle = frame::RTrim(middle);
  // Without a middle name its blank is left out too, so "Ann" and "Lee" give "Ann Lee " with
  // single blanks.
  if (!trimmedMiddle.empty()) names += trimmedMiddle + " ";
  return names + frame::RTrim(last) + " ";
}

void SideBySide::Run() {
  // Each run asks the options anew, even though `includeNumbers` outlives the run.
  optionsAsked_ = false;
  run_.Run(kSideBySide, true, [this](const RootTurn& turn) { return Turn(turn); });
}

TurnResult SideBySide::Turn(const RootTurn& turn) {
  if (const std::optional<TurnResult> ended = ChooseRootFamily(search_, turn)) return *ended;
  // Later roots of a selection keep the answers given for the first one charted.
  Chart(!turn.selectionEntry || !optionsAsked_);
  return TurnResult::Next;
}

bool SideBySide::AskOptions() {
  frame::Console& console = frame_.console();
  // Any entry other than "N" makes including the numbers the default.
  const bool numbersByDefault = frame_.Proginfo(88) != "N";
  for (;;) {
    console.Cls();
    console.PrintLine("SIDE by SIDE CHART ROUTINE FOR DESCENDANTS OF NUMBER" + frame::NumberText(search_.Root().ped));
    console.PrintLine();
    const int row = console.Row();
    for (;;) {
      console.PrintAt(row, 1,
                      numbersByDefault ? "Press <Enter> to Include Record Nos., N to not Include them "
                                       : "Press <Enter> to Not Include Record Nos., Y to Include them ");
      const std::string key = console.ReadEntry(1, frame::HelpId::SideBySideNumbers);
      if (console.Escaped()) return false;
      if (key.empty() && frame::IsEnter(console.LastKey())) {
        includeNumbers = numbersByDefault;
        break;
      }
      // Only the letter opposite to the default is taken; the default itself is chosen with Enter
      // alone.
      if (key == (numbersByDefault ? "N" : "Y")) {
        includeNumbers = !numbersByDefault;
        break;
      }
      console.Beep();
    }
    console.PrintAt(row + 1, 1, "Press <Enter> to Start Chart or <Esc> ");
    console.ReadEntry(1, frame::HelpId::SideBySideStart);
    // Esc here goes round the outer loop and asks the first question again; only Esc at that first
    // question gives up the chart.
    if (!console.Escaped()) return true;
  }
}

void SideBySide::Chart(bool askOptions) {
  if (askOptions) {
    optionsAsked_ = true;
    if (!AskOptions()) return;
  }
  frame::Console& console = frame_.console();
  Load();
  console.PrintLine();
  console.PrintLine(frame_.texts().abortHint);
  console.PrintLine();
  frame_.printer().StartPrintJob();
  printed_.clear();
  int page = 0;
  for (int block = 1; block <= 5; ++block) {
    // The chart ends when no child is left in this block or a later one.
    const auto& children = table[0];
    // Looks from this block's first column to the last of all 20, not just at four: block 3 tests
    // columns 8 to 19. A block without children is therefore still printed when a later one has
    // some. A root with no child to draw prints no page.
    if (std::none_of(children.begin() + 4 * (block - 1), children.end(), [this](long n) { return Drawn(n); })) break;
    if (!PrintBlock(block, page)) break;
  }
  // Reached after Esc as well, so the list then holds the people printed up to that point.
  if (run_.saveNumbers) frame_.selection().SaveNumberList(printed_);
}

void SideBySide::Load() {
  frame::Console& console = frame_.console();
  // Zero means no person. Clearing first keeps the previous root's numbers out of columns that are
  // not filled below.
  for (auto& row : table) row.fill(0);
  console.PrintLine();
  console.PrintLine("Loading pointers . . .  ");
  console.PauseSeconds(2);
  console.PrintLine();
  for (int c = 0; c < kColumns; ++c)
    table[0][static_cast<std::size_t>(c)] = search_.slots[static_cast<std::size_t>(kFirstChildSlot + c)].ped;
  for (int c = 0; c < kColumns; ++c) {
    const long child = table[0][static_cast<std::size_t>(c)];
    if (child <= 0) continue;
    const frame::PersonRecord person = frame_.ReadPointedPerson(child);
    if (person.inUse) {
      if (const std::optional<ChildList> grandchildren = search_.ReadChildList(person.grp)) {
        // Row 0 holds the child, so entry 0 of the list goes to row 1 and entry 19 to row 20.
        for (int r = 1; r < kRows; ++r)
          table[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] =
              (*grandchildren)[static_cast<std::size_t>(r - 1)];
      }
    }
    // Esc only cuts the loading short: the columns not reached keep their child in row 0 with
    // zeros below, and Chart goes on to print.
    if (console.EscPressed()) break;
  }
}

bool SideBySide::Drawn(long ped) { return ped > 0 && frame_.ReadPointedPerson(ped).inUse; }

// Call this once for each cell drawn, because it also adds the number to `printed_`; Drawn tests a
// person without that effect.
std::string SideBySide::CellOf(long ped) {
  if (ped <= 0) return kEmptyCell;
  const frame::PersonRecord person = frame_.ReadPointedPerson(ped);
  // A record not in use is nobody to draw: an empty cell.
  if (!person.inUse) return kEmptyCell;
  printed_.push_back(ped);
  return PersonCell(includeNumbers, ped, person.sex, person.firstName, person.birthDate);
}

bool SideBySide::PrintBlock(int block, int& page) {
  frame::Printer& printer = frame_.printer();
  frame::Console& console = frame_.console();
  const FamilySlot& root = search_.Root();
  const int firstColumn = 4 * (block - 1);

  page = block == 1 ? 1 : page + 1;
  const std::string title = "Side-by-Side Descendant Chart, Database: " + frame_.DatabaseName() +
                            ", Date: " + frame_.platform().clock.Date() + ", Page:" + frame::NumberText(page);
  // The root appears in the first page's heading only, so it is noted once.
  if (block == 1) printed_.push_back(root.ped);
  const std::string rootLine = (includeNumbers ? frame::Using("##### ", root.ped) : std::string(6, ' ')) +
                               frame::Left(root.sex.empty() ? " " : root.sex, 1) + " " +
                               RootNames(root.firstName, root.middleName, root.lastName) +
                               "  Born: " + search_.rootBirthDate;
  auto textOf = [&](Item item) -> std::string {
    switch (item) {
      case Item::Title: return title;
      case Item::DescendantsOf: return "Descendants of: ";
      case Item::RootLine: return rootLine;
      case Item::Bar: return "|";
    }
    return {};
  };
  if (block == 1) {
    for (const HeadingLine& line : kFirstHeading) printer.PrintLine(frame::BuildLine(line, textOf));
  } else {
    for (const HeadingLine& line : kLaterHeading) printer.PrintLine(frame::BuildLine(line, textOf));
  }

  bool escaped = false;
  // One row of four cells; Esc before a cell ends the row.
  auto row = [&](auto cellOf) {
    bool allEmpty = true;
    for (int c = firstColumn; c < firstColumn + 4 && !escaped; ++c) {
      if (console.EscPressed()) {
        escaped = true;
        break;
      }
      const std::string cell = cellOf(c);
      if (cell != kEmptyCell) allEmpty = false;
      printer.Print(cell);
    }
    printer.PrintLine();
    return allEmpty;
  };
  const auto& children = table[0];
  // The connectors stand under the children drawn.
  std::array<bool, kColumns> drawn{};
  row([&](int c) {
    std::string cell = CellOf(children[static_cast<std::size_t>(c)]);
    // Remembered here so that the connector rows need not call CellOf again, which would note each
    // child twice.
    drawn[static_cast<std::size_t>(c)] = cell != kEmptyCell;
    return cell;
  });
  for (int i = 0; i < 2 && !escaped; ++i) {
    row([&](int c) { return drawn[static_cast<std::size_t>(c)] ? kConnectorCell : kEmptyCell; });
  }
  for (int r = 1; r < kRows && !escaped; ++r) {
    const bool allEmpty =
        row([&](int c) { return CellOf(table[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]); });
    // On the screen the next row overwrites an empty one (two screen lines).
    if (allEmpty && !escaped && printer.ToScreen()) console.Locate(std::max(1, console.Row() - 2), 1);
  }

  if (printer.ToScreen()) {
    console.PrintAt(25, 1, "Press <Enter> ");
    console.ReadEntry(1, frame::HelpId::ScreenWait);
    if (console.Escaped()) escaped = true;
    printer.PrintLine();
    printer.PrintLine();
  } else {
    // The form feed follows an interrupted page too, so later output starts on a new sheet.
    printer.Eject();
  }
  return !escaped;
}

}  // namespace descendant
