// What all three programs share: configuration, database files, console,
// printer, selection and the error handler, with the start-up, the main menu
// and the exit sequence around the module's features.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "frame/configuration.h"
#include "frame/console.h"
#include "frame/errors.h"
#include "frame/failure.h"
#include "frame/module_texts.h"
#include "frame/name_finder.h"
#include "frame/printer.h"
#include "frame/record_file.h"
#include "frame/records.h"
#include "frame/selection.h"
#include "frame/text_file_reader.h"
#include "platform/platform.h"

namespace frame {

// The features of one module, run from its main menu.
class Features {
 public:
  virtual ~Features() = default;
  // Runs main-menu item `selection` (1 to the item count).
  virtual void Run(int selection) = 0;
  // The exit sequence's offer to save the last record-number list.
  virtual void OfferListSave() {}
};

class Frame {
 public:
  Frame(platform::Platform& platform, ModuleId module);
  Frame(const Frame&) = delete;
  Frame& operator=(const Frame&) = delete;

  // Start-up, the main menu and its features, the exit sequence. Ends by
  // throwing ProgramEnd; main() starts the program it names.
  [[noreturn]] void Run(Features& features);

  // The parts of the frame.
  platform::Platform& platform() { return platform_; }
  Console& console() { return console_; }
  Printer& printer() { return printer_; }
  Selection& selection() { return selection_; }
  ErrorHandler& errors() { return errors_; }
  const ModuleTexts& texts() const { return texts_; }

  // The configuration read at start-up; read-only for everything but the frame.
  const Configuration& config() const { return config_; }
  const std::string& Proginfo(int entry) const { return config_.Proginfo(entry); }
  const std::string& Dbi(int entry) const { return config_.Dbi(entry); }
  long ProginfoNumber(int entry) const { return config_.ProginfoNumber(entry); }
  const std::string& FileName(int number) const { return config_.FileName(number); }
  const std::string& BaseName() const { return config_.BaseName(); }
  std::string DatabaseDirectory() const { return config_.DatabaseDirectory(); }
  const std::string& DatabaseName() const { return Proginfo(entry::kDatabaseName); }
  const std::string& PedFileName() const { return config_.PedFileName(); }
  const std::string& GrpFileName() const { return config_.GrpFileName(); }
  const std::string& AdrFileName() const { return config_.AdrFileName(); }
  const std::string& ArrFileName() const { return FileName(8); }
  long PedMaximum() const { return config_.PedMaximum(); }
  long GrpMaximum() const { return config_.GrpMaximum(); }
  const std::string& DateFormat() const { return config_.DateFormat(); }
  const std::string& Style() const { return config_.Style(); }
  bool Lds() const { return config_.Lds(); }
  // The options text holds PEDNUM at characters 45 to 50.
  bool PedNumOption() const { return config_.options().pedNum; }

  // The module's current main-menu selection (0 in the main menu).
  int CurrentSelection() const { return currentSelection_; }
  // Test seam: the main menu sets the selection; features never change it.
  void SetCurrentSelection(int selection) { currentSelection_ = selection; }
  // "1" once a print job has been sent since start-up; the printer sets it.
  const std::string& PrintedFlag() const { return printedFlag_; }

  RecordFile& PedFile() { return ped_; }
  RecordFile& GrpFile() { return grp_; }
  RecordFile& AdrFile() { return adr_; }
  // Reads record n of the PED or GRP file (bad record numbers raise a Failure).
  PersonRecord ReadPerson(long n);
  // The person a stored pointer names: a number below 1 names nobody (a
  // record not in use is given, nothing is read); beyond the file it is a bad
  // record number, as for ReadPerson.
  PersonRecord ReadPointedPerson(long n);
  GroupFileRecord ReadGroup(long n);
  AddressRecord ReadAddress(long n);

  // The text-file reader: n items of file `number` of the file-name table
  // (PROGINFO.QZ7 or the DBI file, where a lone CR also ends a line), with
  // the "READING " line from the second read of the run on.
  std::vector<std::string> ReadTextFile(int number, int n);

  // Test seam: the start-up steps without the main menu.
  void StartUp();

 private:
  void Configure();
  void OpenDatabase();
  void MainMenu(Features& features);
  void DrawBanner();
  // Row 25 of the main menu: where the last print job went (standard error
  // in a batch run). True when the row shows it, until the next key.
  bool ShowJobLine();
  void ShowHelpHint();
  [[noreturn]] void ExitSequence(Features& features);
  [[noreturn]] void Dispatch(const std::string& code);
  void ReEnter();

  platform::Platform& platform_;
  const ModuleTexts& texts_;
  Configuration config_;
  Console console_;
  std::string printedFlag_ = "0";
  ErrorHandler errors_;
  TextFileReader textFiles_;
  Printer printer_;
  Selection selection_;

  int currentSelection_ = 0;
  // The location numbers of the PED, GRP and ADR reads.
  RecordFile ped_{1100}, grp_{1200}, adr_{1300};
  // The PED-number entries' name finder, over the PED file.
  NameFinder nameFinder_{console_, ped_, config_};
};

}  // namespace frame
