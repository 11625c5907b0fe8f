// Failures as typed values: a kind and the step where they happened.
#pragma once

#include <stdexcept>
#include <string>

#include "platform/print_port.h"

namespace frame {

enum class FailureKind {
  FileNotFound = 53,
  EndOfFile = 62,
  DiskFull = 61,
  BadRecordNumber = 63,
  DeviceFault = 25,
  OutOfPaper = 27,
  DriveNotReady = 71,
  Overflow = 6,
  Other = 5,
};

// The steps the error handler tells apart; everything else is Anywhere.
enum class Step {
  Anywhere,
  ProginfoTest,      // start-up test that PROGINFO.QZ7 exists
  DbiTest,           // start-up test that the DBI file exists
  TextFileRead,      // the text-file reader, reading an item
  PedFileTest,       // test that the PED file exists
  DiskMarkerTest,    // disk 2, 3 or 4 marker test
  PrintFileSearch,   // search for a free print-file name
  SendCodes,         // sending the printer codes
  OpenDestination,   // opening LPT1: or LPT2:
  BirthdayAge,       // birthday-list age and date computation
  JumpDispatcher,    // starting a sibling program
  Posterity,         // posterity computation
};

// A failure on its way to the error handler. `location` is the program
// position shown by the messages that name one.
struct Failure : std::runtime_error {
  Failure(FailureKind kind, std::string what, int location = 0, Step step = Step::Anywhere)
      : std::runtime_error(std::move(what)), kind(kind), step(step), location(location) {}
  FailureKind kind;
  Step step;
  int location;
  // Its message waits for no key: a batch run's report of a print command,
  // which ends whenever it ends, so that no key of the file is taken for it.
  bool takesNoKey = false;
};

// The same failure, now known to have happened at `step`.
Failure At(Step step, const Failure& failure);

// The failure kind of a platform error.
FailureKind KindOf(platform::IoFault fault);
Failure FromIo(const platform::IoError& error, int location = 0);

// Unwinds to the main-menu loop, which shows the main menu again.
struct ReEntry {};

// The exit status of a program that could not run (a start-up failure).
inline constexpr int kCouldNotRun = 1;

// Unwinds to main(): start `program` in place of this one, or end when empty.
// `plainScreen`: set white on black and clear the screen first. `status`: the
// exit status when the program ends.
struct ProgramEnd {
  std::string program;
  bool plainScreen = false;
  int status = 0;
};

}  // namespace frame
