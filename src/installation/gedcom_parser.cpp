// Reading GEDCOM lines into records.
#include "installation/gedcom_parser.h"

#include <cctype>
#include <cstring>

namespace installation {

namespace {

// An empty text is no number, so a line with no level token is refused before its digits are used.
bool IsDigits(std::string_view text) {
  if (text.empty()) return false;
  for (const char c : text)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// The tag in upper case (ASCII: the import reads in the C locale), into `out`.
void UpperTag(std::string_view tag, std::string& out) {
  out.assign(tag);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
}

// A value with "@@" read as "@"; pointers are taken as they stand.
void AppendValue(std::string& out, std::string_view value) {
  // Without a doubled "@" the value is copied in one go; the loop below runs only when there is
  // something to unescape.
  if (value.find("@@") == std::string_view::npos) {
    out.append(value);
    return;
  }
  for (std::size_t i = 0; i < value.size(); ++i) {
    out.push_back(value[i]);
    // Skips the second "@" of a pair, so "a@@b" gives "a@b" and "@@@" gives "@@".
    if (value[i] == '@' && i + 1 < value.size() && value[i + 1] == '@') ++i;
  }
}

}  // namespace

// The length test comes first because value[1] is read: "@I1@" passes, "@@" is too short, and "@A@
// @B@" fails on its blank.
bool IsPointer(std::string_view value) {
  return value.size() >= 3 && value.front() == '@' && value.back() == '@' && value[1] != '#' &&
         value.find_first_of(" \t") == std::string_view::npos &&
         value.substr(1, value.size() - 2).find('@') == std::string_view::npos;
}

// Walks the sibling chain by index. The pointer returned goes into `nodes`, so it holds only until
// that vector grows or is cleared.
const GedcomNode* GedcomRecord::Child(const GedcomNode& parent, std::string_view tag) const {
  for (int i = parent.firstChild; i >= 0; i = nodes[static_cast<std::size_t>(i)].nextSibling)
    if (nodes[static_cast<std::size_t>(i)].tag == tag) return &nodes[static_cast<std::size_t>(i)];
  return nullptr;
}

// A missing child and a child without a value look the same here; use Child() to tell them apart.
// The view refers to the node's own string.
std::string_view GedcomRecord::ChildValue(const GedcomNode& parent, std::string_view tag) const {
  const GedcomNode* child = Child(parent, tag);
  return child ? std::string_view(child->value) : std::string_view();
}

bool GedcomParser::ReadLine(Line& line) {
  while (pos_ < text_.size()) {
    const std::size_t start = pos_;
    // The line ends at the first CR or LF: a search for LF, then for a CR before it.
    const char* const begin = text_.data() + pos_;
    const std::size_t rest = text_.size() - pos_;
    const void* lf = std::memchr(begin, '\n', rest);
    std::size_t length = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - begin) : rest;
    // Only the part before the LF is searched, so a lone CR ends a line as well.
    if (const void* cr = std::memchr(begin, '\r', length)) length = static_cast<std::size_t>(static_cast<const char*>(cr) - begin);
    std::string_view raw(begin, length);
    pos_ += length;
    if (pos_ < text_.size()) {
      // CR LF is passed as one line end; taken singly it would count an extra line and shift the
      // reported numbers.
      pos_ += text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n' ? 2 : 1;
    }
    // Counted before the blank-line test, so that line numbers match the file.
    ++lineNumber_;
    const auto first = raw.find_first_not_of(" \t");
    if (first == std::string_view::npos) continue;
    raw.remove_prefix(first);
    line = Line{};
    line.number = lineNumber_;
    line.start = start;
    auto token = [&raw]() {
      const auto blank = std::min(raw.find(' '), raw.size());
      const std::string_view word = raw.substr(0, blank);
      raw.remove_prefix(blank);
      return word;
    };
    auto skipBlanks = [&raw]() { raw.remove_prefix(std::min(raw.find_first_not_of(' '), raw.size())); };
    line.level = token();
    skipBlanks();
    if (!raw.empty() && raw.front() == '@') {
      line.xref = token();
      skipBlanks();
    }
    line.tag = token();
    // Further blanks belong to the value: a CONC line may begin with the blank between two words.
    if (!raw.empty()) raw.remove_prefix(1);  // the one blank before the value
    line.value = raw;
    return true;
  }
  return false;
}

// Needs `tag_` set for this line and `level` no greater than openAt_.size(); Next() checks both
// before calling.
void GedcomParser::Append(GedcomRecord& record, const Line& line, int level) {
  GedcomNode node;
  node.level = level;
  node.line = line.number;
  if (level == 0) node.xref = line.xref;
  node.tag = tag_;
  // The value takes the room of a value of an earlier record.
  if (!spare_.empty()) {
    node.value = std::move(spare_.back());
    spare_.pop_back();
    node.value.clear();
  }
  AppendValue(node.value, line.value);
  // Nodes are linked by index because push_back may move them; for the same reason `parent` is not
  // used after it.
  const int index = static_cast<int>(record.nodes.size());
  if (level > 0) {
    GedcomNode& parent = record.nodes[static_cast<std::size_t>(openAt_[static_cast<std::size_t>(level - 1)])];
    if (parent.lastChild < 0) {
      parent.firstChild = index;
    } else {
      record.nodes[static_cast<std::size_t>(parent.lastChild)].nextSibling = index;
    }
    parent.lastChild = index;
  }
  record.nodes.push_back(std::move(node));
  // Closes this level and the deeper ones: with openAt_ {0, 4, 5}, a level 1 node at index 6
  // leaves {0, 6}.
  openAt_.resize(static_cast<std::size_t>(level));
  openAt_.push_back(index);
}

// Collects lines until the next level-0 line, which waits in `pending_` for the following call.
// `record` is emptied first, so views into its former values end here.
bool GedcomParser::Next(GedcomRecord& record) {
  for (GedcomNode& node : record.nodes)
    if (node.value.capacity() > std::string().capacity()) spare_.push_back(std::move(node.value));
  record.nodes.clear();
  openAt_.clear();
  int skipAbove = -1;  // subordinate lines of a line left out are left out too
  for (;;) {
    Line line;
    if (havePending_) {
      line = pending_;
      havePending_ = false;
    } else if (!ReadLine(line)) {
      // The last record has no level-0 line after it and ends with the text; the call after that
      // finds nothing and gives false.
      return !record.nodes.empty();
    }
    const GedcomPlace where{{}, {}, line.number};
    if (!IsDigits(line.level) || line.level.size() > 2) {
      report_.Add(Finding::Encoding, where, "no level number (0 to 99) at the start of the line; line left out");
      continue;
    }
    const int level = line.level.size() == 1 ? line.level[0] - '0' : (line.level[0] - '0') * 10 + (line.level[1] - '0');
    // The first line at the level of the one left out, or above it, ends the skipping.
    if (skipAbove >= 0 && level > skipAbove) continue;
    skipAbove = -1;
    if (level == 0 && !record.nodes.empty()) {
      // Set aside before its cross-reference and tag are checked, so a fault in them is reported
      // once, when the line is taken up again.
      pending_ = line;
      havePending_ = true;
      return true;
    }
    if (level == 0 && !line.xref.empty() && (line.xref.size() < 3 || line.xref.back() != '@')) {
      report_.Add(Finding::Encoding, where, "cross-reference " + Quoted(line.xref) + " is not closed by @; the record is read without it");
      line.xref = {};
    }
    if (line.tag.empty()) {
      report_.Add(Finding::Encoding, where, "no tag after the level number; line left out");
      skipAbove = level;
      continue;
    }
    if (record.nodes.empty() && level > 0) {
      report_.Add(Finding::Encoding, where, "a level " + std::to_string(level) + " line outside any record; left out");
      // One report covers the whole stretch up to the next level-0 line.
      skipAbove = 0;
      continue;
    }
    // A line may go at most one level deeper than the last open node: with levels 0 and 1 open,
    // level 2 is accepted and level 3 is not.
    if (level > static_cast<int>(openAt_.size())) {
      report_.Add(Finding::Encoding, where, "level " + std::to_string(level) + " follows level " + std::to_string(openAt_.size() - 1) +
                             "; line left out with its subordinate lines");
      skipAbove = level;
      continue;
    }
    UpperTag(line.tag, tag_);
    const std::string& tag = tag_;
    if (tag == "CONC" || tag == "CONT") {
      if (level == 0) {
        report_.Add(Finding::Encoding, where, tag + " at level 0; line left out");
        skipAbove = 0;
        continue;
      }
      // The value continued is that of the open node one level up, even if other children came
      // between.
      GedcomNode& target = record.nodes[static_cast<std::size_t>(openAt_[static_cast<std::size_t>(level - 1)])];
      if (tag == "CONT") target.value.push_back('\n');
      AppendValue(target.value, line.value);
      // Nodes at this level and below are closed, so no later line can hang from a sibling that
      // stood before the continuation.
      openAt_.resize(static_cast<std::size_t>(level));
      skipAbove = level;  // a continuation line has no subordinate lines
      ++goodLines_;
      continue;
    }
    Append(record, line, level);
    ++goodLines_;
    if (level == 0 && tag == "TRLR") sawTrailer_ = true;
  }
}

}  // namespace installation
