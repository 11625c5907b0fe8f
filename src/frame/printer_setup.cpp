// The printer setup menu: the status lines, the switch list, the toggles and
// the incompatible switches that refuse the leave.
#include "frame/printer.h"

#include <string>

#include "frame/configuration.h"
#include "frame/console.h"
#include "frame/errors.h"
#include "frame/module_texts.h"
#include "frame/text_file_reader.h"
#include "frame/menu_prompt.h"
#include "frame/printer_state.h"
#include "frame/printer_texts.h"

namespace frame {

namespace {


// Compressed print with mode 3 on a printer whose entry 18 or 19 (chosen by
// switch 6) forbids it.
bool CompressedConflict(const Printer& printer, const Configuration& config) {
  return printer.On(1) && printer.On(3) &&
         config.Proginfo(printer.On(6) ? entry::kNoCompressedMode3Printer2 : entry::kNoCompressedMode3Printer1) == "N";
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
  Console& console = console_;
  const PrinterTexts& texts = console_.texts().printer;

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
    if (CompressedConflict(*this, config_)) {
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
    console.EnterWait(message, HelpId::PrinterSetupRefused);
    console.PrintLine();
    drawSwitchList();
  };

  drawMenu();
  for (;;) {
    const int row = console.Row();
    MenuPrompt(console, row);
    const std::string key = console.ReadEntry(1, HelpId::PrinterSetup);
    if (key.empty() && IsEnter(console.LastKey())) {
      if (CompressedConflict(*this, config_)) {
        refuse(texts.leaveCompressed);
      } else if (LinesConflict(*this)) {
        refuse(texts.leaveLines);
      } else {
        OpenJob();  // clears the screen once the destination is open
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

}  // namespace frame
