// Start-up, the banner and main menu, the exit prompt and the jump codes.
#include "frame/frame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "frame/program.h"
#include "support/installation.h"
#include "support/test_platform.h"

namespace {

using frame::ModuleId;
using frame::ProgramEnd;
using testing_support::Installation;
using testing_support::TestPlatform;

// Features that only count what the main menu asked of them.
struct CountingFeatures : frame::Features {
  void Run(int selection) override { runs.push_back(selection); }
  std::vector<int> runs;
};

// Tests edit inst first; RunModule then writes it to disk and runs the module on it. tp lives for
// the whole test, so beeps, row 25 history and launched programs add up over several RunModule
// calls.
struct FrameTest : ::testing::Test {
  Installation inst;
  TestPlatform tp;

  void SetUp() override {
    inst.Person(1, "Ann", "", "Example");
    inst.Person(2, "Bob", "", "Example");
  }

  // Runs the module until it ends; the ending it threw.
  ProgramEnd RunModule(ModuleId module, const std::string& keys, CountingFeatures* features = nullptr) {
    // The files get the stamp of the platform's own date, because a module refuses to run with the
    // stamp of another day.
    inst.Write(tp.clock.Date());
    // The keys must lead all the way through the exit prompt. If they run out earlier,
    // ScriptExhausted is thrown, which is not caught here and fails the test.
    tp.keyboard.Type(keys);
    frame::Frame frame(tp.platform, module);
    CountingFeatures own;
    try {
      frame.Run(features != nullptr ? *features : own);
    } catch (const ProgramEnd& end) {
      return end;
    }
  }
};

TEST_F(FrameTest, ReadingLinesForPrinterCodesAndDatabaseButNotConfiguration) {
  RunModule(ModuleId::Pedigree, "{Esc}{Enter}");
  std::vector<std::string> reading;
  for (std::size_t i = 0; i < tp.display.row25.size(); ++i) {
    // row25 holds the texts row 25 showed in the course of the run, so other messages have to be
    // skipped.
    if (tp.display.row25[i].rfind("READING ", 0) != 0) continue;
    reading.push_back(tp.display.row25[i]);
    // Reverse colours: the configured 7 on 0 swapped.
    EXPECT_EQ(tp.display.row25First[i].fg, 0);
    EXPECT_EQ(tp.display.row25First[i].bg, 7);
  }
  // An assertion that stops the test, since the two lines below index into the list.
  ASSERT_EQ(reading.size(), 2u);
  EXPECT_EQ(reading[0], "READING PTRCODE1.QZ7");
  EXPECT_EQ(reading[1], "READING TESTDB.DBI");
}

TEST_F(FrameTest, RecordMaximaFitSixteenBits) {
  // A number above 32767 could be typed, then saved as another number.
  inst.dbi[18] = "40000";
  // 32767 is the largest signed 16-bit value, so it must pass unchanged while 40000 is cut down to
  // it. Kept in sixteen bits without the cut, 40000 would come back as -25536.
  inst.dbi[19] = "32767";
  inst.Write(tp.clock.Date());
  frame::Frame frame(tp.platform, ModuleId::Group);
  // Only the start-up is run, without the menu, so no keys are queued.
  frame.StartUp();
  EXPECT_EQ(frame.PedMaximum(), 32767);
  EXPECT_EQ(frame.GrpMaximum(), 32767);
}

TEST_F(FrameTest, PrinterTwoReadsItsOwnCodeFile) {
  // Entry 9 chooses the printer; with the fixture's default the module reads PTRCODE1.QZ7, as the
  // first test shows.
  inst.proginfo[9] = "2";
  RunModule(ModuleId::Pedigree, "{Esc}{Enter}");
  EXPECT_NE(std::find(tp.display.row25.begin(), tp.display.row25.end(), "READING PTRCODE2.QZ7"),
            tp.display.row25.end());
}

// The panel texts are compared cell by cell, so they are padded to the exact width of their panel:
// 32 columns for title and name, 22 for version and 20 for panel4.
struct MenuCase {
  ModuleId module;
  const char* title;
  const char* version;
  const char* name;
  const char* panel4;
  const char* heading;
  std::vector<std::string> items;
  const char* exitPrompt;
};

const MenuCase kMenus[] = {
    {ModuleId::Group, "       ******* GP *******       ", "  HOLLSTRAVENDER 3.2.7", "       Group Print Module       ",
     " produce family     ", "Group Print Module Main Menu: (Current Database: TESTDB)",
     {"1.......To DISPLAY a NUCLEAR FAMILY GROUP", "2.......To DISPLAY `FRUITS'", "3.......To PRINT a FAMILY FACTS SHEET",
      "4.......To PRINT a FAMILY GROUP SHEET"},
     "Press <Enter> to Exit or <Esc> to Return to GP Module"},
    {ModuleId::Descendant, "    ********* DP **********     ", "  HOLLSTRAVENDER 3.2.7", "    Descendant Print Module     ",
     " produce descendant ", "Descendant Print Module Main Menu: (Current Database: TESTDB)",
     {"1.......To DISPLAY an EXTENDED FAMILY", "2.......To DISPLAY SOME MATHEMATICAL CALCULATIONS",
      "3.......To PRINT a SIDE by SIDE  DESCENDANT CHART", "4.......To PRINT a BIRTHDAY LIST DESCENDANT CHART",
      "5.......To PRINT a 12 GENERATION DESCENDANT CHART", "6.......To PRINT a 4 GENERATION DESCENDANT CHART",
      "7.......To PRINT a DIRECT LINE DESCENDANT CHART"},
     "Press <Enter> to Exit or <Esc> to Return to DP Module"},
    {ModuleId::Pedigree, "     ******** PP *********      ", "  HOLLSTRAVENDER 3.2.8", "     Pedigree Print Module      ",
     " display or print   ", "Pedigree Print Module Main Menu: (Current Database: TESTDB)",
     {"1.......To DISPLAY a PEDIGREE", "2.......To DISPLAY `ROOTS'", "3.......To PRINT a 4 GENERATION PEDIGREE CHART",
      "4.......To PRINT a 6 GENERATION PEDIGREE CHART"},
     "Press <Enter> to Exit or <Esc> to Return to PP Module"},
};

// Each module is run twice on the same files: tp goes on to the exit prompt, and menu stops at the
// main menu so that its screen can be read.
TEST(MainMenu, BannerFrameAndItemsOfEachModule) {
  for (const MenuCase& c : kMenus) {
    Installation inst;
    inst.Person(1, "Ann", "", "Example");
    // Entries 3 and 4 are the foreground and background colours. A background takes only 0 to 7,
    // so in the reversed side panels 14 becomes 14 - 8 = 6, while the middle panel keeps 14 as its
    // foreground.
    inst.proginfo[3] = "14";
    inst.proginfo[4] = "1";
    TestPlatform tp;
    inst.Write(tp.clock.Date());
    tp.keyboard.Type("{Esc}");  // the exit prompt's read runs out of keys
    frame::Frame frame(tp.platform, c.module);
    CountingFeatures features;
    EXPECT_THROW(frame.Run(features), platform::ScriptExhausted);
    // The exit prompt clears the screen; check the menu through a second run.
    TestPlatform menu;
    // With no keys at all the run stops at the menu's first read and leaves the menu on the
    // screen.
    menu.keyboard.Type("");
    frame::Frame second(menu.platform, c.module);
    EXPECT_THROW(second.Run(features), platform::ScriptExhausted);
    const std::string name = std::string(c.title);
    // The banner fills columns 2 to 79 with three panels side by side: 24 columns from 2, 32 from
    // 26 and 22 from 58.
    EXPECT_EQ(menu.Text(2, 2, 24), "████████████████████████");
    EXPECT_EQ(menu.Text(2, 26, 32), "▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀");
    EXPECT_EQ(menu.Text(2, 58, 22), "██████████████████████");
    EXPECT_EQ(menu.Text(3, 2, 78), "█                      █" + name + "█ Use this module to █");
    EXPECT_EQ(menu.Text(4, 3, 22), c.version);
    EXPECT_EQ(menu.Text(4, 26, 32), c.name);
    EXPECT_EQ(menu.Text(4, 59, 20), c.panel4);
    EXPECT_EQ(menu.Text(5, 3, 22), "  A Genealogy System  ");
    // This is the fixed date of the test platform's clock, not the real one.
    EXPECT_EQ(menu.Text(6, 26, 32), "     Today's Date: 12-22-2026   ");
    EXPECT_EQ(menu.Text(7, 26, 32), "▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄");
    // Side panels in reverse colours, the middle in normal ones.
    EXPECT_EQ(menu.screen.At(3, 3).fg, 1);
    EXPECT_EQ(menu.screen.At(3, 3).bg, 6);  // 14 as a background colour
    EXPECT_EQ(menu.screen.At(3, 30).fg, 14);
    EXPECT_EQ(menu.screen.At(3, 78).fg, 1);
    // The double frame.
    EXPECT_EQ(menu.Text(8, 2, 78), "╔" + [] { std::string s; for (int i = 0; i < 76; ++i) s += "═"; return s; }() + "╗");
    EXPECT_EQ(menu.Text(23, 2, 1), "╚");
    EXPECT_EQ(menu.Text(23, 79, 1), "╝");
    // The sides run between the corner rows 8 and 23.
    for (int row = 9; row <= 22; ++row) {
      EXPECT_EQ(menu.Text(row, 2, 1), "║") << row;
      EXPECT_EQ(menu.Text(row, 79, 1), "║") << row;
    }
    EXPECT_EQ(menu.Text(9, 5, static_cast<int>(std::string(c.heading).size())), c.heading);
    int row = 11;
    // row ends on the line after the last item, so the lines below move with the length of the
    // menu. Four items fill rows 11 to 14, with Esc on 15 and the selection line on 17;
    // Descendant's seven put these on 18 and 20.
    for (const std::string& item : c.items) EXPECT_EQ(menu.Text(row++, 5, static_cast<int>(item.size())), item);
    EXPECT_EQ(menu.Text(row, 5, 37), "Esc.....Exit Back to QZ7 Modules Menu");
    EXPECT_EQ(menu.Text(row + 2, 6, 28), " <-----Enter Your Selection ");  // the cursor blinks at column 5
    // Read from tp, the run that pressed Esc; the other never reached the prompt.
    EXPECT_EQ(tp.Text(25, 5, static_cast<int>(std::string(c.exitPrompt).size())), c.exitPrompt);
  }
}

TEST_F(FrameTest, MenuKeysRunTheirFeatureAndRefuseOthers) {
  CountingFeatures features;
  // Pedigree has four items, so 0, x, 5 and Enter are each refused with a beep. Then 3 runs its
  // feature and returns to the menu, where Esc and Enter leave the module.
  const ProgramEnd end = RunModule(ModuleId::Pedigree, "0x5{Enter}3{Esc}{Enter}", &features);
  EXPECT_EQ(features.runs, std::vector<int>{3});
  EXPECT_EQ(tp.beeper.Count(), 4);
  EXPECT_EQ(end.program, "QZ7MMENU");
}

TEST_F(FrameTest, ExitPromptChoices) {
  // Two letters act at once, without Enter and in either case. A single letter with Enter, or an
  // unknown pair, leads to the modules menu. Esc at the prompt goes back to the main menu, so
  // three of them end at the prompt again, ready for "de".
  const struct {
    const char* keys;
    const char* program;
  } cases[] = {
      {"{Esc}{Enter}", "QZ7MMENU"},     {"{Esc}gp", "QZ7GRPPR"},         {"{Esc}G{Enter}", "QZ7MMENU"},
      {"{Esc}PP", "QZ7PEDPR"},          {"{Esc}dp", "QZ7DESPR"},         {"{Esc}XX", "QZ7MMENU"},
      {"{Esc}{Esc}{Esc}de", "QZ7DATAE"},
  };
  for (const auto& c : cases) {
    TestPlatform run;
    inst.Write(run.clock.Date());
    run.keyboard.Type(c.keys);
    frame::Frame frame(run.platform, ModuleId::Pedigree);
    CountingFeatures features;
    try {
      frame.Run(features);
      // Reached only if Run returns normally, which the module must not do.
      FAIL() << c.keys;
    } catch (const ProgramEnd& end) {
      EXPECT_EQ(end.program, c.program) << c.keys;
      // An ordinary exit does not ask for a plain screen, unlike the run-first refusal and
      // unexpected errors.
      EXPECT_FALSE(end.plainScreen) << c.keys;
    }
  }
}

TEST_F(FrameTest, EveryJumpCodeStartsItsProgramThroughTheLauncher) {
  const struct {
    const char* code;
    // Index of the configuration entry that holds the number of the disk the program is on.
    int entry;
    const char* program;
  } codes[] = {{"DE", 41, "QZ7DATAE"}, {"TE", 42, "QZ7TEXTE"}, {"SF", 44, "QZ7SPCFT"}, {"PP", 45, "QZ7PEDPR"},
               {"GP", 46, "QZ7GRPPR"}, {"AP", 47, "QZ7ADRPR"}, {"TP", 48, "QZ7TXTPR"}, {"DP", 49, "QZ7DESPR"},
               {"SS", 50, "QZ7SETUP"}, {"DS", 51, "QZ7DATAS"}, {"CD", 52, "QZ7DATAC"}, {"CF", 53, "QZ7DATEF"}};
  for (const auto& c : codes) {
    // Only the entry under test names disk 1. A code that looked up a wrong entry would find disk
    // 3, prompt for it and run out of keys.
    for (int e = 41; e <= 53; ++e) inst.proginfo[e] = "3";
    inst.proginfo[c.entry] = "1";
    const ProgramEnd end = RunModule(ModuleId::Group, std::string("{Esc}") + c.code);
    // The launcher is shared by all rounds, so earlier starts are dropped before the comparison.
    tp.launcher.started.clear();
    EXPECT_TRUE(frame::StartProgram(tp.launcher, end.program));
    EXPECT_EQ(tp.launcher.started, std::vector<std::string>{c.program}) << c.code;
  }
}

TEST_F(FrameTest, AProgramThatCannotStartLeadsToTheModulesMenu) {
  tp.launcher.missing = {"QZ7SETUP"};
  const ProgramEnd end = RunModule(ModuleId::Group, "{Esc}SS");
  EXPECT_TRUE(frame::StartProgram(tp.launcher, end.program));
  // The failed attempt is recorded as well, which shows the order: first the chosen program, then
  // the modules menu in its place.
  EXPECT_EQ(tp.launcher.started, (std::vector<std::string>{"QZ7SETUP", "QZ7MMENU"}));
}

TEST_F(FrameTest, DiskTwoUsesItsPathAndPromptsOnlyWhenAsked) {
  // Entry 6 is the path of disk 2. It is put straight before the program name, so its closing
  // slash is needed.
  inst.proginfo[6] = "/opt/disk2/";
  inst.proginfo[45] = "2";
  EXPECT_EQ(RunModule(ModuleId::Group, "{Esc}PP").program, "/opt/disk2/QZ7PEDPR");
  // FindRow gives 0 when no row has the text, as rows count from 1.
  EXPECT_EQ(tp.FindRow("Insert Disk"), 0);
}

TEST_F(FrameTest, DiskThreePromptRepeatsUntilItsMarkerIsPresent) {
  inst.proginfo[48] = "3";
  // Creates the marker file on the third Enter, before the module looks for it again. The first
  // two Enters find no marker and beep; the third lets the jump go ahead.
  tp.keyboard.onKey = [&, enters = 0](const std::string& key) mutable {
    if (key == "\r" && ++enters == 3) std::ofstream("DISK3.QZ7") << "3";
  };
  const ProgramEnd end = RunModule(ModuleId::Pedigree, "{Esc}TP{Enter}{Enter}{Enter}");
  EXPECT_EQ(end.program, "QZ7TXTPR");
  EXPECT_EQ(tp.beeper.Count(), 2);  // two missing markers
  const int prompts = static_cast<int>(std::count_if(tp.display.row25.begin(), tp.display.row25.end(), [](const std::string& row) {
    return row.rfind("    Insert Disk #3, Press <Enter>                          ", 0) == 0;
  }));
  // Only a lower bound; the beep count above is what proves the two repeats.
  EXPECT_GE(prompts, 1);
}

TEST_F(FrameTest, RunFirstStampOfAnotherDayEndsTheModule) {
  // One day before the platform's clock, so the stamp does not match.
  inst.Write("12-21-2026");
  // The module must end by itself: any read of a key would throw ScriptExhausted.
  tp.keyboard.Type("");
  frame::Frame frame(tp.platform, ModuleId::Descendant);
  CountingFeatures features;
  try {
    frame.Run(features);
    FAIL();
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.program, "");
    EXPECT_TRUE(end.plainScreen);
  }
  EXPECT_EQ(tp.Row(1), "Modules Menu (MM) Module must be run first.");
  EXPECT_EQ(tp.beeper.Count(), 1);
}

}  // namespace
