// The printer switches, the printer setup menu, the print destination and the
// printer codes.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "platform/print_port.h"

namespace frame {

class Configuration;
class Console;
class ErrorHandler;
class TextFileReader;

// Box-drawing characters of the Group Print sheets, chosen by switch 9.
struct BoxCharacters {
  char horizontal, vertical, rule, leftTee, rightTee, topLeft, topRight, topTee;
  char bottomLeft, bottomRight, bottomTee, cross;
};

class Printer {
 public:
  // The printer works with the frame's parts; `printedFlag` is the frame's
  // "1" once a print job was sent, which the printer sets and clears.
  Printer(Console& console, const Configuration& config, ErrorHandler& errors, TextFileReader& textFiles,
          std::string& printedFlag);
  ~Printer();

  // Switch n (1 to 9): "1" on, "0" off; switch 1 may be empty (neither).
  std::string& Switch(int n);
  const std::string& Switch(int n) const;
  bool On(int n) const { return Switch(n) == "1"; }

  // Start-up, before the run-first test: the default printer by PROGINFO entry 9
  // and the compressed default by entry 10 or 11.
  void ChooseDefaultPrinter();
  // Start-up, after the run-first test: the default printer's codes and mode
  // names (and Group Print's box-drawing switch).
  void StartUp();
  // Re-entry: switches 1 to 8 back to their defaults, page-eject line 85.
  void ResetToDefaults();
  // The per-feature overrides of a printing main-menu item.
  void Preset(int mainMenuItem);
  // The setup menu; leaving it opens the destination.
  void Setup();
  // Reads printer 1's or 2's code file and takes its mode names.
  void LoadPrinterCodes(int printer);
  // Outside a job: closes the last one and opens the destination the switches
  // select, as a new job. Inside a job: the printed flag and the codes only.
  void OpenDestination();
  void SendCodes();
  // "Open the print destination" inside a run: printed flag "1", then the
  // codes to the destination that leaving the setup opened.
  void StartPrintJob();

  // Output to the open destination: text without and with a line end (CR LF).
  void Print(std::string_view text);
  void PrintLine(std::string_view text = {});
  // Printer code line 1, without a line end; the page goes out.
  void Eject();
  // The bytes kept so far go out (they also do at every eject and key wait).
  void Flush();
  // Ends the job: a print command gets it now, whole.
  void Close();
  // A print run has ended: a job on a printer port (a device or file, a print
  // command, the PDF printer) ends here and reaches it whole; the next run
  // there is a job of its own, beginning with the codes in force. A print
  // file and the screen go on to the close.
  void EndRun();
  // PDF printer jobs that made no PDF, for the exit status of a batch run.
  int PdfsNotMade() const;
  // Re-entry to the main menu: the job ends as Close ends it, but a failure
  // of that is not reported again (a failure of this job led here).
  void EndJobAtReEntry();
  // At exit, when something was printed: switches 1 to 4 off and the codes sent
  // where the last job went (a print command had them with each job); then
  // the wait for the print commands still running.
  void ResetAtExit();

  // Where the last job that printed went ("Printed to print/LPT1-4.pdf
  // (6 pages)", "Sent to the print command: lp"), or that a PDF was not made
  // and why, once; empty when the job printed nothing, went to the screen, or
  // was told already.
  std::string TakeJobLine();

  // Printer code line n (1 to 11) of the current printer.
  const std::string& Code(int line) const;
  const std::string& ModeName2() const;
  const std::string& ModeName3() const;
  int PageEjectLine() const;
  bool ToScreen() const;                  // the destination is SCRN:
  const std::string& Destination() const; // "LPT1:", "LPT2:", "SCRN:" or a file
  const BoxCharacters& Box() const;
  int CurrentPrinter() const;             // 1 or 2

 private:
  void OpenJob();
  struct State;
  Console& console_;
  const Configuration& config_;
  ErrorHandler& errors_;
  TextFileReader& textFiles_;
  std::string& printedFlag_;
  std::unique_ptr<State> state_;
};

}  // namespace frame
