// The real machine around a module.
#include "frame/program.h"

#include <exception>

#include "platform/error_output.h"
#include "platform/terminal.h"

namespace frame {

bool StartProgram(platform::Launcher& launcher, const std::string& program) {
  if (launcher.Start(program)) return true;
  // A program that cannot be started: the Modules Menu instead.
  return program != "QZ7MMENU" && launcher.Start("QZ7MMENU");
}

int RunModule(ModuleId module, const FeaturesFactory& makeFeatures) {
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

  ProgramEnd end;
  try {
    Frame frame(machine, module);
    std::unique_ptr<Features> features = makeFeatures(frame);
    try {
      frame.Run(*features);
    } catch (const ProgramEnd& programEnd) {
      end = programEnd;
      if (end.plainScreen) frame.console().PlainWhiteOnBlack();
      frame.console().Flush();
    }
  } catch (const std::exception& e) {
    // A failure inside the handler itself is not caught again: the program ends.
    terminal->Restore();
    platform::ReportError(e.what());
    return 2;
  }
  if (end.program.empty()) {
    terminal->Restore();
    return 0;
  }
  StartProgram(launcher, end.program);
  terminal->Restore();
  platform::ReportError(end.program + " cannot be started, nor QZ7MMENU.");
  return 1;
}

}  // namespace frame
