// The family assembly: the spouse choice in every mode, the marks and the
// other-spouse note, the sheet extras, and the messages of bad data.
#include "group/family_assembly.h"

#include <gtest/gtest.h>

#include <string>

#include "group/group_module.h"
#include "support/module_fixture.h"

namespace group {
namespace {

using testing_support::ModuleFixture;

// John (1) with up to three wives (2, 3, 4) and the children 10, 11 and 12
// in his GRP record 1; wife 2's GRP record 2 lists child 11 only, wives 3
// and 4 have GRP records 3 and 4 without children.
class AssemblyTest : public ModuleFixture {
 protected:
  AssemblyTest() : ModuleFixture(frame::ModuleId::Group) {
    // Every screen a key was read on, so messages that a restart clears stay visible.
    tp.keyboard.onKey = [this](const std::string&) { screens_ += tp.Dump(); };
  }

  // Call it before StartUp, and call the other inst setters after it where they are meant to
  // replace part of it. All four GRP records and wives 2 to 4 are set up whatever the count; the
  // count decides how many wives are linked to John, so Family(0) leaves him unmarried.
  void Family(int spouses, const std::string& spouseMode = "F", const std::string& childrenMode = "T") {
    inst.proginfo[95] = spouseMode;
    inst.proginfo[96] = childrenMode;
    inst.Person(1, "John", "Henry", "Doe", "M").father = 5;
    inst.Person(1).mother = 6;
    inst.Person(2, "Mary", "", "Roe", "F");
    inst.Person(3, "Ann", "Lee", "Poe", "F");
    inst.Person(4, "Eve", "", "Loe", "F");
    inst.Person(5, "Adam", "", "Doe", "M");
    inst.Person(6, "Ruth", "", "Moe", "F");
    // Wife k is person 1 + k, so with two spouses the loop links person 2 dated 01-01-1900 and
    // person 3 dated 02-01-1900. Expectations below rely on this: a spouse pointer of n means PED
    // number n + 1.
    for (int k = 1; k <= spouses; ++k) inst.Marry(1, 1 + k, "0" + std::to_string(k) + "-01-1900");
    inst.Person(10, "Tom", "", "Doe", "M");
    inst.Person(11, "Sue", "", "Doe", "F");
    inst.Person(12, "Bob", "", "Doe", "M");
    inst.Family(1, 1, {10, 11, 12});
    inst.Family(2, 2, {11});
    inst.Family(3, 3, {});
    inst.Family(4, 4, {});
  }

  // The keys are queued before the call, because the assembly reads them while it runs. Keys left
  // over fail the test, so each key string also states which questions are expected; an empty
  // string stands for a pass that asks nothing.
  AssemblyOutcome Assemble(Purpose purpose, const std::string& keys) {
    tp.keyboard.Type(keys);
    const AssemblyOutcome outcome = assembly().AssembleFamily(purpose);
    EXPECT_TRUE(tp.keyboard.Empty()) << tp.keyboard.Remaining() << " keys left\n" << tp.Dump();
    return outcome;
  }

  FamilyAssembly& assembly() { return module.assembly(); }
  // This is a reference to the live set, not a copy: after a second Assemble the same expression
  // reads the new family.
  FamilySet& set() { return module.assembly().set; }
  // Searches every screen collected so far plus the current one, so a message counts even if it
  // was cleared later. The collection is not emptied between calls in one test, so a match may
  // come from an earlier pass.
  bool Shows(const std::string& text) const { return (screens_ + tp.Dump()).find(text) != std::string::npos; }

  GroupModule module{frame};
  std::string screens_;
};

// Both modes are "P", which would ask with two wives, yet the PED number is the sole answer typed.
// Child 10 gets two wives of his own to show which of them his slot keeps.
TEST_F(AssemblyTest, OneSpouseIsNeverAsked) {
  Family(1, "P", "P");
  inst.Person(13, "Liz", "", "Kay", "F");
  inst.Person(14, "Amy", "", "Ray", "F");
  inst.Marry(10, 13);
  inst.Marry(10, 14);
  StartUp();
  EXPECT_EQ(Assemble(Purpose::GroupSheet, "1{Enter}"), AssemblyOutcome::Complete);
  EXPECT_FALSE(Shows("Which")) << tp.Dump();
  EXPECT_EQ(set().selectedSpouse, 2);
  EXPECT_EQ(set().selectedPointer, 1);
  EXPECT_EQ(set().childrenParentIndex, 0);
  EXPECT_EQ(set().marriagePlaceSource, kMainSlot);
  EXPECT_EQ(set().Slot(2).pedNumber, 2);
  EXPECT_EQ(set().Slot(2).firstName, "Mary        ");
  // A full name is first, middle and last name padded to 12, 10 and 14 characters with one blank
  // between them, 38 in all. A missing middle name still takes its ten blanks.
  EXPECT_EQ(set().fatherName[0], "Adam         " + std::string(10, ' ') + " Doe           ");
  // Five filled slots: John, his one wife and three children. Empty spouse and child slots are not
  // counted.
  EXPECT_EQ(set().filledCount, 5);
  // A child keeps the name of his first spouse only.
  EXPECT_EQ(set().Child(1).childSpouseName, "Liz          Kay           ");
  EXPECT_EQ(set().Child(2).childSpouseName, "");
  EXPECT_EQ(set().familyPed[0], 1);
  // The array counts from 0: John is at 0, the three spouse places follow at 1 to 3, and the first
  // child is at 4 even though two spouse places are empty.
  EXPECT_EQ(set().familyPed[4], 10);
}

struct ChoiceCase {
  int spouses;
  const char* mode;
  long selected;
  // The 1-based place among the main person's spouses, whereas selected is a PED number. Mode "L"
  // with three wives gives pointer 3 and therefore person 4.
  int pointer;
};

class SpouseChoiceTest : public AssemblyTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(SpouseChoiceTest, ChoosesWithoutAsking) {
  const ChoiceCase& c = GetParam();
  Family(c.spouses, c.mode, "T");
  StartUp();
  EXPECT_EQ(Assemble(Purpose::GroupSheet, "1{Enter}"), AssemblyOutcome::Complete);
  EXPECT_EQ(set().selectedSpouse, c.selected);
  EXPECT_EQ(set().selectedPointer, c.pointer);
  // Slot 2 holds the chosen spouse whatever her pointer is: with mode "L" and three wives it holds
  // person 4, not person 2.
  EXPECT_EQ(set().Slot(2).pedNumber, c.selected);
  EXPECT_EQ(set().marriagePlaceSource, 2);
  EXPECT_FALSE(Shows("Which")) << tp.Dump();
}

INSTANTIATE_TEST_SUITE_P(Modes, SpouseChoiceTest,
                         ::testing::Values(ChoiceCase{2, "F", 2, 1}, ChoiceCase{2, "L", 3, 2},
                                           ChoiceCase{3, "L", 4, 3}, ChoiceCase{3, "F", 2, 1}));

// The pass state lives in the set between calls, so the three calls must use the same assembly
// without a reset. It counts 1, 2, 3 while the chosen spouse moves through persons 2, 3 and 4.
TEST_F(AssemblyTest, AllSpousesGivesOnePassPerSpouse) {
  Family(3, "A");
  StartUp();
  EXPECT_EQ(Assemble(Purpose::GroupSheet, "1{Enter}"), AssemblyOutcome::Complete);
  EXPECT_EQ(set().passState, 1);
  EXPECT_EQ(set().selectedSpouse, 2);
  // The later passes take the same main person without asking.
  EXPECT_EQ(Assemble(Purpose::GroupSheet, ""), AssemblyOutcome::Complete);
  EXPECT_EQ(set().passState, 2);
  EXPECT_EQ(set().selectedSpouse, 3);
  EXPECT_EQ(set().Slot(2).firstName, "Ann         ");
  EXPECT_EQ(Assemble(Purpose::GroupSheet, ""), AssemblyOutcome::Complete);
  EXPECT_EQ(set().passState, 3);
  EXPECT_EQ(set().selectedSpouse, 4);
  EXPECT_EQ(set().selectedPointer, 3);
}

TEST_F(AssemblyTest, AllSpousesWithTwoSpousesEndsInAnEmptyPass) {
  Family(2, "A");
  StartUp();
  Assemble(Purpose::FactsSheet, "1{Enter}");
  Assemble(Purpose::FactsSheet, "");
  EXPECT_EQ(set().selectedSpouse, 3);
  EXPECT_EQ(set().passState, 2);
  Assemble(Purpose::FactsSheet, "");
  // The third call finds no third spouse, so the state goes from 2 to 4 instead of 3. The selected
  // spouse still reads 3, left over from the second pass, so a caller must look at the pass state
  // to tell that this pass is empty.
  EXPECT_EQ(set().passState, 4);
  EXPECT_EQ(set().selectedSpouse, 3);
}

TEST_F(AssemblyTest, UnknownModeLetterAsksAndRefusesOtherNumbers) {
  Family(2, "X", "Q");
  StartUp();
  // 9 is nobody's spouse; 5 is neither parent; Esc at the children question
  // goes back to the spouse question.
  EXPECT_EQ(Assemble(Purpose::GroupSheet, "1{Enter}9{Enter}3{Enter}{Esc}3{Enter}5{Enter}3{Enter}"),
            AssemblyOutcome::Complete);
  EXPECT_TRUE(Shows("Which spouse PED record do you want to be WIFE on this GROUP SHEET?")) << tp.Dump();
  EXPECT_TRUE(Shows("Which PED record points to the children to be printed? (Husb or Wife?)")) << tp.Dump();
  // One beep for the refused 9 and one for the refused 5. Going back with Esc does not beep.
  EXPECT_EQ(tp.beeper.Count(), 2);
  EXPECT_EQ(set().selectedSpouse, 3);
  EXPECT_EQ(set().childrenParent, 3);
  EXPECT_EQ(set().selectedPointer, 2);
  // The index is 0 for the main person and otherwise the spouse pointer; person 3 is John's second
  // wife, hence 2.
  EXPECT_EQ(set().childrenParentIndex, 2);
  EXPECT_EQ(set().Slot(2).pedNumber, 3);
}

// The main person is a woman here, so the question speaks of HUSB, and the sheet's name in it
// follows the purpose. Jane is given no GRP record, so the bare Enter after each entry of her
// number passes the continue question about it.
TEST_F(AssemblyTest, WifeIsAskedForHerHusbandOnAFactsSheet) {
  inst.proginfo[95] = "P";
  inst.Person(1, "Jane", "", "Doe", "F");
  inst.Person(2, "Carl", "", "Roe", "M");
  inst.Person(3, "Dirk", "", "Poe", "M");
  inst.Marry(1, 2);
  inst.Marry(1, 3);
  StartUp();
  // Esc at the spouse question starts over at the PED prompt.
  EXPECT_EQ(Assemble(Purpose::FactsSheet, "1{Enter}{Enter}{Esc}1{Enter}{Enter}3{Enter}1{Enter}{Enter}"),
            AssemblyOutcome::Complete);
  EXPECT_TRUE(Shows("Which spouse PED record do you want to be HUSB on this FACTS SHEET?")) << tp.Dump();
  EXPECT_EQ(set().selectedSpouse, 3);
  EXPECT_EQ(set().childrenParentIndex, 0);
  EXPECT_EQ(set().Slot(2).firstName, "Dirk        ");
}

// With both modes "P" and two wives a single run would ask twice. In a multi-family run no key is
// available: the PED number comes from runPedNumber, the spouse is the first one, and the children
// are those of the main person.
TEST_F(AssemblyTest, MultiFamilyRunTakesSpouseOneWhereItWouldAsk) {
  Family(2, "P", "P");
  StartUp();
  assembly().run.multiFamily = true;
  assembly().run.runPedNumber = 1;
  EXPECT_EQ(Assemble(Purpose::GroupSheet, ""), AssemblyOutcome::Complete);
  EXPECT_EQ(set().selectedSpouse, 2);
  EXPECT_EQ(set().selectedPointer, 1);
  EXPECT_EQ(set().childrenParentIndex, 0);
}

TEST_F(AssemblyTest, SpousePointerOneOfZeroHidesTheOthers) {
  Family(0);
  // The array counts from 0, so this sets the second spouse pointer and leaves the first at 0. The
  // assembly stops at the first zero, which is why person 3 must not turn up in any slot below.
  inst.Person(1).spouse[1] = 3;
  StartUp();
  // The two bare Enters answer the two messages expected below, one about the zero pointer and one
  // about the spouse that can't be found.
  EXPECT_EQ(Assemble(Purpose::GroupSheet, "1{Enter}{Enter}{Enter}"), AssemblyOutcome::Complete);
  EXPECT_TRUE(Shows("***** Spouse #1 PED rec is 0, check PED rec 1 spouse pointer.")) << tp.Dump();
  EXPECT_TRUE(Shows("***** Can't find Spouse PED rec 0 ; check HUSBAND's PED rec.")) << tp.Dump();
  EXPECT_TRUE(Shows("Press <Esc> to Exit or Press <Enter> to Continue")) << tp.Dump();
  EXPECT_EQ(set().spousePresent, (std::array<bool, 3>{false, false, false}));
  EXPECT_EQ(set().Slot(2).pedNumber, 0);
  EXPECT_EQ(set().Slot(3).pedNumber, 0);
  EXPECT_EQ(set().otherSpouseNote, "");
}

struct NoteCase {
  int spouses;
  const char* childrenMode;
  const char* note;
  bool flag;
};

class OtherSpouseNoteTest : public AssemblyTest, public ::testing::WithParamInterface<NoteCase> {};

// The wording depends on the number of spouses, not of starred children: two children are starred
// in every case, yet two wives give "child" and three give "children". Children mode "S" or a
// single wife leaves the note out, while the marks stay the same.
TEST_P(OtherSpouseNoteTest, NoteAndMarks) {
  const NoteCase& c = GetParam();
  Family(c.spouses, "F", c.childrenMode);
  StartUp();
  EXPECT_EQ(Assemble(Purpose::GroupSheet, "1{Enter}"), AssemblyOutcome::Complete);
  EXPECT_EQ(set().otherSpouseNote, c.note);
  EXPECT_EQ(set().otherSpouseNoteFlag, c.flag);
  // The main person's children, marked against wife 2's child list {11}.
  EXPECT_EQ(set().Child(1).childMark, "0");
  EXPECT_EQ(set().Child(1).starMark, "*");
  EXPECT_EQ(set().Child(2).childMark, "1");
  EXPECT_EQ(set().Child(2).starMark, " ");
  EXPECT_EQ(set().Child(4).starMark, " ");
  // Children 10 and 12 are starred because wife 2 does not list them; 11 is on her list. The empty
  // slots after the third child get a blank star mark and add nothing to the count.
  EXPECT_EQ(set().starCount, 2);
}

INSTANTIATE_TEST_SUITE_P(Families, OtherSpouseNoteTest,
                         ::testing::Values(NoteCase{3, "T", "* children of HUSBAND's other spouses", true},
                                           NoteCase{2, "T", "* child of HUSBAND's other spouse", true},
                                           NoteCase{2, "S", "", false}, NoteCase{1, "T", "", false}));

// Mode "L" chooses Eve, person 4, so John's other spouses are Mary and Ann, in pointer order. Eve
// is married to Max as well, and her list must leave out John.
TEST_F(AssemblyTest, OtherSpousesOfBothPartners) {
  Family(3, "L");
  inst.Person(7, "Max", "", "Zoe", "M");
  inst.Marry(4, 7);
  StartUp();
  Assemble(Purpose::FactsSheet, "1{Enter}");
  EXPECT_EQ(set().mainOtherSpouses[0], "Mary         " + std::string(10, ' ') + " Roe           ");
  EXPECT_EQ(set().mainOtherSpouses[1], "Ann          Lee        Poe           ");
  // Eve's own spouses other than John.
  EXPECT_EQ(set().spouseOtherSpouses[0], "Max          " + std::string(10, ' ') + " Zoe           ");
  // An unused place holds one blank, not an empty string.
  EXPECT_EQ(set().spouseOtherSpouses[1], " ");
}

TEST_F(AssemblyTest, PromptRefusesNumbersOutOfRangeAndRecordsNotInUse) {
  Family(1);
  inst.NotInUse(5);
  StartUp();
  // A record not in use starts over at the prompt, which Esc leaves.
  EXPECT_EQ(Assemble(Purpose::Display, "0{Enter}99{Enter}5{Enter}{Esc}"), AssemblyOutcome::Escaped);
  EXPECT_TRUE(Shows("Enter the PED record number to be displayed as Parent")) << tp.Dump();
  EXPECT_TRUE(Shows("CANNOT EXCEED 12")) << tp.Dump();
  EXPECT_EQ(tp.beeper.Count(), 3);
  // Clearing first makes sure that the text checked in row 1 comes from the direct load below and
  // not from the prompt.
  tp.screen.Clear();
  EXPECT_EQ(assembly().LoadPersonFull(1, 5), LoadStatus::NotInUse);
  EXPECT_EQ(tp.Row(1), "PED record 5 not found, verify count and/or pointers");
  EXPECT_EQ(tp.beeper.Count(), 4);
  EXPECT_EQ(set().Slot(1).pedNumber, 0);
}

// At the keyboard a main person not in use leads back to the prompt. A multi-family run has nobody
// to ask, so the outcome itself must tell the caller to go on to the next family.
TEST_F(AssemblyTest, MultiFamilyRunSkipsAMainPersonNotInUse) {
  Family(1);
  inst.NotInUse(1);
  StartUp();
  assembly().run.multiFamily = true;
  assembly().run.runPedNumber = 1;
  EXPECT_EQ(Assemble(Purpose::GroupSheet, ""), AssemblyOutcome::NoMainPerson);
}

TEST_F(AssemblyTest, MainPersonWithoutGrpRecord) {
  Family(1);
  // GRP record 1 still exists with its three children; just the link from John is cut. His spouse
  // comes from his PED record, so wife 2 is still found.
  inst.Person(1).grp = 0;
  StartUp();
  // Esc at the continue question starts over; Enter goes on without children.
  EXPECT_EQ(Assemble(Purpose::FactsSheet, "1{Enter}{Esc}1{Enter}{Enter}"), AssemblyOutcome::Complete);
  EXPECT_TRUE(Shows("GRP rec is 0, check PED rec 1 GRP pointer.")) << tp.Dump();
  EXPECT_EQ(set().Child(1).pedNumber, 0);
  EXPECT_EQ(set().selectedSpouse, 2);
}

TEST_F(AssemblyTest, BadPointersNeverStopTheFamily) {
  Family(1);
  // Creating person 40 first raises the highest PED number, so 40 is in range and fails as a
  // record not in use, not as a number out of range.
  inst.Person(40);
  inst.NotInUse(40);
  inst.Family(1, 1, {10, 40, -3, 0, 11});
  inst.Group(1).CommentsPointer(1) = 90;  // above the GRP maximum
  inst.Group(1).PreparerPointer() = 80;   // beyond the end of the GRP file
  inst.NotInUse(2);                        // the only spouse
  StartUp();
  // Both messages below appear, but a single bare Enter is used up, so not every message waits for
  // a key.
  EXPECT_EQ(Assemble(Purpose::GroupSheet, "1{Enter}{Enter}"), AssemblyOutcome::Complete);
  EXPECT_TRUE(Shows("PED record 40 not found, verify count and/or pointers")) << tp.Dump();
  EXPECT_TRUE(Shows("***** Can't find Spouse PED rec 2 ; check HUSBAND's PED rec.")) << tp.Dump();
  EXPECT_EQ(set().Child(1).pedNumber, 10);
  EXPECT_EQ(set().Child(2).pedNumber, 0);
  EXPECT_EQ(set().Child(3).pedNumber, 0);
  // Bad entries leave gaps: 40, -3 and 0 give empty slots 2 to 4, and child 11 stays in place 5 of
  // the list instead of moving up.
  EXPECT_EQ(set().Child(5).pedNumber, 11);
  // A comments pointer above the maximum is stored as 0, so code that runs later sees no comments
  // record at all.
  EXPECT_EQ(set().Slot(1).commentsPointer[0], 0);
  EXPECT_EQ(set().extras.preparerLines[0], "");
  // No trace of the missing spouse on the sheet.
  EXPECT_EQ(set().Slot(2).pedNumber, 0);
  // The name is twelve blanks, the same width as a filled one, so output in fixed columns keeps
  // its layout.
  EXPECT_EQ(set().Slot(2).firstName, std::string(12, ' '));
}

TEST_F(AssemblyTest, GrpRecordsNotInUse) {
  Family(1);
  inst.GroupNotInUse(1);
  inst.Person(2).grp = 0;
  StartUp();
  EXPECT_EQ(Assemble(Purpose::GroupSheet, "1{Enter}{Enter}"), AssemblyOutcome::Complete);
  EXPECT_TRUE(Shows("GRP record 1 not found, verify count and/or pointers")) << tp.Dump();
  EXPECT_TRUE(Shows("Spouse's GRP rec is 0, check PED rec 2 GRP pointer.")) << tp.Dump();
  EXPECT_EQ(set().Child(1).pedNumber, 0);
  // No child was loaded, so the mark stays empty; "0" would mean a real child who is not on the
  // spouse's list.
  EXPECT_EQ(set().Child(1).childMark, "");
  EXPECT_EQ(set().otherSpouseNote, "");
}

TEST_F(AssemblyTest, SheetExtrasOfTheGroupSheet) {
  Family(2, "F", "S");
  inst.proginfo[14] = "LDS";
  frame::PreparerRecord& preparer = inst.Preparer(5);
  preparer.left = {"L1", "L2", "L3", "L4"};
  preparer.right = {"R1", "R2", "R3", "R4"};
  frame::CommentsRecord& comments = inst.Comments(6);
  // The 55th character is an X, so the expectation of 54 S below shows where the sources text is
  // cut.
  comments.row1Sources = std::string(54, 'S') + "X";
  comments.row1OtherMarriages = "OM1";
  comments.row1Explanations = "EX1";
  comments.row2Sources = "S2";
  comments.row2Explanations = "EX2";
  comments.row2OtherMarriages = "OM2";
  inst.Family(1, 1, {10, 11});
  inst.Group(1).PreparerPointer() = 5;
  inst.Family(2, 2, {11});
  // Each comments record fills two rows of the extras. This one hangs on the spouse's second
  // pointer and lands in rows 2 and 3, while row 0 stays empty because John has no comments.
  inst.Group(2).CommentsPointer(2) = 6;
  inst.Family(7, 11, {});
  inst.Group(7).relDate = "LDS-B";
  inst.Group(7).grpField3 = "LDS-F3";
  StartUp();
  EXPECT_EQ(Assemble(Purpose::GroupSheet, "1{Enter}"), AssemblyOutcome::Complete);
  const SheetExtras& extras = set().extras;
  // The main person's preparer stays where the spouse's record has none.
  EXPECT_EQ(extras.preparerLines[0], "L1" + std::string(28, ' '));
  // The lines have different widths: the fourth left line is padded to 18 characters, the first
  // left and first right ones to 30. The left lines take places 0 to 3 and the right ones start at
  // 4.
  EXPECT_EQ(extras.preparerLines[3], "L4" + std::string(16, ' '));
  EXPECT_EQ(extras.preparerLines[4], "R1" + std::string(28, ' '));
  EXPECT_EQ(extras.commentsRows[0].sources, "");
  EXPECT_EQ(extras.commentsRows[2].sources, std::string(54, 'S'));
  EXPECT_EQ(extras.commentsRows[2].otherMarriages, "OM1" + std::string(37, ' '));
  EXPECT_EQ(extras.commentsRows[3].explanations, "EX2" + std::string(27, ' '));
  EXPECT_EQ(extras.commentsRows[3].otherMarriages, "OM2" + std::string(37, ' '));
  // Sue is the second child, as in John's list {10, 11}, although children mode "S" is set and
  // Mary's list holds her alone. Her data comes from her own GRP record 7; Tom has none, so his
  // stays empty.
  EXPECT_EQ(set().Child(2).ldsData, "LDS-B     ");
  EXPECT_EQ(set().Child(2).ldsFields[5], "LDS-F3    ");
  EXPECT_EQ(set().Child(1).ldsData, "");
}

TEST_F(AssemblyTest, ExtrasPointersToRecordsOfAnotherKindAreSkipped) {
  Family(1);
  inst.Preparer(5).left[0] = "L1";
  inst.Group(1).PreparerPointer() = 2;     // a group record
  inst.Group(1).CommentsPointer(1) = 5;    // a preparer record
  StartUp();
  Assemble(Purpose::GroupSheet, "1{Enter}");
  // The pointer is in range and is kept as it is, unlike one above the maximum. What is skipped is
  // the loading, once the record turns out to be of another kind.
  ASSERT_EQ(set().Slot(1).commentsPointer[0], 5);
  EXPECT_EQ(set().extras.preparerLines[0], "");
  EXPECT_EQ(set().extras.commentsRows[0].sources, "");
  EXPECT_EQ(set().extras.commentsRows[0].otherMarriages, "");
}

TEST_F(AssemblyTest, FactsSheetLoadsNoExtras) {
  Family(1);
  inst.Preparer(5).left[0] = "L1";
  inst.Group(1).PreparerPointer() = 5;
  StartUp();
  Assemble(Purpose::FactsSheet, "1{Enter}");
  EXPECT_EQ(set().extras.preparerLines[0], "");
}

TEST_F(AssemblyTest, NextFamilyDropsThePreviousExtras) {
  Family(1);
  inst.Preparer(5).left[0] = "L1";
  inst.Group(1).PreparerPointer() = 5;
  inst.Person(20, "Lone", "", "Wolf", "M");
  StartUp();
  Assemble(Purpose::GroupSheet, "1{Enter}");
  ASSERT_EQ(set().extras.preparerLines[0], "L1" + std::string(28, ' '));
  // Person 20 has neither GRP record nor spouse.
  Assemble(Purpose::GroupSheet, "20{Enter}{Enter}{Enter}{Enter}");
  EXPECT_EQ(set().extras.preparerLines[0], "");
  EXPECT_EQ(set().Slot(1).preparerPointer, 0);
  // The numbers of the family before move here when a new one is assembled, with the same places
  // as in familyPed: main person at 0, first spouse at 1, first child at 4.
  EXPECT_EQ(set().previousPed[0], 1);
  EXPECT_EQ(set().previousPed[1], 2);
  EXPECT_EQ(set().previousPed[4], 10);
  EXPECT_EQ(set().familyPed[0], 20);
  EXPECT_EQ(set().filledCount, 1);
}

TEST_F(AssemblyTest, PedNumberPrefixOnSheetsOnly) {
  Family(1);
  // The word is looked for at a fixed place in the setting, after 44 characters, so the padding
  // matters.
  inst.proginfo[120] = std::string(44, ' ') + "PEDNUM";
  StartUp();
  Assemble(Purpose::GroupSheet, "1{Enter}");
  EXPECT_EQ(set().Slot(1).firstName, "1:John      ");
  EXPECT_EQ(set().Slot(2).firstName, "2:Mary      ");
  // The prefix is part of the twelve characters: "10:" and "Tom" take six and leave six blanks, so
  // the column width does not change.
  EXPECT_EQ(set().Child(1).firstName, "10:Tom      ");
  // Every PED record read on a sheet path: the parents' names too.
  EXPECT_EQ(set().fatherName[0].rfind("5:Adam", 0), 0u) << set().fatherName[0];
  EXPECT_EQ(set().motherName[0].rfind("6:Ruth", 0), 0u) << set().motherName[0];
  // The purpose is read when a record is loaded, so it has to be set before the load; names
  // already in the set keep their prefix until then.
  assembly().purpose = Purpose::Display;
  assembly().LoadPersonFull(1, 1);
  EXPECT_EQ(set().Slot(1).firstName, "John        ");
  EXPECT_EQ(assembly().LoadPersonName(5).rfind("Adam", 0), 0u);
}

TEST_F(AssemblyTest, NumberLabelByChoice) {
  Family(1);
  inst.Person(1).pedUserField = "USER-7";
  StartUp();
  const struct {
    const char* choice;
    std::string label;
  } cases[] = {{kLabelPedNumber, " 1"}, {kLabelUserNumber, "USER-7        "}, {kLabelNone, " "}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.choice);
    assembly().run.numberLabelChoice = c.choice;
    Assemble(Purpose::GroupSheet, "1{Enter}");
    EXPECT_EQ(set().numberLabel, c.label);
  }
  // A multi-family run restores the choice saved when it began.
  assembly().run = {true, 1, kLabelNone, kLabelPedNumber};
  Assemble(Purpose::GroupSheet, "");
  // The current choice, kLabelNone, would give a single blank, so this label can come from the
  // saved choice alone.
  EXPECT_EQ(set().numberLabel, " 1");
}

}  // namespace
}  // namespace group
