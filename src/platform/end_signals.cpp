// The handlers of the signals that end a program, and what they note.
#include "platform/end_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace platform {

namespace {

constexpr int kEndSignals[] = {SIGHUP, SIGTERM, SIGINT};

// All a handler may touch: the signal noted, the pipe that wakes the waits
// and the restore of a second signal.
std::atomic<int> noted{0};
int wakeRead = -1, wakeWrite = -1;
void (*restoreAtOnce)() = nullptr;

extern "C" void NoteEndSignal(int sig) {
  const int savedErrno = errno;
  int none = 0;
  if (!noted.compare_exchange_strong(none, sig)) {
    // A second signal: the program has not ended at a wait; it ends now.
    if (restoreAtOnce != nullptr) restoreAtOnce();
    ::signal(sig, SIG_DFL);
    ::raise(sig);
  } else if (wakeWrite >= 0) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(wakeWrite, &byte, 1);
  }
  errno = savedErrno;
}

}  // namespace

void CatchEndSignals(void (*atOnce)()) {
  restoreAtOnce = atOnce;
  if (wakeRead < 0) {
    int wake[2];
    if (::pipe2(wake, O_CLOEXEC | O_NONBLOCK) == 0) {
      wakeRead = wake[0];
      wakeWrite = wake[1];
    }
  }
  struct sigaction action = {};
  action.sa_handler = NoteEndSignal;
  sigemptyset(&action.sa_mask);
  for (const int sig : kEndSignals) sigaddset(&action.sa_mask, sig);
  action.sa_flags = 0;  // no restart: a blocking wait returns to look at it
  for (const int sig : kEndSignals) ::sigaction(sig, &action, nullptr);
}

int EndSignal() { return noted.load(); }

int EndSignalWake() { return wakeRead; }

void ThrowIfEndSignal() {
  if (const int sig = noted.load()) throw EndBySignal{sig};
}

}  // namespace platform
