// Row 25 of the main menu after a print job: where the job went, until the
// next key; in a batch run the same line goes to standard error.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "frame/frame.h"
#include "support/installation.h"
#include "support/test_platform.h"

namespace {

// Row 25 of the main menu where no job line stands.
const std::string kHelpHint = std::string(72, ' ') + "F1 Help";

using frame::ModuleId;
using platform::JobTarget;
using testing_support::Installation;
using testing_support::TestPlatform;

// Main-menu item 3 prints `pages` pages (and `extra` after the last eject)
// with the setup keys of the test.
struct PrintingFeatures : frame::Features {
  explicit PrintingFeatures(frame::Frame& frame) : frame(frame) {}
  void Run(int) override {
    frame::Printer& printer = frame.printer();
    printer.Setup();
    printer.StartPrintJob();
    for (int page = 1; page <= pages; ++page) {
      printer.PrintLine("page");
      printer.Eject();
    }
    if (!extra.empty()) printer.PrintLine(extra);
    printer.Close();
  }
  frame::Frame& frame;
  int pages = 2;
  std::string extra;
};

struct JobLineTest : ::testing::Test {
  Installation inst;
  TestPlatform tp;

  void SetUp() override {
    inst.Person(1, "Ann", "", "Example");
    inst.Write(tp.clock.Date());
  }

  // The main menu's item 3 with these setup keys and pages, then `after`
  // keys; row 25 when the keys ran out.
  std::string Row25(const std::string& setupKeys, int pages, const std::string& extra = "",
                    const std::string& after = "") {
    tp.keyboard.Type("3" + setupKeys + "{Enter}" + after);
    frame::Frame frame(tp.platform, ModuleId::Pedigree);
    PrintingFeatures features(frame);
    features.pages = pages;
    features.extra = extra;
    EXPECT_THROW(frame.Run(features), platform::ScriptExhausted);
    EXPECT_EQ(tp.Text(9, 5, 30), "Pedigree Print Module Main Men") << "back in the main menu";
    return tp.Row(25);
  }
};

TEST_F(JobLineTest, SaysWhereEachKindOfJobWent) {
  struct Case {
    const char* name;
    const char* setupKeys;
    JobTarget target;  // what LPT1: says of itself
    bool command;
    int pages;
    const char* extra;
    const char* row25;
  };
  // clang-format off
  const Case cases[] = {
      {"print file",          "5", {},                                   false, 2, "",     "Printed to PRINTPED.1 (2 pages)"},
      {"PDF printer",         "",  {JobTarget::Kind::Pdf, "print/LPT1-4.pdf"}, true, 6, "", "Printed to print/LPT1-4.pdf (6 pages)"},
      {"one page",            "",  {JobTarget::Kind::Pdf, "print/LPT1-1.pdf"}, true, 1, "", "Printed to print/LPT1-1.pdf (1 page)"},
      {"text after an eject", "5", {},                                   false, 1, "tail", "Printed to PRINTPED.1 (2 pages)"},
      {"print command",       "",  {JobTarget::Kind::Command, "lp -d office"}, true, 2, "", "Sent to the print command: lp -d office"},
      {"port file",           "",  {JobTarget::Kind::File, "LPT1.PRN"},  false, 2, "",     "Printed to LPT1.PRN"},
      {"device not named",    "",  {},                                   false, 2, "",     "Printed to LPT1:"},
      {"device elsewhere",    "",  {JobTarget::Kind::File, "/dev/usb/lp0"}, false, 2, "",   "Printed to /dev/usb/lp0"},
      {"inside, absolute",    "",  {JobTarget::Kind::Pdf, "@/print/LPT1-9.pdf"}, true, 3, "", "Printed to print/LPT1-9.pdf (3 pages)"},
      {"the screen",          "8", {},                                   false, 2, "",     ""},
      {"nothing printed",     "",  {JobTarget::Kind::Pdf, "print/LPT1-1.pdf"}, true, 0, "", ""},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Installation here;
    here.Person(1, "Ann", "", "Example");
    here.Write(tp.clock.Date());
    TestPlatform platform;
    platform.ports.targets["LPT1:"] = c.target;
    std::string& name = platform.ports.targets["LPT1:"].name;
    if (name.starts_with("@")) name.replace(0, 1, std::filesystem::current_path().string());
    if (c.command) platform.ports.commandPorts = {"LPT1:"};
    platform.keyboard.Type(std::string("3") + c.setupKeys + "{Enter}");
    frame::Frame frame(platform.platform, ModuleId::Pedigree);
    PrintingFeatures features(frame);
    features.pages = c.pages;
    features.extra = c.extra;
    EXPECT_THROW(frame.Run(features), platform::ScriptExhausted);
    EXPECT_EQ(platform.Row(25), *c.row25 == 0 ? kHelpHint : std::string(c.row25)) << platform.Dump();
    EXPECT_TRUE(platform.platform.laterMessages.empty());
  }
}

// The line stays until the next key, even a refused one, and is not shown
// again at the next pass of the menu.
TEST_F(JobLineTest, ShownUntilTheNextKey) {
  EXPECT_EQ(Row25("5", 2, "", "x"), kHelpHint);
  EXPECT_GE(tp.beeper.Count(), 1);
  EXPECT_EQ(tp.Text(9, 5, 30), "Pedigree Print Module Main Men");
}

TEST_F(JobLineTest, BatchRunSaysItOnStandardError) {
  tp.platform.batch = true;
  EXPECT_EQ(Row25("5", 2), kHelpHint);
  EXPECT_EQ(tp.platform.laterMessages, std::vector<std::string>{"QZ7PEDPR: Printed to PRINTPED.1 (2 pages)"});
}

// A print command that failed is told by the printer rules as before, and
// named with its reason on standard error at the end of the run.
TEST_F(JobLineTest, FailedCommandIsNamedOnStandardError) {
  tp.ports.commandPorts = {"LPT1:"};
  tp.ports.commandStatus = {1};
  tp.keyboard.Type("3{Enter}3{Enter}x");
  frame::Frame frame(tp.platform, ModuleId::Pedigree);
  PrintingFeatures features(frame);
  EXPECT_THROW(frame.Run(features), platform::ScriptExhausted);
  EXPECT_EQ(frame.errors().MessagesShown(), 1);
  EXPECT_EQ(tp.platform.laterMessages, std::vector<std::string>{"QZ7PEDPR: LPT1:: the print command failed"});
}


// A PDF that was not made is never said to be printed: row 25 says that it
// was not made and why, standard error says it in full, and the printer
// rules do not tell it again.
TEST_F(JobLineTest, PdfNotMadeSaysWhy) {
  tp.ports.commandPorts = {"LPT1:"};
  tp.ports.targets["LPT1:"] = {JobTarget::Kind::Pdf, "print/LPT1-1.pdf"};
  tp.ports.commandStatus = {1};
  tp.ports.commandRunsFor = 2;
  EXPECT_EQ(Row25("", 1), "print/LPT1-1.pdf was not made: it failed");
  EXPECT_EQ(tp.platform.laterMessages, std::vector<std::string>{"QZ7PEDPR: LPT1:: the print command failed"});
  EXPECT_TRUE(tp.ports.running.empty());
}

// The line is cleared without moving the cursor: what the exit shows "on a
// fresh line" (here a print command that failed) comes below the menu's
// prompt, as it does after a refused key has cleared the line, and nothing
// scrolls.
TEST_F(JobLineTest, ClearingItLeavesTheCursorAtThePrompt) {
  auto exitScreen = [](const std::string& keys) {
    Installation here;
    here.Person(1, "Ann", "", "Example");
    TestPlatform platform;
    here.Write(platform.clock.Date());
    platform.ports.commandPorts = {"LPT1:"};
    platform.ports.commandStatus = {1};
    platform.keyboard.Type(keys);
    frame::Frame frame(platform.platform, ModuleId::Pedigree);
    PrintingFeatures features(frame);
    EXPECT_THROW(frame.Run(features), platform::ScriptExhausted);
    return platform.Dump();
  };
  const std::string afterLine = exitScreen("3{Enter}{Esc}");
  EXPECT_EQ(afterLine, exitScreen("3{Enter}x{Esc}"));
  EXPECT_NE(afterLine.find("Pedigree Print Module Main Menu"), std::string::npos) << afterLine;
  EXPECT_NE(afterLine.find("ERROR ***** ALIGN AND TURN ON PRINTER"), std::string::npos) << afterLine;
}

}  // namespace
