// The printer switches and presets, the setup menu, the print destinations,
// the printer codes and the printed bytes, and the printer's failures.
#include "frame/printer.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <functional>
#include <optional>

#include "frame/frame.h"
#include "support/installation.h"
#include "support/test_platform.h"

namespace {

namespace fs = std::filesystem;
using frame::ModuleId;
using testing_support::Installation;
using testing_support::TestPlatform;

// A status line of the setup menu: the label, the value at column 30.
std::string Status(const std::string& label, const std::string& value) {
  // The value starts at column 30 because the label is padded to 29: "    Lines per page" has 18
  // characters and gets 11 spaces. The subtraction is unsigned, so a label over 29 characters
  // would wrap to a huge count and the string constructor would throw.
  return label + std::string(29 - label.size(), ' ') + value;
}

// Fixture of the printer tests, pairing a written installation with a simulated platform. Entries
// of inst.proginfo must be set before Start, which writes the installation and then lets StartUp
// load it; later changes do not reach the running frame. The helpers Setup and Job then drive the
// printer through typed keys, and each key taken leaves a copy of the screen in screens.
struct PrinterTest : ::testing::Test {
  Installation inst;
  TestPlatform tp;
  std::unique_ptr<frame::Frame> frame;
  // Rows 1 to 25 at the moment each key was taken.
  std::vector<std::vector<std::string>> screens;
  // Called with each key after its screen is kept.
  std::function<void(const std::string&)> onKey;

  void SetUp() override { inst.Person(1, "Ann", "", "Example"); }

  // Writes the installation, builds the frame and starts it up. Without a platform argument the
  // frame gets tp's own; the system port tests pass one that differs in its print ports but shares
  // tp's keyboard and display, so the key hook and the rows work for both.
  frame::Frame& Start(ModuleId module, platform::Platform* platform = nullptr) {
    inst.Write(tp.clock.Date());
    frame = std::make_unique<frame::Frame>(platform != nullptr ? *platform : tp.platform, module);
    frame->StartUp();
    // The hook is set only after StartUp, so screens[0] belongs to the first key taken after
    // Start. A screen is kept before its key takes effect: screens[i] therefore shows the result
    // of the keys before key i, not of key i itself.
    tp.keyboard.onKey = [this](const std::string& key) {
      screens.push_back(Rows());
      if (onKey) onKey(key);
    };
    return *frame;
  }

  frame::Printer& printer() { return frame->printer(); }

  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    for (int row = 1; row <= 25; ++row) rows.push_back(tp.Row(row));
    return rows;
  }

  // The keys are queued first because Setup reads them before it returns. A Setup left with Enter
  // has also opened the destination, so faults of opening a printer surface in here.
  void Setup(const std::string& keys) {
    tp.keyboard.Type(keys);
    printer().Setup();
  }

  // Switches 1 to 9 set from a text such as "1 0 1 ...", "-" keeping one.
  void SetSwitches(const std::vector<std::string>& values) {
    // The list counts from 0 and the switches from 1. A list shorter than nine leaves the switches
    // past its end as they were. The values go straight into the switches, without what a key in
    // the menu would do, such as loading the other printer's codes.
    for (std::size_t n = 1; n <= values.size(); ++n)
      if (values[n - 1] != "-") printer().Switch(static_cast<int>(n)) = values[n - 1];
  }

  // The whole job of a printing feature: setup left at once, codes, lines, eject, close.
  void Job(const std::vector<std::string>& lines, const std::string& setupKeys = "{Enter}") {
    // The order matters: Setup opens the destination, StartPrintJob marks the run as printed and
    // sends the codes, Eject puts the finished page out, and Close ends the job, which is the
    // point where a print command is handed it.
    Setup(setupKeys);
    printer().StartPrintJob();
    for (const std::string& line : lines) printer().PrintLine(line);
    printer().Eject();
    printer().Close();
  }

  std::string Read(const fs::path& name) const { return inst.ReadBytes(name); }

  // The failure the action raises.
  template <typename Action>
  static std::optional<frame::Failure> FailureOf(Action&& action) {
    // Only a frame::Failure is turned into a result; an exception of an unrelated type passes
    // through and fails the test. The failure is returned as a copy, so a test can check its kind
    // and afterwards give it to errors().Handle.
    try {
      action();
    } catch (const frame::Failure& failure) {
      return failure;
    }
    return std::nullopt;
  }
};

// ---------------------------------------------------------------------------
// Switches, defaults and presets

TEST_F(PrinterTest, StartUpDefaultsFollowTheDefaultPrinter) {
  // Entry 9 chooses the default printer, and switch 1 then follows that printer's own entry: 10
  // for printer 1, 11 for printer 2. Only the exact text "CON" turns it on, so "con" gives "0".
  // With entry 9 at "3" or empty, printer 2 is loaded but switch 1 stays empty, neither on nor
  // off.
  struct Case {
    const char* entry9;
    const char* entry10;
    const char* entry11;
    const char* compressed;  // switch 1
    const char* alternate;   // switch 6
    int printer;
    const char* eject;       // printer code line 1 as loaded
  };
  // clang-format off
  const Case cases[] = {
      {"1", "CON", "",    "1", "0", 1, "<EJECT1>"},
      {"1", "con", "CON", "0", "0", 1, "<EJECT1>"},
      {"2", "CON", "",    "0", "1", 2, "<EJECT2>"},
      {"2", "",    "CON", "1", "1", 2, "<EJECT2>"},
      {"3", "CON", "CON", "",  "1", 2, "<EJECT2>"},  // neither on nor off
      {"",  "CON", "CON", "",  "1", 2, "<EJECT2>"},
  };
  // clang-format on
  for (const Case& c : cases) {
    const std::string name = std::string("entry 9 \"") + c.entry9 + "\", 10 \"" + c.entry10 + "\"";
    // Entries are read at start-up, so each case writes the installation again and starts a new
    // module on a new platform. The shared inst keeps its entries from one case to the next, which
    // is why a case sets all three.
    TestPlatform platform;
    inst.proginfo[9] = c.entry9;
    inst.proginfo[10] = c.entry10;
    inst.proginfo[11] = c.entry11;
    inst.Write(platform.clock.Date());
    frame::Frame module(platform.platform, ModuleId::Pedigree);
    module.StartUp();
    const frame::Printer& p = module.printer();
    EXPECT_EQ(p.Switch(1), c.compressed) << name;
    EXPECT_EQ(p.Switch(6), c.alternate) << name;
    EXPECT_EQ(p.CurrentPrinter(), c.printer) << name;
    EXPECT_EQ(p.Code(1), c.eject) << name;
    EXPECT_EQ(p.ModeName2(), c.printer == 1 ? "MODE2-1" : "MODE2-2") << name;
    EXPECT_EQ(p.ModeName3(), c.printer == 1 ? "MODE3-1" : "MODE3-2") << name;
    // These switches and the eject line come out the same for both printers. The 85 matches switch
    // 7 at "1".
    for (const int n : {2, 3, 5, 8}) EXPECT_EQ(p.Switch(n), "0") << name << ", switch " << n;
    for (const int n : {4, 7}) EXPECT_EQ(p.Switch(n), "1") << name << ", switch " << n;
    EXPECT_EQ(p.PageEjectLine(), 85) << name;
  }
}

TEST_F(PrinterTest, GroupPrintBoxDrawingSwitchFollowsTheDefaultPrintersEntry) {
  // Switch 9 comes from entry 56 for printer 1 and entry 57 for printer 2, and only a capital "Y"
  // turns it on. In the last case printer 2 reads "y" and gets "0", although entry 56 holds "Y".
  struct Case {
    const char* entry9;
    const char* entry56;
    const char* entry57;
    const char* box;
  };
  // clang-format off
  const Case cases[] = {
      {"1", "Y", "N", "1"},
      {"1", "N", "Y", "0"},
      {"2", "N", "Y", "1"},
      {"2", "Y", "y", "0"},
  };
  // clang-format on
  for (const Case& c : cases) {
    TestPlatform platform;
    inst.proginfo[9] = c.entry9;
    inst.proginfo[56] = c.entry56;
    inst.proginfo[57] = c.entry57;
    inst.Write(platform.clock.Date());
    frame::Frame module(platform.platform, ModuleId::Group);
    module.StartUp();
    EXPECT_EQ(module.printer().Switch(9), c.box) << c.entry9 << c.entry56 << c.entry57;
  }
}

TEST_F(PrinterTest, PresetsOfThePrintingItems) {
  // The two Pedigree rows for item 4 differ only in entry 10: with "CON" switch 1 becomes "1",
  // with an empty entry "0", while switches 4 and 7 are turned on either way. Items 1 and 2 in the
  // table are no printing items and leave all eight switches alone.
  struct Case {
    ModuleId module;
    int item;
    const char* entry10;
    // Switches 1 to 8 after the preset; "?" is left as it was.
    const char* expected[8];
  };
  // clang-format off
  const Case cases[] = {
      {ModuleId::Group,      3, "CON", {"1", "?", "?", "1", "?", "?", "1", "?"}},
      {ModuleId::Group,      4, "",    {"0", "?", "?", "1", "?", "?", "1", "?"}},
      {ModuleId::Group,      1, "CON", {"?", "?", "?", "?", "?", "?", "?", "?"}},
      {ModuleId::Descendant, 3, "",    {"1", "?", "0", "0", "?", "?", "0", "?"}},
      {ModuleId::Descendant, 4, "CON", {"0", "?", "?", "0", "?", "?", "0", "?"}},
      {ModuleId::Descendant, 5, "",    {"1", "?", "0", "0", "?", "?", "0", "?"}},
      {ModuleId::Descendant, 6, "",    {"1", "?", "0", "0", "?", "?", "0", "?"}},
      {ModuleId::Descendant, 7, "",    {"1", "?", "0", "0", "?", "?", "0", "?"}},
      {ModuleId::Descendant, 2, "",    {"?", "?", "?", "?", "?", "?", "?", "?"}},
      {ModuleId::Pedigree,   3, "CON", {"0", "?", "?", "0", "?", "?", "0", "?"}},
      {ModuleId::Pedigree,   4, "CON", {"1", "?", "?", "1", "?", "?", "1", "?"}},
      {ModuleId::Pedigree,   4, "",    {"0", "?", "?", "1", "?", "?", "1", "?"}},
      {ModuleId::Pedigree,   1, "",    {"?", "?", "?", "?", "?", "?", "?", "?"}},
  };
  // clang-format on
  for (const Case& c : cases) {
    TestPlatform platform;
    inst.proginfo[10] = c.entry10;
    inst.Write(platform.clock.Date());
    frame::Frame module(platform.platform, c.module);
    module.StartUp();
    // The mark "?" is no value a preset gives, so a switch still holding it was not touched. It
    // has to be set after StartUp, which fills in the defaults and would overwrite it.
    for (int n = 1; n <= 8; ++n) module.printer().Switch(n) = "?";
    module.printer().Preset(c.item);
    for (int n = 1; n <= 8; ++n)
      EXPECT_EQ(module.printer().Switch(n), c.expected[n - 1])
          << "module " << static_cast<int>(c.module) << " item " << c.item << " switch " << n;
  }
}

TEST_F(PrinterTest, ReEntryResetsSwitchesButKeepsTheCodesOfThePrinterUsedLast) {
  // Entry 57 belongs to printer 2. It is read when key 6 changes to that printer, which turns
  // switch 9 on; the last check relies on that.
  inst.proginfo[57] = "Y";
  Start(ModuleId::Group);
  SetSwitches({"1", "1", "1", "0", "1", "-", "0", "1"});
  Setup("6" "8{Enter}");  // printer 2, then screen output back off
  ASSERT_EQ(printer().CurrentPrinter(), 2);
  // SendCodes takes the eject line from switch 7, here "0", and so sets 63. Without this step the
  // line would already be 85 and the reset below would prove nothing.
  printer().SendCodes();
  ASSERT_EQ(printer().PageEjectLine(), 63);

  printer().ResetToDefaults();
  const char* defaults[] = {"0", "0", "0", "1", "0", "0", "1", "0"};
  for (int n = 1; n <= 8; ++n) EXPECT_EQ(printer().Switch(n), defaults[n - 1]) << "switch " << n;
  EXPECT_EQ(printer().PageEjectLine(), 85);
  // After the reset switch 6 is "0" again while the codes and mode names of printer 2 stay loaded.
  // Right after a re-entry the switch alone therefore does not tell which printer's codes are in
  // use.
  EXPECT_EQ(printer().CurrentPrinter(), 2);
  EXPECT_EQ(printer().Code(1), "<EJECT2>");
  EXPECT_EQ(printer().ModeName3(), "MODE3-2");
  EXPECT_EQ(printer().Switch(9), "1") << "the box-drawing switch keeps its value";
}

// ---------------------------------------------------------------------------
// The setup menu

TEST_F(PrinterTest, GroupPrintSetupMenu) {
  Start(ModuleId::Group);
  // Switches 5 and 8 are both on. The menu has to name the screen as the destination, since the
  // screen wins over the print file.
  SetSwitches({"-", "-", "-", "-", "1", "-", "-", "1", "1"});
  Setup("{Enter}");
  const std::vector<std::string> expected = {
      "Select the printer codes to apply, if other than as shown below:",
      "",
      Status("    Compressed Mode", "OFF"),
      Status("    MODE2-1 Mode", "OFF"),
      Status("    MODE3-1 Mode", "OFF"),
      Status("    Lines per page", "88 ON"),
      Status("    Page eject after", "85 lines"),
      Status("    Printing to", "Display Screen (SCRN:)"),
      Status("    Box Drawing Mode", "IBM Graphics Characters"),
      "",
      "    1.......Compressed Mode on/off switch",
      "    2.......MODE2-1 on/off switch",
      "    3.......MODE3-1 on/off switch",
      "    4.......On/off switch to change lines per page (66/88)",
      "    5.......On/off switch to print to a file called PRINTGRP.n",
      "    6.......On/off switch to print to an alternate printer (LPT1:/LPT2:)",
      "    7.......On/off switch to change page eject after line (63/85)",
      "    8.......On/off switch to print to the display screen (SCRN:)",
      "    9.......On/off switch to print in IBM Graphics Mode",
      "    Enter...Return",
      "",
      "      <-----Enter Your Selection",
      "",
      "",
      "",
  };
  ASSERT_EQ(screens.size(), 1u);
  EXPECT_EQ(screens[0], expected);
  EXPECT_EQ(tp.beeper.Count(), 0);
}

TEST_F(PrinterTest, DescendantPrintSetupMenuWithTheLinesWarning) {
  Start(ModuleId::Descendant);
  SetSwitches({"-", "-", "-", "0", "1", "-", "1"});
  // Key 4 turns 66 lines into 88, which ends the conflict with the eject after 85, so the
  // following Enter is accepted. The first screen still shows the warning because it is kept
  // before the 4 acts.
  Setup("4{Enter}");
  const std::vector<std::string> expected = {
      "",
      " * * * 66 lines cannot mix with page-eject after 85 * * *",
      "",
      "Select the printer codes to apply, if other than as shown below:",
      "",
      Status("     Compressed Mode", "OFF"),
      Status("     MODE2-1 Mode", "OFF"),
      Status("     MODE3-1 Mode", "OFF"),
      Status("     Lines per page", "66 ON"),
      Status("     Printing to", "PRINTDES.n file"),
      Status("     Page eject after", "85 lines"),
      "",
      "    1.......Compressed Mode on/off switch",
      "    2.......MODE2-1 on/off switch",
      "    3.......MODE3-1 on/off switch",
      "    4.......On/off switch to change lines per page (66/88)",
      "    5.......On/off switch to print to a file called PRINTDES.n",
      "    6.......On/off switch to print to an alternate printer (LPT1:/LPT2:)",
      "    7.......On/off switch to page eject after line (63/85)",
      "    8.......On/off switch to print to the display screen (SCRN:)",
      "    Enter...Return",
      "",
      "      <-----Enter Your Selection",
      "",
      "",
  };
  ASSERT_EQ(screens.size(), 2u);
  EXPECT_EQ(screens[0], expected);
  EXPECT_EQ(tp.beeper.Count(), 1);
  EXPECT_EQ(screens[1][1], "") << "the warning is gone once switch 4 is on";
  // The warning takes its blank rows with it: the heading moves from row 4 up to row 1.
  EXPECT_EQ(screens[1][0], "Select the printer codes to apply, if other than as shown below:");
}

TEST_F(PrinterTest, PedigreePrintSetupMenuWithTheCompressedWarning) {
  // Entry 18 says whether switches 1 and 3 may both be on with printer 1. "N" forbids it, so the
  // menu shows the warning until key 3 turns switch 3 off.
  inst.proginfo[18] = "N";
  Start(ModuleId::Pedigree);
  SetSwitches({"1", "-", "1"});
  Setup("3{Enter}");
  const std::vector<std::string> expected = {
      "Select the printer codes to apply, if other than as shown below:",
      "",
      " * * * Compressed cannot mix with MODE3-1  * * *",
      "",
      Status("    Compressed Mode", "ON"),
      Status("    MODE2-1 Mode", "OFF"),
      Status("    MODE3-1 Mode", "ON"),
      Status("    Lines per page", "88 ON"),
      Status("    Printing to", "PRINTER LPT1:"),
      Status("    Page eject after", "85 lines"),
      "",
      "    1.......Compressed on/off switch",
      "    2.......MODE2-1 on/off switch",
      "    3.......MODE3-1 on/off switch",
      "    4.......On/off switch to change lines per page (66/88)",
      "    5.......On/off switch to print to a file called PRINTPED.n",
      "    6.......On/off switch to print to an alternate printer (LPT1:/LPT2:)",
      "    7.......On/off switch to change page eject line (63/85)",
      "    8.......On/off switch to print to the display screen (SCRN:)",
      "    Enter...Return",
      "",
      "      <-----Enter Your Selection",
      "",
      "",
      "",
  };
  ASSERT_EQ(screens.size(), 2u);
  EXPECT_EQ(screens[0], expected);
  EXPECT_EQ(tp.beeper.Count(), 2) << "a beep before and after the warning";
  // Without the warning and the blank row after it, the status list moves up two rows, from index
  // 4 to index 2.
  EXPECT_EQ(screens[1][2], Status("    Compressed Mode", "ON"));
}

TEST_F(PrinterTest, TogglesRedrawAndOtherKeysBeepOnTheSameRow) {
  Start(ModuleId::Group);
  Setup("19x0{Esc}{Enter}");
  // Six keys give six screens. screens[1] shows the effect of key 1 and screens[2] that of key 9;
  // from there on the refused keys must leave everything as it is, up to the Enter that leaves.
  ASSERT_EQ(screens.size(), 6u);
  EXPECT_EQ(screens[0][2], Status("    Compressed Mode", "OFF"));
  EXPECT_EQ(screens[1][2], Status("    Compressed Mode", "ON"));
  EXPECT_EQ(screens[1][8], Status("    Box Drawing Mode", "Normal Text Characters"));
  EXPECT_EQ(screens[2][8], Status("    Box Drawing Mode", "IBM Graphics Characters"));
  // x, 0 and Esc are refused: a beep each, the prompt again where it was.
  EXPECT_EQ(tp.beeper.Count(), 3);
  for (std::size_t i = 2; i < screens.size(); ++i) {
    EXPECT_EQ(screens[i], screens[2]) << "key " << i;
  }
  EXPECT_EQ(printer().Switch(1), "1");
  EXPECT_EQ(printer().Switch(9), "1");
  EXPECT_EQ(printer().Destination(), "LPT1:");
  EXPECT_EQ(Rows(), std::vector<std::string>(25, "")) << "leaving clears the screen";
}

TEST_F(PrinterTest, SwitchCountOfTheModule) {
  // Descendant Print knows eight switches: 9 only beeps.
  Start(ModuleId::Descendant);
  // The value is compared with what it was before the key, so the check does not depend on what
  // start-up gives a module without a ninth switch in its menu.
  const std::string box = printer().Switch(9);
  Setup("9{Enter}");
  EXPECT_EQ(tp.beeper.Count(), 1);
  EXPECT_EQ(printer().Switch(9), box);
}

TEST_F(PrinterTest, SwitchSixReloadsThePrinterCodes) {
  // The two printers get opposite box entries, so the Box Drawing row shows which printer's entry
  // was read last.
  inst.proginfo[56] = "N";
  inst.proginfo[57] = "Y";
  Start(ModuleId::Group);
  // The record of row 25 keeps growing and may already hold lines from start-up, including the
  // first reading of the codes. Only lines added after this point belong to the two presses of 6.
  const std::size_t before = tp.display.row25.size();
  Setup("66{Enter}");
  std::vector<std::string> reading;
  // rfind with position 0 can match only at the start of the text, so this picks the lines that
  // begin with "READING ".
  for (std::size_t i = before; i < tp.display.row25.size(); ++i)
    if (tp.display.row25[i].rfind("READING ", 0) == 0) reading.push_back(tp.display.row25[i]);
  EXPECT_EQ(reading, (std::vector<std::string>{"READING PTRCODE2.QZ7", "READING PTRCODE1.QZ7"}));

  ASSERT_EQ(screens.size(), 3u);
  EXPECT_EQ(screens[1][3], Status("    MODE2-2 Mode", "OFF"));
  EXPECT_EQ(screens[1][6], Status("    Printing to", "PRINTER LPT2:"));
  EXPECT_EQ(screens[1][8], Status("    Box Drawing Mode", "IBM Graphics Characters"));
  EXPECT_EQ(screens[1][12], "    3.......MODE3-2 on/off switch");
  EXPECT_EQ(screens[2][3], Status("    MODE2-1 Mode", "OFF"));
  EXPECT_EQ(screens[2][8], Status("    Box Drawing Mode", "Normal Text Characters"));
  // The second 6 returns to printer 1 and must load its codes anew, not just flip the switch;
  // otherwise code 4 would still be that of printer 2.
  EXPECT_EQ(printer().CurrentPrinter(), 1);
  EXPECT_EQ(printer().Code(4), "<88L1>");
}

// One combination of switches with which Enter is tried in the setup menu. The switches list
// starts at switch 1, and "-" keeps the default. Switch 6 decides which entry permits 1 and 3
// together: 18 for printer 1, 19 for printer 2. So the Pedigree case on printer 2 is refused with
// entry 18 at "Y" and 19 at "N".
struct LeaveCase {
  const char* name;
  ModuleId module;
  std::vector<std::string> switches;
  const char* entry18;
  const char* entry19;
  const char* message;  // empty: leaving is allowed at once
  const char* fix;      // the toggle that allows leaving
};

TEST_F(PrinterTest, IncompatibleSwitchesRefuseTheLeave) {
  // clang-format off
  const LeaveCase cases[] = {
      {"GP 1 and 3",  ModuleId::Group,      {"1", "-", "1"},                "N", "Y",
       "1 & 3 cannot both be selected, Press <Enter>", "3"},
      {"DP 1 and 3",  ModuleId::Descendant, {"1", "-", "1"},                "N", "Y",
       " * * * 1 and 3 cannot both be selected  * * * Press <Enter>", "1"},
      {"PP 1 and 3",  ModuleId::Pedigree,   {"1", "-", "1"},                "N", "Y",
       " * * * 1 and 3 cannot both be selected  * * * press <Enter>", "3"},
      {"PP 1 and 3 on printer 2", ModuleId::Pedigree, {"1", "-", "1", "-", "-", "1"}, "Y", "N",
       " * * * 1 and 3 cannot both be selected  * * * press <Enter>", "3"},
      {"GP 66 and 85", ModuleId::Group,     {"-", "-", "-", "0", "-", "-", "1"}, "N", "N",
       "66 lines cannot mix with page-eject after 85, Press <Enter>", "4"},
      {"DP 66 and 85", ModuleId::Descendant, {"-", "-", "-", "0", "-", "-", "1"}, "N", "N",
       " * * * 66 lines cannot mix with page-eject after 85 * * * Press <Enter>", "7"},
      {"PP 66 and 85", ModuleId::Pedigree,  {"-", "-", "-", "0", "-", "-", "1"}, "N", "N",
       " * * * 66 lines cannot mix with page-eject after 85 * * * press <ENTER>", "4"},
      {"1 and 3 allowed by entry 18",  ModuleId::Pedigree, {"1", "-", "1"}, "Y", "N", "", ""},
      {"1 and 3 allowed by entry 19",  ModuleId::Group, {"1", "-", "1", "-", "-", "1"}, "N", "Y", "", ""},
  };
  // clang-format on
  for (const LeaveCase& c : cases) {
    TestPlatform platform;
    inst.proginfo[18] = c.entry18;
    inst.proginfo[19] = c.entry19;
    inst.Write(platform.clock.Date());
    frame::Frame module(platform.platform, c.module);
    module.StartUp();
    frame::Printer& p = module.printer();
    for (std::size_t n = 1; n <= c.switches.size(); ++n)
      if (c.switches[n - 1] != "-") p.Switch(static_cast<int>(n)) = c.switches[n - 1];
    const std::string message = c.message;
    if (message.empty()) {
      platform.keyboard.Type("{Enter}");
      p.Setup();
      // Leaving the menu opens the printer, so one open is the sign that Enter was accepted.
      EXPECT_EQ(platform.ports.opens, 1) << c.name;
      continue;
    }
    // Enter is refused: the message waits for Enter and the switch list comes
    // again below it; once the fix is toggled, Enter leaves.
    std::vector<std::string> atFix;
    // The keys are Enter (refused), Enter (answers the message), the fix, and Enter (leaves). At
    // the third key the message and the list drawn again below it are both on the screen, and the
    // destination must not have been opened yet.
    int keys = 0;
    platform.keyboard.onKey = [&](const std::string&) {
      if (++keys == 3) {
        for (int row = 1; row <= 25; ++row) atFix.push_back(platform.Row(row));
        EXPECT_EQ(platform.ports.opens, 0) << c.name;
      }
    };
    platform.keyboard.Type(std::string("{Enter}{Enter}") + c.fix + "{Enter}");
    p.Setup();
    EXPECT_EQ(platform.ports.opens, 1) << c.name;
    EXPECT_TRUE(platform.keyboard.Empty()) << c.name;
    // atFix stays empty if a third key was never taken. Stopping here keeps the row checks below
    // from indexing an empty list.
    ASSERT_EQ(atFix.size(), 25u) << c.name;
    const auto at = std::find(atFix.begin(), atFix.end(), message);
    ASSERT_NE(at, atFix.end()) << c.name << "\n" << platform.Dump();
    // Rows of the key list: the switches plus the Enter row, so 9 + 1 for Group Print and 8 + 1
    // for the other two modules.
    const std::size_t listLength = c.module == ModuleId::Group ? 10 : 9;
    const std::size_t row = static_cast<std::size_t>(at - atFix.begin());
    // The furthest row read below is row + 3 + listLength, which must stay inside the 25 kept
    // rows.
    ASSERT_LT(row + listLength + 3, 25u) << c.name;
    EXPECT_EQ(atFix[row + 1], "") << c.name;
    EXPECT_EQ(atFix[row + 2].substr(0, 12), "    1.......") << c.name;
    // Row + 1 is blank and the switches begin at row + 2. With a list of 9 they fill row + 2 to
    // row + 9, and the Enter row is row + 10, that is row + 1 + listLength.
    EXPECT_EQ(atFix[row + 1 + listLength], "    Enter...Return") << c.name;
    EXPECT_EQ(atFix[row + 2 + listLength], "") << c.name;
    EXPECT_EQ(atFix[row + 3 + listLength], "      <-----Enter Your Selection") << c.name;
  }
}

// ---------------------------------------------------------------------------
// The destination

TEST_F(PrinterTest, DestinationChosenByTheSwitches) {
  // The order of the cases matters. All run in the same directory, so the second one that prints
  // to a file finds PRINTPED.1 from the first and must get PRINTPED.2.
  struct Case {
    const char* print;      // switch 5
    const char* alternate;  // switch 6
    const char* screen;     // switch 8
    const char* destination;
  };
  // clang-format off
  const Case cases[] = {
      {"0", "0", "0", "LPT1:"},
      {"0", "1", "0", "LPT2:"},
      {"1", "0", "0", "PRINTPED.1"},
      {"1", "1", "0", "PRINTPED.2"},  // the print file wins over LPT2:
      {"1", "1", "1", "SCRN:"},       // the screen wins over both
      {"0", "1", "1", "SCRN:"},
      {"1", "0", "1", "SCRN:"},
  };
  // clang-format on
  Start(ModuleId::Pedigree);
  for (const Case& c : cases) {
    const std::string name = std::string(c.print) + c.alternate + c.screen;
    SetSwitches({"-", "-", "-", "-", c.print, c.alternate, "-", c.screen});
    // The destination is opened directly, without the menu and without StartPrintJob. No codes are
    // sent, so each destination receives the job line alone.
    printer().OpenDestination();
    EXPECT_EQ(printer().Destination(), c.destination) << name;
    EXPECT_EQ(printer().ToScreen(), std::string(c.destination) == "SCRN:") << name;
    printer().PrintLine("job " + name);
    printer().Close();
    const std::string destination = c.destination;
    if (destination == "SCRN:") {
      EXPECT_GT(tp.FindRow("job " + name), 0) << name;
    } else if (destination.rfind("LPT", 0) == 0) {
      EXPECT_NE(tp.ports.output[destination].find("job " + name + "\r\n"), std::string::npos) << name;
    } else {
      EXPECT_EQ(Read(destination), "job " + name + "\r\n") << name;
    }
  }
  // The whole output of each port is compared once all cases have run: one job each, named after
  // switches 5, 6 and 8. A screen or file job that also reached a printer would show here.
  EXPECT_EQ(tp.ports.output["LPT1:"], "job 000\r\n");
  EXPECT_EQ(tp.ports.output["LPT2:"], "job 010\r\n");
}

TEST_F(PrinterTest, PrintFilesTakeTheNextFreeNumberInTheDatabaseDirectory) {
  // The entry is put in front of the file name as it stands, with its slash, as the destination
  // "data/PRINTDES.4" shows.
  inst.proginfo[82] = "data/";
  Start(ModuleId::Descendant);
  for (int n = 1; n <= 3; ++n) std::ofstream(inst.Dir() / "data" / ("PRINTDES." + std::to_string(n))) << "old " << n;
  fs::create_directory(inst.Dir() / "data" / "PRINTDES.5");  // any name that exists is taken
  printer().Switch(5) = "1";
  // Each job picks its number anew when the menu is left. Names 1 to 3 and 5 are taken, so the
  // first job gets 4; the second then finds 1 to 5 taken and gets 6.
  Job({"first"});
  EXPECT_EQ(printer().Destination(), "data/PRINTDES.4");
  Job({"second"});
  EXPECT_EQ(printer().Destination(), "data/PRINTDES.6");
  for (int n = 1; n <= 3; ++n) EXPECT_EQ(Read("data/PRINTDES." + std::to_string(n)), "old " + std::to_string(n));
  EXPECT_EQ(Read("data/PRINTDES.4"), "<CMP-OFF1><M2-OFF1><M3-OFF1><88L1>first\r\n<EJECT1>");
  EXPECT_EQ(Read("data/PRINTDES.6"), "<CMP-OFF1><M2-OFF1><M3-OFF1><88L1>second\r\n<EJECT1>");
  EXPECT_FALSE(inst.Exists("PRINTDES.1")) << "not in the current directory";
}

TEST_F(PrinterTest, AfterPrintFile999NothingIsWritten) {
  Start(ModuleId::Group);
  for (int n = 1; n <= 999; ++n) std::ofstream(inst.Dir() / ("PRINTGRP." + std::to_string(n)));
  printer().Switch(5) = "1";
  // The first Enter leaves the menu and starts the search for a free number; the second answers
  // the message, after which the run goes back by way of ReEntry. screens[1], kept at that second
  // key, holds the message.
  tp.keyboard.Type("{Enter}{Enter}");
  EXPECT_THROW(printer().Setup(), frame::ReEntry);
  ASSERT_EQ(screens.size(), 2u);
  EXPECT_NE(std::find(screens[1].begin(), screens[1].end(),
                      "PRINTGRP.1 TO PRINTGRP.999 ALL EXIST, DELETE SOME, Press <Enter>"),
            screens[1].end())
      << tp.Dump();
  EXPECT_FALSE(inst.Exists("PRINTGRP.1000"));
  EXPECT_EQ(Read("PRINTGRP.999"), "");
}

// ---------------------------------------------------------------------------
// Codes and printed bytes

TEST_F(PrinterTest, SendCodesInItsOrder) {
  // The codes go out in the order of switches 1 to 4, where switch 4 chooses between 88 and 66
  // lines. With "1", "0", "1", "0" that gives compressed on, mode 2 off, mode 3 on, 66 lines.
  // Switch 7 sends no bytes and only sets the eject line. A switch that is neither "0" nor "1"
  // sends no code, so the last case has three.
  struct Case {
    const char* switches[4];  // 1 to 4
    const char* eject85;      // switch 7
    const char* bytes;
    int ejectLine;
  };
  // clang-format off
  const Case cases[] = {
      {{"1", "1", "1", "1"}, "1", "<CMP-ON1><M2-ON1><M3-ON1><88L1>",     85},
      {{"0", "0", "0", "0"}, "0", "<CMP-OFF1><M2-OFF1><M3-OFF1><66L1>",  63},
      {{"1", "0", "1", "0"}, "1", "<CMP-ON1><M2-OFF1><M3-ON1><66L1>",    85},
      {{"0", "1", "0", "1"}, "0", "<CMP-OFF1><M2-ON1><M3-OFF1><88L1>",   63},
      {{"",  "0", "0", "1"}, "1", "<M2-OFF1><M3-OFF1><88L1>",            85},  // switch 1 neither
  };
  // clang-format on
  Start(ModuleId::Pedigree);
  printer().OpenDestination();
  for (const Case& c : cases) {
    SetSwitches({c.switches[0], c.switches[1], c.switches[2], c.switches[3], "-", "-", c.eject85});
    // The port collects everything written to it, so it is emptied to leave only the bytes of this
    // case. The codes can be checked right after SendCodes, as they do not wait for the page to be
    // ejected.
    tp.ports.output.clear();
    printer().SendCodes();
    EXPECT_EQ(tp.ports.output["LPT1:"], c.bytes);
    EXPECT_EQ(printer().PageEjectLine(), c.ejectLine) << c.bytes;
  }
}

TEST_F(PrinterTest, CodesOfPrinterTwoOnLpt2) {
  // With printer 2 as the default, switch 6 is on from the start. Both the port and the set of
  // codes change without a key in the menu.
  inst.proginfo[9] = "2";
  Start(ModuleId::Descendant);
  Job({"x"});
  EXPECT_EQ(tp.ports.output["LPT2:"], "<CMP-OFF2><M2-OFF2><M3-OFF2><88L2>x\r\n<EJECT2>");
}

TEST_F(PrinterTest, StartPrintJobSetsThePrintedFlagThenSendsTheCodes) {
  Start(ModuleId::Pedigree);
  Setup("{Enter}");
  // Setup has opened the printer by now, but opening does not count as printing. The flag changes
  // with StartPrintJob, and a fault while sending codes is treated differently depending on it.
  ASSERT_EQ(frame->PrintedFlag(), "0");
  printer().StartPrintJob();
  EXPECT_EQ(frame->PrintedFlag(), "1");
  EXPECT_EQ(tp.ports.output["LPT1:"], "<CMP-OFF1><M2-OFF1><M3-OFF1><88L1>");
}

TEST_F(PrinterTest, GroupPrintBoxCharactersAreSetWhenTheCodesAreSent) {
  // Both lists give the characters in the order in which elements() below reads the fields; a
  // change of that order has to be made in all three places.
  const unsigned char graphics[] = {196, 179, 196, 195, 180, 218, 191, 194, 192, 217, 193, 197};
  const char text[] = "-|_||___---|";
  // Puts the fields into one list so that whole sets can be compared. The casts are needed because
  // char may be signed, and a value such as 196 would then come out negative.
  auto elements = [](const frame::BoxCharacters& b) {
    return std::vector<unsigned char>{
        static_cast<unsigned char>(b.horizontal), static_cast<unsigned char>(b.vertical),
        static_cast<unsigned char>(b.rule),       static_cast<unsigned char>(b.leftTee),
        static_cast<unsigned char>(b.rightTee),   static_cast<unsigned char>(b.topLeft),
        static_cast<unsigned char>(b.topRight),   static_cast<unsigned char>(b.topTee),
        static_cast<unsigned char>(b.bottomLeft), static_cast<unsigned char>(b.bottomRight),
        static_cast<unsigned char>(b.bottomTee),  static_cast<unsigned char>(b.cross)};
  };
  const std::vector<unsigned char> graphicsSet(std::begin(graphics), std::end(graphics));
  // The end is given as text + 12 because the array also holds the closing zero, which std::end
  // would include as a thirteenth character.
  const std::vector<unsigned char> textSet(text, text + 12);

  Start(ModuleId::Group);
  printer().OpenDestination();
  printer().Switch(9) = "1";
  // Changing switch 9 has no effect on Box() until SendCodes runs. Code that draws boxes must read
  // the characters after the codes were sent.
  EXPECT_EQ(elements(printer().Box()), textSet) << "not before the codes are sent";
  printer().SendCodes();
  EXPECT_EQ(elements(printer().Box()), graphicsSet);
  printer().Switch(9) = "0";
  printer().SendCodes();
  EXPECT_EQ(elements(printer().Box()), textSet);
}

TEST_F(PrinterTest, PrinterLinesEndWithCrLfAndWrapAfter132) {
  Start(ModuleId::Descendant);
  Setup("{Enter}");
  printer().SendCodes();  // codes take no column
  const std::string a(132, 'a');
  // Exactly 132 characters fill the line without a wrap: only one line end follows, with no blank
  // line. The 140 that come next split into 132 and 8.
  printer().PrintLine(a);
  printer().PrintLine(std::string(140, 'b'));
  printer().Print(std::string(100, 'c'));
  // Neither the code nor the escape character counts as a column. After 100 c's there is room for
  // 32 of the 40 d's, and the other 8 go to the next line. If they were counted, the wrap would
  // come earlier.
  printer().Print(printer().Code(10));
  printer().Print("\x1b");
  printer().Print(std::string(40, 'd'));
  printer().PrintLine();
  printer().Eject();
  EXPECT_EQ(tp.ports.output["LPT1:"], "<CMP-OFF1><M2-OFF1><M3-OFF1><88L1>" + a + "\r\n" + std::string(132, 'b') +
                                          "\r\n" + std::string(8, 'b') + "\r\n" + std::string(100, 'c') +
                                          "<TITLE-ON1>\x1b" + std::string(32, 'd') + "\r\n" + std::string(8, 'd') +
                                          "\r\n<EJECT1>");
}

TEST_F(PrinterTest, PrintFileLinesAreNotWrapped) {
  Start(ModuleId::Pedigree);
  printer().Switch(5) = "1";
  Setup("{Enter}");
  printer().PrintLine(std::string(200, 'x'));
  // No page was ejected, so Close has to put the pending line into the file. StartPrintJob was not
  // called either, which is why the file holds the line without codes.
  printer().Close();
  EXPECT_EQ(Read("PRINTPED.1"), std::string(200, 'x') + "\r\n");
}

TEST_F(PrinterTest, ScreenOutputGoesThroughTheTeletype) {
  Start(ModuleId::Pedigree);
  printer().Switch(8) = "1";
  Setup("{Enter}");
  printer().StartPrintJob();
  printer().PrintLine("first line");
  // The display is 80 columns wide: 85 characters fill one row and leave five for the next.
  printer().PrintLine(std::string(85, 'w'));
  printer().Print("no end");
  printer().Close();
  // The codes as they stand, directly followed by the first line.
  const std::vector<std::string> rows = Rows();
  EXPECT_EQ(rows[0], "<CMP-OFF1><M2-OFF1><M3-OFF1><88L1>first line");
  EXPECT_EQ(rows[1], std::string(80, 'w'));
  EXPECT_EQ(rows[2], "wwwww");
  EXPECT_EQ(rows[3], "no end");
  EXPECT_TRUE(tp.ports.output.empty());
}

TEST_F(PrinterTest, ResetAtExitSendsThePlainCodesWhereTheLastJobWent) {
  Start(ModuleId::Pedigree);
  SetSwitches({"1", "1", "1", "1", "1"});
  Job({"chart"});
  ASSERT_EQ(printer().Destination(), "PRINTPED.1");
  // The reset turns switches 1 to 4 off before it sends the codes, so the "off" codes and 66 lines
  // go out whatever the job used. They are added to PRINTPED.1, the file of the last job, instead
  // of taking the next free number.
  printer().ResetAtExit();
  printer().Close();
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(printer().Switch(n), "0");
  EXPECT_EQ(frame->PrintedFlag(), "0");
  EXPECT_EQ(Read("PRINTPED.1"),
            "<CMP-ON1><M2-ON1><M3-ON1><88L1>chart\r\n<EJECT1><CMP-OFF1><M2-OFF1><M3-OFF1><66L1>");
  EXPECT_FALSE(inst.Exists("PRINTPED.2"));

  // Brings the switches back to their defaults, with printing to a file off, so the second job
  // goes to LPT1:.
  printer().ResetToDefaults();
  Job({"chart"});
  printer().ResetAtExit();
  // One open for the job and one for the reset after the job was closed. The print file used
  // earlier does not count, as it does not go through the ports.
  EXPECT_EQ(tp.ports.opens, 2);
  EXPECT_EQ(tp.ports.output["LPT1:"], "<CMP-OFF1><M2-OFF1><M3-OFF1><88L1>chart\r\n<EJECT1>"
                                      "<CMP-OFF1><M2-OFF1><M3-OFF1><66L1>");
}

// ---------------------------------------------------------------------------
// Failures

TEST_F(PrinterTest, PrinterThatCannotBeOpenedIsTriedAgainAfterEachKey) {
  Start(ModuleId::Pedigree);
  // The first two opens fail and the third succeeds. Enter leaves the menu and causes the first; x
  // and y each answer one message and cause the next, so other keys than Enter also lead to a new
  // try.
  tp.ports.failOpens = 2;
  Setup("{Enter}xy");
  EXPECT_EQ(tp.ports.opens, 3);
  EXPECT_EQ(printer().Destination(), "LPT1:");
  ASSERT_EQ(screens.size(), 3u);
  // The message, and the key that was typed after it.
  const auto count = [](const std::vector<std::string>& rows) {
    return std::count_if(rows.begin(), rows.end(),
                         [](const std::string& row) { return row.rfind("***** Check Printer. Press <Enter>", 0) == 0; });
  };
  // The second message is written without clearing the first, so the screen kept at y shows both.
  EXPECT_EQ(count(screens[1]), 1);
  EXPECT_EQ(count(screens[2]), 2);
  EXPECT_EQ(tp.beeper.Count(), 2);
}

TEST_F(PrinterTest, WriteFailureWhilePrintingIsAPrinterFault) {
  Start(ModuleId::Descendant);
  Setup("{Enter}");
  printer().StartPrintJob();
  // The number is counted from the writes made so far, so the very next write fails. Printing the
  // two lines raises nothing because they are only kept for the page.
  tp.ports.failOnWrite = tp.ports.writes + 1;
  printer().PrintLine("one");
  printer().PrintLine("two");
  // The page goes out at its eject, and fails there.
  const auto failure = FailureOf([&] { printer().Eject(); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->kind, frame::FailureKind::OutOfPaper);
  tp.keyboard.Type("{Enter}");
  // Handle shows the message, takes the Enter queued above and then throws ReEntry to get back to
  // the main menu. Without a queued key it would have nothing to answer the message with.
  EXPECT_THROW(frame->errors().Handle(*failure), frame::ReEntry);
  EXPECT_GT(tp.FindRow("ERROR ***** ALIGN AND TURN ON PRINTER , Press <Enter>"), 0) << tp.Dump();
}

// Output is kept until the page is complete, and always goes out before a key wait.
TEST_F(PrinterTest, OutputGoesOutAPageAtATimeAndBeforeAKeyWait) {
  Start(ModuleId::Pedigree);
  Setup("{Enter}");
  printer().StartPrintJob();
  // The codes have already been written at this point, so the counts below concern the printed
  // lines alone: 60 lines add no write, the eject adds one for the whole page, and the key wait
  // one more for the half page.
  const int afterCodes = tp.ports.writes;
  for (int line = 1; line <= 60; ++line) printer().PrintLine("line " + std::to_string(line));
  EXPECT_EQ(tp.ports.writes, afterCodes);
  printer().Eject();
  EXPECT_EQ(tp.ports.writes, afterCodes + 1);
  printer().PrintLine("half a page");
  tp.keyboard.Type("x");
  frame->console().ReadKey(frame::HelpId::ScreenWait);
  EXPECT_EQ(tp.ports.writes, afterCodes + 2);
  EXPECT_NE(tp.ports.output["LPT1:"].find("<EJECT1>half a page\r\n"), std::string::npos);
}

TEST_F(PrinterTest, FailureBeforeAKeyWaitIsReportedByTheNextPrinterCall) {
  Start(ModuleId::Pedigree);
  Setup("{Enter}");
  printer().StartPrintJob();
  printer().PrintLine("line");
  tp.ports.failOnWrite = tp.ports.writes + 1;
  tp.keyboard.Type("x");
  // Reading a key puts the pending line out, and that write fails. The failure must not come out
  // of ReadKey, whose caller may have nothing to do with printing; it is kept and raised by the
  // next call on the printer.
  EXPECT_NO_THROW(frame->console().ReadKey(frame::HelpId::ScreenWait));
  const auto failure = FailureOf([&] { printer().PrintLine("next"); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->kind, frame::FailureKind::OutOfPaper);
}

TEST_F(PrinterTest, FailureWhileSendingCodesOfARunningJobStopsTheSending) {
  Start(ModuleId::Group);
  Setup("{Enter}");
  tp.ports.failOnWrite = tp.ports.writes + 1;
  // StartPrintJob sets the printed flag before it sends the codes, so the failing write meets a
  // job already running. The printer then beeps once, drops the codes and goes on without asking
  // for a key; the sheet is still printed.
  printer().StartPrintJob();
  printer().PrintLine("sheet");
  printer().Close();
  EXPECT_EQ(tp.ports.output["LPT1:"], "sheet\r\n");
  EXPECT_EQ(tp.beeper.Count(), 1);
  EXPECT_TRUE(tp.keyboard.Empty());
}

TEST_F(PrinterTest, GroupPrintSendsTheCodesAgainWhenNothingWasPrinted) {
  Start(ModuleId::Group);
  Setup("{Enter}");
  tp.ports.failOnWrite = tp.ports.writes + 1;
  tp.keyboard.Type("{Enter}");
  // SendCodes is called without StartPrintJob, so the printed flag is still "0". In that state a
  // failed write brings up the message, and after Enter the codes are sent again; they appear in
  // the output once because the failed write left nothing there.
  printer().SendCodes();
  EXPECT_EQ(tp.ports.output["LPT1:"], "<CMP-OFF1><M2-OFF1><M3-OFF1><88L1>");
  EXPECT_EQ(screens.size(), 2u);
  EXPECT_NE(std::find(screens[1].begin(), screens[1].end(), "CHECK PRINTER, Press <Enter>"), screens[1].end());
  // Esc there ends the print job.
  tp.ports.failOnWrite = tp.ports.writes + 1;
  tp.keyboard.Type("{Esc}");
  EXPECT_THROW(printer().SendCodes(), frame::ReEntry);
}

// The machine's own ports, for the faults of print commands and devices.
struct SystemPortsTest : PrinterTest {
  platform::SystemPrintPorts systemPorts;
  // Everything but the print ports is taken from tp. Keys, screens and beeps stay simulated, while
  // jobs go to real commands and devices.
  platform::Platform platform{tp.screen, tp.display, tp.keyboard, tp.clock, tp.beeper,
                              tp.launcher, systemPorts, tp.random};
  // Empty when the variable was not set at all, which is different from set to an empty text; the
  // destructor needs this to choose between setting and removing it.
  std::optional<std::string> saved;

  SystemPortsTest() {
    // The value is copied into a string because the pointer from getenv may no longer be valid
    // after the setenv calls of the tests.
    if (const char* value = std::getenv("QZ7_LPT1")) saved = value;
  }
  ~SystemPortsTest() override {
    // The environment belongs to the whole test process, so the earlier state is put back for the
    // tests that run afterwards.
    if (saved) {
      ::setenv("QZ7_LPT1", saved->c_str(), 1);
    } else {
      ::unsetenv("QZ7_LPT1");
    }
  }

  // Waits until the print commands have ended (they run on their own).
  void AwaitCommands() {
    while (systemPorts.CommandsRunning() > 0) ::usleep(10000);
  }
};

TEST_F(SystemPortsTest, PrintCommandGetsTheJobByteForByteEndingWithThePlainCodes) {
  ::setenv("QZ7_LPT1", "|cat > job.out", 1);
  Start(ModuleId::Pedigree, &platform);
  Job({"line 1", std::string(140, 'z')});
  // Close hands the job over and does not wait for the command, so job.out is complete only after
  // the command has ended.
  AwaitCommands();
  // A command's job wraps after 132 characters like that of a printer port. It ends with the plain
  // codes although ResetAtExit is never called, since Close adds them to each job of a command.
  EXPECT_EQ(Read("job.out"), "<CMP-OFF1><M2-OFF1><M3-OFF1><88L1>line 1\r\n" + std::string(132, 'z') + "\r\n" +
                                 std::string(8, 'z') + "\r\n<EJECT1><CMP-OFF1><M2-OFF1><M3-OFF1><66L1>");
}

// A command that fails after the job was handed over is reported when the
// next job starts: the printer fault, then the main menu.
TEST_F(SystemPortsTest, PrintCommandEndingWithAnErrorIsReportedAtTheNextJob) {
  ::setenv("QZ7_LPT1", "|cat > /dev/null; exit 4", 1);
  Start(ModuleId::Group, &platform);
  Job({"sheet"});
  // The command must have ended before the next Setup; while it is still running there is no
  // status to report.
  AwaitCommands();
  // The first Enter leaves the menu, where the error of the earlier job is met; the second answers
  // the message.
  EXPECT_THROW(Setup("{Enter}{Enter}"), frame::ReEntry);
  EXPECT_GT(tp.FindRow("CHECK PRINTER, Press <Enter>"), 0) << tp.Dump();
  EXPECT_TRUE(tp.keyboard.Empty());
}

// A command the shell cannot find is a printer that cannot be opened: after
// the key the same job is handed over again, as the port is set now.
TEST_F(SystemPortsTest, PrintCommandNotFoundHandsTheSameJobOverAgain) {
  ::setenv("QZ7_LPT1", "|qz7-no-such-print-command", 1);
  Start(ModuleId::Descendant, &platform);
  Job({"chart"});
  AwaitCommands();
  // The user fixes the printer while the message waits.
  onKey = [](const std::string& key) {
    // The port still names the unknown command when Enter leaves the menu, so the message comes up
    // first. The change at x works only because the variable is read again for the new try. As cat
    // appends, a job handed over twice would stand twice in fixed.out.
    if (key == "x") ::setenv("QZ7_LPT1", "|cat >> fixed.out", 1);
  };
  // Drops the screen from the Enter of the first job, so screens[1] is the one kept at x with the
  // message on it.
  screens.clear();
  Setup("{Enter}x");
  AwaitCommands();
  ASSERT_EQ(screens.size(), 2u);
  EXPECT_NE(std::find(screens[1].begin(), screens[1].end(), "***** CHECK PRINTER. Press <Enter>"),
            screens[1].end());
  EXPECT_EQ(Read("fixed.out"), "<CMP-OFF1><M2-OFF1><M3-OFF1><88L1>chart\r\n<EJECT1><CMP-OFF1><M2-OFF1><M3-OFF1><66L1>");
}

// A printer device answers ENOSPC when its paper is out. The job reaches the
// device whole at its close, where the fault is met.
TEST_F(SystemPortsTest, PrinterDeviceWithoutSpaceIsOutOfPaper) {
  ::setenv("QZ7_LPT1", "/dev/full", 1);
  Start(ModuleId::Pedigree, &platform);
  Setup("{Enter}");
  printer().PrintLine("chart");
  // The eject raises nothing here, unlike on the simulated printer port: the device gets its bytes
  // at the close, so the fault can only show there.
  EXPECT_FALSE(FailureOf([&] { printer().Eject(); }));
  const auto failure = FailureOf([&] { printer().Close(); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->kind, frame::FailureKind::OutOfPaper);
  tp.keyboard.Type("{Enter}");
  EXPECT_THROW(frame->errors().Handle(*failure), frame::ReEntry);
  EXPECT_GT(tp.FindRow("ERROR ***** ALIGN AND TURN ON PRINTER, Press <Enter>"), 0) << tp.Dump();
}

// A print file that meets the file-size limit: the disk is full.
TEST_F(PrinterTest, FullDiskWhileWritingAPrintFile) {
  Start(ModuleId::Group);
  printer().Switch(5) = "1";
  Setup("{Enter}");
  // Holds a file-size limit for as long as the object lives. The limit applies to every file the
  // process writes, so it must be lifted again even when an exception leaves the block.
  struct SizeLimit {
    rlimit previous{};
    void (*handler)(int) = nullptr;
    explicit SizeLimit(rlim_t bytes) {
      getrlimit(RLIMIT_FSIZE, &previous);
      // A write beyond the limit raises SIGXFSZ, which ends the process by default. With the
      // signal ignored, the write fails with an error that the program can report.
      handler = signal(SIGXFSZ, SIG_IGN);
      // Only the soft limit is lowered. Lowering the hard limit as well could not be undone by a
      // process without privileges, and the destructor would fail to restore it.
      const rlimit limit{bytes, previous.rlim_max};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~SizeLimit() {
      setrlimit(RLIMIT_FSIZE, &previous);
      signal(SIGXFSZ, handler);
    }
  };
  std::optional<frame::Failure> failure;
  {
    // Ten bytes is exactly the length of "<CMP-OFF1>", so the file ends after the first code. The
    // block closes before the results are checked, so the limit no longer applies to later output.
    const SizeLimit limit(10);
    printer().StartPrintJob();  // the codes stop at the limit (nothing shown)
    // The failure while sending codes was not raised, as the run already counted as printed. The
    // page's own write at the limit is the one that raises the failure.
    failure = FailureOf([&] {
      printer().PrintLine("sheet");
      printer().Eject();
    });
  }
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->kind, frame::FailureKind::DiskFull);
  EXPECT_EQ(Read("PRINTGRP.1"), "<CMP-OFF1>");
  tp.keyboard.Type("{Enter}");
  EXPECT_THROW(frame->errors().Handle(*failure), frame::ReEntry);
  EXPECT_GT(tp.FindRow("OUT OF DISK SPACE, Press <Enter>"), 0) << tp.Dump();
}

}  // namespace
