// The birthday list: its menu and limits, the page headings and the printed
// lines of each generation list.
#include "descendant/birthday_list.h"

#include <optional>
#include <string>

#include "frame/basic_text.h"
#include "frame/frame.h"
#include "frame/menu_prompt.h"
#include "frame/page_line.h"

namespace descendant {

namespace {

// Prints the birthdays of a root's descendants and their spouses, within chosen ages and months.
// Run hands each root to Turn, which prints a later root straight away and shows the menu for any
// other. The menu's answers go into limits, which stay set from one root to the next; Turn then
// starts the search and passes it this object, whose Begin and PrintList put out the headings and
// the lines. Heading and PrintList share page and lineCount, so a list can go on down a page that
// an earlier one began.
enum class Item { Title, Page, Database, AsOf, Mode, Limits, Rule, Columns };
using HeadingLine = frame::LayoutLine<Item, 2>;

// clang-format off
constexpr HeadingLine kHeading[] = {
    {1, {}},
    {2, {}},
    {3, {{ 1, Item::Title},    {63, Item::Page}}},
    {4, {{ 1, Item::Database}, {54, Item::AsOf}}},
    {5, {{ 1, Item::Mode}}},
    {6, {{ 1, Item::Limits}}},
    {7, {{ 1, Item::Rule}}},
};
// Modes "1" and "2" only.
constexpr HeadingLine kColumnHeading[] = {
    {8, {{ 1, Item::Columns}}},
};
// clang-format on

static_assert(frame::LayoutInOrder(kHeading, 1) && frame::LayoutInOrder(kColumnHeading, 8));

constexpr const char* kMenuItems[] = {
    "1.......To SET AGE LIMITS for birthday list",
    "2.......To specify a RANGE OF MONTHS for birthdays",
    "3.......To BEGIN PRINTING birthday list",
    "Esc.....Return to the DP Main Menu",
};

// These are the codes AskBegin leaves in limits.deceased; '0' has no case of its own and takes the
// default.
const char* ModeText(char mode) {
  switch (mode) {
    case '1': return "Deceased Included (* = Age at death)";
    case '2': return "Deceased Included (# = Years since birth)";
    default: return "Deceased Excluded if death date known";
  }
}

// An empty entry alone does not count as Enter, so the last key is checked too. Call it before
// another read changes LastKey.
bool EnterKey(frame::Console& console, const std::string& key) {
  return key.empty() && frame::IsEnter(console.LastKey());
}

}  // namespace

void BirthdayList::Run() {
  run_.Run(kBirthdayList, true, [this](const RootTurn& turn) { return Turn(turn); });
}

TurnResult BirthdayList::Turn(const RootTurn& turn) {
  // A result here means that choosing the root has already settled the turn, so neither the menu
  // nor the search is reached.
  if (const std::optional<TurnResult> ended = ChooseRootFamily(search_, turn)) return *ended;
  const SearchOptions options{.includeSpouses = true, .saveNumbers = run_.saveNumbers};
  if (turn.LaterRoot()) {
    // Later roots of a selection print at once with the settings made; Esc
    // while one prints ends the run.
    frame_.console().PrintLine("Birthday List Routine for Number" + frame::NumberText(search_.Root().ped));
    const SearchOutcome outcome = search_.SearchGenerations(options, *this);
    return outcome == SearchOutcome::Completed ? TurnResult::Next : TurnResult::EndRun;
  }
  for (;;) {
    if (Menu() == MenuResult::Leave) return TurnResult::EndRun;
    const SearchOutcome outcome = search_.SearchGenerations(options, *this);
    // Each begin is a print run of its own.
    frame_.printer().EndRun();
    // A single root, and a list abandoned by Esc, come back to the menu.
    if (outcome == SearchOutcome::Completed && turn.selectionEntry) return TurnResult::Next;
  }
}

// Draws the whole screen afresh from limits, which is why Menu calls it again after a choice: the
// new values show at once.
void BirthdayList::DrawMenu() {
  frame::Console& console = frame_.console();
  console.Cls();
  frame::DrawMenuFrame(frame_.platform().screen);
  const struct {
    int row;
    const char* label;
    long value;
  } values[] = {
      {1, "Lowest age     =", limits.lowestAge},
      {2, "Highest age    =", limits.highestAge},
      {4, "Lowest month   =", limits.lowestMonth},
      {5, "Highest month  =", limits.highestMonth},
  };
  for (const auto& v : values) console.PrintAt(v.row, 56, v.label + frame::Using(" ####", v.value));
  console.PrintAt(7, 1, "    Today`s date will be used to calculate ages: ");
  console.PrintAt(7, 67, frame_.platform().clock.Date());
  console.PrintAt(9, 5, "Birthday List Routine for Number" + frame::NumberText(search_.Root().ped));
  int row = 11;
  for (const char* item : kMenuItems) console.PrintAt(row++, 5, item);
}

// Returns on Esc at the prompt or once AskBegin has confirmed the start. Changing limits, or
// backing out of AskBegin, leads round the outer loop to a redrawn menu.
BirthdayList::MenuResult BirthdayList::Menu() {
  frame::Console& console = frame_.console();
  for (;;) {
    DrawMenu();
    std::string key;
    // A wrong key beeps and prompts again within this loop, without redrawing the screen.
    for (;;) {
      frame::MenuPrompt(console, 16);
      key = console.ReadEntry(1, frame::HelpId::BirthdayMenu);
      if (console.Escaped()) return MenuResult::Leave;
      if (key == "1" || key == "2" || key == "3") break;
      console.Beep();
    }
    if (key == "1") {
      AskLimits("ENTER LOWER AGE LIMIT (0 TO 9999)                  ",
                "ENTER HIGH AGE LIMIT (LO AGE TO 9999)              ", 9999, limits.lowestAge, limits.highestAge);
    } else if (key == "2") {
      AskLimits("ENTER LOWEST MONTH TO PRINT BIRTHDAYS (1-12)       ",
                "ENTER HIGHEST MONTH TO PRINT BIRTHDAYS (LO-12)     ", 12, limits.lowestMonth, limits.highestMonth);
    } else if (AskBegin()) {
      page = 0;
      lineCount = 0;
      console.Cls();
      return MenuResult::Begin;
    }
  }
}

// An empty optional stands for Esc, which keeps it apart from a typed 0, a valid lowest age.
std::optional<long> BirthdayList::Ask(const char* question, int limit, frame::HelpId help) {
  frame::Console& console = frame_.console();
  // The questions share row 24, so the previous question and its answer are wiped first.
  console.ClearRow(24);
  console.PrintAt(24, 5, question);
  const std::string typed = console.ReadEntry(limit, help);
  if (console.Escaped()) return std::nullopt;
  return frame::ToWhole(typed);
}

std::optional<std::string> BirthdayList::AskKey(const char* question, frame::HelpId help) {
  frame::Console& console = frame_.console();
  console.ClearRow(24);
  console.PrintAt(24, 5, question);
  const std::string key = console.ReadEntry(1, help);
  if (console.Escaped()) return std::nullopt;
  return key;
}

// Asks for a low and a high value and writes them straight into the caller's fields. Values out of
// range beep and are asked again; Esc at the low question leaves both fields as they are at that
// moment.
void BirthdayList::AskLimits(const char* lowQuestion, const char* highQuestion, long most, long& low, long& high) {
  frame::Console& console = frame_.console();
  // The entry width follows the largest value: 4 for 9999, 2 for 12.
  const int limit = most > 12 ? 4 : 2;
  for (;;) {
    const std::optional<long> lowValue = Ask(lowQuestion, limit, frame::HelpId::BirthdayLimit);
    if (!lowValue) return;
    if (*lowValue < 0 || *lowValue > most) {
      console.Beep();
      continue;
    }
    // Stored before the high question because the check there compares with it: after a low of 30,
    // a high of 20 beeps, while 30 or 45 is taken.
    low = *lowValue;
    for (;;) {
      const std::optional<long> highValue = Ask(highQuestion, limit, frame::HelpId::BirthdayLimit);
      // Esc here goes one step back, to the low question, and does not leave the method.
      if (!highValue) break;
      if (*highValue < low || *highValue > most) {
        console.Beep();
        continue;
      }
      high = *highValue;
      return;
    }
  }
}

// Asks up to three questions and returns true once the last is answered with Enter. Esc at the
// first or the last returns false; Esc at the middle one starts over.
bool BirthdayList::AskBegin() {
  frame::Console& console = frame_.console();
  for (;;) {
    // Each pass starts from "excluded", so a choice made before stepping back does not linger.
    limits.deceased = '0';
    std::optional<std::string> key = AskKey("Press <Enter> to EXclude deceased, D to INclude    ", frame::HelpId::BirthdayDeceased);
    if (!key) return false;
    if (*key == "D") {
      limits.deceased = '1';
    } else if (!EnterKey(console, *key)) {
      console.Beep();
      continue;
    }
    bool back = false;
    // Skipped when the deceased are excluded. Otherwise the mode is already '1', so Enter just
    // leaves the loop and B changes it to '2'; other keys beep.
    while (limits.deceased != '0') {
      key = AskKey("<Enter> for age at death, B for years since birth  ", frame::HelpId::BirthdayAge);
      if (!key) {
        back = true;
        break;
      }
      if (*key == "B") {
        limits.deceased = '2';
        break;
      }
      if (EnterKey(console, *key)) break;
      console.Beep();
    }
    // The flag is needed because a continue inside the inner loop would repeat that question, not
    // the first one.
    if (back) continue;
    for (;;) {
      key = AskKey("Press <Enter> to begin, or Press <Esc> to Exit     ", frame::HelpId::BirthdayBegin);
      if (!key) return false;
      if (EnterKey(console, *key)) return true;
      console.Beep();
    }
  }
}

// Numbers the pages of each list from 1: Heading raises page before printing it.
void BirthdayList::Begin() {
  page = 0;
  lineCount = 0;
  Heading();
}

void BirthdayList::Heading() {
  frame::Printer& printer = frame_.printer();
  ++page;
  const FamilySlot& root = search_.Root();
  const std::string title = "Descendants of " + root.firstName + " " + root.middleName + " " + root.lastName;
  const std::string pageText = " Page:" + frame::NumberText(page);
  const std::string database = "Database: " + frame_.DatabaseName();
  const std::string asOf = " as of " + frame_.platform().clock.Date();
  const std::string limitsText = "Selected for ages:       " + frame::Using("#####", limits.lowestAge) +
                                 " to:" + frame::Using("#####", limits.highestAge) +
                                 "    for months:  " + frame::Using("#####", limits.lowestMonth) +
                                 " to:" + frame::Using("#####", limits.highestMonth);
  const std::string rule = frame::Dashes(70);
  const std::string columns =
      frame::Using("                                       \\        \\ \\        \\", "Birthdate", "Deathdate");
  // Supplies the texts for both heading tables. A new Item needs a case here, or its place on the
  // line stays empty.
  auto textOf = [&](Item item) -> std::string {
    switch (item) {
      case Item::Title: return title;
      case Item::Page: return pageText;
      case Item::Database: return database;
      case Item::AsOf: return asOf;
      case Item::Mode: return ModeText(limits.deceased);
      case Item::Limits: return limitsText;
      case Item::Rule: return rule;
      case Item::Columns: return columns;
    }
    return {};
  };
  for (const HeadingLine& line : kHeading) printer.PrintLine(frame::BuildLine(line, textOf));
  // Set rather than added to, as a heading opens a page. The 7 counts the rows of kHeading, its
  // two blank ones included, and the 8 below adds the column titles; change these numbers together
  // with the tables, or pages will break at the wrong line.
  lineCount = 7;
  if (limits.deceased != '0') {
    for (const HeadingLine& line : kColumnHeading) printer.PrintLine(frame::BuildLine(line, textOf));
    lineCount = 8;
  }
}

// Prints the selected people of one list, carrying on from the lineCount the last one left.
// Returns false when Esc stopped it, and true at the end, also for an empty list.
bool BirthdayList::PrintList(const GenerationList& list) {
  frame::Printer& printer = frame_.printer();
  frame::Console& console = frame_.console();
  // Read once, so that all ages in this list are reckoned to the same date even if midnight
  // passes.
  const std::string today = frame_.platform().clock.Date();
  for (const long number : list.people) {
    // Tested before a person rather than after a line, so a page that has just filled is not
    // ejected until there is another person to look at. With an eject line of 60 and an 8-line
    // heading, 52 people fit on a page.
    if (lineCount >= printer.PageEjectLine()) {
      printer.Eject();
      Heading();
    }
    const frame::PersonRecord person = frame_.ReadPointedPerson(number);
    // A record not in use is nobody to list.
    if (person.inUse) {
      const BirthdayLine line = ExamineBirthday(person.birthDate, person.deathDate, frame_.DateFormat(), today, limits);
      if (line.selected) {
        printer.PrintLine(BirthdayLineText(person, line, limits.deceased));
        ++lineCount;
      }
    }
    // Checked after each person, printed or not, so that a long stretch of unselected people can
    // be stopped too.
    if (console.EscPressed()) return false;
  }
  return true;
}

}  // namespace descendant
