// The GEDCOM line grammar: "level [@xref@] tag [value]", read one level-0
// record at a time into a small tree. CONC and CONT lines are joined to the
// value they continue; lines that break the grammar are reported and left out
// together with their subordinate lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "installation/gedcom_report.h"

namespace installation {

struct GedcomNode {
  int level = 0;
  long line = 0;          // line number in the file, from 1
  std::string_view xref;  // "@I1@", level-0 lines only
  std::string tag;        // upper case
  std::string value;      // CONT lines joined with "\n", CONC lines without a break
  int firstChild = -1, nextSibling = -1, lastChild = -1;
};

// One level-0 record: nodes[0] and its subordinate lines.
struct GedcomRecord {
  std::vector<GedcomNode> nodes;

  const GedcomNode& Root() const { return nodes.front(); }
  // The first child of node `parent` with this tag, or nullptr.
  const GedcomNode* Child(const GedcomNode& parent, std::string_view tag) const;
  // The value of that child, or empty.
  std::string_view ChildValue(const GedcomNode& parent, std::string_view tag) const;
  // Calls f(node) for every child of `parent`, in order.
  template <class F>
  void ForEachChild(const GedcomNode& parent, F f) const {
    for (int i = parent.firstChild; i >= 0; i = nodes[static_cast<std::size_t>(i)].nextSibling)
      f(nodes[static_cast<std::size_t>(i)]);
  }
};

class GedcomParser {
 public:
  // `text` (UTF-8) must outlive the parser and the records it gives.
  GedcomParser(std::string_view text, ImportReport& report) : text_(text), report_(report) {}

  // The next record; false at the end of the text.
  bool Next(GedcomRecord& record);

  long GoodLines() const { return goodLines_; }
  // How many bytes at the start of the text the parser reads no more.
  std::size_t Done() const { return havePending_ ? pending_.start : pos_; }
  bool SawTrailer() const { return sawTrailer_; }

 private:
  struct Line {
    long number = 0;
    std::size_t start = 0;  // where it begins in the text
    std::string_view level, xref, tag, value;
  };
  // The next non-empty line, false at the end.
  bool ReadLine(Line& line);
  void Append(GedcomRecord& record, const Line& line, int level);

  std::string_view text_;
  std::size_t pos_ = 0;
  long lineNumber_ = 0;
  ImportReport& report_;
  long goodLines_ = 0;
  bool sawTrailer_ = false;
  bool havePending_ = false;  // a level-0 line read ahead, starting the next record
  Line pending_;
  std::vector<int> openAt_;  // the last node of each level in the record being read
  std::string tag_;          // the tag of the line being read, upper case
  std::vector<std::string> spare_;  // the rooms of values of records read before
};

// A value that is a pointer "@X1@" (no blanks, no "#" escape).
bool IsPointer(std::string_view value);

}  // namespace installation
