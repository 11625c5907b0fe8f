// The direct line chart: the build screen with its snake of the lineage, the
// backing up and resuming, and the two printed forms.
#include "descendant/direct_line.h"

#include <algorithm>
#include <optional>
#include <string>

#include "descendant/descendant_search.h"
#include "frame/basic_text.h"
#include "frame/frame.h"
#include "frame/menu_prompt.h"
#include "frame/page_line.h"

namespace descendant {

namespace {

constexpr std::uint8_t kBar = 179;
// Written over row 25 before a message, so that a shorter text does not leave the tail of a longer
// one behind it.
const std::string kRow25Blank(78, ' ');
const std::string kTitle = "                          DIRECT LINE DESCENDANT CHART ";
const std::string kConnectorFull = std::string(32, ' ') + "|";
// The bar stands in column 70. In the numbers-only form a row starts in column 11 with six columns
// per number, so position 10 fills columns 65 to 70 and the bar meets its last digit.
const std::string kConnectorNumbers = std::string(69, ' ') + "|";

// Unused list slots hold 0, so without the test for n > 0 a typed 0 would match an empty slot and
// pass as a child.
bool Contains(const DirectLine::ChildList& list, long n) {
  return n > 0 && std::find(list.begin(), list.end(), n) != list.end();
}

}  // namespace

// Works on a rotation, not a swap: the children keep their circular order, and the empty slots
// move along with them. If `next` stands in the list twice, the first place counts.
DirectLine::ChildList DirectLine::BringToPosition10(const ChildList& children, long next) {
  const auto found = std::find(children.begin(), children.end(), next);
  // A `next` of 0 would be found in any empty slot, so it is turned away before the position is
  // used.
  if (next < 1 || found == children.end()) return children;
  const long p = static_cast<long>(found - children.begin()) + 1;
  // Turning right (30 - p) times puts position p at position 10.
  ChildList turned{};
  // With `next` at index 2, p is 3 and the target is (2 + 30 - 3) % 20 = 9, the tenth slot. Since
  // p runs from 1 to 20, 30 - p stays between 10 and 29 and the index never goes negative.
  for (long i = 0; i < 20; ++i)
    turned[static_cast<std::size_t>((i + 30 - p) % 20)] = children[static_cast<std::size_t>(i)];
  return turned;
}

frame::PersonRecord DirectLine::Person(long n) { return frame_.ReadPointedPerson(n); }

// A list that cannot be read comes back as twenty zeros with `loaded` false, so a caller may use
// the list without testing the flag.
DirectLine::ChildList DirectLine::ChildrenOfGroup(long grp, bool& loaded) {
  const std::optional<ChildList> children = search_.ReadChildList(grp);
  loaded = children.has_value();
  return children.value_or(ChildList{});
}

// children_ is replaced even when loading fails, so the children of the previous person never stay
// on the build screen.
bool DirectLine::LoadChildrenOf(long person) {
  bool loaded = false;
  children_ = ChildrenOfGroup(Person(person).grp, loaded);
  return loaded;
}

void DirectLine::Run() {
  run_.Run(kDirectLine, false, [this](const RootTurn&) {
    frame_.console().Cls();
    // All roots are handled inside a single turn of the run; any status other than Chosen leaves
    // the loop and ends the run.
    while (search_.ChooseRoot(RootPrompt::DirectLine) == RootStatus::Chosen) {
      if (search_.CheckEndDescendant(search_.endDescendant)) Trace(search_.enteredRoot, search_.endDescendant);
      // The chart of each root is a print run of its own.
      frame_.printer().EndRun();
    }
    return TurnResult::EndRun;
  });
}

// Drives the build screen as a small state machine: each state returned by BuildScreen either
// loads the next list of children or leaves for the root prompt, with or without printing.
void DirectLine::Trace(long root, long endDescendant) {
  frame::Console& console = frame_.console();
  endDescendant_ = endDescendant;
  // Another root discards the kept lineage. The same root skips this branch, so lineage, count and
  // current still hold the place where the last trace stopped.
  if (root != lineageRoot) {
    lineage.fill(0);
    lineage[0] = root;
    count = 1;
    current = root;
    lineageRoot = root;
    if (!LoadChildrenOf(root)) {
      console.PrintLine();
      console.EnterWait("Error encountered, Press <Enter> ", frame::HelpId::DirectLineError);
      console.Beep();
      console.Cls();
      return;
    }
  } else {
    // The result is not needed here: a failed load leaves an empty list, and the build screen then
    // offers only backing up or Esc.
    LoadChildrenOf(current);
  }
  for (;;) {
    switch (BuildScreen()) {
      case BuildState::Finished: console.Cls(); return;
      // Reached by Esc and by a lineage that has just become full; what has been built so far may
      // still be printed.
      case BuildState::Stop:
        if (AskPrintReady()) {
          PrintRoutine(root);
        } else {
          console.Cls();
        }
        return;
      // Choosing the end descendant prints at once, without the question asked for Stop.
      case BuildState::EndChosen: PrintRoutine(root); return;
      case BuildState::Chosen:
      // The loop goes round with the children of the new current person; without this load the
      // screen would list those of the person before.
      case BuildState::BackedUp: LoadChildrenOf(current); break;
    }
  }
}

void DirectLine::DrawBuildScreen() {
  frame::Console& console = frame_.console();
  platform::Screen& screen = frame_.platform().screen;
  console.Cls();
  console.PrintAt(1, 1, "DIRECT LINE DESCENDANT CHART BUILD ROUTINE:");
  // The snake: down the left column, along row 22, up column 11, along row 3
  // and down the right column.
  for (int i = 0; i < 10; ++i) {
    console.PrintAt(3 + 2 * i, 4, frame::Using("###", lineage[static_cast<std::size_t>(i)]));
    screen.Put(4 + 2 * i, 6, kBar);
  }
  const std::uint8_t bottom[] = {192, 196, 196, 196, 196, 217};
  const std::uint8_t top[] = {218, 196, 196, 196, 196, 191};
  for (int i = 0; i < 6; ++i) screen.Put(22, 6 + i, bottom[i]);
  for (int row = 21; row >= 4; --row) screen.Put(row, 11, kBar);
  for (int i = 0; i < 6; ++i) screen.Put(3, 11 + i, top[i]);
  // Entries 11 to 20 stand on the even rows 4 to 22. Entry 20 has no successor and so gets no bar.
  for (int i = 10; i < 20; ++i) {
    console.PrintAt(4 + 2 * (i - 10), 14, frame::Using("###", lineage[static_cast<std::size_t>(i)]));
    if (i < 19) screen.Put(5 + 2 * (i - 10), 16, kBar);
  }
  console.PrintAt(3, 42, "Children of" + frame::NumberText(current));
  for (int i = 0; i < 20; ++i) console.PrintAt(4 + i, 53, frame::NumberText(children_[static_cast<std::size_t>(i)]));
}

// Expects children_ to hold the children of `current`. It stays in its own loop while the input is
// refused and returns only on Esc, a backup or an accepted choice.
DirectLine::BuildState DirectLine::BuildScreen() {
  frame::Console& console = frame_.console();
  DrawBuildScreen();
  const bool someListed = std::any_of(children_.begin(), children_.end(), [](long n) { return n > 0; });
  if (!someListed) {
    console.PrintAt(25, 1, kRow25Blank);
    console.Beep();
    console.PrintAt(25, 1, frame::NumberText(current) + "has no children, Press <B> to Backup, <Esc> to Exit");
    for (;;) {
      const std::string key = console.ReadEntry(1, frame::HelpId::DirectLineNoChildren);
      if (console.Escaped()) return BuildState::Stop;
      if (key == "B") return BackUp();
      console.Beep();
    }
  }
  // Finding the end descendant only shows a notice; the user still has to type its number, and may
  // pick another child instead.
  const bool endListed = Contains(children_, endDescendant_);
  if (endListed) {
    console.PrintAt(25, 1, kRow25Blank);
    console.Beep();
    console.PrintAt(25, 1, frame::NumberText(endDescendant_) + "found...select it if you still want to end with it...");
  }
  for (;;) {
    console.PrintAt(24, 11, std::string(50, ' '));
    console.PrintAt(24, 11, "Select next child (B to backup, <Esc> to exit):");
    const std::string typed = console.ReadEntry(6, frame::HelpId::DirectLineNextChild);
    if (console.Escaped()) return BuildState::Stop;
    if (typed == "B") return BackUp();
    if (typed.empty()) {
      console.Beep();
      continue;
    }
    const long n = frame::ToWhole(typed);
    if (endListed && n == endDescendant_) {
      current = n;
      // Moved answers Stop when this choice fills the lineage. That also becomes EndChosen here,
      // because the end has been reached; only a record that is not in use keeps its Finished.
      return Moved(true) == BuildState::Finished ? BuildState::Finished : BuildState::EndChosen;
    }
    // Tested before the list, so that the parent's own number gets its own message and is refused
    // even if the list contains it.
    if (n == current) {
      console.Beep();
      console.PrintAt(25, 1, kRow25Blank);
      console.PrintAt(25, 1, "...cannot select parent's record number");
      continue;
    }
    // Empty slots (0) are no children to choose.
    if (!Contains(children_, n)) {
      console.Beep();
      console.PrintAt(25, 1, kRow25Blank);
      console.PrintAt(25, 1, "...select a number from the list of children of" + frame::NumberText(current));
      continue;
    }
    current = n;
    return Moved(true);
  }
}

// Removes the last entry and makes the one before it current. With three entries, lineage[2] is
// cleared, count becomes 2 and current is lineage[1].
DirectLine::BuildState DirectLine::BackUp() {
  // Slots from `count` on are normally 0. Only a lineage that was filled has a number there: count
  // is 19 while lineage[19] is set. Clearing it leaves count alone, so entry 19 becomes current
  // again.
  if (count < kLineageSize && lineage[static_cast<std::size_t>(count)] > 0) {
    // A full lineage: the kept entry 20 goes first.
    lineage[static_cast<std::size_t>(count)] = 0;
  } else {
    lineage[static_cast<std::size_t>(count - 1)] = 0;
    --count;
    if (count == 0) {
      // Backing up past the root drops the lineage altogether. With lineageRoot at 0, naming the
      // same root again starts a new lineage instead of resuming an empty one.
      lineageRoot = 0;
      current = 0;
      return BuildState::Finished;
    }
  }
  current = lineage[static_cast<std::size_t>(count - 1)];
  return Moved(false);
}

// The caller sets `current` first. A choice is appended only after its record proves to be in use,
// while a backup has already shortened the lineage and only needs the check.
DirectLine::BuildState DirectLine::Moved(bool chosen) {
  frame::Console& console = frame_.console();
  const frame::PersonRecord person = Person(current);
  if (!person.inUse) {
    console.Beep();
    console.PrintAt(25, 1, "***** Pedigree record" + frame::NumberText(current) + "not found. Press Enter ");
    console.ReadEntry(1, frame::HelpId::DirectLineNotFound);
    // The lineage stays as it was, so that a resumed lineage lists its last entry's children.
    current = lineage[static_cast<std::size_t>(count - 1)];
    return BuildState::Finished;
  }
  if (!chosen) return BuildState::BackedUp;
  // The index is at most 19, because a count that reaches 20 is set back to 19 below.
  lineage[static_cast<std::size_t>(count)] = current;
  ++count;
  if (count == kLineageSize) {
    // The lineage is full: entry 20 is kept and printed, and a further choice
    // on the resumed lineage replaces it with another child of entry 19.
    count = kLineageSize - 1;
    current = lineage[static_cast<std::size_t>(count - 1)];
    return BuildState::Stop;
  }
  return BuildState::Chosen;
}

bool DirectLine::AskPrintReady() {
  frame::Console& console = frame_.console();
  for (;;) {
    console.PrintAt(25, 1, kRow25Blank);
    console.PrintAt(25, 1, "Press P to print what's ready, <Esc> to Exit ");
    const std::string key = console.ReadEntry(1, frame::HelpId::DirectLineReady);
    if (console.Escaped()) return false;
    if (key == "P") return true;
    console.Beep();
  }
}

// Goes by the entries and not by `count`, which is one short for a full lineage; a loop up to
// count would lose entry 20.
std::vector<long> DirectLine::PrintedEntries() const {
  std::vector<long> entries;
  for (long n : lineage) {
    if (n < 1) break;
    entries.push_back(n);
  }
  return entries;
}

void DirectLine::PrintRoutine(long root) {
  frame::Console& console = frame_.console();
  frame::Printer& printer = frame_.printer();
  bool source = false;
  bool numbersOnly = false;
  // Esc at the second question leaves `asked` false, so the screen is cleared and the first
  // question comes again. Esc at the first question gives up the printing.
  for (bool asked = false; !asked;) {
    console.Cls();
    console.PrintLine("DIRECT LINE DESCENDANT CHART PRINT ROUTINE FOR DESCENDANTS OF NUMBER" + frame::NumberText(root));
    console.PrintLine();
    const int row = console.Row();
    for (;;) {
      console.PrintAt(row, 1, "Press <Enter> to begin, <S> to include Source or <Esc> to Exit ");
      const std::string key = console.ReadEntry(1, frame::HelpId::DirectLineBegin);
      if (console.Escaped()) {
        console.Cls();
        return;
      }
      // An empty entry counts as an answer only when Enter ended it; otherwise it beeps like a
      // wrong key.
      if (key == "S" || (key.empty() && frame::IsEnter(console.LastKey()))) {
        source = key == "S";
        break;
      }
      console.Beep();
    }
    for (;;) {
      console.PrintAt(row + 1, 1, "Press <Enter> to continue, <R> for numbers only or <Esc> to Exit              ");
      const std::string key = console.ReadEntry(1, frame::HelpId::DirectLineNumbers);
      if (console.Escaped()) break;
      if (key == "R" || (key.empty() && frame::IsEnter(console.LastKey()))) {
        numbersOnly = key == "R";
        asked = true;
        break;
      }
      console.Beep();
    }
  }

  printer.Switch(1) = numbersOnly ? "1" : "0";
  console.Cls();
  printer.StartPrintJob();
  // Saves the lineage itself, even for the numbers-only form, whose rows also show the other
  // children.
  if (run_.saveNumbers) frame_.selection().SaveNumberList(PrintedEntries());
  console.ClearRow(25);
  console.PrintLine();
  console.PrintLine(frame_.texts().abortHint);
  console.PrintLine();

  const std::string date = frame_.platform().clock.Date();
  printer.PrintLine();
  printer.PrintLine(numbersOnly ? std::string(15, ' ') + kTitle + "   -    RECORD NUMBERS ONLY" : kTitle);
  printer.PrintLine(" ");
  if (source) {
    printer.PrintLine(std::string(numbersOnly ? 30 : 0, ' ') +
                      "                    (Database: " + frame_.DatabaseName() + ", as of " + date + ")");
  } else {
    // Takes the place of the source line, so the heading has the same number of lines either way.
    printer.PrintLine(" ");
  }
  printer.PrintLine(" ");

  bool stopped = false;
  if (numbersOnly) {
    PrintNumbersOnly(stopped);
  } else {
    PrintFull(stopped);
  }
  // Output on the screen waits for Enter, since the Cls at the end would wipe the chart before it
  // could be read.
  if (printer.ToScreen()) {
    console.Locate(25, 1);
    console.EnterWait("Press <Enter> ", frame::HelpId::ScreenWait);
  }
  printer.Eject();
  console.Cls();
}

void DirectLine::PrintFull(bool& stopped) {
  frame::Printer& printer = frame_.printer();
  const std::vector<long> entries = PrintedEntries();
  for (std::size_t i = 0; i < entries.size() && !stopped; ++i) {
    // Connectors stand between two entries, so the root has none above it and the last entry none
    // below.
    if (i > 0) {
      printer.PrintLine(kConnectorFull);
      printer.PrintLine(kConnectorFull);
    }
    const frame::PersonRecord person = Person(entries[i]);
    printer.PrintLine(frame::Using(" ##### ", entries[i]) + frame::Pad(person.firstName, 12) + " " +
                      frame::Pad(person.middleName, 10) + " " + frame::Pad(person.lastName, 14) +
                      "  Born:" + frame::Pad(person.birthDate, 10) + "  Died:" + frame::Pad(person.deathDate, 10));
    stopped = frame_.console().EscPressed();
  }
}

// PrintAt moves the cursor, so its place is kept and restored; otherwise later output would go on
// from row 25.
void DirectLine::ShowTurns(int turns) {
  frame::Console& console = frame_.console();
  const int row = console.Row();
  const int col = console.Col();
  for (int i = 1; i <= turns; ++i) console.PrintAt(25, 76, frame::Str(i));
  console.Locate(row, col);
}

void DirectLine::PrintNumbersOnly(bool& stopped) {
  frame::Printer& printer = frame_.printer();
  frame::Console& console = frame_.console();
  const std::vector<long> entries = PrintedEntries();
  std::string rootLine;
  // front() needs at least one entry. Backing up past the root ends in Finished, which never leads
  // to printing. The number fills columns 65 to 70, above the connector bar.
  frame::PutAt(rootLine, 65, frame::Using(" #####", entries.front()));
  printer.PrintLine(rootLine);
  stopped = console.EscPressed();
  // The root's children, then those of every entry that has a next one.
  for (std::size_t k = 0; k < entries.size() && !stopped; ++k) {
    const bool hasNext = k + 1 < entries.size();
    // The last entry's children are not listed, except when the root is the only entry. A lineage
    // of three entries therefore prints two rows of children.
    if (k > 0 && !hasNext) break;
    printer.PrintLine(kConnectorNumbers);
    printer.PrintLine(kConnectorNumbers);
    bool loaded = false;
    ChildList children = ChildrenOfGroup(Person(entries[k]).grp, loaded);
    if (hasNext) {
      const auto found = std::find(children.begin(), children.end(), entries[k + 1]);
      // The count shown equals the turn made by BringToPosition10: a child in position 3 gives 27.
      // If the next entry is no longer in the list, no count appears and the row prints unturned.
      if (found != children.end()) ShowTurns(30 - static_cast<int>(found - children.begin() + 1));
      children = BringToPosition10(children, entries[k + 1]);
    }
    std::string line;
    std::string numbers;
    for (long n : children) numbers += frame::Using(" #####", n);
    frame::PutAt(line, 11, numbers);
    printer.PrintLine(line);
    stopped = console.EscPressed();
  }
}

}  // namespace descendant
