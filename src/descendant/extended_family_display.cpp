// The three screens of the extended family display and their paging keys.
#include "descendant/extended_family_display.h"

#include "frame/basic_text.h"
#include "frame/frame.h"

namespace descendant {

namespace {

enum class Move { Exit, Back, Forward, FarBack, FarForward, Other };

struct LegendPart {
  const char* text;
  bool reverse;
};

// clang-format off
const std::vector<LegendPart> kLegends[] = {
    {{"Spouses Screen: <", false}, {"Esc", true}, {"> Exit, <", false}, {"Shift F4", true},
     {"> Grandchildren Screen", false}},
    {{"<", false}, {"Esc", true}, {"> Exit, <", false}, {"Shift-F2", true}, {"> Previous Screen, <", false},
     {"Shift-F4", true}, {"> More than 10 g-ch", false}},
    {{"<", false}, {"Esc", true}, {"> Exit, <", false}, {"Shift-F2", true}, {"> Previous Screen ", false}},
};

// Where each navigation key leads from each screen; empty: a beep.
struct Paging {
  FamilyScreen back, forward, farBack, farForward;
  // Where a flag is false the matching target is never used: the key beeps and the screen stays.
  bool backOk, forwardOk, farBackOk, farForwardOk;
};
// Indexed by the value of FamilyScreen, so the rows must keep the order of that enumeration; a new
// screen needs its row here and in kLegends.
constexpr Paging kPaging[] = {
    // Spouses
    {FamilyScreen::Spouses, FamilyScreen::Grandchildren, FamilyScreen::Spouses, FamilyScreen::MoreGrandchildren,
     false, true, false, true},
    // Grandchildren
    {FamilyScreen::Spouses, FamilyScreen::MoreGrandchildren, FamilyScreen::Spouses, FamilyScreen::MoreGrandchildren,
     true, true, true, true},
    // More than 10 g-ch
    {FamilyScreen::Grandchildren, FamilyScreen::MoreGrandchildren, FamilyScreen::Spouses,
     FamilyScreen::MoreGrandchildren, true, false, true, false},
};
// clang-format on

}  // namespace

void ExtendedFamilyDisplay::Run() {
  frame::Console& console = frame_.console();
  for (;;) {
    const RootStatus status = search_.ChooseRoot(RootPrompt::Display);
    if (status != RootStatus::Chosen) return;
    // groupError is looked at only after the load has run. A failure here or in the next load goes
    // back to the root prompt, so Page starts only with both loads done.
    if (!search_.LoadRootFamily(FamilyLoad::WithSpouses) || search_.groupError) continue;
    if (!search_.LoadExtendedFamily()) continue;
    Page();
    console.Cls();
  }
}

void ExtendedFamilyDisplay::Page() {
  frame::Console& console = frame_.console();
  FamilyScreen screen = FamilyScreen::Spouses;
  Draw(screen);
  // Switched on for this loop only and off again after Esc, its one way out, so that later prompts
  // do not read with paging keys.
  console.pagingKeys = true;
  for (;;) {
    // The cursor is noted before the read, because a refused character has to be blanked exactly
    // where it was typed.
    const int row = console.Row();
    const int col = console.Col();
    console.ReadEntry(1, frame::HelpId::ExtendedFamily);
    if (console.Escaped()) break;
    const Paging& paging = kPaging[static_cast<int>(screen)];
    const auto& flags = console.pagingFlags;
    bool ok = false;
    // When no paging flag is set, `ok` stays false and the key is refused. On the spouses screen
    // flags[1] leads to the grandchildren, while flags[0] beeps because backOk is false there.
    FamilyScreen next = screen;
    if (flags[0]) {
      ok = paging.backOk;
      next = paging.back;
    } else if (flags[1]) {
      ok = paging.forwardOk;
      next = paging.forward;
    } else if (flags[2]) {
      ok = paging.farBackOk;
      next = paging.farBack;
    } else if (flags[3]) {
      ok = paging.farForwardOk;
      next = paging.farForward;
    }
    if (!ok) {
      // The key read shows a typed character: the screen stays as it was.
      console.PrintAt(row, col, " ");
      console.Locate(row, col);
      console.Beep();
      continue;
    }
    screen = next;
    Draw(screen);
  }
  console.pagingKeys = false;
}

// Every label is eight columns wide: two for the kind, one for the sex and five for the number, so
// the names line up. Slot 2 starts with "S1", and the first child slot with "C1".
std::string ExtendedFamilyDisplay::RowLabel(int slot, const FamilySlot& person) {
  const std::string sex = frame::Pad(person.sex, 1);
  const std::string number = frame::Using("#####", person.ped);
  if (slot == 1) return "  " + sex + number;
  if (slot < kFirstChildSlot) return "S" + std::to_string(slot - 1) + sex + number;
  const int child = slot - kFirstChildSlot + 1;
  if (child < 10) return "C" + std::to_string(child) + sex + number;
  // From the tenth child on the letter gives way to the second digit, which keeps the width.
  return std::to_string(child) + sex + number;
}

std::vector<long> ExtendedFamilyDisplay::Entries(FamilyScreen screen, const FamilySlot& slot) {
  switch (screen) {
    case FamilyScreen::Spouses: return {slot.spouses.begin(), slot.spouses.end()};
    case FamilyScreen::Grandchildren: return {slot.children.begin(), slot.children.begin() + 10};
    case FamilyScreen::MoreGrandchildren: return {slot.children.begin() + 10, slot.children.end()};
  }
  // Reached only by a value outside the enumeration.
  return {};
}

void ExtendedFamilyDisplay::Draw(FamilyScreen screen) {
  frame::Console& console = frame_.console();
  console.Cls();
  for (int k = 1; k <= kLastSlot; ++k) {
    const FamilySlot& slot = search_.slots[static_cast<std::size_t>(k)];
    // The slot number is also the screen row.
    console.Locate(k, 1);
    console.Reverse();
    std::string lead = RowLabel(k, slot) + slot.firstName + " ";
    // The other two screens show the first name only, as a row there goes on with numbers of five
    // columns each.
    if (screen == FamilyScreen::Spouses) lead += slot.middleName + " " + slot.lastName;
    console.Print(lead);
    console.Normal();
    const std::vector<long> entries = Entries(screen, slot);
    std::string numbers;
    bool showsSomething = false;
    for (const long entry : entries) {
      numbers += frame::Using("#####", entry);
      // One shown entry above 1 keeps the listing going.
      if (entry > 1) showsSomething = true;
    }
    console.Print(numbers);
    // Tested after the row is drawn, so the first empty child row still appears and ends the
    // listing. The rows of the root and the spouses never end it, even when empty.
    if (k >= kFirstChildSlot && slot.ped <= 0 && !showsSomething) break;
  }
  console.Locate(25, 1);
  for (const LegendPart& part : kLegends[static_cast<int>(screen)]) {
    if (part.reverse) console.Reverse();
    console.Print(part.text);
    // Back to normal after every part, so that the reverse display of a key name does not run on
    // into the next text.
    console.Normal();
  }
}

}  // namespace descendant
