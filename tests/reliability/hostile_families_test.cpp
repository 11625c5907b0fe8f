// Hostile family databases under every Group Print and Descendant Print
// feature: child lists full of one child, families that are their own
// descendants, group pointers to preparer and comments records, pointers
// negative or beyond the file, records not in use, impossible dates, a file
// of 32,767 records. The keys walk into the feature, answer every question
// with Enter and back out with Esc; each run ends with its keys used up (a
// hang shows as the test's timeout), without a crash, without the generic
// failure message, with no failure message where no pointer leads past the
// end of a file, and with the database unchanged.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "descendant/descendant_module.h"
#include "group/group_module.h"
#include "reliability/scenario.h"

namespace reliability {
namespace {

using frame::ModuleId;
using Inst = testing_support::Installation;

struct Database {
  const char* name;
  long root;
  bool pastTheEnd;  // a stored pointer leads past the end of a file
  std::function<void(Inst&)> build;
};

// Persons 1 to n, in use, named; person k's group record is k.
void Families(Inst& inst, long n) {
  for (long k = 1; k <= n; ++k) {
    frame::PersonRecord& person = inst.Person(k, "F" + std::to_string(k), "", "L" + std::to_string(k), k % 2 ? "M" : "F");
    person.grp = static_cast<std::int16_t>(k);
    person.birthDate = "01-02-1900";
  }
  for (long k = 1; k <= n; ++k) inst.Family(k, k, {});
}

void AllChildren(frame::GroupRecord& group, long child) {
  for (int k = 1; k <= frame::GroupRecord::kChildCount; ++k) group.Child(k) = static_cast<std::int16_t>(child);
}

const std::vector<Database>& Databases() {
  static const std::vector<Database> databases = {
      {"ChildListFullOfOneChild", 1, false,
       [](Inst& inst) {
         Families(inst, 3);
         inst.Marry(1, 3);
         AllChildren(inst.Group(1), 2);
         inst.Parents(2, 1, 3);
       }},
      {"OwnChild", 1, false,
       [](Inst& inst) {
         Families(inst, 2);
         inst.Marry(1, 2);
         AllChildren(inst.Group(1), 1);
         inst.Parents(1, 1, 2);
       }},
      {"DescendantsAreAncestors", 1, false,
       [](Inst& inst) {
         Families(inst, 3);
         inst.Marry(1, 3);
         AllChildren(inst.Group(1), 2);
         AllChildren(inst.Group(2), 1);
         inst.Person(2).spouse = {1, 2, 3};
       }},
      {"GroupPointersToPreparerAndComments", 1, false,
       [](Inst& inst) {
         Families(inst, 4);
         inst.Marry(1, 3);
         inst.Family(1, 1, {2, 4});
         inst.Preparer(2);  // person 2's group record is a preparer record
         inst.Comments(3);  // person 3's a comments record
         inst.Group(1).PreparerPointer() = 3;  // a comments record
         inst.Group(1).CommentsPointer(1) = 2;  // a preparer record
         inst.Group(1).CommentsPointer(2) = 1;  // a group record
         inst.Group(1).CommentsPointer(3) = -1;
       }},
      // Group and Descendant Print read stored pointers without a range test.
      {"NegativeAndHugePointers", 1, true,
       [](Inst& inst) {
         Families(inst, 2);
         frame::PersonRecord& root = inst.Person(1);
         root.father = -1;
         root.mother = 32767;
         root.spouse = {-32768, 32767, -1};
         root.adr = 32767;
         frame::GroupRecord& group = inst.Group(1);
         for (int k = 1; k <= 20; ++k) group.Child(k) = static_cast<std::int16_t>(k % 2 ? -k : 32767 - k);
         group.PreparerPointer() = -5;
         group.CommentsPointer(1) = 32767;
       }},
      {"PointersPastTheEndWithinTheMaxima", 1, true,
       [](Inst& inst) {
         Families(inst, 3);
         inst.dbi[18] = "200";
         inst.dbi[19] = "200";
         inst.Marry(1, 3);
         inst.Family(1, 1, {2, 150});
         inst.Person(2).grp = 180;
         inst.Person(1).adr = 190;
       }},
      {"RecordsNotInUse", 1, false,
       [](Inst& inst) {
         Families(inst, 5);
         inst.Marry(1, 2);
         inst.Family(1, 1, {3, 4, 5});
         inst.NotInUse(2);
         inst.NotInUse(4);
         inst.GroupNotInUse(3);
         inst.Person(5).grp = 4;
         inst.GroupNotInUse(4);
       }},
      {"ImpossibleDates", 1, false,
       [](Inst& inst) {
         Families(inst, 5);
         inst.Marry(1, 2);
         inst.Family(1, 1, {3, 4, 5});
         inst.Person(1).birthDate = "99-99-9999";
         inst.Person(2).birthDate = "ab-cd-efgh";
         inst.Person(3).birthDate = "02-30-2026";
         inst.Person(3).deathDate = "01-01-1800";
         inst.Person(4).birthDate = "00-00-0000";
         inst.Person(5).birthDate = "12-31-9999";
         inst.Person(5).deathDate = "-1--1--001";
       }},
      {"LargestFile", 32767, false,
       [](Inst& inst) {
         inst.Person(32767, "Last", "", "Record", "M").grp = 2;
         inst.Family(2, 32767, {32766, 32767});
         inst.Person(32766, "Child", "", "Record", "F");
       }},
  };
  return databases;
}

// Into each feature as far as it prints: "R" stands for the root, child 2 ends
// the direct line. A prompt for a number refuses an empty entry and asks
// again, so the Enter of a question that is not asked does no harm.
// clang-format off
const char* const kGroupKeys[] = {
    "1R{Enter}",                      // the family display
    "2R{Enter}",                      // the Fruits tree
    "3{Enter}1{Enter}{Enter}{Enter}R{Enter}",  // setup, form, numbering, selection, copies, the family
    "4{Enter}1{Enter}{Enter}{Enter}R{Enter}",
};
const char* const kDescendantKeys[] = {
    "1R{Enter}",                                   // the extended family display
    "2",                                           // the posterity figures
    "3{Enter}{Enter}R{Enter}",                     // setup, selection, root
    "4{Enter}{Enter}{Enter}R{Enter}3",             // and the birthday list's print choice
    "5{Enter}{Enter}{Enter}R{Enter}",
    "6{Enter}{Enter}{Enter}R{Enter}",
    "7{Enter}{Enter}{Enter}R{Enter}2{Enter}2{Enter}",
};
// clang-format on

// The feature's keys, then Enter for every question and Esc to back out.
std::string MonkeyKeys(ModuleId module, int item, long root) {
  std::string keys = module == ModuleId::Group ? kGroupKeys[item - 1] : kDescendantKeys[item - 1];
  for (std::size_t at = keys.find('R'); at != std::string::npos; at = keys.find('R')) keys.replace(at, 1, std::to_string(root));
  for (int i = 0; i < 25; ++i) keys += "{Enter}";
  for (int i = 0; i < 5; ++i) keys += "{Esc}";
  return keys;
}

struct Case {
  const Database* database;
  ModuleId module;
  int item;
};

class HostileFamiliesTest : public ::testing::TestWithParam<Case> {};

TEST_P(HostileFamiliesTest, FeatureSurvives) {
  const Case& c = GetParam();
  Scenario s(c.module);
  c.database->build(s.inst);
  std::unique_ptr<frame::Features> module;
  if (c.module == ModuleId::Group) {
    module = std::make_unique<group::GroupModule>(s.frame);
  } else {
    module = std::make_unique<descendant::DescendantModule>(s.frame);
  }
  s.inst.proginfo[99] = "Y";  // Descendant Print saves its lists as it prints
  s.Run(MonkeyKeys(c.module, c.item, c.database->root), module.get(), true);
  EXPECT_EQ(s.KeyWhileShown("has occurred in line"), -1) << s.tp.Dump();
  // Descendant Print names a preparer or comments record met as a family
  // (seen here in the extended family display, whose root prompt follows it).
  if (std::string(c.database->name) == "GroupPointersToPreparerAndComments" && c.module == ModuleId::Descendant &&
      c.item == 1) {
    bool shown = Holds(s.ScreenNow(), "***** Group record@is type P or C, check record pointers");
    for (std::size_t k = 0; k < s.KeysTaken(); ++k)
      shown = shown || Holds(s.ScreenAtKey(k), "***** Group record@is type P or C, check record pointers");
    EXPECT_TRUE(shown) << s.tp.Dump();
  }
  // The keys reach the printing: the sheets and the descendant charts print
  // whenever the root's family can be loaded.
  const bool sheetOrChart = c.module == ModuleId::Group ? c.item >= 3 : c.item == 3 || c.item == 5 || c.item == 6;
  if (sheetOrChart && !c.database->pastTheEnd && std::string(c.database->name) != "RecordsNotInUse") {
    EXPECT_NE(s.tp.ports.output["LPT1:"], "") << "nothing printed\n" << s.tp.Dump();
  }
  if (!c.database->pastTheEnd) {
    EXPECT_EQ(s.frame.errors().MessagesShown(), 0) << s.tp.Dump();
  } else if (s.frame.errors().MessagesShown() > 0) {
    // The only message is the module's bad record message.
    const char* badRecord = c.module == ModuleId::Group ? "TRYING TO LOAD BAD RECORD NUMBER, Press <Enter> "
                                                        : "***** Trying to load bad record in line@(0 or too big).";
    EXPECT_GE(s.KeyWhileShown(badRecord), 0) << s.tp.Dump();
  }
}

std::vector<Case> Cases() {
  std::vector<Case> cases;
  for (const Database& db : Databases()) {
    for (int item = 1; item <= 4; ++item) cases.push_back({&db, ModuleId::Group, item});
    for (int item = 1; item <= 7; ++item) cases.push_back({&db, ModuleId::Descendant, item});
  }
  return cases;
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  return std::string(info.param.database->name) + (info.param.module == ModuleId::Group ? "_GP" : "_DP") +
         std::to_string(info.param.item);
}

INSTANTIATE_TEST_SUITE_P(Modules, HostileFamiliesTest, ::testing::ValuesIn(Cases()), CaseName);

}  // namespace
}  // namespace reliability

namespace reliability {
namespace {

// Descendant Print names the place of a bad record in its message.
TEST(DescendantBadRecord, MessageNamesWhereItHappened) {
  Scenario s(ModuleId::Descendant);
  Databases()[5].build(s.inst);  // a child past the end of the PED file
  descendant::DescendantModule module(s.frame);
  s.Run(MonkeyKeys(ModuleId::Descendant, 1, 1), &module, true);
  EXPECT_GE(s.KeyWhileShown("***** Trying to load bad record in line@(0 or too big)."), 0);
  EXPECT_EQ(s.KeyWhileShown("***** Trying to load bad record in line 0 (0 or too big)."), -1);
}

// The posterity figures' overflow: the text at row 25 while the next key is
// read, the capped total, and the figures go on.
TEST(DescendantOverflow, PosterityOverflowIsShownAndTheFiguresGoOn) {
  Scenario s(ModuleId::Descendant);
  descendant::DescendantModule module(s.frame);
  s.Run("2" "19929940{Enter}" "{Esc}" "{Esc}{Enter}", &module);
  const int key = s.KeyWhileShown(". . . OVERFLOW . . .");
  ASSERT_GE(key, 0);
  EXPECT_TRUE(Holds(s.ScreenAtKey(static_cast<std::size_t>(key)), "10,000,000,000,000,000"));
  EXPECT_EQ(s.frame.errors().MessagesShown(), 0);
}

}  // namespace
}  // namespace reliability
