// The Modules Menu: keeps the run-first stamp and starts the print modules.

#include "frame/modules_menu.h"
#include "frame/program.h"
#include "platform/error_output.h"
#include "platform/terminal.h"

int main() {
  std::unique_ptr<platform::Terminal> terminal;
  try {
    terminal = platform::Terminal::Open();
  } catch (const std::exception& e) {
    platform::ReportError(e.what());
    return 1;
  }
  platform::Screen screen;
  platform::SystemClock clock;
  platform::ExecLauncher launcher(platform::SelfDirectory(), &platform::RestoreTerminal);
  platform::SystemPrintPorts ports;
  platform::UnseededRandom random;
  platform::Platform machine{screen, *terminal, *terminal, clock, *terminal, launcher, ports, random};

  const std::string program = frame::ModulesMenu(machine).Run();
  screen.SetColours(7, 0);
  screen.Clear();
  terminal->Flush(screen);
  if (!program.empty()) launcher.Start(program);
  terminal->Restore();
  if (!program.empty()) {
    platform::ReportError(program + " cannot be started.");
    return 1;
  }
  return 0;
}
