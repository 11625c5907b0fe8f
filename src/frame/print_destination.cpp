// The print destination and its jobs: a job on a printer port runs from the
// setup or the end of a print run to the end of the next run, a print file's
// from leaving the setup menu to the close; print commands get each job
// whole; the PDF printer's jobs are told once their PDF is whole; the exit's
// printer reset and its wait for the commands still running.
#include "frame/printer.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>

#include "frame/configuration.h"
#include "frame/console.h"
#include "frame/errors.h"
#include "frame/module_texts.h"
#include "frame/text_file_reader.h"
#include "frame/printer_state.h"
#include "frame/printer_texts.h"
#include "platform/cp437.h"
#include "platform/end_signals.h"

namespace frame {

namespace {

// A batch run without a terminal: the screen device's text as UTF-8 lines.
void Echo(std::FILE* device, std::string_view bytes) {
  std::string text;
  for (const char c : bytes) {
    if (c == '\n') {
      text += '\n';
    } else if (c != '\r') {
      text += platform::Cp437ToUtf8(static_cast<std::uint8_t>(c));
    }
  }
  std::fwrite(text.data(), 1, text.size(), device);
}

}  // namespace

void ScreenChannel::Write(std::string_view bytes) {
  if (std::FILE* device = console_.platform().screenDevice) Echo(device, bytes);
  std::size_t start = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\r' && bytes[i] != '\n') continue;
    console_.Print(bytes.substr(start, i - start));
    if (bytes[i] == '\r') {
      console_.Locate(console_.Row(), 1);
    } else {
      console_.PrintLine();
    }
    start = i + 1;
  }
  console_.Print(bytes.substr(start));
}

void Printer::OpenDestination() {
  State& s = *state_;
  // Inside a job the destination is open already: the job goes on with the
  // codes, and no second job is started.
  if (s.channel || s.reopen) {
    StartPrintJob();
    return;
  }
  OpenJob();
}

void Printer::OpenJob() {
  State& s = *state_;
  Console& console = console_;
  Close();
  // Failures of the print commands of earlier jobs come first.
  s.ReportCommands(s.Collect(), false);

  if (On(8)) {
    s.channel = std::make_unique<ScreenChannel>(console);
    s.kind = Kind::Screen;
    s.destination = "SCRN:";
  } else if (On(5)) {
    // The first free number: the exclusive create passes over every name
    // that is taken, even one that appears while searching.
    const std::string prefix = config_.DatabaseDirectory() + console_.texts().printFilePrefix;
    for (int n = 1;; ++n) {
      if (n > kLastPrintFile) {
        console.Beep();
        console.PrintLine();
        console.EnterWait(console_.texts().printer.printFilesFull, HelpId::PrintFilesFull);
        console.PrintLine();
        throw ReEntry{};
      }
      const std::string name = prefix + std::to_string(n);
      std::unique_ptr<platform::WriteFile> file;
      try {
        file = console_.platform().files.CreateExclusive(name);
      } catch (const platform::IoError& error) {
        throw FromIo(error, kLocationOpenFile);
      }
      if (!file) continue;
      s.channel = std::make_unique<platform::FileChannel>(std::move(file));
      s.kind = Kind::File;
      s.destination = name;
      break;
    }
  } else {
    s.OpenPort(On(6) ? "LPT2:" : "LPT1:");
  }
  s.lastKind = s.kind;
  s.lastWasCommand = s.channel->IsCommand();
  s.failed = false;
  s.column = 0;
  s.pending.clear();
  s.jobHasBytes = false;
  s.jobPrinted = s.textAfterEject = false;
  s.ejects = 0;
  console.Cls();
}

void Printer::State::OpenPort(const std::string& port) {
  for (;;) {
    try {
      channel = console.platform().ports.Open(port);
      break;
    } catch (const platform::IoError& error) {
      errors.Handle(At(Step::OpenDestination, FromIo(error, kLocationOpenFile)));
    }
  }
  kind = Kind::Port;
  destination = port;
}

bool Printer::State::ReportCommands(const std::vector<platform::CommandFailure>& failures, bool atExit) {
  platform::PrintPorts& ports = console.platform().ports;
  bool again = false;
  for (std::size_t i = 0; i < failures.size(); ++i) {
    const platform::CommandFailure& failure = failures[i];
    Failure raised(FailureKind::DeviceFault, failure.error.what, kLocationOutput);
    try {
      const bool batch = console.platform().batch;
      if (failure.error.fault == platform::IoFault::NotFound && !batch) {
        // A command the shell cannot find: the printer cannot be opened, and
        // the same job is handed over again after the key.
        try {
          errors.Handle(At(Step::OpenDestination, raised));
        } catch (const ReEntry&) {
          ports.Discard(failure.job);
          throw;
        }
        try {
          ports.Resubmit(failure.job);
        } catch (const platform::IoError& error) {
          throw FromIo(error, kLocationOpenFile);
        }
        again = true;
      } else {
        // A batch run cannot answer the check-printer question at a moment
        // it cannot foresee: a command that is not found gives its job up,
        // with the printer-fault message, which takes no key there.
        if (failure.error.fault == platform::IoFault::NotFound) ports.Discard(failure.job);
        raised.takesNoKey = batch;
        errors.Handle(raised);
      }
    } catch (const ReEntry&) {
      if (atExit) continue;
      // Back to the main menu: the jobs not reported yet are let go.
      for (std::size_t rest = i + 1; rest < failures.size(); ++rest)
        if (failures[rest].error.fault == platform::IoFault::NotFound) ports.Discard(failures[rest].job);
      throw;
    }
  }
  return again;
}

namespace {
constexpr std::string_view kWaitingMessage = "Waiting for the print command . . . Press <Esc> to leave it running";
constexpr auto kCommandPoll = std::chrono::milliseconds(250);
}  // namespace

// A batch run waits for the commands without a key, so that its key file
// does not depend on how fast they are. Only an {Esc} that is the next key of
// the file is taken: it leaves them running, as at the keyboard.
bool Printer::State::AwaitCommandsInBatch(std::vector<platform::CommandFailure>& failures) {
  platform::Platform& machine = console.platform();
  platform::PrintPorts& ports = machine.ports;
  const bool left = machine.keyboard.TakeIfNext(std::string(1, platform::kEsc));
  for (const std::string& command : ports.RunningCommands())
    machine.Note(console.texts().program + (left ? ": leaves " + command + " running" : ": waits for " + command));
  while (!left && ports.CommandsRunning() > 0) {
    platform::ThrowIfEndSignal();
    ports.AwaitCommands(kCommandPoll);
    for (platform::CommandFailure& failure : ports.CollectCommands()) failures.push_back(std::move(failure));
  }
  return left;
}

void Printer::State::FinishCommands() {
  platform::PrintPorts& ports = console.platform().ports;
  for (;;) {
    std::vector<platform::CommandFailure> failures = Collect();
    bool left = false;
    if (ports.CommandsRunning() > 0) {
      const int row = console.Row();
      const int col = console.Col();
      console.ClearRow(25);
      console.PrintAt(25, 1, kWaitingMessage);
      console.Flush();
      if (console.platform().batch) left = AwaitCommandsInBatch(failures);
      // Other keys are passed over; the commands are looked at a few times a second.
      while (!left) {
        platform::Keyboard& keyboard = console.platform().keyboard;
        if (ports.CommandsRunning() == 0) break;
        if (keyboard.WaitForKey(kCommandPoll)) left = keyboard.TakeKey() == std::string(1, platform::kEsc);
        for (platform::CommandFailure& failure : ports.CollectCommands()) failures.push_back(std::move(failure));
      }
      // A command that ended since the last look.
      for (platform::CommandFailure& failure : ports.CollectCommands()) failures.push_back(std::move(failure));
      console.ClearRow(25);
      console.Locate(row, col);
    }
    const bool again = ReportCommands(failures, true);
    if (left || !again) return;
  }
}

namespace {

// A path as the user finds it from the current folder: relative when it lies
// inside it, else as it stands (a device such as /dev/usb/lp0).
std::string FromHere(const std::string& path) {
  const std::filesystem::path given(path);
  if (!given.is_absolute()) return path;
  std::error_code ec;
  const std::filesystem::path here = std::filesystem::current_path(ec);
  if (ec) return path;
  const std::filesystem::path inside = given.lexically_relative(here);
  if (inside.empty() || *inside.begin() == "..") return path;
  return inside.string();
}

}  // namespace

void Printer::EndJobAtReEntry() {
  try {
    Close();
  } catch (const Failure&) {
    // Told already: the failure that ended the feature was this job's.
  }
}

void Printer::Close() {
  State& s = *state_;
  s.reopen = false;
  if (!s.channel) return;
  std::optional<Failure> failure = std::move(s.deferred);
  s.deferred.reset();
  // A print command's job ends with the plain codes, as the exit would leave
  // the printer: the exit itself sends no job of its own to a command.
  if (!failure && s.jobHasBytes && s.channel->IsCommand()) {
    s.pending += Code(3) + Code(9) + Code(7) + Code(5);
  }
  if (!failure) {
    try {
      s.Flush();
    } catch (const Failure& flushFailure) {
      failure = flushFailure;
    }
  }
  s.pending.clear();
  const std::string jobLine = failure ? std::string() : s.JobLine();
  s.jobPrinted = false;
  std::unique_ptr<platform::PortChannel> channel = std::move(s.channel);
  const bool failed = s.failed;
  s.kind = Kind::None;
  s.failed = false;
  s.jobHasBytes = false;
  try {
    channel->Close();
  } catch (const platform::IoError& error) {
    if (!failed && !failure) failure = FromIo(error, kLocationClose);
  }
  if (failure) throw *failure;
  const platform::JobTarget target = channel->Where();
  if (target.kind == platform::JobTarget::Kind::Pdf && channel->HandedJob() != 0) {
    s.AwaitPdf(channel->HandedJob(), target.name, jobLine);
  } else if (!jobLine.empty() && !s.jobLineFailed) {
    s.jobLine = jobLine;
  }
}

void Printer::EndRun() {
  State& s = *state_;
  if (!s.channel || s.kind != Kind::Port) return;
  Close();
  s.reopen = true;
}

int Printer::PdfsNotMade() const { return state_->pdfsNotMade; }

std::vector<platform::CommandFailure> Printer::State::Collect() {
  std::vector<platform::CommandFailure> failures = std::move(heldFailures);
  heldFailures.clear();
  for (platform::CommandFailure& failure : console.platform().ports.CollectCommands())
    failures.push_back(std::move(failure));
  return failures;
}

namespace {
// How long a job waits for its PDF; one that takes longer is told later.
constexpr auto kPdfWait = std::chrono::seconds(10);
constexpr auto kPdfPoll = std::chrono::milliseconds(20);
// The wait is shown once it has lasted this long.
constexpr auto kPdfShown = std::chrono::milliseconds(300);
}  // namespace

void Printer::State::AwaitPdf(int job, const std::string& file, const std::string& printedLine) {
  platform::Platform& machine = console.platform();
  platform::PrintPorts& ports = machine.ports;
  const std::string shown = FromHere(file);
  std::optional<platform::CommandFailure> failure;
  bool told = false;
  const int row = console.Row(), col = console.Col();
  for (auto waited = std::chrono::milliseconds(0);; waited += kPdfPoll) {
    for (platform::CommandFailure& ended : ports.CollectCommands()) {
      if (ended.job == job) {
        failure = std::move(ended);
      } else {
        heldFailures.push_back(std::move(ended));
      }
    }
    // A signal ends the wait: the program ends at its next one.
    if (!ports.JobRunning(job) || waited >= kPdfWait || platform::EndSignal() != 0) break;
    if (!told && !quiet && waited >= kPdfShown) {
      console.ClearRow(25);
      console.PrintAt(25, 1, "Making " + shown + " . . .");
      console.Flush();
      told = true;
    }
    ports.AwaitCommands(kPdfPoll);
  }
  if (told) {
    console.ClearRow(25);
    console.Locate(row, col);
  }
  std::string line;
  if (failure) {
    if (failure->error.fault == platform::IoFault::NotFound) ports.Discard(job);
    std::string reason = failure->reason;
    if (reason.compare(0, file.size() + 2, file + ": ") == 0) reason.erase(0, file.size() + 2);
    line = shown + " was not made: " + reason;
    machine.SayLater(console.texts().program + ": " + failure->error.what);
    ++pdfsNotMade;
    jobLine = line;
    jobLineFailed = true;
    return;
  }
  // Still being made: its outcome is told with the print commands'.
  line = ports.JobRunning(job) ? shown + " is still being made" : printedLine;
  if (!line.empty() && !jobLineFailed) jobLine = line;
}


std::string Printer::State::JobLine() const {
  if (!jobPrinted || !channel || kind == Kind::Screen || kind == Kind::None) return {};
  const int pages = ejects + (textAfterEject ? 1 : 0);
  const std::string counted = " (" + std::to_string(pages) + (pages == 1 ? " page)" : " pages)");
  if (kind == Kind::File) return "Printed to " + FromHere(destination) + counted;
  const platform::JobTarget target = channel->Where();
  switch (target.kind) {
    case platform::JobTarget::Kind::Pdf: return "Printed to " + FromHere(target.name) + counted;
    case platform::JobTarget::Kind::Command: return "Sent to the print command: " + target.name;
    case platform::JobTarget::Kind::File: break;
  }
  return "Printed to " + (target.name.empty() ? destination : FromHere(target.name));
}

std::string Printer::TakeJobLine() {
  state_->jobLineFailed = false;
  return std::exchange(state_->jobLine, std::string());
}

void Printer::ResetAtExit() {
  State& s = *state_;
  s.reopen = false;
  for (int n = 1; n <= 4; ++n) Switch(n) = "0";
  printedFlag_ = "0";
  try {
    if (!s.channel) {
      // The codes go where the last job went; a print command had them at
      // the end of each job.
      switch (s.lastKind) {
        case Kind::None: break;
        case Kind::Screen: s.channel = std::make_unique<ScreenChannel>(console_); break;
        case Kind::Port:
          if (!s.lastWasCommand) s.OpenPort(s.destination);
          break;
        case Kind::File:
          try {
            s.channel = std::make_unique<platform::FileChannel>(console_.platform().files.Append(s.destination, false));
          } catch (const platform::IoError& error) {
            throw FromIo(error, kLocationOpenFile);
          }
          break;
      }
      if (s.channel) {
        s.kind = s.lastKind;
        s.failed = false;
        s.column = 0;
        s.jobHasBytes = false;
      }
    }
    // A job still open on a print command gets the plain codes at its close.
    if (s.channel && !s.channel->IsCommand()) SendCodes();
  } catch (const ReEntry&) {
    // Esc at the check-printer message: the reset is skipped, the exit goes on.
    if (!console_.Escaped()) throw;
  }
  s.FinishCommands();
}

}  // namespace frame
