// Items of the suite's text files, read the way typed data is read from a file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace frame {

// Where one item stands in the file: its raw bytes (quotes included) and its value.
struct TextItem {
  std::size_t begin;
  std::size_t end;
  std::string value;
};

// Leading blanks are skipped; an item ends at a comma or at the end of the line
// (LF or CR LF); an item that begins with a double quote runs to the next double
// quote. An empty line is an empty item. Code 26 ends the file.
std::vector<TextItem> LocateTextItems(std::string_view content);
std::vector<std::string> ParseTextItems(std::string_view content);

}  // namespace frame
