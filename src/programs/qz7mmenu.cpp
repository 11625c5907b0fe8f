// The Modules Menu: keeps the run-first stamp and starts the print modules.
#include <cstdio>
#include <cstring>
#include <string>

#include "frame/modules_menu.h"
#include "frame/program.h"
#include "frame/program_help.h"
#include "platform/error_output.h"
#include "platform/terminal.h"

namespace {

// Runs in one of three ways chosen by the arguments: refresh the stamp, print the help, or show
// the menu. The first two end before a terminal is opened. For the menu, main gathers the devices
// into one Platform, runs ModulesMenu on it and gets back a program name, empty when nothing is to
// be started. The screen is cleared and the terminal restored before messages are written or that
// program starts.
constexpr const char* kUsage =
    "The Modules Menu: refreshes the run-first stamp in PROGINFO.QZ7 for today and starts the print\n"
    "modules (GP Group Print, DP Descendant Print, PP Pedigree Print); Esc ends it.\n"
    "  --stamp  refresh the stamp and end, without a terminal, so that a batch run of a module can follow\n"
    "In the modules, F3 or two letters of a name at a PED-number prompt open the name finder: choose\n"
    "the person there (qz7-find lists the same matches on the command line).\n"
    "Exit status: 0 ended with Esc (or --stamp done); 1 no installation here, the stamp could not be\n"
    "written, or the module could not be started.\n\n";

}  // namespace

int main(int argc, char** argv) {
  // --stamp: the run-first stamp for today, without a terminal, so that a
  // batch run of a module can follow.
  if (argc == 2 && std::strcmp(argv[1], "--stamp") == 0) {
    std::string error;
    if (frame::RefreshRunFirstStamp("PROGINFO.QZ7", platform::SystemClock().Date(), error)) return 0;
    platform::ReportError("QZ7MMENU: " + error);
    return 1;
  }
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::printf("usage: %s [--stamp]\n%s%s", platform::Printable(argv[0]).c_str(), kUsage,
                frame::SuiteHelp("PRINTGRP.n, PRINTDES.n, PRINTPED.n").c_str());
    return 0;
  }
  // Also catches a known option with something after it: "--stamp x" makes argc 3, which neither
  // test above accepts.
  if (argc > 1) {
    platform::ReportError(std::string("usage: ") + argv[0] + " [--stamp]");
    platform::ReportError("  --stamp  refresh the run-first stamp in PROGINFO.QZ7 for today, and end");
    return 1;
  }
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
  terminal->Restore();
  machine.WriteLaterMessages();
  // The lines after Start count on it coming back only when the program did not start, so a name
  // still held here means failure.
  if (!program.empty()) launcher.Start(program);
  if (!program.empty()) {
    platform::ReportError(program + " cannot be started.");
    return 1;
  }
  // Reached only when the menu named no program; messages still in laterMessages turn the status
  // into 1.
  return machine.laterMessages.empty() ? 0 : 1;
}
