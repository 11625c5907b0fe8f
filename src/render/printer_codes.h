// An installation's printer-code file: eleven control sequences whose meaning
// is their line number.
#pragma once

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

namespace render {

// Lines 1 to 11 of the file, in their order.
enum class PrinterCode {
  PageEject,
  CompressedOn,
  CompressedOff,
  Lines88,
  Lines66,
  Mode3On,
  Mode3Off,
  Mode2On,
  Mode2Off,
  TitleOn,
  TitleOff,
};
inline constexpr std::size_t kPrinterCodeCount = 11;

struct PrinterCodes {
  std::array<std::string, kPrinterCodeCount> codes{};

  const std::string& operator[](PrinterCode code) const { return codes[static_cast<std::size_t>(code)]; }
  std::string& operator[](PrinterCode code) { return codes[static_cast<std::size_t>(code)]; }
};

struct PrinterCodesError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The codes of a printer-code file's content (the suite's text-file format).
// Items after the eleventh are ignored; PrinterCodesError when there are fewer.
PrinterCodes ParsePrinterCodes(std::string_view content);

// The same, read from `path`; PrinterCodesError naming the file when it cannot
// be read or is short.
PrinterCodes ReadPrinterCodes(const std::string& path);

}  // namespace render
