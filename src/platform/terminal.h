// The terminal backend: draws the Screen on a UTF-8 (or plain) terminal through
// ncursesw and reads keys in the DOS shape.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/beeper.h"
#include "platform/keyboard.h"
#include "platform/screen.h"

namespace platform {

// Standard input or output is not a terminal.
struct NoTerminal : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Terminal : public Display, public Keyboard, public Beeper {
 public:
  // Starts curses on the controlling terminal. Installs the handlers that put
  // the terminal back on fatal signals, and those that end the program at
  // its next wait on SIGINT, SIGTERM and SIGHUP (end_signals.h).
  static std::unique_ptr<Terminal> Open();
  ~Terminal() override;

  void Flush(const Screen& screen) override;
  void Restore() override;

  bool KeyWaiting() override;
  bool WaitForKey(std::chrono::milliseconds timeout) override;
  std::string TakeKey() override;
  void TakeText(bool on) override;

  void Beep() override;

 private:
  Terminal();
  struct State;
  std::unique_ptr<State> state_;
};

// Puts the terminal back from anywhere (used before exec and by signal handlers).
void RestoreTerminal();

}  // namespace platform
