// The chart load: templates, the record-number prompt, the nine blocks, the
// spouse of No. 1, the chart lines, the chart list, reads and bad data.
#include "pedigree/chart_assembly.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "frame/basic_text.h"
#include "frame/frame.h"
#include "pedigree/pedigree_table.h"
#include "support/installation.h"
#include "support/module_fixture.h"
#include "support/printed_job.h"
#include "support/test_platform.h"

namespace pedigree {
namespace {

using frame::Pad;
using testing_support::Installation;
using testing_support::PrintedJob;
using testing_support::TestPlatform;

// Runs chart loads against a made-up installation and checks the text lines, the record list, the
// file reads and the screen that come out. A test fills inst with people and settings first, then
// starts the frame, picks the chart form through table.feature, and only then loads. Loading takes
// two calls in order: the templates are prepared, then the ancestors are assembled over them.
// Slots follow ancestor numbering: the father of slot k is slot 2k, the mother 2k + 1, and slot 0
// is the spouse of No. 1.
class ChartAssemblyTest : public testing_support::ModuleFixture {
 protected:
  ChartAssemblyTest() : ModuleFixture(frame::ModuleId::Pedigree) {}
  // Zeroes the read counter last, so reads made during start-up don't count towards a test's
  // total.
  void Start(int feature) {
    StartUp();
    table.feature = feature;
    frame.PedFile().reads = 0;
  }
  long Reads() { return frame.PedFile().reads; }
  // A range-run load of `number`, with the templates first.
  ChartOutcome Load(long number) {
    // Refills every line before the load. The fixture keeps one assembly for the whole test, so a
    // loop over cases would otherwise start from the previous chart's text.
    assembly.PrepareChartTemplates();
    return assembly.AssembleChartPedigree(true, number);
  }
  // Options text with `word` at characters 43 onwards.
  void Options(const std::string& word) { inst.proginfo[120] = std::string(42, ' ') + word; }

  // Declared before assembly, which is built with a reference to it; members are constructed in
  // declaration order.
  PedigreeTable table{frame};
  ChartAssembly assembly{frame, table};
};

TEST_F(ChartAssemblyTest, TemplatesAreTheWorksheetForms) {
  Start(kFourGeneration);
  const std::string line17(17, '_');
  for (const bool spouse : {true, false}) {
    // Set before the templates are prepared, because slot 0 is written from this flag: ruled lines
    // when a spouse is wanted, blanks when not.
    assembly.spouseWanted = spouse;
    assembly.PrepareChartTemplates();
    const ChartLines& lines = assembly.lines;
    EXPECT_EQ(lines.name[1], "1  " + line17);
    EXPECT_EQ(lines.name[12], "12 " + line17);
    EXPECT_EQ(lines.name[63], "63 " + line17);
    EXPECT_EQ(lines.born[31], "B:__________");
    EXPECT_EQ(lines.birthPlace[31], "W:______________");
    EXPECT_EQ(lines.married[1], "M:__________");
    EXPECT_EQ(lines.died[1], "D:__________");
    EXPECT_EQ(lines.deathPlace[1], "W:______________");
    // The blank form is 21 characters, while the ruled one is 3 + 17 = 20.
    EXPECT_EQ(lines.name[0], spouse ? "   " + line17 : std::string(21, ' '));
    EXPECT_EQ(lines.born[0], spouse ? "B:__________" : std::string(12, ' '));
    EXPECT_EQ(lines.died[0], spouse ? "D:__________" : std::string(12, ' '));
    EXPECT_EQ(lines.birthPlace[0], spouse ? "W:______________" : std::string(16, ' '));
    EXPECT_EQ(lines.deathPlace[0], spouse ? "W:______________" : std::string(16, ' '));
  }
}

TEST_F(ChartAssemblyTest, FourGenerationLinesAndChartList) {
  inst.FullPedigree(127);
  inst.Person(128, "Sue", "", "Spouse").birthDate = "BD128";
  inst.Person(1).spouse[0] = 128;
  Start(kFourGeneration);
  ASSERT_EQ(Load(1), ChartOutcome::Chart);

  const ChartLines& lines = assembly.lines;
  // 41 characters are 3 for the slot number and 38 for the name, the same 38 that the table holds
  // for person 1 below.
  EXPECT_EQ(lines.name[1], Pad("1  F1 L1", 41));
  EXPECT_EQ(lines.name[15], Pad("15 F15 L15", 41));
  EXPECT_EQ(lines.name[0], Pad("   Sue Spouse", 41));
  EXPECT_EQ(lines.born[0], "B:BD128     ");
  EXPECT_EQ(lines.born[8], "B:BD8       ");
  EXPECT_EQ(lines.birthPlace[8], "W:BP8           ");
  EXPECT_EQ(lines.married[8], "M:MD8       ");
  EXPECT_EQ(lines.died[8], "D:DD8       ");
  EXPECT_EQ(lines.deathPlace[8], "W:DP8           ");
  EXPECT_EQ(table.people[1].name, Pad("F1 L1", 38));

  std::vector<long> expected;
  for (long k = 1; k <= 15; ++k) expected.push_back(k);
  EXPECT_EQ(assembly.chartList, expected);
  EXPECT_TRUE(assembly.listAvailable);
}

TEST_F(ChartAssemblyTest, SixGenerationWidthsAndChartList) {
  inst.FullPedigree(127);
  Start(kSixGeneration);
  ASSERT_EQ(Load(1), ChartOutcome::Chart);

  const ChartLines& lines = assembly.lines;
  // 25 is 3 + 22 for slots up to 15; from slot 16 the width drops to 20, which is 3 + 17.
  EXPECT_EQ(lines.name[1], Pad("1  F1 L1", 25));
  // The roots of the later blocks keep the wide names, their ancestors the narrow.
  EXPECT_EQ(lines.name[9], Pad("9  F9 L9", 25));
  EXPECT_EQ(lines.name[16], Pad("16 F16 L16", 20));
  EXPECT_EQ(lines.name[63], Pad("63 F63 L63", 20));
  EXPECT_EQ(lines.born[31], "B:BD31      ");
  EXPECT_EQ(assembly.chartList.size(), 63u);
  EXPECT_EQ(assembly.chartList.back(), 63);
}

// PEDNUM puts the record number after the slot number, and XPEDNUM puts it in place of the slot
// number; the total stays 41 either way. Case doesn't matter, but the word must match in full, so
// XPEDNUX changes nothing. Each word follows a blank at character 43, the position that the spouse
// test uses for its own switch.
TEST_F(ChartAssemblyTest, PedNumAndXPedNumOptions) {
  inst.FullPedigree(127);
  const struct {
    std::string options;
    std::string name1, name9;
  } cases[] = {
      {"  PEDNUM", Pad("1  1:F1 L1", 41), Pad("9  9:F9 L9", 41)},
      {" XPEDNUM", Pad("1:F1 L1", 41), Pad("9:F9 L9", 41)},
      {" xpednum", Pad("1:F1 L1", 41), Pad("9:F9 L9", 41)},
      {" XPEDNUX", Pad("1  F1 L1", 41), Pad("9  F9 L9", 41)},
  };
  for (const auto& c : cases) {
    Options(c.options);
    StartUp();
    table.feature = kFourGeneration;
    ASSERT_EQ(Load(1), ChartOutcome::Chart);
    EXPECT_EQ(assembly.lines.name[1], c.name1) << c.options;
    EXPECT_EQ(assembly.lines.name[9], c.name9) << c.options;
  }
}

// With character 43 blank, the last filled entry of the three wins: {2, 3, 0} gives 3 and {2, 0,
// 4} gives 4. With "1" there, only the first entry counts, so {0, 3, 4} gives no spouse even
// though two are recorded. No spouse, or one whose record is not in use, prints as dots; a spouse
// who isn't wanted prints as blanks.
TEST_F(ChartAssemblyTest, SpouseOfNumberOne) {
  inst.Person(1, "Adam", "", "First");
  for (long n = 2; n <= 4; ++n) inst.Person(n, "Wife" + std::to_string(n), "", "W").birthDate = "BD" + std::to_string(n);
  inst.Person(5, "Gone", "", "Away");
  inst.NotInUse(5);
  const std::string none = "   " + std::string(18, '.');
  const std::string noDate = "B:..........";
  const struct {
    std::array<std::int16_t, 3> spouses;
    std::string char43;
    bool wanted;
    std::string name0, born0;
  } cases[] = {
      {{2, 3, 4}, " ", true, "   " + Pad("Wife4 W", 38), "B:BD4       "},
      {{2, 0, 4}, " ", true, "   " + Pad("Wife4 W", 38), "B:BD4       "},
      {{2, 3, 0}, " ", true, "   " + Pad("Wife3 W", 38), "B:BD3       "},
      {{0, 0, 2}, " ", true, "   " + Pad("Wife2 W", 38), "B:BD2       "},
      {{2, 3, 4}, "1", true, "   " + Pad("Wife2 W", 38), "B:BD2       "},
      {{0, 3, 4}, "1", true, none, noDate},
      {{0, 0, 0}, " ", true, none, noDate},
      {{5, 0, 0}, " ", true, none, noDate},  // the record is not in use
      {{2, 3, 4}, " ", false, std::string(20, ' '), std::string(12, ' ')},
  };
  for (const auto& c : cases) {
    inst.Person(1).spouse = c.spouses;
    Options(c.char43);
    StartUp();
    table.feature = kFourGeneration;
    assembly.spouseWanted = c.wanted;
    // The load must leave the marker as the caller set it, which the last check of the loop
    // confirms.
    assembly.lines.spouseMarker = c.wanted ? ". " : "  ";
    ASSERT_EQ(Load(1), ChartOutcome::Chart);
    const std::string label = "spouses " + std::to_string(c.spouses[0]) + std::to_string(c.spouses[1]) + std::to_string(c.spouses[2]) + " [" + c.char43 + "]";
    EXPECT_EQ(assembly.lines.name[0], c.name0) << label;
    EXPECT_EQ(assembly.lines.born[0], c.born0) << label;
    EXPECT_EQ(assembly.lines.spouseMarker, c.wanted ? ". " : "  ") << label;
  }
}

// A spouse number beyond the maximum stops the load with a Failure, unlike a father's number
// beyond it, which only leaves that ancestor unknown.
TEST_F(ChartAssemblyTest, SpouseAboveThePedMaximumGoesToTheErrorHandler) {
  inst.Person(1, "Adam", "", "First").spouse[0] = 40;
  inst.Person(2);
  Start(kFourGeneration);
  try {
    Load(1);
    FAIL() << "no failure";
  } catch (const frame::Failure& failure) {
    EXPECT_EQ(failure.kind, frame::FailureKind::BadRecordNumber);
  }
}

TEST_F(ChartAssemblyTest, WorksheetReadsNothing) {
  inst.FullPedigree(7);
  Start(kFourGeneration);
  // The letter is accepted in lower case too.
  tp.keyboard.Type("w{Enter}");
  assembly.PrepareChartTemplates();
  EXPECT_EQ(assembly.AssembleChartPedigree(false), ChartOutcome::Worksheet);
  EXPECT_EQ(Reads(), 0);
  // -1 stands for no record, so a worksheet can't be taken for a chart of some person.
  EXPECT_EQ(assembly.recordNumber, -1);
  EXPECT_EQ(table.people[1].name, std::string(17, '_'));
  EXPECT_EQ(assembly.lines.name[2], "2  " + std::string(17, '_'));
  EXPECT_EQ(assembly.lines.born[2], "B:__________");
}

TEST_F(ChartAssemblyTest, RecordNumberPromptRefusesBadNumbers) {
  inst.FullPedigree(7);
  Start(kFourGeneration);
  // The highest record is 7, so 8 is the first number too high. A letter other than W gets the
  // same message as zero. Each of the three refusals beeps and asks again; Esc ends the prompt
  // without a beep.
  tp.keyboard.Type("0{Enter}8{Enter}X{Enter}{Esc}");
  assembly.PrepareChartTemplates();
  EXPECT_EQ(assembly.AssembleChartPedigree(false), ChartOutcome::Aborted);
  EXPECT_TRUE(table.Aborted());
  EXPECT_EQ(Reads(), 0);
  EXPECT_EQ(tp.beeper.Count(), 3);
  EXPECT_EQ(tp.Row(1), "    Press <Esc> to Exit, W to print a WORKSHEET, or . . .");
  EXPECT_EQ(tp.Row(2), "    Enter the NUMBER of the record you wish to print as No. 1        0");
  EXPECT_EQ(tp.Row(4), "***** ZERO or NEGATIVE NUMBER INVALID");
  EXPECT_EQ(tp.Row(5), "    Enter the NUMBER of the record you wish to print as No. 1        8");
  EXPECT_EQ(tp.Row(7), "***** RECORD NUMBER TOO HIGH, MAX ALLOWED IS 7");
  EXPECT_EQ(tp.Row(10), "***** ZERO or NEGATIVE NUMBER INVALID");

  // The maximum itself is valid. The templates aren't prepared again here: the aborted call ended
  // at the prompt, before any line was filled.
  tp.keyboard.Type("7{Enter}");
  EXPECT_EQ(assembly.AssembleChartPedigree(false), ChartOutcome::Chart);
  EXPECT_EQ(assembly.recordNumber, 7);
  EXPECT_EQ(assembly.lines.name[1], Pad("1  F7 L7", 41));
}

TEST_F(ChartAssemblyTest, LoadScreenOfARangeRun) {
  inst.FullPedigree(7);
  Start(kFourGeneration);
  // Person 3 has only 6 and 7 above him in this file, yet block 15 is still announced: blocks with
  // an unknown root are gone through as well.
  Load(3);
  EXPECT_NE(tp.FindRow("Record number = 3 . . . Building Pedigree Chart Now . . ."), 0) << tp.Dump();
  EXPECT_NE(tp.FindRow("Loading 1 . . ."), 0);
  EXPECT_NE(tp.FindRow("Loading 15 . . ."), 0);
}

// The reads of a load stay within 63 ancestors, No. 1 again and the spouse.
TEST_F(ChartAssemblyTest, ReadsOfAFullLoad) {
  inst.FullPedigree(127);
  inst.Person(128, "Sue", "", "Spouse");
  inst.Person(1).spouse[0] = 128;
  Start(kSixGeneration);
  ASSERT_EQ(Load(1), ChartOutcome::Chart);
  EXPECT_LE(Reads(), 63 + 1 + 1);
  // Together with the upper bound this fixes the count at exactly 65.
  EXPECT_GE(Reads(), 63 + 1 + 1) << "every ancestor is on the chart";

  // Fathers with two wives may cost two reads each in slots 2, 4 and 6 of a block.
  for (long k = 2; k <= 62; k += 2) inst.Person(k).spouse = {static_cast<std::int16_t>(k + 1), 128, 0};
  StartUp();
  table.feature = kSixGeneration;
  frame.PedFile().reads = 0;
  ASSERT_EQ(Load(1), ChartOutcome::Chart);
  // The extra allowance is 2 reads for 3 father slots in each of 9 blocks, 54 in all, so the limit
  // is 119.
  EXPECT_LE(Reads(), 63 + 1 + 1 + 2 * 3 * 9);
}

// Bad data never crashes a chart.
TEST_F(ChartAssemblyTest, FatherAboveThePedMaximumIsUnknown) {
  inst.FullPedigree(7);
  inst.Person(2).father = 3000;
  Start(kFourGeneration);
  ASSERT_EQ(Load(1), ChartOutcome::Chart);
  EXPECT_EQ(assembly.lines.name[4], "4  .................");
  EXPECT_EQ(assembly.lines.born[4], "B: ");
  EXPECT_EQ(assembly.lines.name[5], Pad("5  F5 L5", 41));
  // Six known ancestors are read, then No. 1 again; the bad number costs no read.
  EXPECT_EQ(Reads(), 6 + 1);
  // The number stays on the list; the save drops it (module test).
  EXPECT_EQ(assembly.chartList, (std::vector<long>{1, 2, 3, 3000, 5, 6, 7}));
}

// The load ends because it fills a fixed set of slots instead of following parents until none are
// left. The list keeps duplicates, so record 1 appears 63 times.
TEST_F(ChartAssemblyTest, PersonWhoIsHisOwnAncestor) {
  inst.Person(1, "Loop", "", "Self");
  inst.Person(1).father = 1;
  inst.Person(1).mother = 1;
  Start(kSixGeneration);
  ASSERT_EQ(Load(1), ChartOutcome::Chart);
  EXPECT_EQ(assembly.lines.name[63], Pad("63 Loop Self", 20));
  EXPECT_EQ(assembly.chartList.size(), 63u);
  EXPECT_LE(Reads(), 63 + 1 + 1);
}

TEST_F(ChartAssemblyTest, ShortPedFile) {
  inst.FullPedigree(10);
  inst.Person(10).father = 9;
  // The stated maximum is now larger than the file, so numbers 11 to 20 pass the range check but
  // have no record behind them.
  inst.dbi[18] = "20";  // the file holds only 10 records
  Start(kFourGeneration);
  ASSERT_EQ(Load(10), ChartOutcome::Chart);
  EXPECT_EQ(assembly.lines.name[1], Pad("1  F10 L10", 41));
  EXPECT_EQ(assembly.lines.name[2], Pad("2  F9 L9", 41));

  // 12 is within the stated maximum of 20, so it isn't treated as unknown; the read past the end
  // of the file raises the Failure instead.
  inst.Person(10).mother = 12;
  StartUp();
  table.feature = kFourGeneration;
  try {
    Load(10);
    FAIL() << "no failure";
  } catch (const frame::Failure& failure) {
    EXPECT_EQ(failure.kind, frame::FailureKind::BadRecordNumber);
  }
}

TEST_F(ChartAssemblyTest, EscDuringTheLoadAborts) {
  inst.FullPedigree(127);
  Start(kSixGeneration);
  // Blocks 1 and 8 poll seven times each; the second poll of block 9 sees Esc.
  tp.keyboard.Type("{busy 15}{Esc}");
  EXPECT_EQ(Load(1), ChartOutcome::Aborted);
  EXPECT_TRUE(table.Aborted());
  // Seven reads each for blocks 1 and 8, plus the root of block 9. The poll comes before the read,
  // so the person at whom Esc is seen is not read, and neither the second read of No. 1 nor the
  // spouse follows.
  EXPECT_EQ(Reads(), 15);
  EXPECT_TRUE(tp.keyboard.Empty());
}

// The abort is noticed after a later block: an Esc in the first block still
// goes through the block of ancestor 8, and no further.
TEST_F(ChartAssemblyTest, EscInTheFirstBlockEndsAfterBlockEight) {
  inst.FullPedigree(127);
  Start(kSixGeneration);
  // Four polls find no key and the fifth sees Esc, while slot 5 is next to be read.
  tp.keyboard.Type("{busy 4}{Esc}");
  EXPECT_EQ(Load(1), ChartOutcome::Aborted);
  EXPECT_TRUE(table.Aborted());
  EXPECT_NE(tp.FindRow("Loading 8 . . ."), 0) << tp.Dump();
  EXPECT_EQ(tp.FindRow("Loading 9 . . ."), 0) << tp.Dump();
  // Ancestors 1 to 4 of the first block, then the root of block 8.
  EXPECT_EQ(Reads(), 4 + 1);
}

}  // namespace
}  // namespace pedigree
