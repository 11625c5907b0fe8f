// What all three programs share: configuration, database files, console,
// printer, selection and the error handler, with the start-up, the main menu
// and the exit sequence around the module's features.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "frame/console.h"
#include "frame/errors.h"
#include "frame/failure.h"
#include "frame/module_texts.h"
#include "frame/printer.h"
#include "frame/record_file.h"
#include "frame/records.h"
#include "frame/selection.h"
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

  // PROGINFO entries 1 to 120 and DBI entries 1 to 60, as read.
  const std::string& Proginfo(int entry) const;
  const std::string& Dbi(int entry) const;
  // An entry converted to a whole number (other text counts as 0).
  long ProginfoNumber(int entry) const;

  // The file-name table, numbers 1 to 9.
  const std::string& FileName(int number) const;
  const std::string& BaseName() const { return baseName_; }
  std::string DatabaseDirectory() const;  // entry 2 + entry 82
  const std::string& DatabaseName() const { return Proginfo(1); }
  const std::string& PedFileName() const { return pedName_; }
  const std::string& GrpFileName() const { return grpName_; }
  const std::string& AdrFileName() const { return adrName_; }
  const std::string& ArrFileName() const { return FileName(8); }

  long PedMaximum() const { return pedMaximum_; }
  long GrpMaximum() const { return grpMaximum_; }
  const std::string& DateFormat() const { return dateFormat_; }
  const std::string& Style() const { return style_; }
  bool Lds() const { return style_ == "LDS"; }
  // The options text (entry 120) holds PEDNUM at characters 45 to 50.
  bool PedNumOption() const;

  // The module's current main-menu selection (0 in the main menu).
  int CurrentSelection() const { return currentSelection_; }
  // Test seam: the main menu sets the selection; features never change it.
  void SetCurrentSelection(int selection) { currentSelection_ = selection; }
  // "1" once a print job has been sent since start-up.
  std::string printedFlag = "0";

  RecordFile& PedFile() { return ped_; }
  RecordFile& GrpFile() { return grp_; }
  RecordFile& AdrFile() { return adr_; }
  // Reads record n of the PED or GRP file (bad record numbers raise a Failure).
  PersonRecord ReadPerson(long n);
  GroupFileRecord ReadGroup(long n);
  AddressRecord ReadAddress(long n);

  // The text-file reader: n items of file `number` of the file-name table,
  // with the "READING " line from the second read of the run on.
  std::vector<std::string> ReadTextFile(int number, int n);

  // Test seam: the start-up steps without the main menu.
  void StartUp();

 private:
  void Configure();
  void OpenDatabase();
  void MainMenu(Features& features);
  void DrawBanner();
  [[noreturn]] void ExitSequence(Features& features);
  [[noreturn]] void Dispatch(const std::string& code);
  void ReEnter();

  platform::Platform& platform_;
  const ModuleTexts& texts_;
  Console console_;
  ErrorHandler errors_;
  Printer printer_;
  Selection selection_;

  std::array<std::string, 121> proginfo_{};
  std::array<std::string, 61> dbi_{};
  std::array<std::string, 10> fileNames_{};
  std::string baseName_, pedName_, grpName_, adrName_;
  std::string dateFormat_, style_;
  long pedMaximum_ = 0, grpMaximum_ = 0;
  int currentSelection_ = 0;
  int textReads_ = 0;
  RecordFile ped_, grp_, adr_;
};

}  // namespace frame
