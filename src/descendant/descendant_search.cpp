// Choosing the root, loading the family slot table and the generation search.
#include "descendant/descendant_search.h"

#include <algorithm>
#include <utility>

#include "frame/basic_text.h"
#include "frame/frame.h"

namespace descendant {

namespace {

// clang-format off
constexpr std::string_view kLevelLabels[kListCount + 1] = {
    "",
    "1",
    "02-Searching for g-children",
    "03-Searching for g-g-children",
    "04-Searching for g-g-g-children",
    "05-Searching for g-g-g-g-children",
    "06-Searching for g-g-g-g-g-children",
    "07-Searching for g-g-g-g-g-g-children",
    "08-Searching for g-g-g-g-g-g-g-children",
    "09-Searching for g-g-g-g-g-g-g-g-children",
    "10-Searching for g-g-g-g-g-g-g-g-g-children",
    "11-Searching for g-g-g-g-g-g-g-g-g-g-children",
    "12-Searching for g-g-g-g-g-g-g-g-g-g-g-children",
};
// clang-format on

constexpr std::string_view kDisplayPrompt = "Enter the PEDIGREE record number of the ancestor to DISPLAY         ";
constexpr std::string_view kSearchPrompt = "Enter the PEDIGREE record number of the ancestor to be SEARCHED     ";
constexpr std::string_view kEndPrompt = "Enter PEDIGREE number of the descendant to end Direct Chart with    ";

// A record number from 1 to `maximum` passes; any other beeps, one above the
// maximum with the maximum named.
bool NumberInRange(frame::Console& console, long number, long maximum) {
  if (number < 1) {
    console.Beep();
    return false;
  }
  if (number > maximum) {
    console.PrintLine("***** Cannot exceed" + frame::NumberText(maximum));
    console.Beep();
    return false;
  }
  return true;
}

}  // namespace

// `ped` and `children` are left alone: the loaders set the number themselves, and the child list
// comes from a later `LoadGroup` on `grp`.
void FamilySlot::TakePerson(const frame::PersonRecord& person) {
  firstName = person.firstName;
  middleName = person.middleName;
  lastName = person.lastName;
  sex = person.sex;
  grp = person.grp;
  for (std::size_t s = 0; s < spouses.size(); ++s) spouses[s] = person.spouse[s];
}

DescendantSearch::DescendantSearch(frame::Frame& frame) : frame_(frame) {}

// The clamp matters at the end of a search: `SearchGenerations` asks for the label one above the
// list it has just built, so list 12 asks for 13 and gets label 12.
std::string_view DescendantSearch::LevelLabel(int list) { return kLevelLabels[std::clamp(list, 1, kListCount)]; }

// Leaves the record it read in `root_`, from which `LoadRootFamily` fills slot 1, so the two must
// run in this order. At a prompt, a number out of range or a record not in use starts the loop
// again, and just Esc or a root in use ends it. A selection entry goes through the loop once.
RootStatus DescendantSearch::ChooseRoot(RootPrompt prompt, std::optional<long> selectionEntry) {
  frame::Console& console = frame_.console();
  const long maximum = frame_.PedMaximum();
  for (;;) {
    long number = 0;
    if (selectionEntry) {
      number = *selectionEntry;
    } else {
      console.PrintLine("Press <Esc> to exit, or . . .");
      console.Print(prompt == RootPrompt::Display ? kDisplayPrompt : kSearchPrompt);
      const std::string entry = console.ReadEntry(6, frame::HelpId::DescendantRoot, frame::EntryMode::PedNumber);
      const bool escaped = console.Escaped();
      console.PrintLine();
      if (escaped) return RootStatus::Escaped;
      number = frame::ToWhole(entry);
      if (!NumberInRange(console, number, maximum)) continue;
      // Asked before the root is read, so if the root turns out not to be in use, the next pass
      // asks for both numbers again.
      if (prompt == RootPrompt::DirectLine) endDescendant = AskEndDescendant();
    }

    console.PrintLine();
    console.PrintLine("Clearing previous values . . .");
    ClearSlots();
    enteredRoot = number;
    root_ = frame_.ReadPerson(number);
    if (root_.inUse) return RootStatus::Chosen;
    console.PrintLine();
    console.PrintLine("***** Pedigree record" + frame::NumberText(number) + "not found, verify PED record count");
    console.Beep();
    console.Pause();
    if (selectionEntry) return RootStatus::NotFound;
  }
}

long DescendantSearch::AskEndDescendant() {
  frame::Console& console = frame_.console();
  const long maximum = frame_.PedMaximum();
  for (;;) {
    console.Print(kEndPrompt);
    const std::string entry = console.ReadEntry(6, frame::HelpId::DescendantEnd, frame::EntryMode::PedNumber);
    console.PrintLine();
    const long number = frame::ToWhole(entry);
    if (NumberInRange(console, number, maximum)) return number;
  }
}

// `AskEndDescendant` checks only the range of the number; whether its record is in use is found
// out here, by reading it.
bool DescendantSearch::CheckEndDescendant(long number) {
  if (frame_.ReadPerson(number).inUse) return true;
  frame::Console& console = frame_.console();
  console.PrintLine();
  console.PrintLine("***** Pedigree direct descendant record" + frame::NumberText(number) + "not found ");
  console.Beep();
  console.Pause();
  return false;
}

// `enteredRoot`, `endDescendant` and the group flags stay as they are. `ChooseRoot` depends on
// that for the end descendant, which it has already asked for when it clears the table.
void DescendantSearch::ClearSlots() {
  for (int k = 1; k < kSlotCount; ++k) slots[static_cast<std::size_t>(k)] = FamilySlot{};
  spousePresent = {};
  rootBirthDate = std::string(10, ' ');
}

// Expects the table as `ChooseRoot` cleared it. A root without a usable group does not fail the
// load: the child slots keep number 0 and the result is still true. With `NoSpouses`, the spouse
// slots and flags stay cleared too.
bool DescendantSearch::LoadRootFamily(FamilyLoad load) {
  frame::Console& console = frame_.console();
  FamilySlot& root = slots[1];
  root.ped = enteredRoot;
  root.TakePerson(root_);
  rootBirthDate = root_.birthDate;

  if (load == FamilyLoad::WithSpouses) {
    for (int s = 0; s < 3; ++s) slots[static_cast<std::size_t>(kFirstSpouseSlot + s)].ped = root.spouses[s];
    // This is a warning and the load goes on: spouses 2 and 3 are still read when their pointers
    // are above 0.
    if (root.spouses[0] <= 0) {
      console.PrintLine();
      console.PrintLine("WARNING: Spouse of PED rec" + frame::NumberText(root.ped) + "not found, check PED record" +
                        frame::NumberText(root.ped));
      console.Pause();
    }
    for (int s = 0; s < 3; ++s) spousePresent[static_cast<std::size_t>(s)] = root.spouses[s] > 0;

    for (int s = 0; s < 3; ++s) {
      if (!spousePresent[static_cast<std::size_t>(s)]) continue;
      FamilySlot& slot = slots[static_cast<std::size_t>(kFirstSpouseSlot + s)];
      const frame::PersonRecord spouse = frame_.ReadPerson(slot.ped);
      if (!spouse.inUse) {
        console.PrintLine();
        if (s == 0) console.Beep();
        console.PrintLine("***** Spouse#" + std::to_string(s + 1) + " record" + frame::NumberText(slot.ped) +
                          "not found, verify spouse nos. in PED rec" + frame::NumberText(root.ped));
        console.Beep();
        console.Pause();
        return false;
      }
      slot.TakePerson(spouse);
    }
  }

  console.PrintLine();
  console.PrintLine("Searching for descendants . . .");
  // The list is loaded into slot 1 first and its numbers are then spread over the child slots:
  // child 1 goes to slot 5, child 20 to slot 24. The children's own records are not read here.
  if (LoadGroup(1, root.grp)) {
    for (int c = 0; c < kChildCount; ++c) slots[static_cast<std::size_t>(kFirstChildSlot + c)].ped = root.children[c];
  }
  return true;
}

// Works from the numbers that `LoadRootFamily` put into the slots. The children's records are read
// first because the last loop needs their `grp`.
bool DescendantSearch::LoadExtendedFamily() {
  for (int k = kFirstChildSlot; k <= kLastSlot; ++k) {
    FamilySlot& slot = slots[static_cast<std::size_t>(k)];
    if (slot.ped <= 0) continue;
    const frame::PersonRecord child = frame_.ReadPerson(slot.ped);
    // A child whose record is not in use keeps its number with `grp` 0, so the last loop passes
    // over it without an error.
    if (child.inUse) slot.TakePerson(child);
  }
  for (int s = 0; s < 3; ++s) {
    if (!spousePresent[static_cast<std::size_t>(s)]) continue;
    const int k = kFirstSpouseSlot + s;
    LoadGroup(k, slots[static_cast<std::size_t>(k)].grp);
    // `groupError` is tested instead of the result of `LoadGroup`, which is also false for a
    // person with no group at all, and that must not end the display.
    if (groupError) return false;
  }
  for (int k = kFirstChildSlot; k <= kLastSlot; ++k) {
    const FamilySlot& slot = slots[static_cast<std::size_t>(k)];
    if (slot.ped <= 0) continue;
    LoadGroup(k, slot.grp);
    if (groupError) return false;
  }
  return true;
}

// On failure the slot keeps its former child list, so the result must be checked before the list
// is used. `NextList` relies on this, as it loads one parent after another into slot 1.
bool DescendantSearch::LoadGroup(int slot, long grp) {
  const std::optional<ChildList> children = ReadChildList(grp);
  if (children) slots.at(static_cast<std::size_t>(slot)).children = *children;
  return groupLoaded;
}

// Both flags are set afresh on each call and tell three cases apart: a list read gives loaded
// without error, a `grp` below 1 gives neither, and a record that is not a usable group gives
// error without loaded, set by `GroupMessage`.
std::optional<ChildList> DescendantSearch::ReadChildList(long grp) {
  groupLoaded = true;
  groupError = false;
  if (grp < 1) {
    groupLoaded = false;
    return std::nullopt;
  }
  frame::Console& console = frame_.console();
  // The trace is left out when the printer output goes to the screen, where it would land among
  // the printed lines.
  if (!frame_.printer().ToScreen()) console.Print(frame::NumberText(grp));
  const frame::GroupFileRecord record = frame_.ReadGroup(grp);
  if (!record.InUse()) {
    GroupMessage(grp, "not found, check your record pointers");
    return std::nullopt;
  }
  if (!record.IsGroup()) {
    GroupMessage(grp, "is type P or C, check record pointers");
    return std::nullopt;
  }
  ChildList children{};
  for (int c = 1; c <= kChildCount; ++c) children[static_cast<std::size_t>(c - 1)] = record.group.Child(c);
  return children;
}

void DescendantSearch::GroupMessage(long grp, std::string_view error) {
  frame::Console& console = frame_.console();
  console.PrintLine();
  console.PrintLine("***** Group record" + frame::NumberText(grp) + std::string(error));
  console.Beep();
  groupLoaded = false;
  groupError = true;
  console.Pause();
}

std::optional<frame::PersonRecord> DescendantSearch::PersonInUse(long number) {
  frame::PersonRecord person = frame_.ReadPerson(number);
  if (!person.inUse) return std::nullopt;
  return person;
}

// A group record of a kind that cannot be searched is queued too, so that
// the load from the queue reports it.
bool DescendantSearch::HasChildren(long grp) {
  if (grp < 1) return false;
  const frame::GroupFileRecord record = frame_.ReadGroup(grp);
  // Such a child is not queued, so no message appears for its group.
  if (!record.InUse()) return false;
  if (!record.IsGroup()) return true;
  for (int c = 1; c <= kChildCount; ++c) {
    if (record.group.Child(c) > 0) return true;
  }
  return false;
}

// The 2000th person is still added; the 2001st sets `truncated` and gives false. The flag keeps
// the message to one per list and also stops `SearchGenerations` after this list.
bool DescendantSearch::Append(GenerationList& list, long number) {
  if (list.people.size() >= kListCapacity) {
    if (!list.truncated) {
      frame::Console& console = frame_.console();
      console.PrintLine();
      console.PrintLine("***** Generation" + frame::NumberText(list.number) + "holds more than" +
                        frame::NumberText(static_cast<long>(kListCapacity)) + "people; the search ends with them");
      console.Beep();
    }
    list.truncated = true;
    return false;
  }
  list.people.push_back(number);
  return true;
}

// False means that the list is full; a person without spouses gives true.
bool DescendantSearch::AppendSpouses(GenerationList& list, const frame::PersonRecord& person) {
  for (const std::int16_t spouse : person.spouse) {
    if (spouse <= 0 || !PersonInUse(spouse)) continue;
    if (!Append(list, spouse)) return false;
  }
  return true;
}

// With spouses the order is root, root's spouses, child 1, child 1's spouses, child 2 and so on.
// Each listed child is queued without a look at its group, since `NextList` skips a parent whose
// group gives no list. Spouses are not queued, so the search does not follow their own groups.
GenerationList DescendantSearch::FirstList(const SearchOptions& options, std::vector<long>& queue) {
  GenerationList list;
  list.number = 1;
  Append(list, slots[1].ped);
  if (options.includeSpouses) {
    for (int s = 0; s < 3; ++s) {
      const long spouse = slots[static_cast<std::size_t>(kFirstSpouseSlot + s)].ped;
      if (spouse > 0 && spousePresent[static_cast<std::size_t>(s)]) Append(list, spouse);
    }
  }
  for (int k = kFirstChildSlot; k <= kLastSlot; ++k) {
    const long number = slots[static_cast<std::size_t>(k)].ped;
    if (number <= 0) continue;
    const std::optional<frame::PersonRecord> child = PersonInUse(number);
    if (!child) continue;
    if (!Append(list, number)) break;
    queue.push_back(number);
    if (options.includeSpouses && !AppendSpouses(list, *child)) break;
  }
  return list;
}

// Uses the child list of slot 1 as its work area, so after a search that slot may hold another
// parent's children, though the root's names and number stay. Children come out in the order of
// their parents in `queue`. A full list returns at once, with `nextQueue` incomplete.
GenerationList DescendantSearch::NextList(int number, const SearchOptions& options, const std::vector<long>& queue,
                                          std::vector<long>& nextQueue) {
  GenerationList list;
  list.number = number;
  for (const long parentNumber : queue) {
    const std::optional<frame::PersonRecord> parent = PersonInUse(parentNumber);
    if (!parent) continue;
    if (!LoadGroup(1, parent->grp)) continue;
    const ChildList children = slots[1].children;
    for (const long childNumber : children) {
      if (childNumber <= 0) continue;
      const std::optional<frame::PersonRecord> child = PersonInUse(childNumber);
      if (!child) continue;
      if (!Append(list, childNumber)) return list;
      if (options.includeSpouses && !AppendSpouses(list, *child)) return list;
      // Queueing only children with a group worth loading lets an empty queue end the search
      // before another level is announced.
      if (HasChildren(child->grp)) nextQueue.push_back(childNumber);
    }
  }
  return list;
}

// The first list goes through `SaveNumberList` and the later ones through `AppendNumberList`, so
// `first` must be true for list 1 alone.
void DescendantSearch::SaveList(const GenerationList& list, bool first, const SearchOptions& options) {
  if (!options.saveNumbers) return;
  if (first) {
    frame_.selection().SaveNumberList(list.people);
  } else {
    frame_.selection().AppendNumberList(list.people);
  }
}

// Needs the root's family in the slot table. Each list is built, saved and labelled before it is
// printed, and printed before the next is built, so after Esc the list being printed has already
// been saved and is in `lists_`.
SearchOutcome DescendantSearch::SearchGenerations(const SearchOptions& options, GenerationPrinter& printer) {
  frame::Console& console = frame_.console();
  frame::Printer& output = frame_.printer();
  lists_.clear();

  std::vector<long> queue;
  GenerationList list = FirstList(options, queue);
  SaveList(list, true, options);
  levelLabel_ = std::string(LevelLabel(2));
  list.levelLabel = levelLabel_;

  console.PrintLine();
  console.PrintLine(frame_.texts().abortHint);
  console.PrintLine();
  output.StartPrintJob();
  printer.Begin();
  // Stored before printing, so `Lists()` already includes the list being printed. A printer should
  // not keep the reference it is given, because a later `push_back` can move the lists.
  lists_.push_back(std::move(list));
  if (!printer.PrintList(lists_.back())) return SearchOutcome::Abandoned;

  // A full list ends the search: the next generation would miss the
  // descendants of the people left out.
  for (int number = 2; number <= kListCount && !queue.empty() && !lists_.back().truncated; ++number) {
    if (!output.ToScreen()) {
      console.PrintLine();
      console.PrintLine("Level " + levelLabel_ + " . . .");
    }
    std::vector<long> nextQueue;
    GenerationList next = NextList(number, options, queue, nextQueue);
    SaveList(next, false, options);
    levelLabel_ = std::string(LevelLabel(number + 1));
    next.levelLabel = levelLabel_;
    // Queued parents can still give an empty list, for instance when none of their children's
    // records is in use. It is neither kept nor printed.
    if (next.people.empty()) break;
    lists_.push_back(std::move(next));
    if (!printer.PrintList(lists_.back())) return SearchOutcome::Abandoned;
    // The children queued from this list become the parents of the next one.
    queue = std::move(nextQueue);
  }

  if (output.ToScreen()) {
    console.PrintLine();
    console.EnterWait("Press <ENTER>", frame::HelpId::ScreenWait);
  }
  output.Eject();
  return SearchOutcome::Completed;
}

}  // namespace descendant
