// The text-file reader on arbitrary file contents: every item's place lies
// inside the file, places come in order without overlapping, and an unquoted
// item's value is the file's bytes at its place, under both line-end rules.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "frame/text_items.h"

namespace {
void Check(bool condition) {
  if (!condition) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view content(reinterpret_cast<const char*>(data), size);
  for (const frame::LineEnds lineEnds : {frame::LineEnds::LfOrCrLf, frame::LineEnds::LfCrLfOrCr}) {
    const auto items = frame::LocateTextItems(content, lineEnds);
    std::size_t previousEnd = 0;
    for (const frame::TextItem& item : items) {
      Check(item.begin <= item.end && item.end <= size);
      Check(item.begin >= previousEnd);
      const std::string_view raw = content.substr(item.begin, item.end - item.begin);
      if (!raw.empty() && raw.front() == '"') {
        Check(item.value.size() + 1 <= raw.size());
        Check(raw.substr(1, item.value.size()) == item.value);
      } else {
        Check(raw == item.value);
        Check(item.value.find(',') == std::string_view::npos && item.value.find('\n') == std::string_view::npos);
        // Where a lone CR ends a line, no unquoted item holds one.
        if (lineEnds == frame::LineEnds::LfCrLfOrCr) Check(item.value.find('\r') == std::string_view::npos);
      }
      previousEnd = item.end;
    }
    Check(frame::ParseTextItems(content, lineEnds).size() == items.size());
  }
  return 0;
}
