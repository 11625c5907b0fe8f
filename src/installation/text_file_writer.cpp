// Formatting and writing text items.
#include "installation/text_file_writer.h"

#include <fstream>
#include <stdexcept>

namespace installation {

// Turns items into lines and lines into files: WriteTextFile runs its items through
// FormatTextFile, which formats and ends them one by one, and hands the finished bytes to
// WriteBinaryFile. The whole text is built before the file is opened, so an item that cannot be
// written throws while an existing file is still untouched.
std::string FormatTextItem(std::string_view item) {
  const bool needsQuotes = item.find_first_of(",\r\n") != std::string_view::npos || (!item.empty() && item[0] == ' ');
  if (item.find('\x1a') != std::string_view::npos)
    throw std::invalid_argument("a text item cannot hold code 26: " + std::string(item));
  if (!item.empty() && item[0] == '"')
    throw std::invalid_argument("a text item cannot begin with a double quote: " + std::string(item));
  if (needsQuotes && item.find('"') != std::string_view::npos)
    throw std::invalid_argument("a quoted text item cannot hold a double quote: " + std::string(item));
  if (needsQuotes) return "\"" + std::string(item) + "\"";
  return std::string(item);
}

std::string FormatTextFile(const std::vector<std::string>& items, LineEnd lineEnd) {
  const char* end = lineEnd == LineEnd::CrLf ? "\r\n" : "\n";
  std::string content;
  for (const std::string& item : items) content += FormatTextItem(item) + end;
  return content;
}

void WriteBinaryFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffered bytes, so the test below also catches a write that fails only at
  // the end.
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path);
}

void WriteTextFile(const std::string& path, const std::vector<std::string>& items, LineEnd lineEnd) {
  WriteBinaryFile(path, FormatTextFile(items, lineEnd));
}

}  // namespace installation
