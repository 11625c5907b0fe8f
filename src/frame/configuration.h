// The configuration as read at start-up: PROGINFO entries 1 to 120, DBI
// entries 1 to 60, the file-name table and what follows from them. Parts of
// the frame and the features read it; only the frame's start-up writes it.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace frame {

// The PROGINFO entries that code reads, by name.
namespace entry {
inline constexpr int kDatabaseName = 1;
inline constexpr int kDrive = 2;
inline constexpr int kForeground = 3;
inline constexpr int kBackground = 4;
inline constexpr int kBorder = 5;
inline constexpr int kDiskTwoPrefix = 6;
inline constexpr int kDefaultPrinter = 9;
inline constexpr int kCompressedPrinter1 = 10;
inline constexpr int kCompressedPrinter2 = 11;
inline constexpr int kDateFormat = 13;
inline constexpr int kStyle = 14;
inline constexpr int kNoCompressedMode3Printer1 = 18;
inline constexpr int kNoCompressedMode3Printer2 = 19;
inline constexpr int kPauseLength = 34;
inline constexpr int kFourGenerationFromDisplay = 38;
inline constexpr int kDiskTwoPrompt = 55;
inline constexpr int kBoxesPrinter1 = 56;
inline constexpr int kBoxesPrinter2 = 57;
inline constexpr int kCursorChar = 71;
inline constexpr int kBlinkCount = 72;
inline constexpr int kModeNames = 73;  // 73 to 76: modes 2 and 3 of printer 1, then of printer 2
inline constexpr int kFactsAfterGroupSheet = 77;
inline constexpr int kDirectory = 82;
inline constexpr int kSideBySideNumbers = 88;
inline constexpr int kLdsSheet = 93;
inline constexpr int kSheetNumbering = 94;
inline constexpr int kSpouseChoice = 95;
inline constexpr int kChildrenPointer = 96;
inline constexpr int kCopiesQuestion = 97;
inline constexpr int kChartSpouse = 98;
inline constexpr int kSaveList = 99;
inline constexpr int kRunFirstStamp = 100;
inline constexpr int kOptions = 120;
}  // namespace entry

// The DBI entries that code reads, by name.
namespace dbi {
inline constexpr int kDateFormat = 1;
inline constexpr int kOwnDateFormat = 2;  // "Y": entry 1 holds over PROGINFO's
inline constexpr int kForeground = 3;
inline constexpr int kBackground = 4;
inline constexpr int kBorder = 5;
inline constexpr int kOwnColours = 6;
inline constexpr int kStyle = 7;
inline constexpr int kOwnStyle = 8;  // "Y": entry 7 holds over PROGINFO's
inline constexpr int kPedMaximum = 18;
inline constexpr int kGrpMaximum = 19;
inline constexpr int kCaptionRecord = 43;
}  // namespace dbi

// The options text (PROGINFO entry 120), read once.
struct Options {
  bool pedNum = false;           // characters 45 to 50 "PEDNUM" or "pednum"
  bool xPedNum = false;          // characters 44 to 50 "XPEDNUM" or "xpednum"
  bool firstSpouseOnly = false;  // character 43 "1": the chart's spouse is spouse #1

  static Options Parse(std::string_view text);
};

// The base name of the database: drive, directory and database name
// (PROGINFO entries 2, 82 and 1) run together.
std::string DatabaseBaseName(std::string_view drive, std::string_view directory, std::string_view name);
// A record maximum of the DBI (entries 18 and 19): record numbers are 16-bit,
// so a larger maximum would let a typed number be saved as another number.
long RecordMaximum(std::string_view dbiEntry);
// The PED number that DBI entry 43 names as the caption record of the family
// facts sheet, or 0 when it names none up to `pedMaximum`. That record, when
// in use, holds column headings and not a person: the name finder and the
// export leave it out.
long CaptionRecordNumber(std::string_view dbiEntry, long pedMaximum);

class Configuration {
 public:
  // PROGINFO entries 1 to 120 and DBI entries 1 to 60, as read.
  const std::string& Proginfo(int n) const { return proginfo_.at(static_cast<std::size_t>(n)); }
  const std::string& Dbi(int n) const { return dbi_.at(static_cast<std::size_t>(n)); }
  // An entry converted to a whole number (other text counts as 0).
  long ProginfoNumber(int n) const;

  // The file-name table, numbers 1 to 9.
  const std::string& FileName(int number) const { return fileNames_.at(static_cast<std::size_t>(number)); }
  const std::string& BaseName() const { return baseName_; }
  std::string DatabaseDirectory() const;  // entry 2 + entry 82
  const std::string& PedFileName() const { return pedName_; }
  const std::string& GrpFileName() const { return grpName_; }
  const std::string& AdrFileName() const { return adrName_; }

  long PedMaximum() const { return pedMaximum_; }
  long GrpMaximum() const { return grpMaximum_; }
  const std::string& DateFormat() const { return dateFormat_; }
  const std::string& Style() const { return style_; }
  bool Lds() const { return style_ == "LDS"; }
  const Options& options() const { return options_; }

 private:
  friend class Frame;

  std::array<std::string, 121> proginfo_{};
  std::array<std::string, 61> dbi_{};
  std::array<std::string, 10> fileNames_{};
  std::string baseName_, pedName_, grpName_, adrName_;
  std::string dateFormat_, style_;
  long pedMaximum_ = 0, grpMaximum_ = 0;
  Options options_;
};

}  // namespace frame
