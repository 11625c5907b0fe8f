// The nuclear family assembly: the main person and his or her GRP record and
// children, the spouse choice, the marks against the children-pointing
// parent's child list, and the extras of a group sheet.
#include "group/family_assembly.h"

#include <algorithm>

#include "frame/basic_text.h"
#include "frame/frame.h"
#include "group/family_display.h"

namespace group {

namespace {

constexpr const char* kExitLine = "Press <Esc> to Exit or . . .";
constexpr const char* kContinueQuestion = "Press <Esc> to Exit or Press <Enter> to Continue ";
constexpr const char* kNotFound = "not found, verify count and/or pointers";
constexpr const char* kSheetPrompt = "Enter the PED record number to print as Husb (or Wife) ";
constexpr const char* kDisplayPrompt = "Enter the PED record number to be displayed as Parent  ";
constexpr const char* kChildrenToPrint = "Which PED record points to the children to be printed? (Husb or Wife?) ";
constexpr const char* kChildrenToDisplay = "Which parent PED record points to the children to be displayed?        ";

// A message with a number inside: the number carries one blank on each side.
std::string WithNumber(std::string_view before, long n, std::string_view after) {
  return std::string(before) + frame::NumberText(n) + std::string(after);
}

std::string FullName(const std::string& first, const std::string& middle, const std::string& last) {
  return first + " " + middle + " " + last;
}

}  // namespace

FamilyAssembly::FamilyAssembly(frame::Frame& frame, FamilyDisplay& display) : frame_(frame), display_(display) {}

AssemblyOutcome FamilyAssembly::AssembleFamily(Purpose p) {
  purpose = p;
  for (;;) {
    const Flow flow = AssembleOnce();
    if (flow == Flow::Escaped) return AssemblyOutcome::Escaped;
    if (flow == Flow::NoMainPerson) return AssemblyOutcome::NoMainPerson;
    if (flow == Flow::Complete) return AssemblyOutcome::Complete;
  }
}

// One pass of the assembly; Restart sends the caller back to the start.
FamilyAssembly::Flow FamilyAssembly::AssembleOnce() {
  frame::Console& console = frame_.console();
  const bool sheet = purpose != Purpose::Display;
  const long previousMain = set.Slot(kMainSlot).pedNumber;

  console.Cls();
  ClearFamilySet();

  long main = 0;
  if (set.passState > 0) {
    main = previousMain;
  } else if (run.multiFamily) {
    main = run.runPedNumber;
    run.numberLabelChoice = run.savedNumberLabelChoice;
  } else {
    const std::optional<long> asked = AskMainPerson();
    if (!asked) return Flow::Escaped;
    main = *asked;
  }

  if (LoadPersonFull(kMainSlot, main) != LoadStatus::Loaded) {
    // A pass of the same person cannot go on without him or her.
    set.passState = 0;
    return run.multiFamily ? Flow::NoMainPerson : Flow::Restart;
  }
  PersonSlot& person = set.Slot(kMainSlot);
  set.mainIsWife = person.IsFemale();

  if (person.grpNumber < 1) {
    console.Beep();
    console.PrintLine(WithNumber("GRP rec is 0, check PED rec", main, "GRP pointer."));
    if (!ContinueQuestion(frame::HelpId::GrpPointerZero)) return Restart();
  } else {
    LoadFamilyRecord(kMainSlot, person.grpNumber);
    for (int k = 1; k <= kChildCount; ++k) {
      const long child = set.ChildListEntry(k);
      if (child != 0) LoadPersonFull(kFirstChildSlot - 1 + k, child);
    }
    for (int slot = kFirstChildSlot; slot <= kLastChildSlot; ++slot) {
      if (set.Slot(slot).pedNumber > 0) LoadPersonBrief(slot, set.Slot(slot).spouse[0]);
    }
    if (purpose == Purpose::GroupSheet) LoadSheetExtras(0);
  }

  if (sheet) {
    set.fatherName[0] = LoadPersonName(person.father);
    set.motherName[0] = LoadPersonName(person.mother);
  }

  if (person.spouse[0] < 1) {
    console.PrintLine(WithNumber("***** Spouse #1 PED rec is 0, check PED rec", main, "spouse pointer."));
    console.Beep();
    if (!ContinueQuestion(frame::HelpId::SpousePointerZero)) return Restart();
  }

  if (!ChooseSpouse()) return Restart();

  if (!sheet) {
    if (!LoadChildrenPointingSpouse()) return Restart();
    display_.ShowFamily(set, DisplayMode::Normal);
    if (set.passState != 1 && set.passState != 2) set.passState = 0;
    return Flow::Restart;
  }
  return SheetSpouse() ? Flow::Complete : Restart();
}

// The PED prompt of an assembly that asks for its main person. Empty after Esc.
std::optional<long> FamilyAssembly::AskMainPerson() {
  frame::Console& console = frame_.console();
  const long maximum = frame_.PedMaximum();
  console.PrintLine(kExitLine);
  for (;;) {
    console.Print(purpose == Purpose::Display ? kDisplayPrompt : kSheetPrompt);
    const frame::HelpId help = purpose == Purpose::Display ? frame::HelpId::FamilyDisplayPerson : frame::HelpId::FamilySheetPerson;
    const std::string entry = console.ReadEntry(6, help, frame::EntryMode::PedNumber);
    console.PrintLine();
    if (console.Escaped()) return std::nullopt;
    const long n = frame::ToWhole(entry);
    if (n < 1) {
      console.Beep();
    } else if (n > maximum) {
      console.PrintLine(frame_.texts().cannotExceed + frame::NumberText(maximum));
      console.Beep();
    } else {
      return n;
    }
  }
}

// The continue question: false when the user pressed Esc. A multi-family run
// writes it and goes on.
bool FamilyAssembly::ContinueQuestion(frame::HelpId help) {
  frame::Console& console = frame_.console();
  console.Print(kContinueQuestion);
  if (run.multiFamily) {
    console.PrintLine();
    return true;
  }
  console.ReadEntry(1, help);
  console.PrintLine();
  return !console.Escaped();
}

// Esc at a question starts the assembly over with a new main person, so an
// all-spouses pass that the user left does not go on with the same one.
FamilyAssembly::Flow FamilyAssembly::Restart() {
  set.passState = 0;
  return Flow::Restart;
}

// The display's marks: the children-pointing spouse's GRP child list.
bool FamilyAssembly::LoadChildrenPointingSpouse() {
  if (set.childrenParentIndex < 1) return true;
  const int slot = set.childrenParentIndex + 1;
  LoadPersonFull(slot, set.childrenParent);
  if (set.Slot(slot).grpNumber < 1) {
    frame::Console& console = frame_.console();
    console.Beep();
    console.PrintLine(WithNumber("Spouse's GRP rec is 0, check PED rec", set.childrenParent, "GRP pointer."));
    return ContinueQuestion(frame::HelpId::SpouseGrpPointerZero);
  }
  if (LoadFamilyRecord(slot, set.Slot(slot).grpNumber) == LoadStatus::Loaded) MarkChildrenOfSpouse();
  return true;
}

// The sheet paths after the spouse choice: the selected spouse in slot 2,
// his or her parents, other spouses and child list, and the other-spouse
// note. False when the user pressed Esc at a continue question.
bool FamilyAssembly::SheetSpouse() {
  frame::Console& console = frame_.console();
  const PersonSlot& person = set.Slot(kMainSlot);

  set.mainOtherSpouses.fill(" ");
  std::size_t other = 0;
  for (int k = 1; k <= 3; ++k) {
    if (!set.spousePresent[static_cast<std::size_t>(k - 1)] || k == set.selectedPointer) continue;
    if (other < set.mainOtherSpouses.size()) {
      set.mainOtherSpouses[other++] = LoadPersonName(person.spouse[static_cast<std::size_t>(k - 1)]);
    }
  }

  if (LoadPersonFull(kSpouseSlot, set.selectedSpouse) != LoadStatus::Loaded) {
    // Slot 2 may still hold spouse #1 from the choice; the sheet must not
    // show him or her as the spouse of this family.
    set.Slot(kSpouseSlot) = PersonSlot{};
    console.Beep();
    set.otherSpouseNote.clear();
    console.PrintLine(WithNumber("***** Can't find Spouse PED rec", set.selectedSpouse,
                                 std::string("; check ") + set.RoleWord() + " PED rec."));
    if (!ContinueQuestion(frame::HelpId::SpouseNotFound)) return false;
    FinishFamily();
    return true;
  }

  PersonSlot& spouse = set.Slot(kSpouseSlot);
  set.fatherName[1] = LoadPersonName(spouse.father);
  set.motherName[1] = LoadPersonName(spouse.mother);
  set.spouseOtherSpouses = {" ", " ", ""};
  other = 0;
  for (long pointer : spouse.spouse) {
    if (pointer > 0 && pointer != person.pedNumber) set.spouseOtherSpouses[other++] = LoadPersonName(pointer);
  }

  if (spouse.grpNumber < 1) {
    console.Beep();
    set.otherSpouseNote.clear();
    console.PrintLine(WithNumber("Spouse's GRP rec is 0, check PED rec", spouse.pedNumber, "GRP pointer."));
    if (!ContinueQuestion(frame::HelpId::SpouseGrpPointerZero)) return false;
    FinishFamily();
    return true;
  }

  LoadFamilyRecord(kSpouseSlot, spouse.grpNumber);
  MarkChildrenOfSpouse();
  if (purpose == Purpose::GroupSheet) LoadSheetExtras(set.childrenParentIndex);

  set.otherSpouseNote.clear();
  set.otherSpouseNoteFlag = false;
  if (set.childrenParentIndex == 0) {
    const bool second = set.spousePresent[1], third = set.spousePresent[2];
    if (second && third) {
      set.otherSpouseNoteFlag = true;
      set.otherSpouseNote = std::string("* children of ") + set.RoleWord() + " other spouses";
    } else if (second != third) {
      set.otherSpouseNoteFlag = true;
      set.otherSpouseNote = std::string("* child of ") + set.RoleWord() + " other spouse";
    }
  }
  FinishFamily();
  return true;
}

LoadStatus FamilyAssembly::LoadPersonFull(int slot, long ped) {
  if (ped < 1) return LoadStatus::BelowOne;
  const frame::PersonRecord record = frame_.ReadPerson(ped);
  if (!record.inUse) {
    frame::Console& console = frame_.console();
    console.PrintLine(WithNumber("PED record", ped, kNotFound));
    console.Beep();
    console.Pause();
    return LoadStatus::NotInUse;
  }
  PersonSlot& s = set.Slot(slot);
  s.pedNumber = ped;
  s.grpNumber = record.grp;
  s.sex = record.sex;
  s.firstName = FirstName(record);
  s.middleName = record.middleName;
  s.lastName = record.lastName;
  s.birthDate = record.birthDate;
  for (int k = 1; k <= 3; ++k) s.marriageDate[static_cast<std::size_t>(k - 1)] = record.MarriageDate(k);
  s.deathDate = record.deathDate;
  s.birthPlace1 = record.birthPlace1;
  s.birthPlace2 = record.birthPlace2;
  s.birthPlace3 = record.birthPlace3;
  s.deathPlace1 = record.deathPlace1;
  s.deathPlace2 = record.deathPlace2;
  s.deathPlace3 = record.deathPlace3;
  s.father = record.father;
  s.mother = record.mother;
  for (std::size_t k = 0; k < 3; ++k) s.spouse[k] = record.spouse[k];
  s.pedUserField = record.pedUserField;
  return LoadStatus::Loaded;
}

LoadStatus FamilyAssembly::LoadPersonBrief(int slot, long ped) {
  if (ped < 1) return LoadStatus::BelowOne;
  const frame::PersonRecord record = frame_.ReadPerson(ped);
  if (!record.inUse) return LoadStatus::NotInUse;
  PersonSlot& s = set.Slot(slot);
  if (slot >= kFirstChildSlot) {
    s.childSpouseName = FirstName(record) + " " + record.lastName;
    return LoadStatus::Loaded;
  }
  s.pedNumber = ped;
  s.firstName = FirstName(record);
  s.middleName = record.middleName;
  s.lastName = record.lastName;
  s.birthDate = record.birthDate;
  s.deathDate = record.deathDate;
  return LoadStatus::Loaded;
}

std::string FamilyAssembly::LoadPersonName(long ped) {
  if (ped < 1) return {};
  const frame::PersonRecord record = frame_.ReadPerson(ped);
  if (!record.inUse) return {};
  return FullName(FirstName(record), record.middleName, record.lastName);
}

// On the sheet paths every PED record read has the PED-number prefix on its
// first name, where the options text asks for it.
std::string FamilyAssembly::FirstName(const frame::PersonRecord& record) const {
  if (purpose == Purpose::Display || !frame_.PedNumOption()) return record.firstName;
  return frame::PedNumberPrefix(record.ownPedNumber, record.firstName, kFirstNameWidth);
}

LoadStatus FamilyAssembly::LoadFamilyRecord(int slot, long grp) {
  if (grp < 1) return LoadStatus::BelowOne;
  const frame::GroupFileRecord file = frame_.ReadGroup(grp);
  // A preparer or comments record holds no family: it is as good as missing.
  if (!file.IsGroup()) {
    frame::Console& console = frame_.console();
    console.PrintLine(WithNumber("GRP record", grp, kNotFound));
    console.Beep();
    console.Pause();
    return LoadStatus::NotInUse;
  }
  const frame::GroupRecord& record = file.group;
  PersonSlot& s = set.Slot(slot);
  s.christeningDate = record.christeningDate;
  s.christeningPlace1 = record.christeningPlace1;
  s.christeningPlace2 = record.christeningPlace2;
  s.christeningPlace3 = record.christeningPlace3;
  s.marriagePlace1 = record.marriagePlace1;
  s.marriagePlace2 = record.marriagePlace2;
  s.marriagePlace3 = record.marriagePlace3;
  s.burialDate = record.burialDate;
  s.burialPlace1 = record.burialPlace1;
  s.burialPlace2 = record.burialPlace2;
  s.burialPlace3 = record.burialPlace3;
  CopyLds(record, s);
  s.preparerPointer = record.PreparerPointer();
  for (int k = 1; k <= 3; ++k) s.commentsPointer[static_cast<std::size_t>(k - 1)] = record.CommentsPointer(k);
  for (int k = 1; k <= kChildCount; ++k) set.ChildListEntry(k) = record.Child(k);
  return LoadStatus::Loaded;
}

void FamilyAssembly::CopyLds(const frame::GroupRecord& record, PersonSlot& slot) {
  slot.ldsData = record.relDate;
  slot.ldsFields = {record.grpDate1, record.grpField1, record.grpDate2,
                    record.grpField2, record.grpDate3, record.grpField3};
}

void FamilyAssembly::ClearFamilySet() {
  for (int n = 1; n <= kSlotCount; ++n) {
    set.previousPed[static_cast<std::size_t>(n - 1)] = set.Slot(n).pedNumber;
    // A fresh slot also drops the extension pointers, so a main person
    // without a GRP record never gets the previous family's extras.
    set.Slot(n) = PersonSlot{};
  }
  set.childList.fill(0);
  set.mainIsWife = false;  // a blank worksheet names a husband
  set.fatherName.fill({});
  set.motherName.fill({});
  set.mainOtherSpouses.fill({});
  set.spouseOtherSpouses.fill({});
  set.extras = SheetExtras{};
  set.spousePresent.fill(false);
  set.selectedSpouse = 0;
  set.selectedPointer = 0;
  set.childrenParent = 0;
  set.childrenParentIndex = 0;
  set.marriagePlaceSource = kMainSlot;
  set.otherSpouseNote.clear();
  set.otherSpouseNoteFlag = false;
  set.starCount = 0;
}

namespace {

// The spouse choice mode (PROGINFO entry 95) and children pointer mode (96);
// an unknown letter asks, like "P".
char SpouseMode(const std::string& entry) {
  return entry == "A" || entry == "F" || entry == "L" ? entry[0] : 'P';
}
char ChildrenMode(const std::string& entry) { return entry == "T" || entry == "S" ? entry[0] : 'P'; }

}  // namespace

bool FamilyAssembly::ChooseSpouse() {
  PersonSlot& person = set.Slot(kMainSlot);
  set.spousePresent.fill(false);
  if (person.spouse[0] >= 1) {
    set.spousePresent[0] = true;
    LoadPersonBrief(kSpouseSlot, person.spouse[0]);
    for (std::size_t k = 1; k < 3; ++k) {
      if (person.spouse[k] > 0) {
        set.spousePresent[k] = true;
        LoadPersonBrief(kSpouseSlot + static_cast<int>(k), person.spouse[k]);
      } else {
        person.marriageDate[k] = std::string(kDateWidth, ' ');
      }
    }
  }

  if (!set.spousePresent[1] && !set.spousePresent[2]) {
    set.selectedSpouse = set.spousePresent[0] ? person.spouse[0] : 0;
    set.childrenParent = set.selectedSpouse;
    set.childrenParentIndex = 0;
    set.selectedPointer = 1;
    set.marriagePlaceSource = kMainSlot;
    return true;
  }

  const char spouseMode = SpouseMode(frame_.Proginfo(frame::entry::kSpouseChoice));
  const char childrenMode = ChildrenMode(frame_.Proginfo(frame::entry::kChildrenPointer));
  const long last = set.spousePresent[2] ? person.spouse[2] : person.spouse[1];

  const bool ask = (spouseMode == 'P' || childrenMode == 'P') && !run.multiFamily;
  if (ask) {
    if (!AskSpouse()) return false;
  } else {
    switch (spouseMode) {
      case 'A':
        if (set.passState == 2) {
          set.passState = set.spousePresent[2] ? 3 : 4;
          set.selectedSpouse = last;
        } else if (set.passState == 1) {
          set.passState = 2;
          set.selectedSpouse = person.spouse[1];
        } else {
          set.passState = 1;
          set.selectedSpouse = person.spouse[0];
        }
        break;
      case 'L': set.selectedSpouse = last; break;
      // "F", and "P" in a multi-family run, where nobody can be asked.
      default: set.selectedSpouse = person.spouse[0]; break;
    }
    set.childrenParent = childrenMode == 'S' ? set.selectedSpouse : person.pedNumber;
  }

  set.childrenParentIndex = 0;
  if (set.childrenParent != person.pedNumber) {
    const int slot = SpouseSlotOf(set.childrenParent);
    if (slot > 0) {
      set.childrenParentIndex = slot - 1;
    } else {
      // The chosen spouse's record could not be loaded: the main person's
      // child list stands.
      set.childrenParent = person.pedNumber;
    }
  }
  // The display's question sets its own spouse; the Fruits tree keeps the
  // pointer of every other choice.
  if (purpose != Purpose::Display || !ask) {
    const int slot = SpouseSlotOf(set.selectedSpouse);
    if (slot > 0) {
      set.selectedPointer = slot - 1;
    } else {
      const auto it = std::find(person.spouse.begin(), person.spouse.end(), set.selectedSpouse);
      set.selectedPointer = it == person.spouse.end() ? 1 : static_cast<int>(it - person.spouse.begin()) + 1;
    }
  }
  if (purpose != Purpose::Display) set.marriagePlaceSource = kSpouseSlot;
  return true;
}

// The first of slots 2 to 4 that holds `ped`, or 0.
int FamilyAssembly::SpouseSlotOf(long ped) const {
  if (ped < 1) return 0;
  for (int slot = kSpouseSlot; slot <= kSpouseSlot + 2; ++slot) {
    if (set.Slot(slot).pedNumber == ped) return slot;
  }
  return 0;
}

// The spouse questions of modes "P". False after Esc at a question that
// restarts the assembly.
bool FamilyAssembly::AskSpouse() {
  frame::Console& console = frame_.console();
  const PersonSlot& person = set.Slot(kMainSlot);
  display_.ShowFamily(set, DisplayMode::Choosing);

  if (purpose == Purpose::Display) {
    console.PrintLine(kExitLine);
    for (;;) {
      console.Print(kChildrenToDisplay);
      const std::string entry = console.ReadEntry(6, frame::HelpId::ChildrenToDisplay);
      console.PrintLine();
      if (console.Escaped()) return false;
      const long n = frame::ToWhole(entry);
      const int slot = SpouseSlotOf(n);
      const bool spouse = slot > 0 && set.spousePresent[static_cast<std::size_t>(slot - kSpouseSlot)];
      if (n >= 1 && (n == person.pedNumber || spouse)) {
        set.childrenParent = n;
        // The children-pointing spouse is the family's spouse; with the main
        // person pointing, no spouse is chosen.
        set.selectedSpouse = spouse ? n : 0;
        set.selectedPointer = spouse ? slot - 1 : 0;
        return true;
      }
      console.Beep();
    }
  }

  const std::string sheetWord = purpose == Purpose::GroupSheet ? "GROUP" : "FACTS";
  for (;;) {
    console.PrintLine(kExitLine);
    long selected = 0;
    for (;;) {
      console.Print(std::string("Which spouse PED record do you want to be ") + set.OtherRole() + " on this " +
                    sheetWord + " SHEET?    ");
      const std::string entry = console.ReadEntry(6, frame::HelpId::WhichSpouse);
      console.PrintLine();
      if (console.Escaped()) return false;
      selected = frame::ToWhole(entry);
      if (selected >= 1 && SpouseSlotOf(selected) > 0) break;
      console.Beep();
    }
    set.selectedSpouse = selected;
    for (;;) {
      console.Print(kChildrenToPrint);
      const std::string entry = console.ReadEntry(6, frame::HelpId::ChildrenToPrint);
      console.PrintLine();
      if (console.Escaped()) break;
      const long n = frame::ToWhole(entry);
      if (n >= 1 && (n == selected || n == person.pedNumber)) {
        set.childrenParent = n;
        return true;
      }
      console.Beep();
    }
  }
}

// An empty slot is compared like a child: its number 0 is found in any child
// list that is not full, so it keeps its row on the sheets; only against a
// full list of twenty is it marked "0" and left out.
void FamilyAssembly::MarkChildrenOfSpouse() {
  set.starCount = 0;
  for (int slot = kFirstChildSlot; slot <= kLastChildSlot; ++slot) {
    PersonSlot& child = set.Slot(slot);
    child.childMark = "0";
    child.starMark = child.pedNumber == 0 ? " " : "*";
    if (std::find(set.childList.begin(), set.childList.end(), child.pedNumber) != set.childList.end()) {
      child.childMark = "1";
      child.starMark = " ";
      continue;
    }
    if (child.starMark == "*") ++set.starCount;
  }
}

// An extension record: missing ones are passed over without a word, and so
// are numbers beyond the end of the GRP file, which only bad pointers give.
std::optional<frame::GroupFileRecord> FamilyAssembly::ReadExtension(long grp) {
  if (grp < 1 || grp > frame_.GrpFile().Count()) return std::nullopt;
  frame::GroupFileRecord record = frame_.ReadGroup(grp);
  if (!record.InUse()) return std::nullopt;
  return record;
}

// Texts are replaced only from records found, so a second run (for the
// children-pointing spouse) keeps what the first run found where it finds none.
// A pointer to a record of another kind is passed over like a missing one:
// its bytes would print as nonsense in the preparer or comments columns.
void FamilyAssembly::LoadSheetExtras(int parentIndex) {
  const PersonSlot& source = set.Slot(parentIndex == 0 ? kMainSlot : kSpouseSlot);
  SheetExtras& extras = set.extras;

  if (source.preparerPointer >= 1) {
    const auto record = ReadExtension(source.preparerPointer);
    if (record && record->IsPreparer()) {
      for (std::size_t i = 0; i < 4; ++i) {
        extras.preparerLines[i] = record->preparer.left[i];
        extras.preparerLines[i + 4] = record->preparer.right[i];
      }
    }
  }

  for (std::size_t k = 0; k < 3; ++k) {
    if (source.commentsPointer[k] < 1) continue;
    auto record = ReadExtension(source.commentsPointer[k]);
    if (!record || !record->IsComments()) continue;
    frame::CommentsRecord& comments = record->comments;
    frame::CleanComments(comments);
    extras.commentsRows[2 * k] = {frame::Left(comments.row1Sources, 54), comments.row1OtherMarriages,
                                  comments.row1Explanations};
    extras.commentsRows[2 * k + 1] = {frame::Left(comments.row2Sources, 54), comments.row2OtherMarriages,
                                      comments.row2Explanations};
  }

  if (!frame_.Lds()) return;
  for (int slot = kFirstChildSlot; slot <= kLastChildSlot; ++slot) {
    PersonSlot& child = set.Slot(slot);
    if (child.grpNumber < 1) continue;
    const auto record = ReadExtension(child.grpNumber);
    if (record && record->IsGroup()) CopyLds(record->group, child);
  }
}

void FamilyAssembly::FinishFamily() {
  set.filledCount = 0;
  for (int n = 1; n <= kSlotCount; ++n) {
    const long ped = set.Slot(n).pedNumber;
    set.familyPed[static_cast<std::size_t>(n - 1)] = ped;
    if (ped > 0) ++set.filledCount;
  }
  const PersonSlot& person = set.Slot(kMainSlot);
  if (run.numberLabelChoice == kLabelPedNumber) {
    set.numberLabel = frame::Str(person.pedNumber);
  } else if (run.numberLabelChoice == kLabelUserNumber) {
    set.numberLabel = person.pedUserField;
  } else {
    set.numberLabel = kLabelNone;
  }
}

}  // namespace group
