// SIGHUP, SIGTERM and SIGINT end a program cleanly: the handler only notes
// the signal and wakes the program's waits, and a wait that finds it noted
// ends the program by throwing EndBySignal, which main() turns into the exit
// status 128 + the signal's number once the jobs are out and the terminal is
// back. A second such signal before that ends the program at once.
#pragma once

namespace platform {

// Thrown by a wait once an ending signal is noted.
struct EndBySignal {
  int signal;
};

// Installs the handlers. `atOnce`, when given, runs inside the handler of a
// second signal before the program ends as that signal ends it: it must be
// async-signal-safe (it puts the terminal back).
void CatchEndSignals(void (*atOnce)() = nullptr);
// The signal noted; 0 when none came.
int EndSignal();
// A file descriptor that is readable once a signal is noted, for a wait's
// poll; -1 when there is none.
int EndSignalWake();
// Throws EndBySignal when a signal is noted.
void ThrowIfEndSignal();

}  // namespace platform
