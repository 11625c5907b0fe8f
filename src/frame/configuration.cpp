// The configuration's derived values.
#include "frame/configuration.h"

#include <algorithm>

#include "frame/basic_text.h"
#include "frame/records.h"

namespace frame {

// Derives settings from configuration text: option flags cut from fixed character positions, the
// database's base name and directory, and record numbers held within their limits.
Options Options::Parse(std::string_view text) {
  const std::string word = Mid(text, 44, 7);
  Options options;
  options.xPedNum = word == "XPEDNUM" || word == "xpednum";
  // "XPEDNUM" at 44 puts "PEDNUM" at 45, so `xPedNum` implies `pedNum`.
  const std::string pedNum = Mid(text, 45, 6);
  options.pedNum = pedNum == "PEDNUM" || pedNum == "pednum";
  options.firstSpouseOnly = Mid(text, 43, 1) == "1";
  return options;
}

std::string DatabaseBaseName(std::string_view drive, std::string_view directory, std::string_view name) {
  return std::string(drive) + std::string(directory) + std::string(name);
}

// For text without a number the result is 0.
long RecordMaximum(std::string_view dbiEntry) { return std::min(ToWhole(dbiEntry), kLargestRecordNumber); }

long CaptionRecordNumber(std::string_view dbiEntry, long pedMaximum) {
  const long caption = ToWhole(dbiEntry);
  // With a maximum of 500, "500" gives 500, while "501" and "0" give 0.
  return caption >= 1 && caption <= pedMaximum ? caption : 0;
}

long Configuration::ProginfoNumber(int n) const { return ToWhole(Proginfo(n)); }

std::string Configuration::DatabaseDirectory() const {
  return Proginfo(entry::kDrive) + Proginfo(entry::kDirectory);
}

}  // namespace frame
