// Splitting a text file into items.
#include "frame/text_items.h"

namespace frame {

std::vector<TextItem> LocateTextItems(std::string_view content) {
  if (const auto eof = content.find('\x1a'); eof != std::string_view::npos) content = content.substr(0, eof);
  std::vector<TextItem> items;
  std::size_t i = 0;
  const std::size_t n = content.size();
  auto atLineEnd = [&](std::size_t k) {
    return k < n && (content[k] == '\n' || (content[k] == '\r' && (k + 1 == n || content[k + 1] == '\n')));
  };
  auto skipLineEnd = [&] {
    if (content[i] == '\r') ++i;
    if (i < n && content[i] == '\n') ++i;
  };
  while (i < n) {
    while (i < n && content[i] == ' ') ++i;
    TextItem item{i, i, {}};
    if (i < n && content[i] == '"') {
      const std::size_t close = content.find('"', i + 1);
      const std::size_t end = close == std::string_view::npos ? n : close;
      item.value = std::string(content.substr(i + 1, end - i - 1));
      i = end == n ? n : end + 1;
      item.end = i;
      // Whatever follows the closing quote up to the item's end is not part of it.
      while (i < n && content[i] != ',' && !atLineEnd(i)) ++i;
    } else {
      while (i < n && content[i] != ',' && !atLineEnd(i)) ++i;
      item.end = i;
      item.value = std::string(content.substr(item.begin, i - item.begin));
    }
    items.push_back(std::move(item));
    if (i >= n) break;
    if (content[i] == ',') {
      ++i;
      // A comma at the very end of a line leaves an empty item before the line end.
      if (i >= n || atLineEnd(i)) {
        items.push_back(TextItem{i, i, {}});
        if (i < n) skipLineEnd();
      }
    } else {
      skipLineEnd();
    }
  }
  return items;
}

std::vector<std::string> ParseTextItems(std::string_view content) {
  std::vector<std::string> values;
  for (TextItem& item : LocateTextItems(content)) values.push_back(std::move(item.value));
  return values;
}

}  // namespace frame
