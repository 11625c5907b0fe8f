// The real machine around a module, or a batch run from a key file.
#include "frame/program.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "frame/failure.h"
#include "frame/program_help.h"
#include "platform/end_signals.h"
#include "platform/error_output.h"
#include "platform/key_file.h"
#include "platform/scripted.h"
#include "platform/terminal.h"

namespace frame {

namespace {

constexpr const char* kUsage =
    " [--keys FILE [--headless]]\n"
    "  --keys FILE  take the keys from FILE instead of the keyboard. FILE holds keys as typed, and\n"
    "               {Enter} {Esc} {Bksp} {Tab} {PgUp} {PgDn} {C-PgUp} {C-PgDn} {F1}..{F10} {S-F1}..\n"
    "               {C-F1}.. {A-F1}.. for the special keys, {{} for a brace. Line ends are ignored.\n"
    "               A key goes to the program when it waits for one; {busy} before a key marks it as\n"
    "               typed while the program works, so that the Esc checks while printing see it.\n"
    "               Where the program would start another program, the run ends there instead.\n"
    "  --headless   with --keys: no terminal at all. What goes to the screen device (SCRN:) is\n"
    "               written to standard output, and the pauses that exist only so that a person can\n"
    "               read the screen are skipped.\n"
    "At a PED-number prompt, F3 or two letters of a name open the name finder: choose the person there.\n"
    "Exit status: 0 the program ended at its exit prompt or a jump code; 2 the error handler showed\n"
    "a failure message (or a PDF was not made); 3 the key file ran out while the program waited for a\n"
    "key; 1 it could not run; 128 + N the signal N (SIGHUP 1, SIGINT 2, SIGTERM 15) ended it, once\n"
    "what it had printed was out.\n";

// Said when there is no terminal: what to do instead.
constexpr const char* kNoTerminal =
    "This program must be run on a terminal or give --keys FILE --headless for a batch run (see --help).";

// Exit statuses of a batch run; a signal's is 128 + its number.
constexpr int kEnded = 0, kCannotRun = 1, kFailureShown = 2, kKeysRanOut = 3, kSignalled = 128;
// How long a program ended by a signal waits for its print commands before
// it leaves them running.
constexpr auto kSignalWait = std::chrono::seconds(3);
constexpr auto kSignalPoll = std::chrono::milliseconds(50);

struct RunOptions {
  std::string keysFile;  // empty: the keyboard
  bool headless = false;
};

// The command line; false (with a message) when it is not understood.
bool ParseOptions(int argc, char** argv, RunOptions& options, bool& help) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      help = true;
    } else if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--keys") {
      if (i + 1 == argc || *argv[i + 1] == '\0') {
        platform::ReportError(std::string(argv[0]) + ": --keys needs a FILE");
        return false;
      }
      options.keysFile = argv[++i];
    } else {
      platform::ReportError(std::string(argv[0]) + ": unknown option " + argv[i]);
      return false;
    }
  }
  if (options.headless && options.keysFile.empty()) {
    platform::ReportError(std::string(argv[0]) + ": --headless needs --keys FILE");
    return false;
  }
  return true;
}

// Today's date, and a time that moves on at every reading, so that a pause
// ends at once.
platform::FakeClock NoWaitClock() {
  platform::SystemClock system;
  const std::string time = system.Time();
  const int seconds = std::stoi(time.substr(0, 2)) * 3600 + std::stoi(time.substr(3, 2)) * 60 + std::stoi(time.substr(6, 2));
  return platform::FakeClock(system.Date(), seconds);
}

// How a run of the frame ended.
struct Outcome {
  ProgramEnd end;
  bool keysRanOut = false;  // a key file ran out while the program waited for a key
  int messagesShown = 0;    // failure messages of the error handler, and PDFs not made
  int signal = 0;           // the signal that ended it
  std::string lastScreen;   // where the keys ran out
};

// A signal ends the program: the job open now goes to its port (what a
// print run has printed is out already), the print commands get a few
// seconds and are then left running with their whole jobs, and what failed
// is said on standard error.
void EndAtSignal(Frame& frame, platform::Platform& machine) {
  const std::string& program = frame.texts().program;
  try {
    frame.printer().Close();
  } catch (const Failure& failure) {
    machine.SayLater(program + ": " + failure.what());
  }
  platform::PrintPorts& ports = machine.ports;
  for (auto waited = std::chrono::milliseconds(0); ports.CommandsRunning() > 0 && waited < kSignalWait;
       waited += kSignalPoll)
    ports.AwaitCommands(kSignalPoll);
  for (const platform::CommandFailure& failure : ports.CollectCommands())
    machine.SayLater(program + ": " + failure.error.what);
  for (const std::string& command : ports.RunningCommands())
    machine.SayLater(program + ": leaves " + command + " running");
}

// The frame and its features on `machine` until the program ends.
Outcome RunFrame(platform::Platform& machine, ModuleId module, const FeaturesFactory& makeFeatures) {
  Frame frame(machine, module);
  std::unique_ptr<Features> features = makeFeatures(frame);
  Outcome outcome;
  try {
    frame.Run(*features);
  } catch (const ProgramEnd& programEnd) {
    outcome.end = programEnd;
    if (programEnd.plainScreen) frame.console().PlainWhiteOnBlack();
    frame.console().Flush();
  } catch (const platform::ScriptExhausted&) {
    outcome.keysRanOut = true;
    outcome.lastScreen = platform::DumpScreen(machine.screen);
  } catch (const platform::EndBySignal& ended) {
    outcome.signal = ended.signal;
    EndAtSignal(frame, machine);
  }
  outcome.messagesShown = frame.errors().MessagesShown() + frame.printer().PdfsNotMade();
  return outcome;
}

int RunBatch(const char* name, ModuleId module, const FeaturesFactory& makeFeatures, const RunOptions& options) {
  platform::Screen screen;
  platform::ScriptedKeyboard keyboard(&screen);
  std::unique_ptr<platform::KeyFile> keyFile;
  try {
    keyFile = std::make_unique<platform::KeyFile>(options.keysFile, [&] {
      platform::ReportError(std::string(name) + ": waiting for a writer on the key file " + options.keysFile);
    });
  } catch (const std::exception& e) {
    platform::ReportError(std::string(name) + ": " + e.what());
    return kCannotRun;
  }
  keyboard.Stream(keyFile->Source());
  std::unique_ptr<platform::Terminal> terminal;
  if (!options.headless) {
    try {
      terminal = platform::Terminal::Open();
    } catch (const platform::NoTerminal&) {
      platform::ReportError(std::string(name) + ": " + kNoTerminal);
      return kCannotRun;
    } catch (const std::exception& e) {
      platform::ReportError(std::string(name) + ": " + e.what());
      return kCannotRun;
    }
  } else {
    platform::CatchEndSignals();
  }
  platform::NullDisplay noDisplay;
  platform::CountingBeeper noBeeper;
  platform::SystemClock systemClock;
  platform::FakeClock noWaitClock = NoWaitClock();
  // A batch run starts no other program: it ends where one would start.
  platform::RecordingLauncher launcher;
  platform::SystemPrintPorts ports;
  platform::UnseededRandom random;
  platform::Display& display = terminal ? static_cast<platform::Display&>(*terminal) : noDisplay;
  platform::Beeper& beeper = terminal ? static_cast<platform::Beeper&>(*terminal) : noBeeper;
  platform::Clock& clock = terminal ? static_cast<platform::Clock&>(systemClock) : noWaitClock;
  platform::Platform machine{screen, display, keyboard, clock, beeper, launcher, ports, random};
  machine.screenDevice = options.headless ? stdout : nullptr;
  machine.batch = true;
  // The terminal given back, what went to the screen device out, then the
  // messages kept for standard error.
  const auto giveBack = [&] {
    if (terminal) terminal->Restore();
    std::fflush(stdout);
    machine.WriteLaterMessages();
  };

  Outcome outcome;
  try {
    outcome = RunFrame(machine, module, makeFeatures);
  } catch (const std::exception& e) {
    giveBack();
    platform::ReportError(std::string(name) + ": " + e.what());
    return kCannotRun;
  }
  giveBack();
  if (outcome.keysRanOut) {
    // The screen where the keys ran out. Its text is the screen's glyphs in
    // UTF-8, which hold no control characters, so it is written as it is.
    platform::ReportError(std::string(name) + ": the key file ran out while the program waited for a key");
    std::fputs(outcome.lastScreen.c_str(), stderr);
  }
  if (outcome.signal != 0) return kSignalled + outcome.signal;
  if (!outcome.end.program.empty()) {
    platform::ReportError(std::string(name) + ": the batch run ends here instead of starting " + outcome.end.program);
  }
  if (outcome.end.status != 0) return outcome.end.status;
  if (outcome.messagesShown > 0) return kFailureShown;
  return outcome.keysRanOut ? kKeysRanOut : kEnded;
}

}  // namespace

bool StartProgram(platform::Launcher& launcher, const std::string& program) {
  if (launcher.Start(program)) return true;
  // A program that cannot be started: the Modules Menu instead.
  return program != "QZ7MMENU" && launcher.Start("QZ7MMENU");
}

int RunModule(ModuleId module, const FeaturesFactory& makeFeatures, int argc, char** argv) {
  RunOptions options;
  bool help = false;
  const char* name = argc > 0 ? argv[0] : "program";
  if (!ParseOptions(argc, argv, options, help)) {
    std::fprintf(stderr, "usage: %s%s", platform::Printable(name).c_str(), kUsage);
    return kCannotRun;
  }
  if (help) {
    std::printf("usage: %s%s%s", platform::Printable(name).c_str(), kUsage, ModuleHelp(module).c_str());
    return kEnded;
  }
  if (!options.keysFile.empty()) {
    // A batch run's messages name the program, not the path it was started by.
    const std::string_view path = name;
    const std::string program(path.substr(path.find_last_of('/') + 1));
    return RunBatch(program.c_str(), module, makeFeatures, options);
  }

  std::unique_ptr<platform::Terminal> terminal;
  try {
    terminal = platform::Terminal::Open();
  } catch (const platform::NoTerminal&) {
    platform::ReportError(kNoTerminal);
    return kCannotRun;
  } catch (const std::exception& e) {
    platform::ReportError(e.what());
    return kCannotRun;
  }
  platform::Screen screen;
  platform::SystemClock clock;
  platform::ExecLauncher launcher(platform::SelfDirectory(), &platform::RestoreTerminal);
  platform::SystemPrintPorts ports;
  platform::UnseededRandom random;
  platform::Platform machine{screen, *terminal, *terminal, clock, *terminal, launcher, ports, random};

  Outcome outcome;
  try {
    outcome = RunFrame(machine, module, makeFeatures);
  } catch (const std::exception& e) {
    // A failure inside the handler itself is not caught again: the program ends.
    terminal->Restore();
    machine.WriteLaterMessages();
    platform::ReportError(e.what());
    return 2;
  }
  terminal->Restore();
  machine.WriteLaterMessages();
  if (outcome.signal != 0) return kSignalled + outcome.signal;
  const ProgramEnd& end = outcome.end;
  if (end.program.empty()) return end.status;
  StartProgram(launcher, end.program);
  platform::ReportError(end.program + " cannot be started, nor QZ7MMENU.");
  return 1;
}

}  // namespace frame
