// What the printer's parts share: the switches, the codes and the open
// print job. Only the printer's own files include this.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/failure.h"
#include "frame/printer.h"
#include "platform/files.h"
#include "platform/print_port.h"

namespace frame {

class Console;

inline constexpr int kPrinterLineWidth = 132;
inline constexpr int kLastPrintFile = 999;

// Location numbers of the printer's failures, shown by the generic message.
inline constexpr int kLocationOpenFile = 1501;
inline constexpr int kLocationOutput = 1502;
inline constexpr int kLocationClose = 1503;

BoxCharacters BoxSet(bool graphics);

// SCRN: the console's teletype output. CR returns to column 1 and LF starts a
// new line; every other byte, printer codes included, shows as its character.
class ScreenChannel : public platform::PortChannel {
 public:
  explicit ScreenChannel(Console& console) : console_(console) {}
  void Write(std::string_view bytes) override;
  void Close() override {}

 private:
  Console& console_;
};

enum class Kind { None, Screen, Port, File };

struct Printer::State {
  State(Console& console, const Configuration& config, ErrorHandler& errors)
      : console(console), config(config), errors(errors) {}

  // Opens LPT1: or LPT2:, with the check-printer message and a new try after
  // each key while it cannot be opened.
  void OpenPort(const std::string& port);
  // After a print run on a port: the next job there, opened for the first
  // output, beginning with the codes in force unless `codesFollow`.
  void EnsureOpen(bool codesFollow = false);
  // The bytes to the open destination: kept until the page is complete
  // (the screen takes them at once).
  void Write(std::string_view bytes);
  // The bytes kept so far, to the destination in one write.
  void Flush();
  // Before a key wait: the kept bytes go out; a failure waits for the next
  // printer call, since a key read is no place to report it.
  void FlushBeforeKeyWait();
  void RaiseDeferred();
  // Text, with a line end when `lineEnd`, wrapped at the printer line width.
  void Output(std::string_view text, bool lineEnd);

  // The print commands of earlier jobs: failures reported (by the printer
  // rules) as soon as they are known. `atExit`: the exit goes on after them.
  // True when a job was handed to its command again.
  bool ReportCommands(const std::vector<platform::CommandFailure>& failures, bool atExit);
  // The failures of the print commands kept so far, and those collected now.
  std::vector<platform::CommandFailure> Collect();
  // A job handed to the PDF printer: waits a few seconds for its file, so
  // that the job line says it was printed only once the PDF is whole, or
  // that it was not made and why.
  void AwaitPdf(int job, const std::string& file, const std::string& printedLine);
  // The exit: waits for the print commands still running, saying so, until
  // they end or Esc leaves them running; then reports their failures.
  void FinishCommands();
  // The wait of a batch run, keyless; true when an {Esc} left the commands running.
  bool AwaitCommandsInBatch(std::vector<platform::CommandFailure>& failures);

  Console& console;
  const Configuration& config;
  ErrorHandler& errors;
  std::array<std::string, 10> switches{"", "0", "0", "0", "1", "0", "0", "1", "0", "0"};

  // Start-up defaults.
  int defaultPrinter = 1;
  std::string compressedDefault = "0";
  std::string alternateDefault = "0";

  // The codes and mode names of the printer loaded last.
  int currentPrinter = 1;
  std::array<std::string, 12> codes{};
  std::string modeName2, modeName3;

  int pageEjectLine = 85;
  BoxCharacters box = BoxSet(false);

  // The destination: the open channel, or the one used last once closed.
  Kind kind = Kind::None;
  Kind lastKind = Kind::None;
  std::string destination;
  std::unique_ptr<platform::PortChannel> channel;
  bool lastWasCommand = false;  // the last job went to a print command
  bool failed = false;  // a write failed; its close has nothing more to report
  int column = 0;       // printed characters on the current printer line
  std::string pending;  // bytes not yet written
  bool jobHasBytes = false;
  std::optional<Failure> deferred;
  // A print run on a port has ended: the next output opens the next job.
  bool reopen = false;
  std::string codesInForce;   // what the last SendCodes sent
  // Failures collected while waiting for a PDF, for the printer rules later.
  std::vector<platform::CommandFailure> heldFailures;
  int pdfsNotMade = 0;
  bool quiet = false;  // the program is ending: no screen to tell on

  // What the job printed, for the line that says where it went: text (not
  // codes alone), the page ejects, and text after the last eject.
  bool jobPrinted = false;
  int ejects = 0;
  bool textAfterEject = false;
  // Where the last job that printed went; empty once the main menu took it.
  // A job that was not made keeps its line until then.
  std::string jobLine;
  bool jobLineFailed = false;
  // The line for the job now ending (before its channel is let go).
  std::string JobLine() const;
};

}  // namespace frame
