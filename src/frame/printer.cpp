// The printer switches and their presets, the printer setup menu, the print
// destination (screen, print file, LPT1:, LPT2:), the printer codes and the
// printed output.
#include "frame/printer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <stdexcept>

#include "frame/frame.h"
#include "frame/menu_prompt.h"
#include "frame/printer_texts.h"
#include "platform/cp437.h"

namespace frame {

namespace {

constexpr int kPrinterLineWidth = 132;
constexpr int kLastPrintFile = 999;

// Location numbers of the printer's failures, shown by the generic message.
constexpr int kLocationOpenFile = 1501;
constexpr int kLocationOutput = 1502;
constexpr int kLocationClose = 1503;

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

platform::IoError FileError(const std::string& name, int error) {
  return platform::ErrorOfErrno(name, error, false);
}

// A print file in the database directory.
class FileChannel : public platform::PortChannel {
 public:
  // A new file; empty when a file of that name exists already.
  static std::unique_ptr<FileChannel> Create(const std::string& name) {
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST) return nullptr;
      throw FileError(name, errno);
    }
    return std::unique_ptr<FileChannel>(new FileChannel(name, fd));
  }

  // An existing file, to append to.
  static std::unique_ptr<FileChannel> Append(const std::string& name) {
    const int fd = ::open(name.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0) throw FileError(name, errno);
    return std::unique_ptr<FileChannel>(new FileChannel(name, fd));
  }

  ~FileChannel() override {
    if (fd_ >= 0) ::close(fd_);
  }

  void Write(std::string_view bytes) override {
    if (const int error = platform::WriteFully(fd_, bytes)) throw FileError(name_, error);
  }

  void Close() override {
    const int fd = fd_;
    fd_ = -1;
    if (fd >= 0 && ::close(fd) != 0 && errno != EINTR) throw FileError(name_, errno);
  }

 private:
  FileChannel(std::string name, int fd) : name_(std::move(name)), fd_(fd) {}
  std::string name_;
  int fd_;
};

// SCRN: the console's teletype output. CR returns to column 1 and LF starts a
// new line; every other byte, printer codes included, shows as its character.
class ScreenChannel : public platform::PortChannel {
 public:
  explicit ScreenChannel(Console& console) : console_(console) {}

  void Write(std::string_view bytes) override {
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
  void Close() override {}

 private:
  // A batch run without a terminal: the same text as UTF-8 lines.
  static void Echo(std::FILE* device, std::string_view bytes) {
    std::string text;
    for (const char c : bytes) {
      if (c == '\n') text += '\n';
      else if (c != '\r') text += platform::Cp437ToUtf8(static_cast<std::uint8_t>(c));
    }
    std::fwrite(text.data(), 1, text.size(), device);
  }

  Console& console_;
};

enum class Kind { None, Screen, Port, File };

}  // namespace

struct Printer::State {
  explicit State(Frame& frame) : frame(frame) {}

  // Opens LPT1: or LPT2:, with the check-printer message and a new try after
  // each key while it cannot be opened.
  void OpenPort(const std::string& port);
  // The bytes to the open destination, in one write.
  void Write(std::string_view bytes);
  // Text, with a line end when `lineEnd`, wrapped at the printer line width.
  void Output(std::string_view text, bool lineEnd);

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
  bool failed = false;  // a write failed; its close has nothing more to report
  int column = 0;       // printed characters on the current printer line
};

Printer::Printer(Frame& frame) : frame_(frame), state_(std::make_unique<State>(frame)) {}

Printer::~Printer() {
  if (state_->channel) {
    try {
      state_->channel->Close();
    } catch (const platform::IoError&) {
      // Nobody is left to report to.
    }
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
    MenuPrompt(console, row);
    const std::string key = console.ReadEntry(1);
    if (key.empty() && IsEnter(console.LastKey())) {
      if (CompressedConflict(*this, frame_)) {
        refuse(texts.leaveCompressed);
      } else if (LinesConflict(*this)) {
        refuse(texts.leaveLines);
      } else {
        OpenDestination();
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
  Console& console = frame_.console();
  Close();

  if (On(8)) {
    s.channel = std::make_unique<ScreenChannel>(console);
    s.kind = Kind::Screen;
    s.destination = "SCRN:";
  } else if (On(5)) {
    // The first free number; a file that appears between the test and the
    // exclusive create is skipped like one that was there before.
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
      std::error_code ec;
      if (std::filesystem::exists(std::filesystem::symlink_status(name, ec))) continue;
      try {
        s.channel = FileChannel::Create(name);
      } catch (const platform::IoError& error) {
        throw FromIo(error, kLocationOpenFile);
      }
      if (!s.channel) continue;
      s.kind = Kind::File;
      s.destination = name;
      break;
    }
  } else {
    s.OpenPort(On(6) ? "LPT2:" : "LPT1:");
  }
  s.lastKind = s.kind;
  s.failed = false;
  s.column = 0;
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

void Printer::State::Write(std::string_view bytes) {
  if (!channel) throw std::logic_error("printer output without an open destination");
  if (bytes.empty()) return;
  try {
    channel->Write(bytes);
  } catch (const platform::IoError& error) {
    failed = true;
    throw FromIo(error, kLocationOutput);
  }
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
void Printer::Eject() { state_->Write(Code(1)); }

void Printer::SendCodes() {
  State& s = *state_;
  // Once something was printed the handler stops the sending; before that,
  // Group Print's handler sends the codes again from the first one.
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
      break;
    } catch (const Failure& failure) {
      if (frame_.errors().Handle(At(Step::SendCodes, failure)) == Continuation::GoOn) break;
    }
  }
  s.pageEjectLine = On(7) ? 85 : 63;
  if (frame_.texts().id == ModuleId::Group) s.box = BoxSet(On(9));
}

void Printer::StartPrintJob() {
  frame_.printedFlag = "1";
  SendCodes();
}

void Printer::Close() {
  State& s = *state_;
  std::unique_ptr<platform::PortChannel> channel = std::move(s.channel);
  const bool failed = s.failed;
  s.kind = Kind::None;
  s.failed = false;
  if (!channel) return;
  try {
    channel->Close();
  } catch (const platform::IoError& error) {
    if (!failed) throw FromIo(error, kLocationClose);
  }
}

void Printer::ResetAtExit() {
  State& s = *state_;
  for (int n = 1; n <= 4; ++n) Switch(n) = "0";
  frame_.printedFlag = "0";
  if (!s.channel) {
    // The codes go where the last job went.
    switch (s.lastKind) {
      case Kind::None: return;
      case Kind::Screen: s.channel = std::make_unique<ScreenChannel>(frame_.console()); break;
      case Kind::Port: s.OpenPort(s.destination); break;
      case Kind::File:
        try {
          s.channel = FileChannel::Append(s.destination);
        } catch (const platform::IoError& error) {
          throw FromIo(error, kLocationOpenFile);
        }
        break;
    }
    s.kind = s.lastKind;
    s.failed = false;
    s.column = 0;
  }
  SendCodes();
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
