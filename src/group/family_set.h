// The family working set: one nuclear family of 24 person slots (main
// person, three spouses, twenty children) with the names, marks, notes and
// sheet extras that the Group Print displays and sheets are made from.
#pragma once

#include <array>
#include <string>

namespace group {

// Slot numbers of the working set.
inline constexpr int kSlotCount = 24;
inline constexpr int kMainSlot = 1;
inline constexpr int kSpouseSlot = 2;  // spouse #1 while choosing; the selected spouse on the sheet paths
inline constexpr int kFirstChildSlot = 5, kLastChildSlot = 24;
inline constexpr int kChildCount = 20;

// Field widths of the texts of a slot, as stored in the records.
inline constexpr int kFirstNameWidth = 12, kMiddleNameWidth = 10, kLastNameWidth = 14, kDateWidth = 10;

// The role words of the main person.
inline constexpr const char* kHusbandWord = "HUSBAND's";
inline constexpr const char* kWifeWord = "WIFE's";

// One person slot. Texts keep their field widths, trailing blanks included.
struct PersonSlot {
  // From the PED record.
  long pedNumber = 0;  // 0 = empty slot
  long grpNumber = 0;
  std::string sex;  // "F" female, anything else male
  std::string firstName = std::string(kFirstNameWidth, ' ');
  std::string middleName = std::string(kMiddleNameWidth, ' ');
  std::string lastName = std::string(kLastNameWidth, ' ');
  std::string birthDate = std::string(kDateWidth, ' ');
  std::array<std::string, 3> marriageDate{std::string(kDateWidth, ' '), std::string(kDateWidth, ' '),
                                          std::string(kDateWidth, ' ')};  // with spouse #1, #2, #3
  std::string deathDate = std::string(kDateWidth, ' ');
  std::string birthPlace1, birthPlace2, birthPlace3;
  std::string deathPlace1, deathPlace2, deathPlace3;
  long father = 0, mother = 0;
  std::array<long, 3> spouse{};  // spouse pointers #1 to #3, 0 or less = none
  std::string pedUserField;      // the 14-character user number

  // From the GRP record.
  std::string christeningDate, christeningPlace1, christeningPlace2, christeningPlace3;
  std::string marriagePlace1, marriagePlace2, marriagePlace3;
  std::string burialDate, burialPlace1, burialPlace2, burialPlace3;
  std::string ldsData;                // GRP offset 7
  std::array<std::string, 6> ldsFields;  // GRP offsets 163 to 213, in record order
  long preparerPointer = 0;              // extension pointers of the pointer block
  std::array<long, 3> commentsPointer{};

  // Child slots (5 to 24) only.
  std::string childMark;        // "1", "0", or empty before marking
  std::string starMark = " ";   // "*" or a blank
  std::string childSpouseName;  // first name, a blank, last name of the child's spouse #1

  bool IsFemale() const { return sex == "F"; }
};

// One row of the comments columns of a group sheet.
struct CommentsRow {
  std::string sources, otherMarriages, explanations;
};

// The sheet extras of a group sheet.
struct SheetExtras {
  std::array<std::string, 8> preparerLines;  // 1 to 4 the left column, 5 to 8 the right
  std::array<CommentsRow, 6> commentsRows;   // comments record k gives rows 2k-1 and 2k
};

// The main person and his or her family.
struct FamilySet {
  // Slot n (1 to 24).
  PersonSlot& Slot(int n) { return slots.at(static_cast<std::size_t>(n - 1)); }
  const PersonSlot& Slot(int n) const { return slots.at(static_cast<std::size_t>(n - 1)); }
  // Child k (1 to 20), slot k + 4.
  PersonSlot& Child(int k) { return Slot(kFirstChildSlot - 1 + k); }
  const PersonSlot& Child(int k) const { return Slot(kFirstChildSlot - 1 + k); }
  // Entry k (1 to 20) of the child list of the GRP record read last.
  long& ChildListEntry(int k) { return childList.at(static_cast<std::size_t>(k - 1)); }
  long ChildListEntry(int k) const { return childList.at(static_cast<std::size_t>(k - 1)); }

  // The role word of the main person: "WIFE's" or "HUSBAND's".
  const char* RoleWord() const { return mainIsWife ? kWifeWord : kHusbandWord; }
  // The first four letters of the other role: "WIFE" for a husband, "HUSB" for a wife.
  const char* OtherRole() const { return mainIsWife ? "HUSB" : "WIFE"; }

  std::array<PersonSlot, kSlotCount> slots;
  std::array<long, kChildCount> childList{};  // belongs to the GRP record read last

  bool mainIsWife = false;  // the main person's sex letter is "F"
  std::array<bool, 3> spousePresent{};
  long selectedSpouse = 0;  // PED number
  int selectedPointer = 0;  // which of the main person's spouse pointers (1 to 3), 0 before a choice
  long childrenParent = 0;  // the children-pointing parent's PED number
  int childrenParentIndex = 0;  // 0 the main person, 1 to 3 the spouse held in slot 2 to 4
  int marriagePlaceSource = kMainSlot;  // slot 1 or 2

  // Parents' full names of slot 1 (index 0) and slot 2 (index 1).
  std::array<std::string, 2> fatherName, motherName;
  // Other spouses' full names: up to two of slot 1, up to three of slot 2.
  std::array<std::string, 2> mainOtherSpouses;
  std::array<std::string, 3> spouseOtherSpouses;

  std::string otherSpouseNote;  // "* child(ren) of ... other spouse(s)", or empty
  bool otherSpouseNoteFlag = false;
  int starCount = 0;  // children left with the star mark by the last marking

  int passState = 0;        // the all-spouses pass state, 0 to 4
  std::string numberLabel;  // the PED number, the user number or a blank

  SheetExtras extras;

  // The finished family's PED numbers, and those of the family before it.
  std::array<long, kSlotCount> familyPed{};
  std::array<long, kSlotCount> previousPed{};
  int filledCount = 0;  // non-empty slots of the finished family
};

}  // namespace group
