// Report lines.
#include "installation/gedcom_report.h"

#include <functional>

namespace installation {

std::string Excerpt(std::string_view text, std::size_t limit) {
  std::size_t pos = 0;
  for (std::size_t count = 0; pos < text.size() && count < limit; ++count) {
    ++pos;
    while (pos < text.size() && (static_cast<unsigned char>(text[pos]) & 0xC0) == 0x80) ++pos;
  }
  if (pos >= text.size()) return std::string(text);
  return std::string(text.substr(0, pos)) + "...";
}

std::string Quoted(std::string_view text) { return "\"" + Excerpt(text) + "\""; }

void ImportReport::Add(const GedcomPlace& where, std::string_view text) {
  std::string line;
  if (!where.record.empty()) {
    line += where.record;
    if (!where.xref.empty()) line += " " + Excerpt(where.xref);
    if (where.line > 0) line += " (line " + std::to_string(where.line) + ")";
  } else if (where.line > 0) {
    line += "line " + std::to_string(where.line);
  }
  if (!line.empty()) line += ": ";
  line += text;
  if (given_.insert(std::hash<std::string>{}(line)).second) lines_.push_back(std::move(line));
}

}  // namespace installation
