// The sheet print run from main-menu items 3 and 4: the print menu and its
// questions, single, range and vector runs, copies, worksheets, the facts
// sheet after each group sheet, Esc during a run, the LDS ordinance sheet,
// one print job per run, and bad data that must not stop a sheet.
#include "group/sheet_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/frame.h"
#include "group/sheet_fixture.h"

namespace group {
namespace {

using std::string;
using testing_support::PrintedJob;

constexpr const char* kFactsTitle = "F A M I L Y    F A C T S    S H E E T  ";
constexpr const char* kGroupTitle = "F A M I L Y    G R O U P    S H E E T  ";

// John (1) and Mary (2) with the children Ann (3) and Bob (4); Jane (5) and
// Sam (6) with the child Cy (7).
class SheetRunTest : public SheetFixture {
 protected:
  SheetRunTest() {
    inst.Person(1, "John", "Henry", "Doe", "M").pedUserField = "JD-USER";
    inst.Person(2, "Mary", "", "Roe", "F");
    inst.Marry(1, 2, "06-01-1925");
    inst.Person(3, "Ann", "", "Doe", "F");
    inst.Person(4, "Bob", "", "Doe", "M");
    inst.Family(1, 1, {3, 4});
    inst.Family(2, 2, {3, 4});
    inst.Person(5, "Jane", "", "Poe", "F");
    inst.Person(6, "Sam", "", "Poe", "M");
    inst.Marry(5, 6);
    inst.Person(7, "Cy", "", "Poe", "M");
    inst.Family(3, 5, {7});
    inst.Family(4, 6, {7});
  }

  // Main-menu item `item` from start-up; the keys begin with the printer setup.
  void Run(int item, const string& keys) {
    StartUp();
    RunItem(features, item, keys);
  }

  // Pages of LPT1:, and the first printed line of each that holds `title`.
  std::vector<string> Titles() {
    std::vector<string> titles;
    for (const testing_support::PrintedPage& page : Job().pages) {
      for (const string& line : page.lines) {
        if (line.find(kGroupTitle) != string::npos || line.find(kFactsTitle) != string::npos ||
            line.find("LDS ORDINANCE DATA") != string::npos) {
          titles.push_back(line);
          break;
        }
      }
    }
    return titles;
  }
  static string Title(const char* title, const string& label) {
    return "<TITLE-ON1>" + string(14, ' ') + title + "<TITLE-OFF1>" + label;
  }
  static string Group(const string& label) { return Title(kGroupTitle, label); }
  static string Facts(const string& label) { return Title(kFactsTitle, label); }
};

TEST_F(SheetRunTest, NumberLabelChoices) {
  const struct {
    const char* entry94;
    const char* answer;  // typed at the question, when it is asked
    const char* label;
    int beeps;
  } cases[] = {
      {"", "{Enter}", " 1", 0},  // Enter alone: the husband's or wife's PED number
      {"", "U", "JD-USER       ", 0},
      {"", "XN", " ", 1},
      {"H", "", " 1", 0},
      {"U", "", "JD-USER       ", 0},
      {"N", "", " ", 0},
  };
  for (const auto& c : cases) {
    inst.proginfo[94] = c.entry94;
    tp.ports.output.clear();
    const int beeps = tp.beeper.Count();
    Run(kGroupSheet, string("{Enter}1") + c.answer + "1{Enter}1{Enter}{Esc}");
    EXPECT_EQ(Titles(), std::vector<string>{Group(c.label)}) << c.entry94 << c.answer;
    EXPECT_EQ(tp.beeper.Count() - beeps, c.beeps) << c.entry94 << c.answer;
  }
}

TEST_F(SheetRunTest, OneSheetIsOnePageOfEightyLines) {
  inst.proginfo[94] = "H";
  Run(kGroupSheet, "{Enter}11{Enter}1{Enter}{Esc}");
  PrintedJob job = Job();
  ASSERT_EQ(job.pages.size(), 1u);
  EXPECT_TRUE(job.ejectAtEnd);
  EXPECT_TRUE(job.TakeCodes("<CMP-OFF1><M2-OFF1><M3-OFF1><88L1>"));
  ASSERT_EQ(job.pages[0].lines.size(), 80u);
  EXPECT_EQ(job.pages[0].lines[7].substr(11, 12), "John        ");
  EXPECT_EQ(job.pages[0].lines[26].substr(11, 12), "Mary        ");
  EXPECT_EQ(job.pages[0].lines[43].substr(7, 3), "Ann");
  EXPECT_EQ(job.pages[0].lines[44].substr(7, 3), "Bob");
  EXPECT_TRUE(frame.PrintedFlag() == "1");
}

TEST_F(SheetRunTest, MenuRefusesChoicesAndOffersTheHiddenOneToLdsOnly) {
  inst.proginfo[94] = "N";
  // 5, 0, a letter and 4 (not an LDS database) beep; Esc goes back to the main menu.
  Run(kGroupSheet, "{Enter}504X{Esc}");
  EXPECT_EQ(tp.beeper.Count(), 4);
  EXPECT_TRUE(Output().empty());
  EXPECT_NE(tp.FindRow("Group Sheet Print Menu:"), 0);
  EXPECT_NE(tp.FindRow("1.......To print a FAMILY GROUP SHEET (PSC form)"), 0);
  EXPECT_NE(tp.FindRow("2.......To print a FAMILY GROUP WORKSHEET (PSC form)"), 0);
  EXPECT_NE(tp.FindRow("3.......To print a FAMILY GROUP SHEET (PSC form), DATA ONLY"), 0);
  EXPECT_NE(tp.FindRow("Esc.....Return to the GP Main Menu"), 0);

  // In an LDS database choice 4 prints like the sheet for one family, with no selection menu.
  inst.dbi[7] = "LDS";
  inst.dbi[8] = "Y";
  inst.proginfo[93] = "N";
  tp.ports.output.clear();
  Run(kGroupSheet, "{Enter}4{Enter}1{Enter}{Esc}");
  PrintedJob job = Job();
  ASSERT_EQ(job.pages.size(), 1u);
  ASSERT_EQ(job.pages[0].lines.size(), 80u);
  EXPECT_EQ(job.pages[0].lines[76].substr(106, 14), "Date Printed: ");
}

TEST_F(SheetRunTest, CopiesAreAskedAndConfirmed) {
  inst.proginfo[94] = "N";
  // 33 beeps; 3 is taken back with N (back to the menu), then 3 is confirmed.
  Run(kGroupSheet, "{Enter}11" "33" "3{Enter}N" "11" "3{Enter}X{Enter}" "1{Enter}{Esc}");
  EXPECT_EQ(Job().pages.size(), 3u);
  EXPECT_EQ(tp.beeper.Count(), 2);
}

TEST_F(SheetRunTest, RangeAndVectorRunsPrintEachFamilyOnceWithoutAskingCopies) {
  inst.proginfo[94] = "H";
  inst.NotInUse(6);
  // Range 5 to 7: 5 (Jane, whose husband's record is not in use), 6 skipped, 7 (Cy, no spouse).
  Run(kGroupSheet, "{Enter}125{Enter}7{Enter}{Esc}");
  EXPECT_EQ(Titles(), (std::vector<string>{Group(" 5"), Group(" 7")}));
  tp.ports.output.clear();
  Run(kGroupSheet, "{Enter}132{Enter}1{Enter}{Esc}4{Enter}{Esc}");
  EXPECT_EQ(Titles(), (std::vector<string>{Group(" 2"), Group(" 1")}));
  EXPECT_FALSE(run.state().multi);
}

// A range run asks nobody: with spouse choice "P" the family is that of spouse #1.
TEST_F(SheetRunTest, RangeRunTakesTheFirstSpouseWhereTheModeWouldAsk) {
  inst.proginfo[94] = "H";
  inst.proginfo[95] = "P";
  inst.Person(8, "Eve", "", "Loe", "F");
  inst.Marry(1, 8, "01-01-1950");
  Run(kGroupSheet, "{Enter}121{Enter}1{Enter}{Enter}{Esc}");
  PrintedJob job = Job();
  ASSERT_EQ(job.pages.size(), 1u);
  EXPECT_EQ(job.pages[0].lines[26].substr(11, 4), "Mary");
}

TEST_F(SheetRunTest, WorksheetsAskForNoFamily) {
  inst.proginfo[94] = "H";
  Run(kGroupSheet, "{Enter}22{Enter}{Enter}{Esc}");
  PrintedJob job = Job();
  ASSERT_EQ(job.pages.size(), 2u);
  EXPECT_TRUE(job.TakeCodes("<CMP-OFF1><M2-OFF1><M3-OFF1><88L1>"));
  EXPECT_EQ(job.PageLines()[0], job.PageLines()[1]) << "every copy alike";
  EXPECT_EQ(job.pages[1].lines[2], Group(" "));
  EXPECT_EQ(job.pages[1].lines[7].find_first_not_of(" |"), string::npos);
}

// Entry 77: each group sheet is followed by the facts sheet of the same
// family, which keeps the family's role; after the group sheet the role is
// the husband's again, as a later worksheet shows.
TEST_F(SheetRunTest, FactsSheetAfterEachGroupSheetKeepsTheFamilysRole) {
  inst.proginfo[94] = "H";
  inst.proginfo[77] = "Y";
  Run(kGroupSheet, "{Enter}11{Enter}5{Enter}{Esc}");
  PrintedJob job = Job();
  ASSERT_EQ(job.pages.size(), 2u);
  EXPECT_EQ(Titles(), (std::vector<string>{Group(" 5"), Facts(" 5")}));
  ASSERT_EQ(job.pages[1].lines.size(), 80u);
  EXPECT_EQ(job.pages[0].lines[5].substr(11, 17), "Wife's First Name");
  EXPECT_EQ(job.pages[1].lines[9].substr(5, 9), "Mother   ") << "Jane is the mother";
  EXPECT_EQ(job.pages[1].lines[13].substr(5, 9), "Father   ");

  tp.ports.output.clear();
  Run(kFactsSheet, "{Enter}2{Enter}{Esc}");
  PrintedJob worksheet = Job();
  ASSERT_EQ(worksheet.pages.size(), 1u);
  ASSERT_EQ(worksheet.pages[0].lines.size(), 81u);
  EXPECT_EQ(worksheet.pages[0].lines[9].substr(5, 9), "Father   ");

  // After Jane's facts sheet alone her role is the last set: a group worksheet names a wife first.
  tp.ports.output.clear();
  inst.proginfo[77] = "N";
  Run(kFactsSheet, "{Enter}11{Enter}5{Enter}{Esc}");
  tp.ports.output.clear();
  Run(kGroupSheet, "{Enter}2{Enter}{Esc}");
  ASSERT_EQ(Job().pages.size(), 1u);
  EXPECT_EQ(Job().pages[0].lines[5].substr(11, 17), "Wife's First Name");
}

// On the screen each sheet waits for Enter after its last line: "Press <Enter> "
// after the group sheet, "Press <Enter>" after the facts sheet.
TEST_F(SheetRunTest, SheetsOnTheScreenWaitForEnter) {
  inst.proginfo[94] = "H";
  inst.proginfo[77] = "Y";
  const struct {
    const char* more;
    int cursorColumn;
  } cases[] = {{"", 15}, {"{Enter}", 14}};
  for (const auto& c : cases) {
    StartUp();
    tp.keyboard.Type(string("8{Enter}11{Enter}1{Enter}") + c.more);
    EXPECT_THROW(run.Run(kGroupSheet), platform::ScriptExhausted);
    const frame::Console& console = frame.console();
    EXPECT_EQ(tp.Text(console.Row(), 1, 13), "Press <Enter>") << tp.Dump();
    EXPECT_EQ(console.Col(), c.cursorColumn) << c.more;
    EXPECT_TRUE(Output().empty());
  }
}

TEST_F(SheetRunTest, FactsSheetsOnTheirOwn) {
  inst.proginfo[94] = "N";
  string screens;
  tp.keyboard.onKey = [&](const string&) { screens += tp.Dump(); };
  Run(kFactsSheet, "{Enter}321{Enter}5{Enter}{Esc}");
  EXPECT_EQ(Titles(), (std::vector<string>{Facts(" "), Facts(" "), Facts(" "), Facts(" "), Facts(" ")}));
  // The data-only form keeps no frame character.
  EXPECT_EQ(Output().find('|'), string::npos);
  EXPECT_NE(screens.find("MULTIPLE FAMILY FACTS SHEET SELECTION MENU:"), string::npos) << "the kind word of item 3";
  EXPECT_NE(screens.find("1.......To print a FAMILY FACTS SHEET (PSC form)"), string::npos);
}

// Esc while a range prints: the sheet is closed, its facts sheet still
// printed, and no later family.
TEST_F(SheetRunTest, EscEndsARangeAfterTheCurrentFamily) {
  inst.proginfo[94] = "H";
  const struct {
    const char* entry77;
    std::size_t pages;
  } cases[] = {{"N", 1}, {"Y", 2}};
  for (const auto& c : cases) {
    inst.proginfo[77] = c.entry77;
    tp.ports.output.clear();
    Run(kGroupSheet, "{Enter}121{Enter}7{Enter}{busy 3}{Esc}{Esc}");
    PrintedJob job = Job();
    ASSERT_EQ(job.pages.size(), c.pages) << c.entry77;
    EXPECT_LT(job.pages[0].lines.size(), 20u) << "the group sheet stopped early";
    EXPECT_TRUE(job.ejectAtEnd);
    if (c.pages == 2) {
      EXPECT_EQ(job.pages[1].lines.size(), 80u) << "the facts sheet of the same family in full";
    }
  }
}

// Every sheet of a run goes into one print file, closed when the run ends.
TEST_F(SheetRunTest, OneRunIsOnePrintFile) {
  inst.proginfo[94] = "H";
  inst.proginfo[77] = "Y";
  Run(kGroupSheet, "5{Enter}121{Enter}2{Enter}{Esc}");
  EXPECT_FALSE(inst.Exists("PRINTGRP.2"));
  const string file = inst.ReadBytes("PRINTGRP.1");
  EXPECT_EQ(PrintedJob::Count(file, "<EJECT1>"), 4);
  EXPECT_EQ(PrintedJob::Count(file, "<88L1>"), 4) << "the codes before each sheet";
  EXPECT_TRUE(Output().empty());
}

TEST_F(SheetRunTest, LdsSheetAfterEachCopy) {
  inst.dbi[7] = "LDS";
  inst.dbi[8] = "Y";
  inst.proginfo[94] = "H";
  // Two copies: the question on the first copy only.
  Run(kGroupSheet, "{Enter}112{Enter}{Enter}1{Enter}{Enter}{Esc}");
  EXPECT_EQ(Titles().size(), 4u);
  EXPECT_EQ(Titles()[1], "<M2-ON1><TITLE-ON1>" + string(11, ' ') + "LDS ORDINANCE DATA<M2-OFF1><TITLE-OFF1>");
  // One copy: compressed off and 66 lines for the LDS sheet, the sheet's settings again after it.
  tp.ports.output.clear();
  inst.proginfo[93] = "Y";
  Run(kGroupSheet, "{Enter}11{Enter}1{Enter}{Esc}");
  PrintedJob job = Job();
  ASSERT_EQ(job.pages.size(), 2u);
  EXPECT_EQ(job.pages[1].lines[0], "<CMP-OFF1><M2-OFF1><M3-OFF1><66L1>");
  EXPECT_EQ(frame.printer().Switch(4), "1");
  // The worksheet has none.
  tp.ports.output.clear();
  Run(kGroupSheet, "{Enter}2{Enter}{Esc}");
  EXPECT_EQ(Job().pages.size(), 1u);
}

// Empty child slots of a child list that is not full keep their rows: two
// lines each on the LDS sheet, and a gap (a 0 between children) stays in place
// on the group and facts sheets instead of moving to the padding at the end.
TEST_F(SheetRunTest, EmptyChildSlotsKeepTheirRows) {
  inst.dbi[7] = "LDS";
  inst.dbi[8] = "Y";
  inst.proginfo[93] = "Y";
  inst.proginfo[94] = "H";
  inst.proginfo[77] = "Y";
  inst.Person(9, "Ida", "", "Gap", "F");
  inst.Person(10, "Ned", "", "Gap", "M");
  inst.Marry(9, 10);
  inst.Person(11, "Kim", "", "Gap", "F");
  inst.Person(12, "Lou", "", "Gap", "M");
  inst.Family(5, 9, {11, 0, 12});
  inst.Family(6, 10, {11, 0, 12});
  Run(kGroupSheet, "{Enter}11{Enter}9{Enter}{Esc}");
  PrintedJob job = Job();
  ASSERT_EQ(job.pages.size(), 3u);

  const std::vector<string>& group = job.pages[0].lines;
  ASSERT_EQ(group.size(), 80u);
  EXPECT_EQ(group[43].substr(7, 3), "Kim");
  EXPECT_EQ(group[44], group[62]) << "the gap prints as an empty child line";
  EXPECT_EQ(group[45].substr(7, 3), "Lou");

  const std::vector<string>& lds = job.pages[1].lines;
  // 19 lines of heading and parents, 20 child slots of two lines, an empty line.
  ASSERT_EQ(lds.size(), 60u);
  const string emptySlot = string(26, ' ') + string(3 * 11 + 19, ' ');
  EXPECT_EQ(lds[19].substr(0, 7), "    Kim");
  EXPECT_EQ(lds[21], emptySlot);
  EXPECT_EQ(lds[23].substr(0, 7), "    Lou");
  for (std::size_t i = 25; i < 59; i += 2) EXPECT_EQ(lds[i], emptySlot) << "line " << i + 1;

  const std::vector<string>& facts = job.pages[2].lines;
  ASSERT_EQ(facts.size(), 80u);
  EXPECT_NE(facts[17].find("Kim"), string::npos);
  for (const std::size_t i : {20u, 21u, 22u}) EXPECT_EQ(facts[i], facts[26]) << "line " << i + 1;
  EXPECT_NE(facts[23].find("Lou"), string::npos);
}

// Spouse choice "A": one sheet for each spouse.
TEST_F(SheetRunTest, AllSpousesGiveASheetEach) {
  inst.proginfo[94] = "H";
  inst.proginfo[95] = "A";
  inst.proginfo[96] = "T";
  inst.Person(8, "Eve", "", "Loe", "F");
  inst.Marry(1, 8, "01-01-1950");
  inst.Family(6, 8, {});
  Run(kGroupSheet, "{Enter}11{Enter}1{Enter}{Esc}");
  PrintedJob job = Job();
  ASSERT_EQ(job.pages.size(), 2u);
  EXPECT_EQ(job.pages[0].lines[26].substr(11, 4), "Mary");
  EXPECT_EQ(job.pages[1].lines[26].substr(11, 3), "Eve");
  EXPECT_EQ(assembly.set.passState, 0);
}

// Missing spouse, GRP pointer 0, comments pointers above the GRP maximum and
// children whose records are not in use still give whole sheets.
TEST_F(SheetRunTest, BadDataStillGivesWholeSheets) {
  inst.proginfo[94] = "H";
  inst.proginfo[77] = "Y";
  inst.Person(9, "Ida", "", "Bad", "F");
  inst.Person(10, "Ned", "", "Bad", "M");
  inst.Marry(9, 10);
  inst.Person(11, "Gone", "", "Bad", "M");
  inst.NotInUse(11);
  inst.Person(12, "Lost", "", "Bad", "M");
  frame::GroupRecord& g = inst.Family(5, 9, {11, 0, 12});
  g.CommentsPointer(1) = 30000;
  g.PreparerPointer() = 0;
  inst.NotInUse(12);
  inst.NotInUse(10);
  inst.Person(13, "Solo", "", "Bad", "M");  // GRP pointer 0, no spouse
  Run(kGroupSheet, "{Enter}129{Enter}13{Enter}{Esc}");
  PrintedJob job = Job();
  ASSERT_EQ(job.pages.size(), 4u);
  EXPECT_EQ(Titles(), (std::vector<string>{Group(" 9"), Facts(" 9"), Group(" 13"), Facts(" 13")}));
  job.TakeCodes("<CMP-OFF1><M2-OFF1><M3-OFF1><88L1>");
  for (std::size_t p = 0; p < 4; ++p) {
    string& first = job.pages[p].lines[0];
    if (first.rfind("<CMP-OFF1>", 0) == 0) first.clear();
    EXPECT_EQ(job.pages[p].lines.size(), 80u) << "page " << p + 1;
  }
}

// On a printer port each run of the sheet print menu is a job of its own.
TEST_F(SheetRunTest, EachRunOfTheMenuIsAJobOfItsOwnOnAPort) {
  inst.proginfo[94] = "H";
  tp.ports.commandPorts = {"LPT1:"};
  Run(kGroupSheet, "{Enter}11{Enter}1{Enter}11{Enter}1{Enter}{Esc}");
  const std::vector<string>& jobs = tp.ports.jobs["LPT1:"];
  ASSERT_EQ(jobs.size(), 2u);
  for (const string& job : jobs) {
    EXPECT_EQ(PrintedJob::Count(job, "<EJECT1>"), 1);
    EXPECT_EQ(job.rfind("<CMP-OFF1><M2-OFF1><M3-OFF1><88L1>", 0), 0u) << "each job begins with the codes";
  }
}

}  // namespace
}  // namespace group
