// The descendant search: root choice, the family slot table, the group loads
// and the generation lists with and without spouses.
#include "descendant/descendant_search.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "chart_test_support.h"
#include "frame/frame.h"
#include "support/module_fixture.h"
#include "support/printed_job.h"

namespace descendant {
namespace {

using testing_support::PrintedJob;

// Records every list it is given; stops at list `abortAt` when set.
class RecordingPrinter : public GenerationPrinter {
 public:
  void Begin() override { ++begun; }
  // The list is stored before the answer is given, so a refused list still appears in `lists`.
  bool PrintList(const GenerationList& list) override {
    lists.push_back(list.people);
    labels.push_back(list.levelLabel);
    return list.number != abortAt;
  }
  int begun = 0;
  int abortAt = 0;
  std::vector<std::vector<long>> lists;
  std::vector<std::string> labels;
};

class SearchTest : public testing_support::ModuleFixture {
 protected:
  SearchTest() : ModuleFixture(frame::ModuleId::Descendant) {}

  // Adam (1) and Eve (2) with Cain (3, married to Ada 5) and Seth (4); Cain's
  // children Enoch (6) and Irad (7, married to Zillah 9); Enoch's group has
  // an empty first entry and Methuselah (8) in the second.
  void Tree() {
    inst.Person(1, "Adam", "", "First", "M");
    inst.Person(2, "Eve", "", "First", "F");
    inst.Person(3, "Cain", "", "First", "M");
    inst.Person(4, "Seth", "", "First", "M");
    inst.Person(5, "Ada", "", "Other", "F");
    inst.Person(6, "Enoch", "", "First", "M");
    inst.Person(7, "Irad", "", "First", "M");
    inst.Person(8, "Methuselah", "", "First", "M");
    inst.Person(9, "Zillah", "", "Other", "F");
    inst.Marry(1, 2);
    inst.Marry(3, 5);
    inst.Marry(7, 9);
    inst.Family(1, 1, {3, 4});
    inst.Family(2, 3, {6, 7});
    inst.Family(3, 6, {0, 8});
  }

  // Root `root` chosen through a selection entry, its family loaded, the
  // output open, then the search.
  SearchOutcome Search(long root, SearchOptions options = {}) {
    // Each step builds on the one before: the family belongs to the root just chosen, and the
    // first list is made from that family. Spouses are loaded even when the options leave them
    // out, so the lists without spouses show that the search itself passes over them.
    frame.printer().OpenDestination();
    EXPECT_EQ(search.ChooseRoot(RootPrompt::Search, root), RootStatus::Chosen);
    EXPECT_TRUE(search.LoadRootFamily(FamilyLoad::WithSpouses));
    return search.SearchGenerations(options, printer);
  }

  // The PED numbers stored in <base>.ARR.
  std::vector<long> Saved() { return testing::SavedNumbers(inst.ReadBytes("TESTDB.ARR")); }

  std::string Screen() { return tp.Dump(); }

  DescendantSearch search{frame};
  RecordingPrinter printer;
};

using Lists = std::vector<std::vector<long>>;

TEST_F(SearchTest, ListsInBreadthOrderWithAndWithoutSpouses) {
  // Enoch's group starts with an empty entry: his son is still found.
  const struct {
    bool spouses;
    Lists lists;
  } cases[] = {
      {false, {{1, 3, 4}, {6, 7}, {8}}},
      {true, {{1, 2, 3, 5, 4}, {6, 7, 9}, {8}}},
  };
  Tree();
  StartUp();
  for (const auto& c : cases) {
    // Only the recorder starts anew. The search object is kept, so the second case also shows that
    // nothing of the first run is left in it.
    printer = RecordingPrinter{};
    EXPECT_EQ(Search(1, {.includeSpouses = c.spouses}), SearchOutcome::Completed);
    EXPECT_EQ(printer.lists, c.lists) << "spouses " << c.spouses;
    EXPECT_EQ(printer.begun, 1);
    // A label names the generation to be looked for next, not the one in the list. List 1, with
    // the root and the children, already carries the grandchildren's label, and the last list
    // carries one for a generation that is not found.
    EXPECT_EQ(printer.labels, (std::vector<std::string>{"02-Searching for g-children", "03-Searching for g-g-children",
                                                        "04-Searching for g-g-g-children"}));
  }
}

TEST_F(SearchTest, OutputOpensOnceWithCodesAndEndsWithTheEject) {
  Tree();
  StartUp();
  Search(1);
  const std::string& out = Output();
  EXPECT_EQ(out.find("<CMP-"), 0u) << out;
  EXPECT_EQ(PrintedJob::Count(out, "<66L1>") + PrintedJob::Count(out, "<88L1>"), 1);
  EXPECT_EQ(out.substr(out.size() - 8), "<EJECT1>");
  EXPECT_EQ(frame.PrintedFlag(), "1");
  EXPECT_NE(Screen().find("Press the <Esc> key to abort . . ."), std::string::npos);
  // Each later generation is announced, and each group read shows its number.
  EXPECT_NE(Screen().find("Level 02-Searching for g-children . . ."), std::string::npos) << Screen();
  EXPECT_NE(Screen().find("Level 03-Searching for g-g-children . . ."), std::string::npos);
  // FindRow gives 0 when the text is not on the screen. Group 2, Cain's, is the only one read at
  // this level, so its number stands alone on the row below.
  const int level2 = tp.FindRow("Level 02-Searching for g-children . . .");
  ASSERT_GT(level2, 0);
  EXPECT_EQ(tp.Row(level2 + 1), " 2");
}

TEST_F(SearchTest, ListsAreSavedNewThenAppended) {
  Tree();
  inst.Write();
  // An older list is replaced, not extended.
  StartUp();
  // Eight old numbers are more than the five of the first new list. Were they only written over,
  // 105, 106 and 107 would remain between 4 and 6 in the result.
  frame.selection().SaveNumberList({100, 101, 102, 103, 104, 105, 106, 107});
  Search(1, {.includeSpouses = true, .saveNumbers = true});
  EXPECT_EQ(Saved(), (std::vector<long>{1, 2, 3, 5, 4, 6, 7, 9, 8}));
}

TEST_F(SearchTest, RecordsNotInUseAreLeftOut) {
  Tree();
  inst.NotInUse(4);  // a child of the root
  inst.NotInUse(9);  // a spouse of a grandchild
  StartUp();
  Search(1, {.includeSpouses = true, .saveNumbers = true});
  // An unused record drops only itself: 7 stays although his wife 9 is gone, and the saved file
  // leaves out the same two numbers.
  EXPECT_EQ(printer.lists, (Lists{{1, 2, 3, 5}, {6, 7}, {8}}));
  EXPECT_EQ(Saved(), (std::vector<long>{1, 2, 3, 5, 6, 7, 8}));
}

TEST_F(SearchTest, RootWithoutGroupHasOneListAndStillEjects) {
  inst.Person(1, "Lone", "", "Root", "M");
  inst.Person(2, "Wife", "", "Root", "F");
  inst.Marry(1, 2);
  StartUp();
  EXPECT_EQ(Search(1, {.includeSpouses = true}), SearchOutcome::Completed);
  EXPECT_EQ(printer.lists, (Lists{{1, 2}}));
  EXPECT_EQ(Output().substr(Output().size() - 8), "<EJECT1>");
}

TEST_F(SearchTest, MissingFirstSpouseWarnsAndTheRootIsStillSearched) {
  inst.Person(1, "Single", "", "Parent", "F");
  inst.Person(2, "Kid", "", "Parent", "M");
  inst.Person(1).spouse[1] = 3;  // spouse 2 only
  inst.Person(3, "Second", "", "Husband", "M");
  inst.Family(1, 1, {2});
  StartUp();
  Search(1, {.includeSpouses = true});
  EXPECT_NE(Screen().find("WARNING: Spouse of PED rec 1 not found, check PED record 1"), std::string::npos) << Screen();
  // The empty first spouse place is passed over, giving the root, then spouse 3, then child 2. The
  // message is only a warning: LoadRootFamily still returns true inside Search.
  EXPECT_EQ(printer.lists, (Lists{{1, 3, 2}}));
}

TEST_F(SearchTest, SpouseRecordNotInUseAbandonsTheRoot) {
  Tree();
  inst.NotInUse(2);
  StartUp();
  ASSERT_EQ(search.ChooseRoot(RootPrompt::Search, 1), RootStatus::Chosen);
  // Taken after the root is chosen, so that the difference holds only the beeps of the family
  // load.
  const int beeps = tp.beeper.Count();
  EXPECT_FALSE(search.LoadRootFamily(FamilyLoad::WithSpouses));
  // Spouse 1's message has a beep before it and one after.
  EXPECT_EQ(tp.beeper.Count() - beeps, 2);
  EXPECT_NE(Screen().find("***** Spouse#1 record 2 not found, verify spouse nos. in PED rec 1"), std::string::npos)
      << Screen();
}

TEST_F(SearchTest, PreparerRecordAsGroupIsReportedAndThatBranchSkipped) {
  Tree();
  inst.Preparer(4);
  inst.Person(4).grp = 4;  // Seth's group pointer names a preparer record
  inst.Person(10, "Seths", "", "Son", "M");
  StartUp();
  Search(1);
  // Only Seth's branch is lost; 6 and 7 come through Cain's group, and the search goes on to 8.
  EXPECT_EQ(printer.lists, (Lists{{1, 3, 4}, {6, 7}, {8}}));
  EXPECT_NE(Screen().find("***** Group record 4 is type P or C, check record pointers"), std::string::npos) << Screen();
}

TEST_F(SearchTest, GroupNotInUseIsReported) {
  Tree();
  inst.Person(4).grp = 5;
  inst.Group(5);
  inst.GroupNotInUse(5);
  StartUp();
  Search(1);
  EXPECT_NE(Screen().find("***** Group record 5 not found, check your record pointers"), std::string::npos) << Screen();
  EXPECT_EQ(printer.lists.size(), 3u);
}

TEST_F(SearchTest, CousinsWhoMarriedAreListedInBothPlaces) {
  Tree();
  // Methuselah is also listed as Irad's child.
  inst.Family(4, 7, {8});
  StartUp();
  Search(1);
  // Groups 3 and 4 both name 8, and repeats are not dropped, so he stands once for each parent.
  EXPECT_EQ(printer.lists, (Lists{{1, 3, 4}, {6, 7}, {8, 8}}));
}

TEST_F(SearchTest, DescendantLoopEndsAfterTwelveLists) {
  // 1 is the child of 2 and 2 the child of 1.
  inst.Person(1, "Loop", "", "One", "M");
  inst.Person(2, "Loop", "", "Two", "M");
  inst.Family(1, 1, {2});
  inst.Family(2, 2, {1});
  StartUp();
  EXPECT_EQ(Search(1), SearchOutcome::Completed);
  // List 1 holds 1 and his child 2. After it the lists alternate, with 1 in the even ones and 2 in
  // the odd ones, so list 12 holds 1. The number of lists ends the run, not the repeated people.
  ASSERT_EQ(printer.lists.size(), 12u);
  EXPECT_EQ(printer.lists[11], (std::vector<long>{1}));
  // The twelfth list keeps the twelfth label.
  EXPECT_EQ(printer.labels[10], "12-Searching for g-g-g-g-g-g-g-g-g-g-g-children");
  EXPECT_EQ(printer.labels[11], "12-Searching for g-g-g-g-g-g-g-g-g-g-g-children");
}

TEST_F(SearchTest, FullListStopsAtItsCapacityAndEndsTheSearch) {
  // 20 children, 400 grandchildren, 8000 great-grandchildren, each with a
  // child of his own: the third list would hold 8000.
  long next = 2;
  long grp = 1;
  // Numbers run on through the generations: the children are 2 to 21, the grandchildren 22 to 421
  // and the 8000 after them 422 to 8421, which still fits the 16 bits of a child entry.
  inst.Person(1, "Root", "", "Wide", "M");
  std::vector<long> generation{1};
  for (int depth = 0; depth < 3; ++depth) {
    std::vector<long> children;
    for (const long parent : generation) {
      frame::GroupRecord& group = inst.Family(grp++, parent, {});
      for (int c = 1; c <= 20; ++c) {
        inst.Person(next);
        group.Child(c) = static_cast<std::int16_t>(next);
        children.push_back(next++);
      }
    }
    generation = children;
  }
  // Pointing back at the root gives a fourth list something to find without adding people, so
  // stopping at three lists is the work of the full list.
  for (const long parent : generation) inst.Family(grp++, parent, {1});
  StartUp();
  EXPECT_EQ(Search(1), SearchOutcome::Completed);
  ASSERT_EQ(printer.lists.size(), 3u) << Screen();
  EXPECT_EQ(printer.lists[1].size(), 400u);
  // The first 2000 are kept in order and the rest dropped, so the list runs from 422 to 422 + 1999
  // = 2421.
  EXPECT_EQ(printer.lists[2].size(), kListCapacity);
  EXPECT_EQ(printer.lists[2].front(), 422);
  EXPECT_EQ(printer.lists[2].back(), 2421);
  EXPECT_TRUE(search.Lists().back().truncated);
  EXPECT_NE(Screen().find("***** Generation 3 holds more than 2000 people; the search ends with them"),
            std::string::npos)
      << Screen();
  EXPECT_EQ(Output().substr(Output().size() - 8), "<EJECT1>");
}

TEST_F(SearchTest, EscWhilePrintingAbandonsWithoutEject) {
  Tree();
  StartUp();
  // The recorder refuses list 2 after storing it, so two lists are kept and the third is never
  // asked for.
  printer.abortAt = 2;
  EXPECT_EQ(Search(1), SearchOutcome::Abandoned);
  EXPECT_EQ(printer.lists.size(), 2u);
  EXPECT_EQ(PrintedJob::Count(Output(), "<EJECT1>"), 0);
}

TEST_F(SearchTest, ScreenOutputShowsNoTraceAndWaitsAtTheEnd) {
  Tree();
  StartUp();
  frame.printer().Switch(8) = "1";
  // Typed ahead for the wait at the end; the empty keyboard afterwards shows that the search did
  // read a key.
  tp.keyboard.Type("{Enter}");
  Search(1);
  EXPECT_TRUE(tp.keyboard.Empty());
  EXPECT_EQ(Screen().find("Level 0"), std::string::npos);
  EXPECT_NE(Screen().find("Press <ENTER>"), std::string::npos);
}

TEST_F(SearchTest, RootPromptRefusesBadNumbersAndUnusedRecords) {
  Tree();
  inst.NotInUse(5);
  StartUp();
  // One call reads all four entries, asking again after each refusal until 3 is accepted. 99 is
  // above the 9 people of the tree, while 5 is in range but not in use.
  tp.keyboard.Type("0{Enter}99{Enter}5{Enter}3{Enter}");
  EXPECT_EQ(search.ChooseRoot(RootPrompt::Display), RootStatus::Chosen);
  EXPECT_EQ(search.enteredRoot, 3);
  // 0 beeps without a message; 99 and the unused record with one.
  EXPECT_EQ(tp.beeper.Count(), 3);
  const std::string screen = Screen();
  EXPECT_NE(screen.find("Enter the PEDIGREE record number of the ancestor to DISPLAY"), std::string::npos);
  EXPECT_NE(screen.find("***** Cannot exceed 9 "), std::string::npos) << screen;
  EXPECT_NE(screen.find("***** Pedigree record 5 not found, verify PED record count"), std::string::npos);
  tp.keyboard.Type("{Esc}");
  EXPECT_EQ(search.ChooseRoot(RootPrompt::Search), RootStatus::Escaped);
}

TEST_F(SearchTest, UnusedRootOfASelectionIsSkipped) {
  Tree();
  inst.NotInUse(4);
  StartUp();
  // A root given by the caller is not asked for again: an unused record comes back as NotFound,
  // and no keys are needed here.
  EXPECT_EQ(search.ChooseRoot(RootPrompt::Search, 4), RootStatus::NotFound);
}

TEST_F(SearchTest, RootFamilyFillsTheSlotTable) {
  Tree();
  inst.Person(1).birthDate = "01-02-1800";
  StartUp();
  ASSERT_EQ(search.ChooseRoot(RootPrompt::Search, 1), RootStatus::Chosen);
  ASSERT_TRUE(search.LoadRootFamily(FamilyLoad::WithSpouses));
  // Slot 1 is the root, slot 2 the first spouse, and the children start at slot 5 in group order,
  // which leaves three places for spouses. Names keep their padding.
  EXPECT_EQ(search.slots[1].firstName, "Adam        ");
  EXPECT_EQ(search.rootBirthDate, "01-02-1800");
  EXPECT_EQ(search.slots[2].ped, 2);
  EXPECT_EQ(search.slots[2].lastName, "First         ");
  EXPECT_EQ(search.slots[2].spouses, (SpouseList{1, 0, 0}));
  EXPECT_EQ(search.slots[5].ped, 3);
  EXPECT_EQ(search.slots[6].ped, 4);
  EXPECT_EQ(search.slots[7].ped, 0);
  // The progress trace shows the group number.
  EXPECT_NE(Screen().find("Searching for descendants . . ."), std::string::npos);
  EXPECT_NE(tp.FindRow(" 1 "), 0);

  // The 4-generation chart loads no spouses.
  ASSERT_EQ(search.ChooseRoot(RootPrompt::Search, 1), RootStatus::Chosen);
  ASSERT_TRUE(search.LoadRootFamily(FamilyLoad::NoSpouses));
  // The first load put 2 in this slot, so 0 shows that a new load clears it. The children do not
  // move up into the empty spouse places.
  EXPECT_EQ(search.slots[2].ped, 0);
  EXPECT_EQ(search.slots[5].ped, 3);
}

TEST_F(SearchTest, EndDescendantIsAskedAndChecked) {
  Tree();
  inst.NotInUse(8);
  StartUp();
  tp.keyboard.Type("{Esc}{Enter}12{Enter}8{Enter}");
  // Esc, an empty entry and 12, which is above 9, each beep and ask again. 8 is accepted although
  // its record is not in use, since only CheckEndDescendant tests for that.
  EXPECT_EQ(search.AskEndDescendant(), 8);
  EXPECT_EQ(tp.beeper.Count(), 3);
  EXPECT_FALSE(search.CheckEndDescendant(8));
  EXPECT_NE(Screen().find("***** Pedigree direct descendant record 8 not found "), std::string::npos);
  EXPECT_TRUE(search.CheckEndDescendant(7));
}

TEST(LevelLabelTest, LabelsOfTheLists) {
  EXPECT_EQ(DescendantSearch::LevelLabel(1), "1");
  EXPECT_EQ(DescendantSearch::LevelLabel(2), "02-Searching for g-children");
  // From level 2 on, a label has one "g-" fewer than its number, so 7 has six. Levels above 12
  // keep the label of 12.
  EXPECT_EQ(DescendantSearch::LevelLabel(7), "07-Searching for g-g-g-g-g-g-children");
  EXPECT_EQ(DescendantSearch::LevelLabel(13), DescendantSearch::LevelLabel(12));
}

}  // namespace
}  // namespace descendant
