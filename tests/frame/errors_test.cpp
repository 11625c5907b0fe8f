// The error handler's rules and their texts in each module.
#include "frame/errors.h"

#include <gtest/gtest.h>

#include "frame/frame.h"
#include "support/test_platform.h"

namespace {

using frame::Continuation;
using frame::Failure;
using frame::FailureKind;
using frame::ModuleId;
using frame::Step;
using testing_support::TestPlatform;

// What one Handle call led to, flattened to a single value so that each table row can compare it.
// The first two stand for a normal return, ReEntry for the exception of that name, and ModulesMenu
// for a ProgramEnd.
enum class Outcome { Retry, GoOn, ReEntry, ModulesMenu };

struct RuleCase {
  ModuleId module;
  FailureKind kind;
  Step step;
  // The flag can change the rule: a Pedigree device fault in SendCodes goes on silently with "1",
  // but shows the align message and re-enters with "0".
  const char* printed;   // the printed flag
  // Searched for as a substring of the whole screen, trailing space included; an empty text
  // demands a blank screen instead.
  const char* shown;     // text expected on the screen ("" for none)
  Outcome outcome;
};

constexpr auto GP = ModuleId::Group;
constexpr auto DP = ModuleId::Descendant;
constexpr auto PP = ModuleId::Pedigree;

// clang-format off
const RuleCase kRules[] = {
    {GP, FailureKind::DeviceFault,     Step::OpenDestination, "1", "CHECK PRINTER, Press <Enter> ", Outcome::Retry},
    {DP, FailureKind::DeviceFault,     Step::OpenDestination, "1", "***** CHECK PRINTER. Press <Enter> ", Outcome::Retry},
    {PP, FailureKind::Other,           Step::OpenDestination, "1", "***** Check Printer. Press <Enter> ", Outcome::Retry},
    {PP, FailureKind::FileNotFound,    Step::PrintFileSearch, "1", "", Outcome::GoOn},
    {PP, FailureKind::DeviceFault,     Step::SendCodes,       "1", "", Outcome::GoOn},
    {GP, FailureKind::DeviceFault,     Step::SendCodes,       "0", "CHECK PRINTER, Press <Enter> ", Outcome::Retry},
    {PP, FailureKind::DeviceFault,     Step::SendCodes,       "0", "ERROR ***** ALIGN AND TURN ON PRINTER, Press <Enter> ", Outcome::ReEntry},
    {DP, FailureKind::Other,           Step::BirthdayAge,     "0", "", Outcome::GoOn},
    {GP, FailureKind::DiskFull,        Step::Anywhere,        "0", "OUT OF DISK SPACE, Press <Enter> ", Outcome::ReEntry},
    {DP, FailureKind::DiskFull,        Step::Anywhere,        "0", "***** Out of disk space; verify with the DOS CHKDSK command. Press <Enter> ", Outcome::ReEntry},
    {PP, FailureKind::DiskFull,        Step::Anywhere,        "0", "***** Out of disk space; verify with the DOS CHKDSK command. Press <Enter> ", Outcome::ReEntry},
    {GP, FailureKind::BadRecordNumber, Step::Anywhere,        "0", "TRYING TO LOAD BAD RECORD NUMBER, Press <Enter> ", Outcome::ReEntry},
    {DP, FailureKind::BadRecordNumber, Step::Anywhere,        "0", "***** Trying to load bad record in line 42 (0 or too big).", Outcome::ReEntry},
    {PP, FailureKind::BadRecordNumber, Step::Anywhere,        "0", "***** Trying to load bad record number (0 or too big). Re-check your pointers. Press <Enter> ", Outcome::ReEntry},
    {GP, FailureKind::OutOfPaper,      Step::Anywhere,        "1", "CHECK PRINTER, Press <Enter> ", Outcome::ReEntry},
    {DP, FailureKind::DeviceFault,     Step::Anywhere,        "1", "ERROR ***** ALIGN AND TURN ON PRINTER , Press <Enter> ", Outcome::ReEntry},
    {PP, FailureKind::OutOfPaper,      Step::Anywhere,        "1", "ERROR ***** ALIGN AND TURN ON PRINTER, Press <Enter> ", Outcome::ReEntry},
    {GP, FailureKind::DriveNotReady,   Step::Anywhere,        "0", "CHECK DRIVE DOOR, Press <Enter> ", Outcome::ReEntry},
    {PP, FailureKind::DriveNotReady,   Step::Anywhere,        "0", "ERROR ***** CHECK DRIVE DOOR, Press <Enter> ", Outcome::ReEntry},
    {PP, FailureKind::Other,           Step::JumpDispatcher,  "0", "", Outcome::GoOn},
    {DP, FailureKind::Overflow,        Step::Posterity,       "0", ". . . OVERFLOW . . .", Outcome::GoOn},
    {PP, FailureKind::Overflow,        Step::Posterity,       "0", "***** UNEXPECTED ERROR 6 has occurred in line 42 , Press <Enter> ", Outcome::ModulesMenu},
    {GP, FailureKind::EndOfFile,       Step::Anywhere,        "0", "***** UNEXPECTED ERROR 62 has occurred in line 42 , Press <Enter> ", Outcome::ModulesMenu},
};
// clang-format on

TEST(ErrorHandler, RulesInOrderWithTheTextsOfEachModule) {
  for (const RuleCase& c : kRules) {
    // Each row needs its own platform, because the beep count, the key queue and the screen are
    // checked as totals for one failure.
    TestPlatform tp;
    frame::Frame frame(tp.platform, c.module);
    const std::string printed = c.printed;
    // The handler is built by hand instead of taken from frame.errors(), so that the row decides
    // the printed flag it sees.
    frame::ErrorHandler errors(frame.console(), frame.config(), printed);
    // A key is queued for silent rows too; whether it is still there afterwards tells if the
    // handler waited.
    tp.keyboard.Type("x");
    const Failure failure(c.kind, "test", 42, c.step);
    Outcome outcome{};
    try {
      // Handle returns only for Retry and GoOn rows; the other two outcomes must arrive as
      // exceptions, and an exception of another type would abort the remaining rows.
      outcome = errors.Handle(failure) == Continuation::Retry ? Outcome::Retry : Outcome::GoOn;
    } catch (const frame::ReEntry&) {
      outcome = Outcome::ReEntry;
    } catch (const frame::ProgramEnd& end) {
      EXPECT_EQ(end.program, "QZ7MMENU");
      EXPECT_TRUE(end.plainScreen);
      outcome = Outcome::ModulesMenu;
    }
    // Several silent rows have the same empty text, so the step number is added to tell them apart
    // in a failure report.
    const std::string label = std::string(c.shown) + " / step " + std::to_string(static_cast<int>(c.step));
    EXPECT_EQ(outcome, c.outcome) << label;
    // Each rule beeps exactly once, even one that shows nothing and goes on.
    EXPECT_EQ(tp.beeper.Count(), 1) << label;
    // Both ways out by exception wait for a key, and a retry waits only if it shows a text. GoOn
    // does not wait even with a text: the Descendant overflow row prints its line and leaves the
    // "x" unread.
    const bool waits = c.outcome == Outcome::ReEntry || c.outcome == Outcome::ModulesMenu ||
                       (c.outcome == Outcome::Retry && *c.shown != '\0');
    // Checked in both directions: the key must be consumed when the rule waits and must remain
    // when it does not.
    EXPECT_EQ(tp.keyboard.Empty(), waits) << label;
    // A failure message is one the user must answer; the rest only steer.
    EXPECT_EQ(errors.MessagesShown(), waits ? 1 : 0) << label;
    if (*c.shown != '\0') {
      EXPECT_NE(tp.ScreenText().find(c.shown), std::string::npos) << label << "\n" << tp.Dump();
    } else {
      // Dump adds bars and line breaks around the rows, so a blank screen holds nothing but these
      // and spaces.
      EXPECT_EQ(tp.Dump().find_first_not_of(" |\n"), std::string::npos) << label;
    }
  }
}

TEST(ErrorHandler, DescendantBadRecordAsksOnItsSecondLine) {
  TestPlatform tp;
  frame::Frame frame(tp.platform, DP);
  tp.keyboard.Type("x");
  EXPECT_THROW(frame.errors().Handle(Failure(FailureKind::BadRecordNumber, "", 7)), frame::ReEntry);
  EXPECT_EQ(tp.Row(2), "***** Trying to load bad record in line 7 (0 or too big).");
  // The 33 columns include the space after "<Enter>", where the message ends.
  EXPECT_EQ(tp.Text(3, 1, 33), "Re-check pointers. Press <Enter> ");
}

TEST(ErrorHandler, CheckPrinterLeavesItsEmptyLines) {
  // The number is how far the cursor stands below the message on row 2: row 3 for Group, row 4 for
  // Pedigree.
  for (const auto& [module, lines] : {std::pair{GP, 1}, std::pair{PP, 2}}) {
    TestPlatform tp;
    frame::Frame frame(tp.platform, module);
    tp.keyboard.Type("x");
    frame.errors().Handle(Failure(FailureKind::DeviceFault, "", 0, Step::OpenDestination));
    // The message on row 2 (after the empty line), then the lines after the key.
    EXPECT_EQ(tp.screen.Row(), 2 + lines);
  }
}

}  // namespace
