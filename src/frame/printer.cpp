// The printer switches and their presets, the printer codes and how they are
// sent. The setup menu, the destination and the output have files of their own.
#include "frame/printer.h"

#include <stdexcept>

#include "frame/configuration.h"
#include "frame/console.h"
#include "frame/errors.h"
#include "frame/module_texts.h"
#include "frame/text_file_reader.h"
#include "frame/printer_state.h"

namespace frame {

namespace {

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

}  // namespace

BoxCharacters BoxSet(bool graphics) {
  BoxCharacters box{};
  for (const BoxRow& row : kBoxRows) box.*row.element = graphics ? static_cast<char>(row.graphics) : row.text;
  return box;
}

Printer::Printer(Console& console, const Configuration& config, ErrorHandler& errors, TextFileReader& textFiles,
                 std::string& printedFlag)
    : console_(console),
      config_(config),
      errors_(errors),
      textFiles_(textFiles),
      printedFlag_(printedFlag),
      state_(std::make_unique<State>(console, config, errors)) {
  console.beforeKeyWait = [state = state_.get()] { state->FlushBeforeKeyWait(); };
}

// A job still open is ended as Close would end it: a print command gets it.
Printer::~Printer() {
  console_.beforeKeyWait = nullptr;
  state_->quiet = true;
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
  const long entry9 = config_.ProginfoNumber(9);
  s.defaultPrinter = entry9 == 1 ? 1 : 2;
  s.alternateDefault = s.defaultPrinter == 2 ? "1" : "0";
  // Only 1 and 2 name a compressed entry; any other value leaves switch 1
  // neither on nor off, so that no compressed code is sent until it is toggled.
  if (entry9 == 1) {
    s.compressedDefault = config_.Proginfo(10) == "CON" ? "1" : "0";
  } else if (entry9 == 2) {
    s.compressedDefault = config_.Proginfo(11) == "CON" ? "1" : "0";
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
  const ModuleId module = console_.texts().id;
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
  const std::vector<std::string> items = textFiles_.Read(config_.FileName(printer == 1 ? 7 : 9), 11, kPrinterCodeLineEnds);
  for (std::size_t line = 1; line <= 11; ++line) s.codes[line] = items.at(line - 1);
  s.modeName2 = config_.Proginfo(printer == 1 ? 73 : 75);
  s.modeName3 = config_.Proginfo(printer == 1 ? 74 : 76);
  if (console_.texts().id == ModuleId::Group) s.switches[9] = config_.Proginfo(printer == 1 ? 56 : 57) == "Y" ? "1" : "0";
  s.currentPrinter = printer;
}

void Printer::SendCodes() {
  State& s = *state_;
  // Once something was printed the handler stops the sending; before that,
  // Group Print's handler sends the codes again from the first one. The codes
  // go out at once, so that their failures are those of this step.
  std::string codes;
  if (Switch(1) == "1") {
    codes += Code(2);
  } else if (Switch(1) == "0") {
    codes += Code(3);
  }
  codes += Code(On(2) ? 8 : 9);
  codes += Code(On(3) ? 6 : 7);
  codes += Code(On(4) ? 4 : 5);
  // A job opened for these codes needs no codes before them.
  s.EnsureOpen(true);
  for (;;) {
    try {
      s.Write(codes);
      s.Flush();
      break;
    } catch (const Failure& failure) {
      s.pending.clear();
      if (errors_.Handle(At(Step::SendCodes, failure)) == Continuation::GoOn) break;
    }
  }
  s.codesInForce = codes;
  s.pageEjectLine = On(7) ? 85 : 63;
  if (console_.texts().id == ModuleId::Group) s.box = BoxSet(On(9));
}

void Printer::StartPrintJob() {
  printedFlag_ = "1";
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
