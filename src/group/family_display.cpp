// The nuclear family display: one row per person of the family working set,
// the children of other spouses marked in reverse video, and the bottom line.
#include "group/family_display.h"

#include "frame/basic_text.h"
#include "frame/console.h"

namespace group {

namespace {

constexpr const char* kNotAChild = "** NOT a child of selected spouse";
constexpr int kBirthColumn = 48;
constexpr int kLastColumn = 80;
constexpr const char* kEnterPrompt = ", Press <Enter> ";

}  // namespace

std::string FamilyDisplay::PersonColumns(const PersonSlot& slot, const std::string& marriageDate) {
  return slot.firstName + " " + slot.middleName + " " + slot.lastName + " " + slot.birthDate + " " + marriageDate +
         " " + slot.deathDate;
}

// Writes `text` cell by cell from `col` in the current colours, cut at the
// last column, so a full row never wraps or scrolls the screen.
void FamilyDisplay::PutText(int row, int col, const std::string& text) {
  platform::Screen& screen = console_.platform().screen;
  for (char c : text) {
    if (col > kLastColumn) break;
    screen.Put(row, col++, static_cast<std::uint8_t>(c));
  }
}

void FamilyDisplay::ShowFamily(const FamilySet& set, DisplayMode mode) {
  if (set.passState == 4) return;
  console_.Cls();
  console_.Normal();

  const PersonSlot& main = set.Slot(kMainSlot);
  PutText(1, 1, frame::Using("####    ", main.pedNumber) + PersonColumns(main, std::string(kDateWidth, ' ')));
  for (int k = 1; k <= 3; ++k) {
    const PersonSlot& spouse = set.Slot(kMainSlot + k);
    PutText(1 + k, 1,
            frame::Using("####Sp# ", spouse.pedNumber, k) +
                PersonColumns(spouse, main.marriageDate[static_cast<std::size_t>(k - 1)]));
  }
  if (mode == DisplayMode::Choosing) {
    console_.Locate(5, 1);
    return;
  }

  for (int k = 1; k <= kChildCount; ++k) {
    const PersonSlot& child = set.Child(k);
    const int row = k + 4;
    const std::string number = frame::Using(k <= 9 ? "####Ch# " : "####Ch##", child.pedNumber, k);
    if (child.childMark == "0" && child.pedNumber > 0) {
      const std::string names = number + child.firstName + " " + child.middleName + " " + child.lastName + " ";
      PutText(row, 1, names);
      console_.Reverse();
      // A wide PED number moves the whole row right.
      PutText(row, kBirthColumn + static_cast<int>(number.size()) - 8, kNotAChild);
      console_.Normal();
    } else {
      PutText(row, 1, number + PersonColumns(child, child.marriageDate[0]));
    }
  }

  std::string bottom = "Children of pedigree record number" + frame::NumberText(main.pedNumber);
  // The parent is named by number: a family of one spouse points to that
  // spouse, though the main person's child list is the one shown.
  if (set.childrenParent != main.pedNumber) bottom += "and spouse" + frame::NumberText(set.childrenParent);
  console_.Locate(25, 1);
  console_.EnterWaitInRow(bottom + kEnterPrompt, frame::HelpId::FamilyDisplayWait);
}

}  // namespace group
