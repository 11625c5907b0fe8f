// Hostile databases under every feature: pointer cycles, pointers negative or
// past the end of the file, a file of 32,767 records, records not in use, a
// PED maximum beyond the file. Each feature ends at the main menu with the
// scripted keys used up (a hang shows as the test's timeout), with the bad
// record message where a pointer leads past the end of the file, and the
// database unchanged.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "pedigree/pedigree_module.h"
#include "reliability/scenario.h"
#include "support/printed_job.h"

namespace reliability {
namespace {

using frame::ModuleId;

// The features, as bits of the features that meet a bad record.
enum : unsigned { kDisplay = 1, kRoots = 2, kFourGeneration = 4, kSixGeneration = 8, kEvery = 15 };

struct Database {
  const char* name;
  long number;  // the person the feature is asked for
  unsigned badRecord;  // the features that meet a record past the end of the file
  std::function<void(testing_support::Installation&)> build;
};

// Persons 1 to n, in use, named.
void People(testing_support::Installation& inst, long n) {
  for (long k = 1; k <= n; ++k) inst.Person(k, "F" + std::to_string(k), "", "L" + std::to_string(k), k % 2 ? "M" : "F");
}

const std::vector<Database>& Databases() {
  static const std::vector<Database> databases = {
      {"OwnParent", 1, 0,
       [](auto& inst) {
         People(inst, 3);
         inst.Person(1).father = 1;
         inst.Person(1).mother = 1;
         inst.Person(1).spouse = {1, 1, 1};
       }},
      {"TwoGenerationCycle", 1, 0,
       [](auto& inst) {
         People(inst, 3);
         inst.Parents(1, 2, 3);
         inst.Parents(2, 1, 3);
         inst.Parents(3, 2, 1);
         inst.Marry(1, 3);
       }},
      {"NegativePointers", 1, 0,
       [](auto& inst) {
         People(inst, 2);
         inst.Person(1).father = -1;
         inst.Person(1).mother = -32768;
         inst.Person(1).spouse = {-5, -32768, -1};
         inst.Person(1).grp = -7;
         inst.Person(1).adr = -32768;
       }},
      // Above the PED maximum an ancestor is unknown and never read.
      {"FatherAboveThePedMaximum", 1, 0,
       [](auto& inst) {
         People(inst, 2);
         inst.Person(1).father = 32767;
       }},
      // Within the maximum but past the end of the file: the bad record message.
      {"FatherPastTheEndOfTheFile", 1, kEvery,
       [](auto& inst) {
         People(inst, 3);
         inst.dbi[18] = "100";
         inst.Person(1).father = 60;
       }},
      // Ancestor 19: beyond what the display and the tree show, read by the charts.
      {"MotherOfAGrandparentPastTheEnd", 1, kFourGeneration | kSixGeneration,
       [](auto& inst) {
         People(inst, 7);
         inst.dbi[18] = "40000";
         inst.Parents(1, 2, 3);
         inst.Parents(2, 4, 5);
         inst.Person(4).mother = 30000;
       }},
      // The charts add the spouse of No. 1, read whatever its number.
      {"SpouseAboveThePedMaximum", 1, kFourGeneration | kSixGeneration,
       [](auto& inst) {
         People(inst, 3);
         inst.Person(1).spouse = {500, 0, 0};
       }},
      {"AncestorsNotInUse", 1, 0,
       [](auto& inst) {
         inst.FullPedigree(31);
         for (long n : {2L, 5L, 6L, 13L, 31L}) inst.NotInUse(n);
       }},
      {"PersonAskedForNotInUse", 2, 0,
       [](auto& inst) {
         inst.FullPedigree(7);
         inst.NotInUse(2);
       }},
      {"PedMaximumBeyondTheFile", 40, kEvery,
       [](auto& inst) {
         People(inst, 5);
         inst.dbi[18] = "50";
       }},
      {"LargestFile", 32767, 0,
       [](auto& inst) {
         inst.Person(32767, "Last", "", "Record", "M");
         inst.Parents(32767, 16383, 16384);
         inst.Parents(16383, 1, 2);
       }},
  };
  return databases;
}

struct Feature {
  const char* name;
  unsigned bit;
  // From the main menu to the main menu; "#" is the person's number. `beforeRead`
  // is the part of the script up to the number's Enter, where a bad pointer is met.
  const char* keys;
  const char* beforeRead;
};

// clang-format off
const Feature kPedigreeFeatures[] = {
    {"Display",        kDisplay,        "1#{Enter}{Esc}",                          "1#{Enter}"},
    {"Roots",          kRoots,          "2{Enter}#{Enter}{Enter}{Enter}{Esc}",     "2{Enter}#{Enter}"},
    {"FourGeneration", kFourGeneration, "3{Enter}1{Enter}{Enter}#{Enter}{Esc}",    "3{Enter}1{Enter}{Enter}#{Enter}"},
    {"SixGeneration",  kSixGeneration,  "4{Enter}1{Enter}{Enter}#{Enter}{Esc}",    "4{Enter}1{Enter}{Enter}#{Enter}"},
};
// clang-format on

std::string WithNumber(std::string keys, long number) {
  for (std::size_t at = keys.find('#'); at != std::string::npos; at = keys.find('#'))
    keys.replace(at, 1, std::to_string(number));
  return keys;
}

struct Case {
  const Database* database;
  const Feature* feature;
};

class HostileDatabaseTest : public ::testing::TestWithParam<Case> {};

TEST_P(HostileDatabaseTest, FeatureEndsAtTheMainMenu) {
  const Database& db = *GetParam().database;
  const Feature& feature = *GetParam().feature;
  Scenario s(ModuleId::Pedigree);
  db.build(s.inst);
  pedigree::PedigreeModule module(s.frame);
  const bool bad = (db.badRecord & feature.bit) != 0;
  const std::string keys = WithNumber(bad ? std::string(feature.beforeRead) + "x" : feature.keys, db.number);
  // The keys end in the main menu; the run ends there.
  s.Prepare();
  s.tp.keyboard.Type(keys);
  EXPECT_THROW(s.frame.Run(module), platform::ScriptExhausted);
  EXPECT_TRUE(s.tp.keyboard.Empty());
  EXPECT_TRUE(Holds(s.ScreenNow(), "Pedigree Print Module Main Menu: (Current Database: TESTDB)")) << s.tp.Dump();
  const int badKey = s.KeyWhileShown(
      "***** Trying to load bad record number (0 or too big). Re-check your pointers. Press <Enter> ");
  if (bad) {
    EXPECT_EQ(badKey, static_cast<int>(s.KeysTaken()) - 1) << "the bad record message does not wait for the last key";
  } else {
    EXPECT_EQ(badKey, -1);
    EXPECT_EQ(s.frame.errors().MessagesShown(), 0);
  }
}

std::vector<Case> Cases() {
  std::vector<Case> cases;
  for (const Database& db : Databases())
    for (const Feature& feature : kPedigreeFeatures) cases.push_back({&db, &feature});
  return cases;
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  return std::string(info.param.database->name) + "_" + info.param.feature->name;
}

INSTANTIATE_TEST_SUITE_P(Pedigree, HostileDatabaseTest, ::testing::ValuesIn(Cases()), CaseName);

}  // namespace
}  // namespace reliability

namespace reliability {
namespace {

// A range of charts that ends at the largest record number a file can hold.
TEST(LargestFile, RangeOfChartsUpToTheLastRecord) {
  Scenario s(ModuleId::Pedigree);
  s.inst.Person(32767, "Last", "", "Record", "M");
  pedigree::PedigreeModule module(s.frame);
  s.Prepare();
  s.tp.keyboard.Type("3{Enter}2{Enter}32736{Enter}32767{Enter}{Esc}");
  EXPECT_THROW(s.frame.Run(module), platform::ScriptExhausted);
  EXPECT_TRUE(s.tp.keyboard.Empty());
  EXPECT_TRUE(Holds(s.ScreenNow(), "Pedigree Print Module Main Menu: (Current Database: TESTDB)")) << s.tp.Dump();
  EXPECT_EQ(s.frame.errors().MessagesShown(), 0);
  // One chart for each number of the range.
  EXPECT_EQ(testing_support::PrintedJob::Count(s.tp.ports.output["LPT1:"], "<EJECT1>"), 32);
}

}  // namespace
}  // namespace reliability
