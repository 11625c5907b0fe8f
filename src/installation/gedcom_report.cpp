// Report lines.
#include "installation/gedcom_report.h"

#include <algorithm>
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
  const std::size_t start = text_.size();
  if (!where.record.empty()) {
    text_ += where.record;
    if (!where.xref.empty()) text_ += " " + Excerpt(where.xref);
    if (where.line > 0) text_ += " (line " + std::to_string(where.line) + ")";
  } else if (where.line > 0) {
    text_ += "line " + std::to_string(where.line);
  }
  if (text_.size() > start) text_ += ": ";
  const std::size_t body = text_.size();
  text_ += text;
  std::replace_if(text_.begin() + static_cast<std::ptrdiff_t>(body), text_.end(),
                  [](char c) { return c == '\n' || c == '\r'; }, ' ');  // one line a finding
  if (Given(std::hash<std::string_view>{}(std::string_view(text_).substr(start)))) {
    text_.resize(start);
    return;
  }
  text_ += '\n';
  ++count_;
}

bool ImportReport::Given(std::uint64_t hash) {
  if (hash == 0) hash = 1;
  if ((count_ + 1) * 2 > given_.size()) {
    std::vector<std::uint64_t> old(std::max<std::size_t>(64, given_.size() * 2), 0);
    old.swap(given_);
    for (const std::uint64_t h : old)
      if (h != 0) {
        std::size_t at = h & (given_.size() - 1);
        while (given_[at] != 0) at = (at + 1) & (given_.size() - 1);
        given_[at] = h;
      }
  }
  std::size_t at = hash & (given_.size() - 1);
  for (; given_[at] != 0; at = (at + 1) & (given_.size() - 1))
    if (given_[at] == hash) return true;
  given_[at] = hash;
  return false;
}

std::vector<std::string> ImportReport::Lines() const {
  std::vector<std::string> lines;
  lines.reserve(count_);
  for (std::size_t pos = 0; pos < text_.size();) {
    const std::size_t end = text_.find('\n', pos);
    lines.emplace_back(text_.substr(pos, end - pos));
    pos = end + 1;
  }
  return lines;
}

}  // namespace installation
