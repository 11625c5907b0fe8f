// The form check of a GEDCOM file written by the export: lines, levels,
// characters and cross-references, without the grammar of the records.
#include <cctype>
#include <unordered_set>

#include "installation/gedcom_export.h"
#include "installation/gedcom_letters.h"

namespace installation {

namespace {

// The cast matters because std::isalnum is undefined for negative values, which a plain char of
// 0x80 or more can be.
bool IsTagChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// At least one character must stand between the at signs, so "@I1@" passes and "@@" does not.
bool IsPointer(std::string_view value) {
  return value.size() >= 3 && value.front() == '@' && value.back() == '@' &&
         value.substr(1, value.size() - 2).find('@') == std::string_view::npos;
}

}  // namespace

// One pass checks each line and gathers the cross-references defined and pointed to. The two are
// compared after the last line, since a pointer may stand before the record it names. An empty
// result means that no check failed.
std::vector<std::string> GedcomFormProblems(std::string_view text, GedcomVersion version) {
  std::vector<std::string> problems;
  constexpr std::string_view kBom = "\xEF\xBB\xBF";
  const bool bom = text.substr(0, kBom.size()) == kBom;
  if (version == GedcomVersion::V551 && !bom) problems.push_back("no byte order mark");
  if (bom) text.remove_prefix(kBom.size());
  if (!IsValidUtf8(text)) problems.push_back("not valid UTF-8");
  std::unordered_set<std::string> defined;
  std::vector<std::pair<std::string, long>> pointers;
  long number = 0;
  // Starting at -1 lets the first line have level 0 only.
  int previous = -1;
  std::string_view first, last;
  while (!text.empty()) {
    const auto end = text.find('\n');
    if (end == std::string_view::npos) {
      problems.push_back("the last line has no line end");
    }
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++number;
    auto problem = [&](const std::string& what) { problems.push_back("line " + std::to_string(number) + ": " + what); };
    if (first.empty()) first = line;
    last = line;
    if (version == GedcomVersion::V551 && line.size() > 255) problem("longer than 255 characters");
    // A carriage return counts too, so CR LF line ends are reported, once per line. The bytes of
    // multibyte UTF-8 characters are 0x80 or more and pass.
    for (const char c : line)
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
        problem("a control character");
        break;
      }
    std::size_t at = 0;
    while (at < line.size() && std::isdigit(static_cast<unsigned char>(line[at]))) ++at;
    // Levels run from 0 to 99 without a leading zero: "05" is refused. Two digits at most also
    // keep std::stoi within range.
    if (at == 0 || at > 2 || (at == 2 && line[0] == '0')) {
      problem("no level number");
      continue;
    }
    const int level = std::stoi(std::string(line.substr(0, at)));
    // Level 2 after 1 is fine and 3 after 1 is reported; a step down may be of any size.
    if (level > previous + 1) problem("the level steps up by more than one");
    previous = level;
    if (at >= line.size() || line[at] != ' ') {
      problem("no tag");
      continue;
    }
    std::string_view rest = line.substr(at + 1);
    if (!rest.empty() && rest.front() == '@') {
      const auto close = rest.find('@', 1);
      const auto blank = rest.find(' ');
      // In "@I1@ INDI" the closing at sign is at 3 and the blank at 4. This adjacency also
      // guarantees the close + 2 characters removed below.
      if (close == std::string_view::npos || blank != close + 1 || level != 0) {
        problem("a broken cross-reference");
        continue;
      }
      if (!defined.insert(std::string(rest.substr(0, close + 1))).second) problem("a cross-reference defined twice");
      rest.remove_prefix(close + 2);
    }
    const auto blank = rest.find(' ');
    const std::string_view tag = rest.substr(0, blank);
    if (tag.empty() || !std::all_of(tag.begin(), tag.end(), IsTagChar)) {
      problem("a broken tag");
      continue;
    }
    if (blank == std::string_view::npos) continue;
    const std::string_view value = rest.substr(blank + 1);
    if (value.empty() || value.front() == ' ' || value.back() == ' ') problem("blanks around the value");
    if (IsPointer(value)) {
      // @VOID@ is the null pointer of GEDCOM 7.0 and needs no definition.
      if (value != "@VOID@") pointers.emplace_back(std::string(value), number);
      continue;
    }
    // Other at signs are doubled: all of them in 5.5.1, a leading one in 7.0.
    if (version == GedcomVersion::V551) {
      // A calendar escape ("@#DJULIAN@ 29 FEB 1700") keeps its single at signs.
      std::size_t from = 0;
      // In the example the second at sign is at 9, so the check starts at 10.
      if (value.starts_with("@#") && value.find('@', 2) != std::string_view::npos) from = value.find('@', 2) + 1;
      for (std::size_t i = from; i < value.size(); ++i) {
        if (value[i] != '@') continue;
        if (i + 1 >= value.size() || value[i + 1] != '@') {
          problem("a single @ in a value");
          break;
        }
        // Steps over the second of a pair: "a@@b" passes, while "a@@@b" is reported at its third
        // at sign.
        ++i;
      }
    } else if (value.front() == '@' && value.substr(0, 2) != "@@") {
      problem("a value that begins with a single @");
    }
  }
  // Empty text leaves both views empty, so both messages are given.
  if (first != "0 HEAD") problems.push_back("the file does not begin with 0 HEAD");
  if (last != "0 TRLR") problems.push_back("the file does not end with 0 TRLR");
  for (const auto& [pointer, line] : pointers)
    if (!defined.contains(pointer))
      problems.push_back("line " + std::to_string(line) + ": " + pointer + " is not defined");
  return problems;
}

}  // namespace installation
