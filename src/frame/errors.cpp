// The error handler's rules, tried in order of precedence, and the disk prompts.
#include "frame/errors.h"

#include <filesystem>
#include <optional>

#include "frame/basic_text.h"
#include "frame/frame.h"

namespace frame {

namespace {

enum class Only { All, Group, Descendant };

struct Rule {
  int number;
  Step step;                          // Anywhere matches every step
  std::optional<FailureKind> kind;    // empty matches every kind
  Only only;
};

// clang-format off
constexpr Rule kRules[] = {
    { 1, Step::ProginfoTest,    FailureKind::FileNotFound,    Only::All},
    { 2, Step::DbiTest,         FailureKind::FileNotFound,    Only::All},
    { 3, Step::TextFileRead,    FailureKind::EndOfFile,       Only::All},
    { 4, Step::PedFileTest,     std::nullopt,                 Only::All},
    { 5, Step::DiskMarkerTest,  std::nullopt,                 Only::All},
    { 6, Step::PrintFileSearch, std::nullopt,                 Only::All},
    { 7, Step::SendCodes,       std::nullopt,                 Only::All},         // printed flag "1"
    { 8, Step::OpenDestination, std::nullopt,                 Only::All},
    { 9, Step::SendCodes,       std::nullopt,                 Only::Group},       // printed flag "0"
    {10, Step::BirthdayAge,     std::nullopt,                 Only::Descendant},
    {11, Step::Anywhere,        FailureKind::DiskFull,        Only::All},
    {12, Step::Anywhere,        FailureKind::BadRecordNumber, Only::All},
    {13, Step::Anywhere,        FailureKind::DeviceFault,     Only::All},         // and out of paper
    {14, Step::Anywhere,        FailureKind::DriveNotReady,   Only::All},
    {15, Step::JumpDispatcher,  std::nullopt,                 Only::All},
    {16, Step::Posterity,       FailureKind::Overflow,        Only::Descendant},
    {17, Step::Anywhere,        std::nullopt,                 Only::All},
};
// clang-format on

// The fixed heading of the generic message.
constexpr const char* kGenericHeading = "***** UNEXPECTED ERROR";

bool Matches(const Rule& rule, const Failure& failure, ModuleId module, const std::string& printedFlag) {
  if (rule.only == Only::Group && module != ModuleId::Group) return false;
  if (rule.only == Only::Descendant && module != ModuleId::Descendant) return false;
  if (rule.step != Step::Anywhere && rule.step != failure.step) return false;
  if (rule.number == 7 && printedFlag != "1") return false;
  if (rule.number == 9 && printedFlag != "0") return false;
  if (!rule.kind) return true;
  if (rule.number == 13) return failure.kind == FailureKind::DeviceFault || failure.kind == FailureKind::OutOfPaper;
  return failure.kind == *rule.kind;
}

struct DiskPromptRow {
  int disk;
  int prefixEntry;  // PROGINFO entry of the path prefix, 0 for none
  const char* prompt;
  const char* marker;
};

// clang-format off
constexpr DiskPromptRow kDiskPrompts[] = {
    {2, 6, "    Insert Disk #2, Press <Enter>                          ", "DISK2.QZ7"},
    {3, 0, "    Insert Disk #3, Press <Enter>                          ", "DISK3.QZ7"},
    {4, 0, "    Insert Disk #4, Press <Enter>                          ", "DISK4.QZ7"},
};
// clang-format on

}  // namespace

Continuation ErrorHandler::Handle(const Failure& failure) {
  Console& console = frame_.console();
  const ModuleTexts& texts = frame_.texts();
  const ProgramEnd modulesMenu{"QZ7MMENU", true};
  auto key = [&] { console.ReadEntry(1); };

  console.Beep();
  for (;;) {
    const Rule* rule = nullptr;
    for (const Rule& candidate : kRules) {
      if (Matches(candidate, failure, texts.id, frame_.printedFlag)) {
        rule = &candidate;
        break;
      }
    }
    switch (rule->number) {
      case 1:
      case 2: {
        console.Cls();
        if (rule->number == 1) {
          console.PrintLine("If Disk #1 is not inserted, reinsert and press <Enter> ");
          console.Print("ELSE Press <Esc> to Exit ");
        } else {
          console.PrintLine(frame_.FileName(2) + " not found, insert correct disk and press <Enter>");
          console.Print("ELSE press <Esc> to Exit ");
        }
        console.ReadEntry(1);
        const std::string& typed = console.LastKey();
        if (typed.size() == 1 && typed[0] == platform::kEnter) return Continuation::Retry;
        if (console.Escaped()) {
          if (rule->number == 1) throw ProgramEnd{"", true};
          throw modulesMenu;
        }
        console.Beep();
        continue;
      }
      case 3:
        console.PrintLine();
        console.Print(std::string(failure.what()) + " Not Readable, See Appendix for Assistance, Press <Enter> ");
        key();
        throw modulesMenu;
      case 4:
        console.PrintLine();
        console.Print("* " + frame_.PedFileName() + " NOT FOUND *  Press <Enter> ");
        key();
        throw modulesMenu;
      case 5: return Continuation::Retry;
      case 6: return Continuation::GoOn;
      case 7: return Continuation::GoOn;
      // Esc at the check-printer messages ends the print job: a printer
      // that can never be opened would otherwise hold the program for ever.
      case 8:
        console.PrintLine();
        console.Print(texts.checkPrinterOpen);
        key();
        for (int i = 0; i < texts.linesAfterCheckPrinter; ++i) console.PrintLine();
        if (console.Escaped()) throw ReEntry{};
        return Continuation::Retry;
      case 9:
        console.PrintLine();
        console.Print(texts.checkPrinterCodes);
        key();
        if (console.Escaped()) throw ReEntry{};
        return Continuation::Retry;
      case 10: return Continuation::GoOn;
      case 11:
      case 12:
      case 13:
      case 14: {
        console.PrintLine();
        if (rule->number == 11) console.Print(texts.outOfDiskSpace);
        if (rule->number == 12) {
          std::string message = texts.badRecord;
          if (const auto at = message.find('@'); at != std::string::npos)
            message.replace(at, 1, NumberText(failure.location));
          if (texts.badRecordSecondLine.empty()) {
            console.Print(message);
          } else {
            console.PrintLine(message);
            console.Print(texts.badRecordSecondLine);
          }
        }
        if (rule->number == 13) console.Print(texts.printerFault);
        if (rule->number == 14) console.Print(texts.driveDoor);
        key();
        if ((rule->number == 11 || rule->number == 12) && texts.emptyLineAfterKey) console.PrintLine();
        throw ReEntry{};
      }
      case 15: return Continuation::GoOn;
      case 16:
        console.PrintAt(25, 1, ". . . OVERFLOW . . .");
        return Continuation::GoOn;
      default:
        console.PrintLine();
        console.Print(std::string(kGenericHeading) + NumberText(static_cast<long>(failure.kind)) +
                      "has occurred in line" + NumberText(failure.location) + ", Press <Enter> ");
        key();
        throw modulesMenu;
    }
  }
}

std::string ErrorHandler::DiskPrompt(int disk) {
  for (const DiskPromptRow& row : kDiskPrompts) {
    if (row.disk != disk) continue;
    const std::string prefix = row.prefixEntry > 0 ? frame_.Proginfo(row.prefixEntry) : std::string{};
    if (disk == 2 && frame_.Proginfo(55) != "Y") return prefix;
    for (;;) {
      Console& console = frame_.console();
      console.Locate(25, 1);
      console.EnterWait(row.prompt);
      console.Cls();
      std::error_code ec;
      if (std::filesystem::exists(prefix + row.marker, ec)) return prefix;
      Handle(Failure(FailureKind::FileNotFound, prefix + row.marker, 0, Step::DiskMarkerTest));
    }
  }
  return {};
}

}  // namespace frame
