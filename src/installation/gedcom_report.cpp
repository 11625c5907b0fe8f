// Report lines.
#include "installation/gedcom_report.h"

#include <functional>

namespace installation {

// Puts the record or line number in front of the text and appends the result to lines_ if its hash
// is new to given_, so a repeated message keeps its first position.
void ImportReport::Add(const GedcomPlace& where, std::string_view text) {
  std::string line;
  if (!where.record.empty()) {
    line += where.record;
    if (!where.xref.empty()) line += " " + std::string(where.xref);
    if (where.line > 0) line += " (line " + std::to_string(where.line) + ")";
  } else if (where.line > 0) {
    line += "line " + std::to_string(where.line);
  }
  if (!line.empty()) line += ": ";
  line += text;
  if (given_.insert(std::hash<std::string>{}(line)).second) lines_.push_back(std::move(line));
}

}  // namespace installation
