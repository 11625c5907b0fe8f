// The nuclear family assembly: fills the family working set from the PED and
// GRP files for the family display, the facts sheet and the group sheet,
// choosing the spouse and the parent whose child list is used.
#pragma once

#include <optional>
#include <string>

#include "frame/help_texts.h"
#include "frame/records.h"
#include "group/family_set.h"

namespace frame {
class Frame;
}

namespace group {

class FamilyDisplay;

// Who is asking for the family.
enum class Purpose { Display, FactsSheet, GroupSheet };

// How an assembly ended.
enum class AssemblyOutcome {
  Complete,      // the set holds the family
  NoMainPerson,  // multi-family run: the main person could not be loaded, skip the family
  Escaped,       // Esc at the first PED prompt: back to the main menu
};

// The status of a load: "0", "1" and "2" of the loading steps.
enum class LoadStatus { Loaded = 0, BelowOne = 1, NotInUse = 2 };

// The number-label choices of the sheet print menu.
inline constexpr const char* kLabelPedNumber = "P";
inline constexpr const char* kLabelUserNumber = "U";
inline constexpr const char* kLabelNone = " ";

// What the sheet print run tells the assembly.
struct SheetRunInputs {
  bool multiFamily = false;   // a range or vector run is going on
  long runPedNumber = 0;      // the main person of the current family of that run
  std::string numberLabelChoice = kLabelNone;
  std::string savedNumberLabelChoice = kLabelNone;  // restored at the start of every family of the run
};

class FamilyAssembly {
 public:
  FamilyAssembly(frame::Frame& frame, FamilyDisplay& display);

  // Builds the set for `purpose`. The display purpose shows each family and
  // starts over; it returns only when the user leaves with Esc.
  AssemblyOutcome AssembleFamily(Purpose purpose);

  // Loads PED record `ped` into slot `slot` (1 to 24), names with the
  // PED-number prefix on the sheet paths when the option is on. A record not
  // in use gives the not-found message and the pause.
  LoadStatus LoadPersonFull(int slot, long ped);
  // Slots 2 to 4: names, birth and death date. Slots 5 to 24: the child's
  // spouse name only. No message.
  LoadStatus LoadPersonBrief(int slot, long ped);
  // First, middle and last name joined by single blanks, each at its field
  // width; empty when there is no such person.
  std::string LoadPersonName(long ped);
  // The GRP items of slot `slot` and the child list from GRP record `grp`.
  LoadStatus LoadFamilyRecord(int slot, long grp);
  // Empties the set after copying its PED numbers to the previous-family copy.
  void ClearFamilySet();
  // Chooses the selected spouse and the children-pointing parent. False when
  // the user pressed Esc at a question, which restarts the assembly.
  bool ChooseSpouse();
  // Marks the children that are in the child list read last.
  void MarkChildrenOfSpouse();
  // Preparer lines, comments rows and the children's LDS data of a group
  // sheet; `parentIndex` 0 takes slot 1's pointers, 1 to 3 slot 2's.
  void LoadSheetExtras(int parentIndex);
  // The finish: the count and copy of the family's PED numbers and the number label.
  void FinishFamily();

  FamilySet set;
  SheetRunInputs run;
  // The purpose of the assembly going on (the Fruits tree uses the display's).
  Purpose purpose = Purpose::Display;

 private:
  enum class Flow { Restart, Complete, NoMainPerson, Escaped };

  Flow AssembleOnce();
  std::optional<long> AskMainPerson();
  bool ContinueQuestion(frame::HelpId help);
  Flow Restart();
  bool LoadChildrenPointingSpouse();
  bool SheetSpouse();
  bool AskSpouse();
  int SpouseSlotOf(long ped) const;
  std::optional<frame::GroupFileRecord> ReadExtension(long grp);
  static void CopyLds(const frame::GroupRecord& record, PersonSlot& slot);
  // The first name of a record read, with the PED-number prefix on the sheet paths.
  std::string FirstName(const frame::PersonRecord& record) const;

  frame::Frame& frame_;
  FamilyDisplay& display_;
};

}  // namespace group
