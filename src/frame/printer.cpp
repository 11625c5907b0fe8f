// The printer switches and their presets, the printer setup menu, the print
// destination (screen, print file, LPT1:, LPT2:), the printer codes and the
// printed output.
#include "frame/printer.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <stdexcept>

#include "frame/frame.h"
#include "frame/printer_texts.h"

namespace frame {

namespace {

constexpr int kPrinterLineWidth = 132;
constexpr int kLastPrintFile = 999;

// Location numbers of the printer's failures, shown by the generic message.
constexpr int kLocationOpenFile = 1501;
constexpr int kLocationOutput = 1502;
constexpr int kLocationClose = 1503;

const std::string kSelectionPrompt = "  <-----Enter Your Selection ";

// The switches of one printing main-menu item; "" leaves a switch as it is,
// "default" puts switch 1 back to its start-up default.
struct PresetRow {
  ModuleId module;
  int item;
  const char* compressed;  // switch 1
  const char* mode3;       // switch 3
  const char* lines88;     // switch 4
  const char* eject85;     // switch 7
};

// clang-format off
constexpr PresetRow kPresets[] = {
    {ModuleId::Group,      3, "default", "",  "1", "1"},  // facts sheet
    {ModuleId::Group,      4, "default", "",  "1", "1"},  // group sheet
    {ModuleId::Descendant, 3, "1",       "0", "0", "0"},  // side by side
    {ModuleId::Descendant, 5, "1",       "0", "0", "0"},  // 12 generations
    {ModuleId::Descendant, 6, "1",       "0", "0", "0"},  // 4 generations
    {ModuleId::Descendant, 7, "1",       "0", "0", "0"},  // direct line
    {ModuleId::Descendant, 4, "0",       "",  "0", "0"},  // birthday list
    {ModuleId::Pedigree,   3, "0",       "",  "0", "0"},  // 4-generation chart
    {ModuleId::Pedigree,   4, "default", "",  "1", "1"},  // 6-generation chart
};
// clang-format on

struct BoxRow {
  char BoxCharacters::*element;
  unsigned char graphics;  // switch 9 on
  char text;               // switch 9 off
};

// clang-format off
constexpr BoxRow kBoxRows[] = {
    {&BoxCharacters::horizontal,  196, '-'},
    {&BoxCharacters::vertical,    179, '|'},
    {&BoxCharacters::rule,        196, '_'},
    {&BoxCharacters::leftTee,     195, '|'},
    {&BoxCharacters::rightTee,    180, '|'},
    {&BoxCharacters::topLeft,     218, '_'},
    {&BoxCharacters::topRight,    191, '_'},
    {&BoxCharacters::topTee,      194, '_'},
    {&BoxCharacters::bottomLeft,  192, '-'},
    {&BoxCharacters::bottomRight, 217, '-'},
    {&BoxCharacters::bottomTee,   193, '-'},
    {&BoxCharacters::cross,       197, '|'},
};
// clang-format on

BoxCharacters BoxSet(bool graphics) {
  BoxCharacters box{};
  for (const BoxRow& row : kBoxRows) box.*row.element = graphics ? static_cast<char>(row.graphics) : row.text;
  return box;
}

// A print file of the database directory.
class FileChannel : public platform::PortChannel {
 public:
  explicit FileChannel(std::unique_ptr<platform::WriteFile> file) : file_(std::move(file)) {}
  void Write(std::string_view bytes) override { file_->Write(bytes); }
  void Close() override { file_->Close(); }

 private:
  std::unique_ptr<platform::WriteFile> file_;
};

// SCRN: the console's teletype output. CR returns to column 1 and LF starts a
// new line; every other byte, printer codes included, shows as its character.
class ScreenChannel : public platform::PortChannel {
 public:
  explicit ScreenChannel(Console& console) : console_(console) {}

  void Write(std::string_view bytes) override {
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
  void Close() override {}

 private:
  Console& console_;
};

enum class Kind { None, Screen, Port, File };

}  // namespace

struct Printer::State {
  explicit State(Frame& frame) : frame(frame) {}

  // Opens LPT1: or LPT2:, with the check-printer message and a new try after
  // each key while it cannot be opened.
  void OpenPort(const std::string& port);
  // The bytes to the open destination: kept until the page is complete
  // (the screen takes them at once).
  void Write(std::string_view bytes);
  // The bytes kept so far, to the destination in one write.
  void Flush();
  // Before a key wait: the kept bytes go out; a failure waits for the next
  // printer call, since a key read is no place to report it.
  void FlushBeforeKeyWait();
  void RaiseDeferred();
  // Text, with a line end when `lineEnd`, wrapped at the printer line width.
  void Output(std::string_view text, bool lineEnd);

  // The print commands of earlier jobs: failures reported (by the printer
  // rules) as soon as they are known. `atExit`: the exit goes on after them.
  // True when a job was handed to its command again.
  bool ReportCommands(const std::vector<platform::CommandFailure>& failures, bool atExit);
  // The exit: waits for the print commands still running, saying so, until
  // they end or Esc leaves them running; then reports their failures.
  void FinishCommands();

  Frame& frame;
  std::array<std::string, 10> switches{"", "0", "0", "0", "1", "0", "0", "1", "0", "0"};

  // Start-up defaults.
  int defaultPrinter = 1;
  std::string compressedDefault = "0";
  std::string alternateDefault = "0";

  // The codes and mode names of the printer loaded last.
  int currentPrinter = 1;
  std::array<std::string, 12> codes{};
  std::string modeName2, modeName3;

  int pageEjectLine = 85;
  BoxCharacters box = BoxSet(false);

  // The destination: the open channel, or the one used last once closed.
  Kind kind = Kind::None;
  Kind lastKind = Kind::None;
  std::string destination;
  std::unique_ptr<platform::PortChannel> channel;
  bool lastWasCommand = false;  // the last job went to a print command
  bool failed = false;  // a write failed; its close has nothing more to report
  int column = 0;       // printed characters on the current printer line
  std::string pending;  // bytes not yet written
  bool jobHasBytes = false;
  std::optional<Failure> deferred;
};

Printer::Printer(Frame& frame) : frame_(frame), state_(std::make_unique<State>(frame)) {
  frame.console().beforeKeyWait = [state = state_.get()] { state->FlushBeforeKeyWait(); };
}

// A job still open is ended as Close would end it: a print command gets it.
Printer::~Printer() {
  frame_.console().beforeKeyWait = nullptr;
  try {
    Close();
  } catch (const Failure&) {
    // Nobody is left to report to.
  }
}

std::string& Printer::Switch(int n) {
  if (n < 1 || n > 9) throw std::out_of_range("printer switch " + std::to_string(n));
  return state_->switches[static_cast<std::size_t>(n)];
}

const std::string& Printer::Switch(int n) const {
  if (n < 1 || n > 9) throw std::out_of_range("printer switch " + std::to_string(n));
  return state_->switches[static_cast<std::size_t>(n)];
}

void Printer::ChooseDefaultPrinter() {
  State& s = *state_;
  const long entry9 = frame_.ProginfoNumber(9);
  s.defaultPrinter = entry9 == 1 ? 1 : 2;
  s.alternateDefault = s.defaultPrinter == 2 ? "1" : "0";
  // Only 1 and 2 name a compressed entry; any other value leaves switch 1
  // neither on nor off, so that no compressed code is sent until it is toggled.
  if (entry9 == 1) {
    s.compressedDefault = frame_.Proginfo(10) == "CON" ? "1" : "0";
  } else if (entry9 == 2) {
    s.compressedDefault = frame_.Proginfo(11) == "CON" ? "1" : "0";
  } else {
    s.compressedDefault.clear();
  }
}

void Printer::StartUp() { LoadPrinterCodes(state_->defaultPrinter); }

void Printer::ResetToDefaults() {
  State& s = *state_;
  s.switches[1] = s.compressedDefault;
  s.switches[2] = "0";
  s.switches[3] = "0";
  s.switches[4] = "1";
  s.switches[5] = "0";
  s.switches[6] = s.alternateDefault;
  s.switches[7] = "1";
  s.switches[8] = "0";
  s.pageEjectLine = 85;
}

void Printer::Preset(int mainMenuItem) {
  const ModuleId module = frame_.texts().id;
  for (const PresetRow& row : kPresets) {
    if (row.module != module || row.item != mainMenuItem) continue;
    const std::string compressed = row.compressed;
    Switch(1) = compressed == "default" ? state_->compressedDefault : compressed;
    if (*row.mode3 != '\0') Switch(3) = row.mode3;
    Switch(4) = row.lines88;
    Switch(7) = row.eject85;
    return;
  }
}

void Printer::LoadPrinterCodes(int printer) {
  State& s = *state_;
  const std::vector<std::string> items = frame_.ReadTextFile(printer == 1 ? 7 : 9, 11);
  for (std::size_t line = 1; line <= 11; ++line) s.codes[line] = items.at(line - 1);
  s.modeName2 = frame_.Proginfo(printer == 1 ? 73 : 75);
  s.modeName3 = frame_.Proginfo(printer == 1 ? 74 : 76);
  if (frame_.texts().id == ModuleId::Group) s.switches[9] = frame_.Proginfo(printer == 1 ? 56 : 57) == "Y" ? "1" : "0";
  s.currentPrinter = printer;
}

namespace {

// Compressed print with mode 3 on a printer whose entry 18 or 19 (chosen by
// switch 6) forbids it.
bool CompressedConflict(const Printer& printer, const Frame& frame) {
  return printer.On(1) && printer.On(3) && frame.Proginfo(printer.On(6) ? 19 : 18) == "N";
}

bool LinesConflict(const Printer& printer) { return !printer.On(4) && printer.On(7); }

// A status line: the label after the indent, the value at column 30. A label
// that passes column 29 puts the value at column 30 of the next line.
void StatusLine(Console& console, const std::string& indent, const std::string& label, const std::string& value) {
  const std::string text = indent + label;
  constexpr std::size_t kValueColumn = 30;
  if (text.size() < kValueColumn) {
    console.PrintLine(text + std::string(kValueColumn - 1 - text.size(), ' ') + value);
  } else {
    console.PrintLine(text);
    console.PrintLine(std::string(kValueColumn - 1, ' ') + value);
  }
}

const char* OnOff(bool on) { return on ? "ON" : "OFF"; }

}  // namespace

void Printer::Setup() {
  Console& console = frame_.console();
  const PrinterTexts& texts = frame_.texts().printer;

  auto drawSwitchList = [&] {
    console.PrintLine();
    for (std::size_t i = 0; i < texts.switchList.size(); ++i) {
      std::string line = texts.switchList[i];
      if (const auto at = line.find(kModePlaceholder); at != std::string::npos)
        line.replace(at, kModePlaceholder.size(), i == 1 ? ModeName2() : ModeName3());
      console.PrintLine(line);
    }
    console.PrintLine();
  };

  auto drawMenu = [&] {
    console.Cls();
    if (texts.headingFirst) {
      console.PrintLine(texts.heading);
      console.PrintLine();
    }
    if (CompressedConflict(*this, frame_)) {
      console.Beep();
      console.PrintLine(texts.compressedWarning + ModeName3() + texts.compressedWarningEnd);
      console.PrintLine();
      console.Beep();
    }
    if (LinesConflict(*this)) {
      console.Beep();
      console.PrintLine();
      console.PrintLine(texts.linesWarning);
      console.PrintLine();
    }
    if (!texts.headingFirst) {
      console.PrintLine(texts.heading);
      console.PrintLine();
    }
    const std::string& indent = texts.statusIndent;
    StatusLine(console, indent, "Compressed Mode", OnOff(On(1)));
    StatusLine(console, indent, ModeName2() + " Mode", OnOff(On(2)));
    StatusLine(console, indent, ModeName3() + " Mode", OnOff(On(3)));
    StatusLine(console, indent, "Lines per page", On(4) ? "88 ON" : "66 ON");
    if (!On(8)) {
      StatusLine(console, indent, "Printing to",
                 On(5) ? texts.printFileStatus : (On(6) ? "PRINTER LPT2:" : "PRINTER LPT1:"));
    }
    StatusLine(console, indent, "Page eject after", On(7) ? "85 lines" : "63 lines");
    if (On(8)) StatusLine(console, indent, "Printing to", "Display Screen (SCRN:)");
    if (texts.boxDrawingStatus) {
      StatusLine(console, indent, "Box Drawing Mode", On(9) ? "IBM Graphics Characters" : "Normal Text Characters");
    }
    drawSwitchList();
  };

  // A refused leave: its message, then the switch list again below it.
  auto refuse = [&](const std::string& message) {
    console.Beep();
    console.PrintLine();
    console.EnterWait(message);
    console.PrintLine();
    drawSwitchList();
  };

  drawMenu();
  for (;;) {
    const int row = console.Row();
    console.PrintAt(row, 5, kSelectionPrompt);
    console.Locate(row, 5);
    const std::string key = console.ReadEntry(1);
    const std::string& last = console.LastKey();
    if (key.empty() && last.size() == 1 && last[0] == platform::kEnter) {
      if (CompressedConflict(*this, frame_)) {
        refuse(texts.leaveCompressed);
      } else if (LinesConflict(*this)) {
        refuse(texts.leaveLines);
      } else {
        OpenJob();
        console.Cls();
        return;
      }
      continue;
    }
    const int n = key.size() == 1 && key[0] >= '1' && key[0] <= '9' ? key[0] - '0' : 0;
    if (n < 1 || n > texts.switchCount) {
      console.Beep();
      console.Locate(row, 1);
      continue;
    }
    std::string& toggled = Switch(n);
    toggled = toggled == "1" ? "0" : "1";
    if (n == 6) LoadPrinterCodes(On(6) ? 2 : 1);
    drawMenu();
  }
}

void Printer::OpenDestination() {
  State& s = *state_;
  // Inside a job the destination is open already: the job goes on with the
  // codes, and no second job is started.
  if (s.channel) {
    frame_.printedFlag = "1";
    SendCodes();
    return;
  }
  OpenJob();
}

void Printer::OpenJob() {
  State& s = *state_;
  Console& console = frame_.console();
  Close();
  // Failures of the print commands of earlier jobs come first.
  s.ReportCommands(frame_.platform().ports.CollectCommands(), false);

  if (On(8)) {
    s.channel = std::make_unique<ScreenChannel>(console);
    s.kind = Kind::Screen;
    s.destination = "SCRN:";
  } else if (On(5)) {
    // The first free number: the exclusive create passes over every name
    // that is taken, even one that appears while searching.
    const std::string prefix = frame_.DatabaseDirectory() + frame_.texts().printFilePrefix;
    for (int n = 1;; ++n) {
      if (n > kLastPrintFile) {
        console.Beep();
        console.PrintLine();
        console.EnterWait(frame_.texts().printer.printFilesFull);
        console.PrintLine();
        throw ReEntry{};
      }
      const std::string name = prefix + std::to_string(n);
      std::unique_ptr<platform::WriteFile> file;
      try {
        file = frame_.platform().files.CreateExclusive(name);
      } catch (const platform::IoError& error) {
        throw FromIo(error, kLocationOpenFile);
      }
      if (!file) continue;
      s.channel = std::make_unique<FileChannel>(std::move(file));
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
  console.Cls();
}

void Printer::State::OpenPort(const std::string& port) {
  for (;;) {
    try {
      channel = frame.platform().ports.Open(port);
      break;
    } catch (const platform::IoError& error) {
      frame.errors().Handle(At(Step::OpenDestination, FromIo(error, kLocationOpenFile)));
    }
  }
  kind = Kind::Port;
  destination = port;
}

// A page holds some thousands of bytes; a feature that never ejects still
// writes in pieces of this size.
constexpr std::size_t kFlushSize = 64 * 1024;

void Printer::State::Write(std::string_view bytes) {
  if (!channel) throw std::logic_error("printer output without an open destination");
  RaiseDeferred();
  if (bytes.empty()) return;
  jobHasBytes = true;
  if (kind == Kind::Screen) {
    channel->Write(bytes);
    return;
  }
  pending += bytes;
  if (pending.size() >= kFlushSize) Flush();
}

void Printer::State::Flush() {
  if (pending.empty() || !channel) return;
  const std::string bytes = std::move(pending);
  pending.clear();
  try {
    channel->Write(bytes);
  } catch (const platform::IoError& error) {
    failed = true;
    throw FromIo(error, kLocationOutput);
  }
}

void Printer::State::FlushBeforeKeyWait() {
  try {
    Flush();
  } catch (const Failure& failure) {
    deferred = failure;
  }
}

void Printer::State::RaiseDeferred() {
  if (!deferred) return;
  const Failure failure = *deferred;
  deferred.reset();
  throw failure;
}

void Printer::State::Output(std::string_view text, bool lineEnd) {
  State& s = *this;
  if (s.kind != Kind::Port) {
    std::string bytes(text);
    if (lineEnd) bytes += "\r\n";
    Write(bytes);
    return;
  }
  // The printer line width: a CR LF goes in before the 133rd character of a
  // line. Control characters take no column.
  std::string bytes;
  bytes.reserve(text.size() + 2);
  for (const char c : text) {
    if (c == '\r' || c == '\n') {
      s.column = 0;
    } else if (static_cast<unsigned char>(c) >= 32) {
      if (s.column == kPrinterLineWidth) {
        bytes += "\r\n";
        s.column = 0;
      }
      ++s.column;
    }
    bytes += c;
  }
  if (lineEnd) {
    bytes += "\r\n";
    s.column = 0;
  }
  Write(bytes);
}

bool Printer::State::ReportCommands(const std::vector<platform::CommandFailure>& failures, bool atExit) {
  platform::PrintPorts& ports = frame.platform().ports;
  bool again = false;
  for (const platform::CommandFailure& failure : failures) {
    const Failure raised(FailureKind::DeviceFault, failure.error.what, kLocationOutput);
    try {
      if (failure.error.fault == platform::IoFault::NotFound) {
        // A command the shell cannot find: the printer cannot be opened, and
        // the same job is handed over again after the key.
        try {
          frame.errors().Handle(At(Step::OpenDestination, raised));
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
        frame.errors().Handle(raised);
      }
    } catch (const ReEntry&) {
      if (!atExit) throw;
    }
  }
  return again;
}

namespace {
constexpr std::string_view kWaitingMessage = "Waiting for the print command . . . Press <Esc> to leave it running";
constexpr auto kCommandPoll = std::chrono::milliseconds(250);
}  // namespace

void Printer::State::FinishCommands() {
  platform::PrintPorts& ports = frame.platform().ports;
  Console& console = frame.console();
  for (;;) {
    std::vector<platform::CommandFailure> failures = ports.CollectCommands();
    bool left = false;
    if (ports.CommandsRunning() > 0) {
      const int row = console.Row();
      const int col = console.Col();
      console.ClearRow(25);
      console.PrintAt(25, 1, kWaitingMessage);
      console.Flush();
      // Other keys are passed over; the commands are looked at a few times a second.
      while (!left) {
        platform::Keyboard& keyboard = frame.platform().keyboard;
        if (keyboard.WaitForKey(kCommandPoll)) left = keyboard.TakeKey() == std::string(1, platform::kEsc);
        for (platform::CommandFailure& failure : ports.CollectCommands()) failures.push_back(std::move(failure));
        if (ports.CommandsRunning() == 0) break;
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

// A printer code printed by itself takes no column of the line.
void Printer::Print(std::string_view text) {
  for (int line = 1; line <= 11; ++line) {
    if (!text.empty() && text == Code(line)) {
      state_->Write(text);
      return;
    }
  }
  state_->Output(text, false);
}

void Printer::PrintLine(std::string_view text) { state_->Output(text, true); }

// The page is complete: it goes out now.
void Printer::Eject() {
  state_->Write(Code(1));
  state_->Flush();
}

void Printer::Flush() {
  state_->RaiseDeferred();
  state_->Flush();
}

void Printer::SendCodes() {
  State& s = *state_;
  // Once something was printed the handler stops the sending; before that,
  // Group Print's handler sends the codes again from the first one. The codes
  // go out at once, so that their failures are those of this step.
  for (;;) {
    try {
      if (Switch(1) == "1") {
        s.Write(Code(2));
      } else if (Switch(1) == "0") {
        s.Write(Code(3));
      }
      s.Write(Code(On(2) ? 8 : 9));
      s.Write(Code(On(3) ? 6 : 7));
      s.Write(Code(On(4) ? 4 : 5));
      s.Flush();
      break;
    } catch (const Failure& failure) {
      s.pending.clear();
      if (frame_.errors().Handle(At(Step::SendCodes, failure)) == Continuation::GoOn) break;
    }
  }
  s.pageEjectLine = On(7) ? 85 : 63;
  if (frame_.texts().id == ModuleId::Group) s.box = BoxSet(On(9));
}

void Printer::StartPrintJob() {
  Console& console = frame_.console();
  frame_.printedFlag = "1";
  console.PrintLine();
  console.PrintLine(frame_.texts().abortHint);
  console.PrintLine();
  SendCodes();
}

void Printer::Close() {
  State& s = *state_;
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
}

void Printer::ResetAtExit() {
  State& s = *state_;
  for (int n = 1; n <= 4; ++n) Switch(n) = "0";
  frame_.printedFlag = "0";
  try {
    if (!s.channel) {
      // The codes go where the last job went; a print command had them at
      // the end of each job.
      switch (s.lastKind) {
        case Kind::None: break;
        case Kind::Screen: s.channel = std::make_unique<ScreenChannel>(frame_.console()); break;
        case Kind::Port:
          if (!s.lastWasCommand) s.OpenPort(s.destination);
          break;
        case Kind::File:
          try {
            s.channel = std::make_unique<FileChannel>(frame_.platform().files.Append(s.destination, false));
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
    if (!frame_.console().Escaped()) throw;
  }
  s.FinishCommands();
}

const std::string& Printer::Code(int line) const {
  if (line < 1 || line > 11) throw std::out_of_range("printer code " + std::to_string(line));
  return state_->codes[static_cast<std::size_t>(line)];
}

const std::string& Printer::ModeName2() const { return state_->modeName2; }
const std::string& Printer::ModeName3() const { return state_->modeName3; }
int Printer::PageEjectLine() const { return state_->pageEjectLine; }
bool Printer::ToScreen() const { return state_->kind == Kind::Screen; }
const std::string& Printer::Destination() const { return state_->destination; }
const BoxCharacters& Printer::Box() const { return state_->box; }
int Printer::CurrentPrinter() const { return state_->currentPrinter; }

}  // namespace frame
