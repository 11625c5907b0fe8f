// The central error handler: the rule table applied in order of precedence,
// and the disk prompts of the jump dispatcher.
#pragma once

#include <string>

#include "frame/failure.h"

namespace frame {

class Configuration;
class Console;

// Where a handled failure goes on, for the rules that do not unwind.
enum class Continuation {
  Retry,  // the failed step again
  GoOn,   // the step is skipped; its caller goes on
};

class ErrorHandler {
 public:
  // `printedFlag` is the frame's: "1" once a print job was sent.
  ErrorHandler(Console& console, const Configuration& config, const std::string& printedFlag)
      : console_(console), config_(config), printedFlag_(printedFlag) {}

  // Beeps, finds the first rule whose step and kind match, shows its message
  // and waits where the rule says. Returns for the rules that retry or go on;
  // throws ReEntry or ProgramEnd for the others.
  Continuation Handle(const Failure& failure);

  // The disk prompt for disk 1 to 4 before `program` is started; returns the
  // path prefix to put before the program name.
  std::string DiskPrompt(int disk);

  // How many failure messages were shown (the rules that only steer, such as
  // the print-file search, do not count).
  int MessagesShown() const { return messagesShown_; }

 private:
  Console& console_;
  const Configuration& config_;
  const std::string& printedFlag_;
  int messagesShown_ = 0;
};

}  // namespace frame
