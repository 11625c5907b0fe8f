// Report lines.
#include "installation/gedcom_report.h"

#include <unistd.h>

#include <algorithm>
#include <utility>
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

namespace {
constexpr std::size_t kBlock = 1 << 18;
}  // namespace

ImportReport::ImportReport() = default;
ImportReport::~ImportReport() {
  if (spill_) std::fclose(spill_);
}
ImportReport::ImportReport(ImportReport&& other) noexcept
    : block_(std::move(other.block_)), spill_(std::exchange(other.spill_, nullptr)),
      spilled_(std::exchange(other.spilled_, 0)), count_(std::exchange(other.count_, 0)),
      inMemory_(other.inMemory_), given_(std::move(other.given_)) {}
ImportReport& ImportReport::operator=(ImportReport&& other) noexcept {
  if (this != &other) {
    if (spill_) std::fclose(spill_);
    block_ = std::move(other.block_);
    spill_ = std::exchange(other.spill_, nullptr);
    spilled_ = std::exchange(other.spilled_, 0);
    count_ = std::exchange(other.count_, 0);
    inMemory_ = other.inMemory_;
    given_ = std::move(other.given_);
  }
  return *this;
}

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
  const std::size_t body = line.size();
  line += text;
  std::replace_if(line.begin() + static_cast<std::ptrdiff_t>(body), line.end(),
                  [](char c) { return c == '\n' || c == '\r'; }, ' ');  // one line a finding
  if (Given(std::hash<std::string>{}(line))) return;
  line += '\n';
  ++count_;
  if (inMemory_ || block_.size() + line.size() <= kBlock || block_.empty()) {
    // room in the block
  } else if (Spill()) {
    block_.clear();
  } else {
    // No temporary file, or the disk takes no more: the lines stay in memory.
    std::string whole = Text();
    if (spill_) std::fclose(spill_);
    spill_ = nullptr;
    spilled_ = 0;
    block_ = std::move(whole);
    inMemory_ = true;
  }
  if (block_.capacity() < kBlock) block_.reserve(kBlock);
  block_ += line;
}

void ImportReport::Add(Finding /*kind*/, const GedcomPlace& where, std::string_view text) { Add(where, text); }

bool ImportReport::Spill() {
  if (!spill_) spill_ = std::tmpfile();
  if (!spill_) return false;
  std::string_view rest = block_;
  while (!rest.empty()) {
    const ssize_t n = ::pwrite(::fileno(spill_), rest.data(), rest.size(), static_cast<off_t>(spilled_));
    if (n <= 0) return false;
    rest.remove_prefix(static_cast<std::size_t>(n));
    spilled_ += static_cast<std::uint64_t>(n);
  }
  return true;
}

void ImportReport::Write(const std::function<void(std::string_view)>& out) const {
  if (spill_) {
    std::string buffer(std::min<std::uint64_t>(spilled_, kBlock), '\0');
    for (std::uint64_t at = 0; at < spilled_;) {
      const ssize_t n = ::pread(::fileno(spill_), buffer.data(), std::min<std::uint64_t>(buffer.size(), spilled_ - at),
                                static_cast<off_t>(at));
      if (n <= 0) break;
      out(std::string_view(buffer.data(), static_cast<std::size_t>(n)));
      at += static_cast<std::uint64_t>(n);
    }
  }
  if (!block_.empty()) out(block_);
}

std::string ImportReport::Text() const {
  std::string text;
  Write([&text](std::string_view piece) { text += piece; });
  return text;
}

bool ImportReport::Given(std::uint64_t hash) {
  if (hash == 0) hash = 1;
  if ((count_ + 1) * 4 > given_.size() * 3) {  // three quarters full at most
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
  const std::string text = Text();
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t end = text.find('\n', pos);
    lines.emplace_back(text.substr(pos, end - pos));
    pos = end + 1;
  }
  return lines;
}

}  // namespace installation
