// The pedigree table: slot table, composed names, marriage dates, block loads.
#include "pedigree/pedigree_table.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "frame/frame.h"
#include "support/installation.h"
#include "support/module_fixture.h"
#include "support/printed_job.h"
#include "support/test_platform.h"

namespace pedigree {
namespace {

using testing_support::Installation;
using testing_support::PrintedJob;
using testing_support::TestPlatform;

class PedigreeTableTest : public testing_support::ModuleFixture {
 protected:
  PedigreeTableTest() : ModuleFixture(frame::ModuleId::Pedigree) {}
  // The feature fixes the width of composed names: 17 characters for the display. Tests of a chart
  // pass their own.
  void Start(int feature = kDisplay) {
    StartUp();
    table.feature = feature;
    // Start-up reads are not counted, so Reads gives the records that LoadBlock asked for.
    frame.PedFile().reads = 0;
  }
  long Reads() { return frame.PedFile().reads; }

  // Person n with names, dates and places, the parents given.
  frame::PersonRecord& Person(long n, const std::string& first, const std::string& last, long father = 0,
                              long mother = 0) {
    frame::PersonRecord& record = inst.Person(n, first, "", last);
    // The texts carry the person's number, so the tests can rebuild them: person 12 is born
    // 01-01-1912 in Born12 and dies 12-31-1912 in Died12.
    record.birthDate = "01-01-19" + std::to_string(n % 100);
    record.birthPlace3 = "Born" + std::to_string(n);
    record.deathDate = "12-31-19" + std::to_string(n % 100);
    record.deathPlace3 = "Died" + std::to_string(n);
    // Nothing is checked on the way in, so a test can store a negative or too large pointer.
    record.father = static_cast<std::int16_t>(father);
    record.mother = static_cast<std::int16_t>(mother);
    return record;
  }

  PedigreeTable table{frame};
};

TEST_F(PedigreeTableTest, SlotTableFollowsTheAncestorNumbersOfTheRoot) {
  const struct {
    long root;
    std::array<long, 16> slots;
  } cases[] = {
      {1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
      {9, {0, 9, 18, 19, 36, 37, 38, 39, 72, 73, 74, 75, 76, 77, 78, 79}},
      {15, {0, 15, 30, 31, 60, 61, 62, 63, 120, 121, 122, 123, 124, 125, 126, 127}},
  };
  for (const auto& c : cases) {
    // The slots 1 to 15 are one tree of four generations, and the table gives the ancestor number
    // of each for a block that starts at any root. At depth d the row starts at root times 2 to
    // the power d. With root 9, slot 5 is the second of the row that starts at 36, so it holds 37.
    table.BuildSlotTable(c.root);
    // Entry 0 is a filler that makes the index equal to the slot, and it is not compared.
    for (std::size_t s = 1; s <= 15; ++s) EXPECT_EQ(table.slots[s], c.slots[s]) << "root " << c.root << " slot " << s;
  }
}

struct NameCase {
  int feature;
  // Phase 0 is the first block of the six-generation chart; later blocks use another value, which
  // narrows their names.
  int phase;
  // Matters just for the width: on later blocks slot 1, the root, keeps 22 characters while the
  // others get 17.
  int slot;
  const char* first;
  const char* middle;
  const char* last;
  std::string expected;
};

// The text must not be longer than the width, since the unsigned difference would wrap round to a
// huge count.
std::string Padded(const std::string& text, std::size_t width) { return text + std::string(width - text.size(), ' '); }

TEST_F(PedigreeTableTest, ComposeNameFitsEachWidth) {
  Start();
  // clang-format off
  const NameCase cases[] = {
      {kDisplay,        0, 1, "John",         "Quincy",     "Smith",          "John Quincy Smith"},
      {kDisplay,        0, 1, "John",         "Q",          "Smith",          Padded("John Q Smith", 17)},
      {kDisplay,        0, 1, "",             "Q",          "Smith",          Padded("? Q Smith", 17)},
      {kDisplay,        0, 1, "John",         "",           "Smith",          Padded("John Smith", 17)},
      {kDisplay,        0, 1, "J",            "Q",          "X",              Padded("J Q X", 17)},
      {kDisplay,        0, 1, "",             "",           "",               Padded("?", 17)},
      {kDisplay,        0, 1, "Mary Ann",     "",           "Lee",            Padded("Mary Ann Lee", 17)},
      // Too long: the middle name goes first.
      {kDisplay,        0, 1, "John",         "Fitzgerald", "Kennedy",        Padded("John Kennedy", 17)},
      {kRoots,          0, 1, "John",         "Fitzgerald", "Kennedy",        Padded("John Kennedy", 22)},
      {kSixGeneration,  0, 1, "John",         "Fitzgerald", "Kennedy",        Padded("John Kennedy", 22)},
      {kFourGeneration, 0, 1, "John",         "Fitzgerald", "Kennedy",        Padded("John Fitzgerald Kennedy", 38)},
      {kFourGeneration, 0, 1, "Bartholomeus", "Fitzgerald", "Abernathy-Wick", "Bartholomeus Fitzgerald Abernathy-Wick"},
      // The first name loses two letters, then one at a time, four times at most.
      {kDisplay,        0, 1, "Christopher",  "Alexander",  "Montgomery",     "Christ Montgomery"},
      // Then the last name: its first pass trades a letter for a blank.
      {kDisplay,        0, 1, "Bartholomeus", "",           "Abernathys",     "Barthol Abernath "},
      // Still too long after both passes: cut.
      {kDisplay,        0, 1, "Bartholomeus", "",           "Abernathy-Wick", "Barthol Abernathy"},
      // Later blocks of the six-generation chart: 17 except for the block root.
      {kSixGeneration,  9, 2, "Christopher",  "Alexander",  "Montgomery",     "Christ Montgomery"},
      {kSixGeneration,  9, 1, "Christopher",  "Alexander",  "Montgomery",     "Christopher Montgomery"},
      {kSixGeneration,  0, 2, "Christopher",  "Alexander",  "Montgomery",     "Christopher Montgomery"},
  };
  // clang-format on
  for (const NameCase& c : cases) {
    // Feature and phase must be set before NameWidth is called, as the width follows from them
    // together with the slot.
    table.feature = c.feature;
    table.phase = c.phase;
    frame::PersonRecord record;
    record.firstName = c.first;
    record.middleName = c.middle;
    record.lastName = c.last;
    // "Christopher Alexander Montgomery" at width 17 first loses the middle name, leaving 22
    // characters. The first name then drops two letters, which leaves 20, and one letter three
    // times, which ends at "Christ Montgomery" with 17. The number 12 appears in no result,
    // because the PED number prefix is not switched on in this test.
    EXPECT_EQ(table.ComposeName(12, record, table.NameWidth(c.slot)), c.expected)
        << "feature " << c.feature << " phase " << c.phase << " slot " << c.slot << ": " << c.first << "|" << c.middle
        << "|" << c.last;
  }
}

TEST_F(PedigreeTableTest, PedNumberPrefixOnChartsOnly) {
  // The 44 dashes show that what comes before the word does not matter; it just has to start at
  // the 45th character.
  inst.proginfo[120] = std::string(44, '-') + "PEDNUM";
  Start();
  // clang-format off
  const struct {
    int feature;
    int phase;
    int slot;
    // Printed before the name with a colon, on the two charts but not on the display or the roots
    // feature.
    long number;
    const char* first;
    const char* middle;
    const char* last;
    // The prefix adds three characters to the width, whatever the length of the number. "7:"
    // leaves a blank over, while "123:" needs four and costs the full 38-character name its last
    // letter. The name is shortened to its own width first, so 45 still gets "Christ Montgomery"
    // and a total of 20.
    std::string expected;
  } cases[] = {
      // A 38-character name on the four-generation chart: 41 characters.
      {kFourGeneration, 0, 1, 123, "Bartholomeus", "Fitzgerald", "Abernathy-Wick", "123:Bartholomeus Fitzgerald Abernathy-Wic"},
      {kSixGeneration,  0, 1,   7, "John",         "Q",          "Smith",          Padded("7:John Q Smith", 25)},
      {kSixGeneration, 12, 3,  45, "Christopher",  "Alexander",  "Montgomery",     "45:Christ Montgomery"},
      {kDisplay,        0, 1,   7, "John",         "Q",          "Smith",          Padded("John Q Smith", 17)},
      {kRoots,          0, 1,   7, "John",         "Q",          "Smith",          Padded("John Q Smith", 22)},
  };
  // clang-format on
  for (const auto& c : cases) {
    table.feature = c.feature;
    table.phase = c.phase;
    frame::PersonRecord record;
    record.firstName = c.first;
    record.middleName = c.middle;
    record.lastName = c.last;
    EXPECT_EQ(table.ComposeName(c.number, record, table.NameWidth(c.slot)), c.expected) << "feature " << c.feature << " " << c.first;
  }
}

TEST_F(PedigreeTableTest, MarriageDateByRuleKey) {
  // clang-format off
  const struct {
    long root;
    int slot;
    // Selects the rule: '1' for the root, and '2', '4' or '6' for the father in that slot.
    char key;
    // PED numbers of the spouses 1 to 3, matching the marriage dates M1 to M3. A value of 0 or
    // below means no spouse.
    std::array<std::int16_t, 3> spouses;
    long mother;  // PED number of ancestor a + 1, beside the person on the chart
    const char* expected;
    const char* why;
  } cases[] = {
      {1, 1, '1', {5, 0, 0},  0, "M1", "No. 1 with one spouse"},
      {1, 1, '1', {5, 6, 0},  0, "M2", "No. 1 with two spouses"},
      {1, 1, '1', {5, 6, 7},  0, "M3", "No. 1 with three spouses"},
      {1, 1, '1', {5, 6, -1}, 0, "M2", "a negative third spouse is none"},
      {1, 1, '1', {0, 6, 7},  0, "M1", "no first spouse"},
      {1, 1, '1', {5, 0, 7},  0, "M1", "no second spouse"},
      {1, 2, '2', {5, 6, 7},  5, "M1", "the mother is spouse 1"},
      {1, 2, '2', {5, 6, 7},  6, "M2", "the mother is spouse 2"},
      {1, 2, '2', {5, 6, 7},  7, "M3", "the mother is spouse 3"},
      {1, 2, '2', {5, 6, 7},  9, "M1", "the mother is none of them"},
      {1, 2, '2', {5, 6, 6},  6, "M3", "spouses 2 and 3 the same: the third wins"},
      {1, 2, '2', {5, 6, 0},  0, "M3", "unknown mother and no third spouse: the blank third date"},
      {1, 2, '2', {5, 0, 7},  7, "M1", "one of the first two missing"},
      {1, 4, '4', {5, 6, 7},  6, "M2", "slot 4 beside ancestor 5"},
      {1, 6, '6', {5, 6, 7},  7, "M3", "slot 6 beside ancestor 7"},
      {8, 2, '2', {5, 6, 7},  6, "M2", "slot 2 of block 8 beside ancestor 17"},
      // The roots of later blocks who are fathers are matched with the mother beside them.
      {8,  1, '1', {5, 6, 7}, 5, "M1", "root 8 married to ancestor 9 first"},
      {10, 1, '1', {5, 6, 7}, 6, "M2", "root 10 married to ancestor 11 second"},
      {14, 1, '1', {5, 6, 0}, 0, "M3", "root 14 beside an unknown mother"},
      {9,  1, '1', {5, 6, 7}, 0, "M3", "a mother as root keeps the last marriage"},
  };
  // clang-format on
  for (const auto& c : cases) {
    // Clears the numbers of the case before, so that just the mother set below can be matched.
    table.ped = {};
    table.BuildSlotTable(c.root);
    // The slot table must be built first, because it turns the slot into an ancestor number. For
    // root 8, slot 2 is ancestor 16, so the mother goes to ped[17]. The mother always has the
    // number after the father.
    table.ped[static_cast<std::size_t>(table.slots[static_cast<std::size_t>(c.slot)] + 1)] = c.mother;
    frame::PersonRecord record;
    record.spouse = c.spouses;
    record.marriageDate1 = "M1";
    record.marriageDate2 = "M2";
    record.marriageDate3 = "M3";
    // No. 1 takes his latest marriage, as far as the spouses follow without a gap. A father takes
    // the date of the spouse who stands beside him on the chart. An unknown mother has the number
    // 0 and so matches an empty third spouse, which gives the third date.
    EXPECT_EQ(table.PickMarriageDate(c.slot, c.key, record), c.expected) << c.why;
  }
}

TEST_F(PedigreeTableTest, LoadBlockFillsAncestorsOneToSeven) {
  // No. 1 is PED 11; the ancestor k has PED number 10 + k.
  for (long k = 1; k <= 15; ++k) {
    Person(10 + k, "Name" + std::to_string(k), "Family", k <= 7 ? 10 + 2 * k : 0, k <= 7 ? 11 + 2 * k : 0);
  }
  // Person 13 is ancestor 3, the mother beside ancestor 2, so her marriage date belongs in his
  // entry.
  inst.Marry(12, 13, "05-05-1930");
  inst.Marry(11, 30, "06-06-1960");
  Start();
  // A leftover from an earlier load, which the new one must replace.
  table.people[1].name = "old";
  // The caller supplies the PED number of the root. LoadBlock finds the others from the parent
  // fields as it goes.
  table.ped[1] = 11;
  table.LoadBlock(1);

  // The spouse 30 is not read: the marriage date comes from the record of person 11.
  EXPECT_EQ(Reads(), 7);
  for (std::size_t k = 1; k <= 7; ++k) {
    const Ancestor& person = table.people[k];
    EXPECT_EQ(person.name, Padded("Name" + std::to_string(k) + " Family", 17)) << k;
    EXPECT_EQ(person.birthDate, "01-01-19" + std::to_string(10 + k)) << k;
    // Places are padded to 14 characters, while the dates are kept as stored.
    EXPECT_EQ(person.birthPlace, Padded("Born" + std::to_string(10 + k), 14)) << k;
    EXPECT_EQ(person.deathDate, "12-31-19" + std::to_string(10 + k)) << k;
    EXPECT_EQ(person.deathPlace, Padded("Died" + std::to_string(10 + k), 14)) << k;
  }
  EXPECT_EQ(table.people[1].marriageDate, "06-06-1960");
  EXPECT_EQ(table.people[2].marriageDate, "05-05-1930");
  // The numbers of ancestors 8 to 15 are filled in from the records of 4 to 7, though no record of
  // theirs is read. The next block or the last column of the display needs them.
  for (std::size_t k = 2; k <= 15; ++k) EXPECT_EQ(table.ped[k], static_cast<long>(10 + k)) << k;
  // The progress signs, in load order.
  EXPECT_EQ(tp.Row(1), " 11  12  13  14  15  16  17");
}

TEST_F(PedigreeTableTest, ARecordNotInUseIsAnUnknownAncestor) {
  Person(1, "Child", "Family", 2, 3);
  Person(2, "Ghost", "Family", 4, 5);  // still holds its texts and parents
  Person(3, "Mother", "Family");
  Person(4, "Grand", "Father");
  // Comes after Person, which fills the record. The texts and parents are then still in it, and
  // the test shows that they are ignored.
  inst.NotInUse(2);
  Start();
  table.ped[1] = 1;
  table.LoadBlock(1);

  EXPECT_EQ(table.people[2].name, kUnknownName);
  // Unknown details are one blank, not an empty string and not a padded field.
  EXPECT_EQ(table.people[2].birthDate, " ");
  EXPECT_EQ(table.people[2].deathPlace, " ");
  EXPECT_EQ(table.ped[2], 2) << "the number is kept as stored";
  EXPECT_EQ(table.ped[4], 0) << "its parents are unknown";
  EXPECT_EQ(table.ped[5], 0);
  // Person 4 has a good record, but the way to it leads through record 2, so it is not shown.
  EXPECT_EQ(table.people[4].name, kUnknownName);
  // A bad father does not disturb the mother's side.
  EXPECT_EQ(table.people[3].name, Padded("Mother Family", 17));
}

TEST_F(PedigreeTableTest, UnknownParentsLeaveThePlaceholders) {
  Person(1, "Only", "Child");
  Start();
  // Stale entries in people and in ped must both be gone after the load, although ancestor 5 is
  // not known.
  table.people[5] = Ancestor{"stale", "x", "x", "x", "x", "x"};
  table.ped[10] = 99;
  table.ped[1] = 1;
  table.LoadBlock(1);

  // The parents of No. 1 are 0, so no other record is asked for.
  EXPECT_EQ(Reads(), 1);
  for (std::size_t k = 2; k <= 7; ++k) {
    const Ancestor& person = table.people[k];
    EXPECT_EQ(person.name, kUnknownName) << k;
    // Joins the five details, each of which must be a single blank.
    EXPECT_EQ(person.birthDate + person.birthPlace + person.marriageDate + person.deathDate + person.deathPlace,
              "     ")
        << k;
  }
  for (std::size_t k = 2; k <= 15; ++k) EXPECT_EQ(table.ped[k], 0) << k;
}

TEST_F(PedigreeTableTest, BadPointersAreNeverRead) {
  // A father above the PED maximum and a negative mother pointer.
  Person(1, "Top", "Person", 2, 3);
  // The file has three persons, so 500 is too high, and -4 is negative. Ancestors 4 and 5 are the
  // ones that get these numbers.
  Person(2, "Dad", "Person", 500, -4);
  Person(3, "Mum", "Person");
  Start();
  table.ped[1] = 1;
  table.LoadBlock(1);

  // Just the three good records are read. The bad numbers are sorted out before the file is
  // touched.
  EXPECT_EQ(Reads(), 3);
  // The bad number is kept, which lets the display show it beside the placeholder.
  EXPECT_EQ(table.ped[4], 500);
  EXPECT_EQ(table.people[4].name, kUnknownName);
  EXPECT_EQ(table.people[5].name, kUnknownName);
  // These are the parents of ancestors 4 and 5, and they stay unknown because no record was read
  // for either.
  EXPECT_EQ(table.ped[8] + table.ped[9] + table.ped[10] + table.ped[11], 0);
}

TEST_F(PedigreeTableTest, AnAncestorOfHimselfLoadsOneBlockOnly) {
  Person(1, "Loop", "Man", 1, 2);
  Person(2, "His", "Wife", 1, 2);
  Start();
  table.ped[1] = 1;
  table.LoadBlock(1);

  // Seven ancestors mean seven reads, even though there are just two records. Nothing is
  // remembered from one ancestor to the next, and the loop ends with the block.
  EXPECT_EQ(Reads(), 7);
  for (std::size_t k : {2, 4, 6}) EXPECT_EQ(table.people[k].name, Padded("Loop Man", 17)) << k;
  // Both records name 1 as father and 2 as mother, so each even ancestor is 1 and each odd one 2.
  for (std::size_t k = 8; k <= 15; ++k) EXPECT_EQ(table.ped[k], k % 2 == 0 ? 1 : 2) << k;
}

TEST_F(PedigreeTableTest, FathersWithManySpousesReadNoExtraRecords) {
  // Every father has three spouses, spouse 2 a record that is not in use.
  for (long k = 1; k <= 7; ++k) Person(k, "P" + std::to_string(k), "Many", k <= 3 ? 2 * k : 0, k <= 3 ? 2 * k + 1 : 0);
  Person(20, "Gone", "Away");
  for (long father : {2, 4, 6}) {
    // The order of the three calls fixes the spouse numbers. The third is the mother beside the
    // father, father + 1, so the third date is the right one.
    inst.Marry(father, 21 + father, "11-11-1911");
    inst.Marry(father, 20, "22-22-1922");
    inst.Marry(father, father + 1, "33-33-1933");
  }
  // Must follow the marriages above, which refer to person 20.
  inst.NotInUse(20);
  Start();
  table.ped[1] = 1;
  table.LoadBlock(1);

  // Picking the date compares the spouse numbers with the mother's number. Reading the spouses as
  // well would raise the count above seven and bring in the unused record.
  EXPECT_EQ(Reads(), 7);
  for (std::size_t k : {2, 4, 6}) EXPECT_EQ(table.people[k].marriageDate, "33-33-1933") << k;
}

TEST_F(PedigreeTableTest, LaterChartBlockWidthsAndRootMarriage) {
  // Ancestor 8 (PED 8) married three times; the mother beside him is his first wife.
  Person(8, "Christopher", "Montgomery", 16, 17);
  Person(9, "Wife", "One");
  Person(16, "Christopher", "Montgomery");
  Person(17, "Elder", "Mother");
  inst.Marry(8, 9, "01-01-1901");
  inst.Marry(8, 10, "02-02-1902");
  inst.Marry(8, 11, "03-03-1903");
  Start(kSixGeneration);
  // The block before would have left these two numbers. The one of ancestor 9 is needed although
  // she is outside this block, as the marriage of root 8 is matched with her.
  table.ped[8] = 8;
  table.ped[9] = 9;
  // Any phase but 0 narrows the names of the block to 17 characters, except for the root.
  table.phase = 8;
  table.LoadBlock(8);

  // He has three marriages, but spouse 1 is person 9, the mother beside him, so the first date
  // wins over the last.
  EXPECT_EQ(table.people[8].marriageDate, "01-01-1901");
  // The same name appears at both widths: it is exactly 22 characters long and fits the root,
  // while ancestor 16 gets the 17-character form.
  EXPECT_EQ(table.people[8].name, "Christopher Montgomery");
  EXPECT_EQ(table.people[16].name, "Christ Montgomery");
  EXPECT_EQ(table.ped[32], 0);
  // Read are the root and his parents 16 and 17. Their own parents are 0, and ancestor 9 belongs
  // to another block.
  EXPECT_EQ(Reads(), 3);
}

TEST_F(PedigreeTableTest, EscBetweenPeopleAbortsTheLoad) {
  for (long k = 1; k <= 7; ++k) Person(k, "P" + std::to_string(k), "Fam", k <= 3 ? 2 * k : 0, k <= 3 ? 2 * k + 1 : 0);
  Start();
  table.people[3].name = "earlier";
  table.ped[8] = 77;
  // The first two polls find no key, so two people are loaded. The third poll, before ancestor 3,
  // finds Esc.
  tp.keyboard.Type("{busy 2}{Esc}");
  table.ped[1] = 1;
  table.LoadBlock(1);

  EXPECT_TRUE(table.Aborted());
  EXPECT_EQ(Reads(), 2);
  EXPECT_EQ(table.people[2].name, Padded("P2 Fam", 17));
  // The people not yet reached keep their old entries; the abort clears nothing.
  EXPECT_EQ(table.people[3].name, "earlier");
  // The number of ancestor 8 is replaced when ancestor 4 is dealt with, and the load did not get
  // that far. UnknownParentsLeaveThePlaceholders shows the other case, where a stale number is
  // cleared.
  EXPECT_EQ(table.ped[8], 77);
}

TEST_F(PedigreeTableTest, OtherKeysDoNotAbort) {
  for (long k = 1; k <= 7; ++k) Person(k, "P" + std::to_string(k), "Fam", k <= 3 ? 2 * k : 0, k <= 3 ? 2 * k + 1 : 0);
  Start();
  // The x arrives during the load after one poll without a key, and the load goes on to the
  // seventh person.
  tp.keyboard.Type("{busy}x");
  table.ped[1] = 1;
  table.LoadBlock(1);

  EXPECT_FALSE(table.Aborted());
  EXPECT_EQ(Reads(), 7);
}

TEST_F(PedigreeTableTest, ARecordCutShortRaisesABadRecordNumber) {
  Person(1, "Top", "Person", 2, 3);
  Person(2, "Last", "Whole");
  Person(3, "Cut", "Short");
  // Leaves records 1 and 2 whole and 100 bytes of record 3. Number 3 is still a person in the file
  // by its pointer, so the failure comes from the read itself.
  inst.TruncateBytes(Installation::File::Ped, 2 * frame::kPedLength + 100);
  Start();
  table.ped[1] = 1;
  try {
    table.LoadBlock(1);
    // Reached just when LoadBlock returns normally, which would mean that the cut record was
    // accepted.
    FAIL() << "no failure";
  } catch (const frame::Failure& failure) {
    EXPECT_EQ(failure.kind, frame::FailureKind::BadRecordNumber);
  }
  // Record 2, the last whole one, was read before.
  EXPECT_EQ(table.people[2].name, Padded("Last Whole", 17));
}

}  // namespace
}  // namespace pedigree
