// Print jobs from the setup menu to the close: one job per run, print
// commands handed each job whole and once, the exit's printer reset, the wait
// for commands still running, and Esc at the check-printer messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "frame/frame.h"
#include "support/installation.h"
#include "support/test_platform.h"

namespace {

using frame::ModuleId;
using testing_support::Installation;
using testing_support::TestPlatform;

const std::string kCodes = "<CMP-OFF1><M2-OFF1><M3-OFF1><88L1>";
const std::string kPlain = "<CMP-OFF1><M2-OFF1><M3-OFF1><66L1>";
constexpr const char* kWaiting = "Waiting for the print command . . . Press <Esc> to leave it running";

struct PrintJobsTest : ::testing::Test {
  Installation inst;
  TestPlatform tp;
  std::unique_ptr<frame::Frame> frame;

  void SetUp() override { inst.Person(1, "Ann", "", "Example"); }

  frame::Printer& Start(ModuleId module, bool command) {
    inst.Write(tp.clock.Date());
    if (command) tp.ports.commandPorts = {"LPT1:"};
    frame = std::make_unique<frame::Frame>(tp.platform, module);
    frame->StartUp();
    return frame->printer();
  }

  // A feature's run: the setup left at once, the lines as pages, the close.
  void Run(const std::vector<std::string>& pages) {
    frame::Printer& printer = frame->printer();
    tp.keyboard.Type("{Enter}");
    printer.Setup();
    if (!pages.empty()) printer.StartPrintJob();
    for (const std::string& page : pages) {
      printer.PrintLine(page);
      printer.Eject();
    }
    printer.Close();
  }

  const std::vector<std::string>& Jobs() { return tp.ports.jobs["LPT1:"]; }
  bool Row25Showed(const std::string& text) const {
    return std::find(tp.display.row25.begin(), tp.display.row25.end(), text) != tp.display.row25.end();
  }
};

TEST_F(PrintJobsTest, PrintCommandGetsEachRunAsOneWholeJobEndingWithThePlainCodes) {
  frame::Printer& printer = Start(ModuleId::Pedigree, true);
  Run({});  // nothing printed: no job
  EXPECT_TRUE(Jobs().empty());

  // A run of two charts; opening the output again inside it sends the codes
  // into the same job.
  tp.keyboard.Type("{Enter}");
  printer.Setup();
  printer.StartPrintJob();
  printer.PrintLine("chart 1");
  printer.Eject();
  printer.OpenDestination();
  EXPECT_EQ(frame->PrintedFlag(), "1");
  printer.PrintLine("chart 2");
  printer.Eject();
  EXPECT_TRUE(Jobs().empty());  // handed over at the close, not before
  printer.Close();
  ASSERT_EQ(Jobs().size(), 1u);
  EXPECT_EQ(Jobs()[0], kCodes + "chart 1\r\n<EJECT1>" + kCodes + "chart 2\r\n<EJECT1>" + kPlain);

  // The exit sends no job of its own to a command.
  printer.ResetAtExit();
  printer.Close();
  EXPECT_EQ(Jobs().size(), 1u);
  EXPECT_EQ(frame->PrintedFlag(), "0");
}

// The end of a print run ends the job on a port; the next output opens the
// next job, which begins with the codes in force when the run sends none.
TEST_F(PrintJobsTest, EachPrintRunIsAJobOfItsOwn) {
  frame::Printer& printer = Start(ModuleId::Pedigree, true);
  tp.keyboard.Type("{Enter}");
  printer.Setup();
  printer.StartPrintJob();
  printer.PrintLine("chart 1");
  printer.Eject();
  printer.EndRun();
  ASSERT_EQ(Jobs().size(), 1u);
  EXPECT_EQ(Jobs()[0], kCodes + "chart 1\r\n<EJECT1>" + kPlain);
  printer.EndRun();  // nothing printed since: no job
  printer.PrintLine("chart 2");
  printer.Eject();
  printer.EndRun();
  printer.StartPrintJob();
  printer.PrintLine("chart 3");
  printer.Close();
  ASSERT_EQ(Jobs().size(), 3u);
  EXPECT_EQ(Jobs()[1], kCodes + "chart 2\r\n<EJECT1>" + kPlain);
  EXPECT_EQ(Jobs()[2], kCodes + "chart 3\r\n" + kPlain) << "the codes of the run itself, once";
}

TEST_F(PrintJobsTest, PrinterDeviceGetsThePlainCodesAtTheExitOnly) {
  frame::Printer& printer = Start(ModuleId::Pedigree, false);
  Run({"chart"});
  printer.ResetAtExit();
  printer.Close();
  EXPECT_EQ(tp.ports.output["LPT1:"], kCodes + "chart\r\n<EJECT1>" + kPlain);
}

TEST_F(PrintJobsTest, ExitWaitsForARunningCommandUntilEscLeavesItRunning) {
  frame::Printer& printer = Start(ModuleId::Descendant, true);
  tp.ports.commandRunsFor = 100;
  tp.ports.commandStatus = {4};
  Run({"chart"});
  // Other keys are passed over while waiting.
  tp.keyboard.Type("{idle 2}x{Esc}");
  printer.ResetAtExit();
  EXPECT_TRUE(tp.keyboard.Empty());
  EXPECT_TRUE(Row25Showed(kWaiting));
  EXPECT_EQ(tp.Row(25), "");
  EXPECT_EQ(tp.ports.CommandsRunning(), 1);  // not killed
  EXPECT_EQ(tp.FindRow("ALIGN AND TURN ON PRINTER"), 0);
}

// A command that fails while the program waits for it is reported; the exit
// then goes on.
TEST_F(PrintJobsTest, CommandFailureAtTheExitIsReportedAndTheExitGoesOn) {
  frame::Printer& printer = Start(ModuleId::Pedigree, true);
  tp.ports.commandRunsFor = 2;
  tp.ports.commandStatus = {4};
  Run({"chart"});
  tp.keyboard.Type("{idle 5}{Enter}");
  EXPECT_NO_THROW(printer.ResetAtExit());
  EXPECT_TRUE(Row25Showed(kWaiting));
  EXPECT_GT(tp.FindRow("ERROR ***** ALIGN AND TURN ON PRINTER, Press <Enter>"), 0) << tp.Dump();
  EXPECT_TRUE(tp.keyboard.Empty());
}

// A batch run waits for its commands without a key and names them; the
// printer-fault message of a failed one takes no key either. Only an {Esc}
// that is the next key leaves a command running.
TEST_F(PrintJobsTest, BatchRunWaitsWithoutAKey) {
  const struct {
    int status;
    const char* keys;
    int runningAfter;
    int messages;
    std::vector<std::string> notes;
  } cases[] = {
      {0, "N", 0, 0, {"QZ7PEDPR: waits for the print command LPT1:"}},
      // A failed command is named once, by the printer rules' later message.
      {4, "N", 0, 1, {"QZ7PEDPR: waits for the print command LPT1:", "QZ7PEDPR: LPT1:: the print command failed"}},
      {0, "{Esc}N", 1, 0, {"QZ7PEDPR: leaves the print command LPT1: running"}},
      // A command not found is given up: no check-printer question.
      {127, "N", 0, 1, {"QZ7PEDPR: waits for the print command LPT1:", "QZ7PEDPR: LPT1:: the print command is not found"}},
  };
  tp.platform.batch = true;
  for (const auto& c : cases) {
    tp.platform.laterMessages.clear();
    frame::Printer& printer = Start(ModuleId::Pedigree, true);
    tp.ports.running.clear();
    tp.ports.commandRunsFor = 3;
    tp.ports.commandStatus = {c.status};
    Run({"chart"});
    tp.keyboard.Type(c.keys);
    EXPECT_NO_THROW(printer.ResetAtExit()) << c.keys;
    EXPECT_EQ(tp.keyboard.TakeKey(), "N") << "a key was taken: " << c.keys;
    EXPECT_TRUE(Row25Showed(kWaiting));
    EXPECT_EQ(tp.ports.CommandsRunning(), c.runningAfter) << c.keys;
    EXPECT_EQ(frame->errors().MessagesShown(), c.messages) << c.status;
    EXPECT_EQ(tp.platform.laterMessages, c.notes) << c.status << c.keys;
    EXPECT_TRUE(tp.ports.notFound.empty()) << c.status;
    EXPECT_EQ(tp.FindRow("***** Check Printer. Press <Enter>"), 0) << c.status;
  }
}

// A command the shell cannot find: the check-printer message; Enter hands the
// same job over again, Esc lets it go.
TEST_F(PrintJobsTest, CommandNotFoundAtTheExitIsTriedAgainAfterEnter) {
  frame::Printer& printer = Start(ModuleId::Pedigree, true);
  tp.ports.commandStatus = {127, 127};
  Run({"chart"});
  tp.keyboard.Type("{Enter}{Esc}");
  EXPECT_NO_THROW(printer.ResetAtExit());
  // The job again after Enter; not found once more, Esc lets it go.
  ASSERT_EQ(Jobs().size(), 2u);
  EXPECT_EQ(Jobs()[1], Jobs()[0]);
  EXPECT_TRUE(tp.ports.notFound.empty());
  EXPECT_TRUE(tp.keyboard.Empty());
  EXPECT_GT(tp.FindRow("***** Check Printer. Press <Enter>"), 0) << tp.Dump();
}

TEST_F(PrintJobsTest, CommandFailureIsReportedWhenTheNextJobStarts) {
  frame::Printer& printer = Start(ModuleId::Group, true);
  tp.ports.commandStatus = {4};
  Run({"sheet"});
  tp.keyboard.Type("{Enter}{Enter}");
  EXPECT_THROW(printer.Setup(), frame::ReEntry);
  EXPECT_GT(tp.FindRow("CHECK PRINTER, Press <Enter>"), 0) << tp.Dump();
}

// Esc at the check-printer message of a printer that cannot be opened ends
// the job (back to the main menu); in the exit it skips the reset.
TEST_F(PrintJobsTest, EscAtTheCheckPrinterMessageEndsTheJob) {
  frame::Printer& printer = Start(ModuleId::Descendant, false);
  tp.ports.failOpens = 1;
  tp.keyboard.Type("{Enter}{Esc}");
  EXPECT_THROW(printer.Setup(), frame::ReEntry);
  EXPECT_GT(tp.FindRow("***** CHECK PRINTER. Press <Enter>"), 0) << tp.Dump();

  Run({"chart"});
  tp.ports.failOpens = 1;
  tp.keyboard.Type("{Esc}");
  EXPECT_NO_THROW(printer.ResetAtExit());
  EXPECT_EQ(tp.ports.output["LPT1:"], kCodes + "chart\r\n<EJECT1>");
}

// Group Print sends the exit's codes again after each key; Esc there skips
// the reset and the exit goes on.
TEST_F(PrintJobsTest, EscAtTheExitsCheckPrinterMessageSkipsTheReset) {
  frame::Printer& printer = Start(ModuleId::Group, false);
  Run({"sheet"});
  tp.ports.failOnWrite = tp.ports.writes + 1;
  tp.keyboard.Type("{Enter}{Esc}");
  tp.keyboard.onKey = [&](const std::string&) { tp.ports.failOnWrite = tp.ports.writes + 1; };
  EXPECT_NO_THROW(printer.ResetAtExit());
  EXPECT_TRUE(tp.keyboard.Empty());
  EXPECT_GT(tp.FindRow("CHECK PRINTER, Press <Enter>"), 0) << tp.Dump();
  EXPECT_EQ(tp.ports.output["LPT1:"].find("<66L1>"), std::string::npos);
}

}  // namespace
