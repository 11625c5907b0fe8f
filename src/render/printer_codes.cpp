// Reading a printer-code file with the suite's text-item reader.
#include "render/printer_codes.h"

#include <vector>

#include "frame/text_items.h"
#include "render/input_file.h"

namespace render {

// Turns the items of a printer-code file into codes by position alone, the first item becoming
// PageEject; ReadPrinterCodes fetches the content, hands it to ParsePrinterCodes and reports
// failures of either step as PrinterCodesError.
PrinterCodes ParsePrinterCodes(std::string_view content) {
  const std::vector<std::string> items = frame::ParseTextItems(content, frame::kPrinterCodeLineEnds);
  if (items.size() < kPrinterCodeCount) {
    throw PrinterCodesError("the printer-code file has " + std::to_string(items.size()) + " of its " +
                            std::to_string(kPrinterCodeCount) + " lines");
  }
  PrinterCodes codes;
  for (std::size_t k = 0; k < kPrinterCodeCount; ++k) codes.codes[k] = items[k];
  return codes;
}

PrinterCodes ReadPrinterCodes(const std::string& path) {
  std::string content;
  try {
    content = ReadInputFile(path);
  } catch (const InputError& error) {
    throw PrinterCodesError(error.what());
  }
  try {
    return ParsePrinterCodes(content);
  } catch (const PrinterCodesError& error) {
    // The parser knows no path, so it is added here: "x: the printer-code file has 3 of its 11
    // lines".
    throw PrinterCodesError(path + ": " + error.what());
  }
}

}  // namespace render
