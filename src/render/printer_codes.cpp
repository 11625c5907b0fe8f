// Reading a printer-code file with the suite's text-item reader.
#include "render/printer_codes.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "frame/text_items.h"

namespace render {

// Position alone gives an item its meaning: item k becomes the code whose PrinterCode value is k,
// so the enum must keep the order of the file. Empty items are stored as they are.
PrinterCodes ParsePrinterCodes(std::string_view content) {
  const std::vector<std::string> items = frame::ParseTextItems(content);
  if (items.size() < kPrinterCodeCount) {
    throw PrinterCodesError("the printer-code file has " + std::to_string(items.size()) + " of its " +
                            std::to_string(kPrinterCodeCount) + " lines");
  }
  PrinterCodes codes;
  for (std::size_t k = 0; k < kPrinterCodeCount; ++k) codes.codes[k] = items[k];
  return codes;
}

PrinterCodes ReadPrinterCodes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw PrinterCodesError(path + ": cannot be read");
  const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Tells a read error from the plain end of the file, which does not set this state.
  if (in.bad()) throw PrinterCodesError(path + ": cannot be read");
  // The parser knows no file name, so its error is thrown again with the path in front.
  try {
    return ParsePrinterCodes(content);
  } catch (const PrinterCodesError& error) {
    throw PrinterCodesError(path + ": " + error.what());
  }
}

}  // namespace render
