// The error handler's rules, tried in order of precedence, and the disk prompts.
#include "frame/errors.h"

#include <filesystem>
#include <optional>
#include <stdexcept>

#include "frame/basic_text.h"
#include "frame/configuration.h"
#include "frame/console.h"
#include "frame/module_texts.h"
#include "frame/menu_prompt.h"

namespace frame {

namespace {

enum class Only { All, Group, Descendant };
enum class Printed { Either, Yes, No };  // the printed flag the rule asks for

// What a rule's action is given.
struct RuleContext {
  Console& console;
  const ModuleTexts& texts;
  const Configuration& config;
  const Failure& failure;
};

// A rule's action: shows its message, waits where it must, and goes on, or
// unwinds by throwing ReEntry or ProgramEnd.
using Action = Continuation (*)(RuleContext&);

struct Rule {
  int number;
  Step step;                          // Anywhere matches every step
  std::optional<FailureKind> kind;    // empty matches every kind
  std::optional<FailureKind> orKind;  // a second kind the rule takes
  Only only;
  Printed printed;
  bool message;  // shows a failure message (the others only steer)
  Action action;
};

const ProgramEnd kModulesMenu{"QZ7MMENU", true};

void Key(RuleContext& c, HelpId help) {
  if (!c.failure.takesNoKey) c.console.ReadEntry(1, help);
}

// A start-up file that is missing: Enter tries again, Esc leaves by `onEsc`,
// any other key beeps and asks again.
Continuation InsertDisk(RuleContext& c, const std::string& first, const std::string& second, const ProgramEnd& onEsc,
                        HelpId help) {
  for (;;) {
    c.console.Cls();
    c.console.PrintLine(first);
    c.console.Print(second);
    c.console.ReadEntry(1, help);
    if (IsEnter(c.console.LastKey())) return Continuation::Retry;
    if (c.console.Escaped()) throw onEsc;
    c.console.Beep();
  }
}

// A message on a fresh line, a key, then re-entry to the main menu.
Continuation MessageThenReEntry(RuleContext& c, const std::string& message, bool emptyLineAfterKey, HelpId help) {
  c.console.PrintLine();
  c.console.Print(message);
  Key(c, help);
  if (emptyLineAfterKey) c.console.PrintLine();
  throw ReEntry{};
}

Continuation MessageThenModulesMenu(RuleContext& c, const std::string& message, HelpId help) {
  c.console.PrintLine();
  c.console.Print(message);
  Key(c, help);
  throw kModulesMenu;
}

// Esc ends the program: it could not run.
Continuation NoProginfo(RuleContext& c) {
  return InsertDisk(c, "If Disk #1 is not inserted, reinsert and press <Enter> ", "ELSE Press <Esc> to Exit ",
                    ProgramEnd{"", true, kCouldNotRun}, HelpId::NoProginfo);
}

Continuation NoDbi(RuleContext& c) {
  return InsertDisk(c, c.config.FileName(2) + " not found, insert correct disk and press <Enter>",
                    "ELSE press <Esc> to Exit ", kModulesMenu, HelpId::NoDbi);
}

Continuation TextFileShort(RuleContext& c) {
  return MessageThenModulesMenu(c, std::string(c.failure.what()) +
                                       " Not Readable, See Appendix for Assistance, Press <Enter> ",
                                HelpId::FileNotReadable);
}

Continuation NoPedFile(RuleContext& c) {
  return MessageThenModulesMenu(c, "* " + c.config.PedFileName() + " NOT FOUND *  Press <Enter> ", HelpId::NoPedFile);
}

Continuation Again(RuleContext&) { return Continuation::Retry; }
Continuation GoOn(RuleContext&) { return Continuation::GoOn; }

// Esc at the check-printer messages ends the print job: a printer that can
// never be opened would otherwise hold the program for ever.
Continuation CheckPrinterAtOpen(RuleContext& c) {
  c.console.PrintLine();
  c.console.Print(c.texts.checkPrinterOpen);
  Key(c, HelpId::CheckPrinter);
  for (int i = 0; i < c.texts.linesAfterCheckPrinter; ++i) c.console.PrintLine();
  if (c.console.Escaped()) throw ReEntry{};
  return Continuation::Retry;
}

Continuation CheckPrinterAtCodes(RuleContext& c) {
  c.console.PrintLine();
  c.console.Print(c.texts.checkPrinterCodes);
  Key(c, HelpId::CheckPrinter);
  if (c.console.Escaped()) throw ReEntry{};
  return Continuation::Retry;
}

Continuation DiskFull(RuleContext& c) {
  return MessageThenReEntry(c, c.texts.outOfDiskSpace, c.texts.emptyLineAfterKey, HelpId::OutOfDiskSpace);
}

Continuation BadRecord(RuleContext& c) {
  std::string message = c.texts.badRecord;
  if (const auto at = message.find('@'); at != std::string::npos) {
    message.replace(at, 1, NumberText(c.failure.location));
  }
  c.console.PrintLine();
  if (c.texts.badRecordSecondLine.empty()) {
    c.console.Print(message);
  } else {
    c.console.PrintLine(message);
    c.console.Print(c.texts.badRecordSecondLine);
  }
  Key(c, HelpId::BadRecordNumber);
  if (c.texts.emptyLineAfterKey) c.console.PrintLine();
  throw ReEntry{};
}

Continuation PrinterFault(RuleContext& c) {
  return MessageThenReEntry(c, c.texts.printerFault, false, HelpId::PrinterFault);
}
Continuation DriveDoor(RuleContext& c) { return MessageThenReEntry(c, c.texts.driveDoor, false, HelpId::DriveDoor); }

Continuation Overflow(RuleContext& c) {
  c.console.PrintAt(25, 1, ". . . OVERFLOW . . .");
  return Continuation::GoOn;
}

// The fixed heading of the generic message.
constexpr const char* kGenericHeading = "***** UNEXPECTED ERROR";

Continuation Generic(RuleContext& c) {
  return MessageThenModulesMenu(c, std::string(kGenericHeading) + NumberText(static_cast<long>(c.failure.kind)) +
                                       "has occurred in line" + NumberText(c.failure.location) + ", Press <Enter> ",
                                HelpId::UnexpectedError);
}

using FK = FailureKind;
constexpr std::nullopt_t kAny = std::nullopt;

// The rules in order of precedence: step, kind (or either of two), module,
// printed flag, whether a failure message is shown, and the action.
// clang-format off
constexpr Rule kRules[] = {
    { 1, Step::ProginfoTest,    FK::FileNotFound,    kAny,           Only::All,        Printed::Either, true,  NoProginfo},
    { 2, Step::DbiTest,         FK::FileNotFound,    kAny,           Only::All,        Printed::Either, true,  NoDbi},
    { 3, Step::TextFileRead,    FK::EndOfFile,       kAny,           Only::All,        Printed::Either, true,  TextFileShort},
    { 4, Step::PedFileTest,     kAny,                kAny,           Only::All,        Printed::Either, true,  NoPedFile},
    { 5, Step::DiskMarkerTest,  kAny,                kAny,           Only::All,        Printed::Either, false, Again},
    { 6, Step::PrintFileSearch, kAny,                kAny,           Only::All,        Printed::Either, false, GoOn},
    { 7, Step::SendCodes,       kAny,                kAny,           Only::All,        Printed::Yes,    false, GoOn},
    { 8, Step::OpenDestination, kAny,                kAny,           Only::All,        Printed::Either, true,  CheckPrinterAtOpen},
    { 9, Step::SendCodes,       kAny,                kAny,           Only::Group,      Printed::No,     true,  CheckPrinterAtCodes},
    {10, Step::BirthdayAge,     kAny,                kAny,           Only::Descendant, Printed::Either, false, GoOn},
    {11, Step::Anywhere,        FK::DiskFull,        kAny,           Only::All,        Printed::Either, true,  DiskFull},
    {12, Step::Anywhere,        FK::BadRecordNumber, kAny,           Only::All,        Printed::Either, true,  BadRecord},
    {13, Step::Anywhere,        FK::DeviceFault,     FK::OutOfPaper, Only::All,        Printed::Either, true,  PrinterFault},
    {14, Step::Anywhere,        FK::DriveNotReady,   kAny,           Only::All,        Printed::Either, true,  DriveDoor},
    {15, Step::JumpDispatcher,  kAny,                kAny,           Only::All,        Printed::Either, false, GoOn},
    {16, Step::Posterity,       FK::Overflow,        kAny,           Only::Descendant, Printed::Either, false, Overflow},
    {17, Step::Anywhere,        kAny,                kAny,           Only::All,        Printed::Either, true,  Generic},
};
// clang-format on

// What the user reads on standard error once the screen is closed, for a
// failure whose message was shown: what is missing and what to do.
std::string CurrentFolder() {
  std::error_code ec;
  const std::filesystem::path here = std::filesystem::current_path(ec);
  return ec ? std::string(".") : here.string();
}

constexpr const char* kStartHere = ": start the suite from its installation folder (see README, Set-up)";

std::string LaterMessage(const Rule& rule, const Failure& failure, const Configuration& config) {
  const std::string file = failure.what();
  switch (rule.number) {
    case 1: return "no " + file + " in " + CurrentFolder() + kStartHere;
    case 2:
    case 4: {
      const std::string name = rule.number == 2 ? config.FileName(2) : config.PedFileName();
      return "no " + name + " in " + CurrentFolder() + " (the database that PROGINFO.QZ7 names)" + kStartHere;
    }
    case 3:
      return file + " in " + CurrentFolder() +
             " cannot be read or holds too few items: put back the installation's own file (see README, Set-up)";
    case 17:
      if (failure.kind == FailureKind::FileNotFound) return "no " + file + " in " + CurrentFolder() + kStartHere;
      return "unexpected error " + std::to_string(static_cast<int>(failure.kind)) + " in line " +
             std::to_string(failure.location) + ": " + file;
    default: return file;
  }
}

bool Matches(const Rule& rule, const Failure& failure, ModuleId module, bool printed) {
  if (rule.only == Only::Group && module != ModuleId::Group) return false;
  if (rule.only == Only::Descendant && module != ModuleId::Descendant) return false;
  if (rule.step != Step::Anywhere && rule.step != failure.step) return false;
  if (rule.printed == Printed::Yes && !printed) return false;
  if (rule.printed == Printed::No && printed) return false;
  if (!rule.kind) return true;
  return failure.kind == *rule.kind || (rule.orKind && failure.kind == *rule.orKind);
}

struct DiskPromptRow {
  int disk;
  int prefixEntry;  // PROGINFO entry of the path prefix, 0 for none
  const char* prompt;
  const char* marker;
};

// clang-format off
constexpr DiskPromptRow kDiskPrompts[] = {
    {2, entry::kDiskTwoPrefix, "    Insert Disk #2, Press <Enter>                          ", "DISK2.QZ7"},
    {3, 0,                     "    Insert Disk #3, Press <Enter>                          ", "DISK3.QZ7"},
    {4, 0,                     "    Insert Disk #4, Press <Enter>                          ", "DISK4.QZ7"},
};
// clang-format on

}  // namespace

Continuation ErrorHandler::Handle(const Failure& failure) {
  console_.Beep();
  const ModuleTexts& texts = console_.texts();
  for (const Rule& rule : kRules) {
    if (!Matches(rule, failure, texts.id, printedFlag_ == "1")) continue;
    if (rule.message) {
      ++messagesShown_;
      if (*failure.what() != '\0')
        console_.platform().SayLater(texts.program + ": " + LaterMessage(rule, failure, config_));
    }
    RuleContext context{console_, texts, config_, failure};
    return rule.action(context);
  }
  // The last rule matches every failure.
  throw std::logic_error("no rule for a failure");
}

std::string ErrorHandler::DiskPrompt(int disk) {
  for (const DiskPromptRow& row : kDiskPrompts) {
    if (row.disk != disk) continue;
    const std::string prefix = row.prefixEntry > 0 ? config_.Proginfo(row.prefixEntry) : std::string{};
    if (disk == 2 && config_.Proginfo(entry::kDiskTwoPrompt) != "Y") return prefix;
    for (;;) {
      Console& console = console_;
      console.Locate(25, 1);
      console.EnterWait(row.prompt, HelpId::DiskPrompt);
      console.Cls();
      std::error_code ec;
      if (std::filesystem::exists(prefix + row.marker, ec)) return prefix;
      Handle(Failure(FailureKind::FileNotFound, prefix + row.marker, 0, Step::DiskMarkerTest));
    }
  }
  return {};
}

}  // namespace frame
