// Report lines, kept with their kinds.
#include "installation/gedcom_report.h"

#include <unistd.h>

#include <algorithm>
#include <utility>
#include <functional>

#include "platform/error_output.h"

namespace installation {

// Collects the findings of an import, each as one line, and gives them back grouped by kind or in
// the order they came. Add builds the line, asks Given whether it was seen before, and appends it
// to a memory block with its kind as a leading byte. A block that would grow past kBlock goes to a
// temporary file through Spill. WriteStored replays the file and then the block, so Write and
// Lines both read through it and strip the kind byte themselves.
std::string Excerpt(std::string_view text, std::size_t limit) {
  std::size_t pos = 0;
  for (std::size_t count = 0; pos < text.size() && count < limit; ++count) {
    // One step is one UTF-8 character: the lead byte, then its continuation bytes (10xxxxxx), so
    // the cut never splits a character.
    ++pos;
    while (pos < text.size() && (static_cast<unsigned char>(text[pos]) & 0xC0) == 0x80) ++pos;
  }
  // Text of exactly `limit` characters ends here too and gets no dots.
  if (pos >= text.size()) return std::string(text);
  return std::string(text.substr(0, pos)) + "...";
}

std::string Quoted(std::string_view text) { return "\"" + Excerpt(text) + "\""; }

// Three items give "a, b and c", two give "a and b", one stands alone.
std::string Listed(const std::vector<std::string>& items) {
  std::string out;
  for (std::size_t k = 0; k < items.size(); ++k)
    out += (k == 0 ? "" : k + 1 == items.size() ? " and " : ", ") + items[k];
  return out;
}

namespace {
constexpr std::size_t kBlock = 1 << 18;

struct KindText {
  const char* heading;
  const char* word;
};
// By Finding, in its order, which is the order of the report file.
constexpr KindText kKinds[kFindingKinds] = {
    {"The file's characters and lines", "characters and lines"},
    {"Names", "names"},
    {"Dates", "dates"},
    {"Places", "places"},
    {"Links between people and families", "family links"},
    {"Events and facts without a field", "events"},
    {"Texts cut or written in other letters", "texts cut or rewritten"},
    {"People and families left out", "left out"},
    {"Other findings", "other"},
};
}  // namespace

std::string_view FindingHeading(Finding kind) { return kKinds[static_cast<std::size_t>(kind)].heading; }
std::string_view FindingWord(Finding kind) { return kKinds[static_cast<std::size_t>(kind)].word; }

bool NotKept::Empty() const {
  return sources + citations + notes + media + repositories + associations + secondNames == 0 && events.empty();
}

ImportReport::ImportReport() = default;
ImportReport::~ImportReport() {
  // Closing a file from std::tmpfile also deletes it.
  if (spill_) std::fclose(spill_);
}
// The file handle is exchanged for null so that only one of the two reports closes it. The counts
// are zeroed because moving a number merely copies it, and count_ must agree with the emptied
// table in given_.
ImportReport::ImportReport(ImportReport&& other) noexcept
    : block_(std::move(other.block_)), spill_(std::exchange(other.spill_, nullptr)),
      spilled_(std::exchange(other.spilled_, 0)), count_(std::exchange(other.count_, 0)),
      kinds_(std::exchange(other.kinds_, {})), unkept_(std::move(other.unkept_)), inMemory_(other.inMemory_),
      given_(std::move(other.given_)) {}
ImportReport& ImportReport::operator=(ImportReport&& other) noexcept {
  // Without this test, assigning a report to itself would close the very file it goes on using.
  if (this != &other) {
    if (spill_) std::fclose(spill_);
    block_ = std::move(other.block_);
    spill_ = std::exchange(other.spill_, nullptr);
    spilled_ = std::exchange(other.spilled_, 0);
    count_ = std::exchange(other.count_, 0);
    kinds_ = std::exchange(other.kinds_, {});
    unkept_ = std::move(other.unkept_);
    inMemory_ = other.inMemory_;
    given_ = std::move(other.given_);
  }
  return *this;
}

void ImportReport::Add(Finding kind, const GedcomPlace& where, std::string_view text) {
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
  // A line break ends a stored entry, so one inside the text would split the finding in two.
  std::replace_if(line.begin() + static_cast<std::ptrdiff_t>(body), line.end(),
                  [](char c) { return c == '\n' || c == '\r'; }, ' ');  // one line a finding
  line = platform::PrintableUtf8(line);  // no text of the file can drive a terminal
  // The kind is not yet in the line, so the same text at the same place is kept once, under the
  // kind that came first.
  if (Given(std::hash<std::string>{}(line))) return;
  // The nine kinds of kKinds give bytes 0 to 8. A kind of value 10 would equal '\n' and upset the
  // splitting in Write and Lines.
  line.insert(line.begin(), static_cast<char>(kind));
  line += '\n';
  ++count_;
  ++kinds_[static_cast<std::size_t>(kind)];
  // An empty block takes a line of any length, since spilling it would free no room.
  if (inMemory_ || block_.size() + line.size() <= kBlock || block_.empty()) {
    // room in the block
  } else if (Spill()) {
    block_.clear();
  } else {
    // No temporary file, or the disk takes no more: the lines stay in memory.
    std::string whole;
    WriteStored([&whole](std::string_view piece) { whole += piece; });
    if (spill_) std::fclose(spill_);
    spill_ = nullptr;
    spilled_ = 0;
    block_ = std::move(whole);
    // From here on Add no longer calls Spill, and the block may grow past kBlock.
    inMemory_ = true;
  }
  if (block_.capacity() < kBlock) block_.reserve(kBlock);
  block_ += line;
}

bool ImportReport::Spill() {
  if (!spill_) spill_ = std::tmpfile();
  if (!spill_) return false;
  std::string_view rest = block_;
  while (!rest.empty()) {
    // pwrite may take fewer bytes than asked, hence the loop; spilled_ is both the file's length
    // and the offset of the next write.
    const ssize_t n = ::pwrite(::fileno(spill_), rest.data(), rest.size(), static_cast<off_t>(spilled_));
    if (n <= 0) return false;
    rest.remove_prefix(static_cast<std::size_t>(n));
    spilled_ += static_cast<std::uint64_t>(n);
  }
  return true;
}

// Pieces are cut by size, not at line ends, so a caller must join a line that spans two of them.
void ImportReport::WriteStored(const std::function<void(std::string_view)>& out) const {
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

void ImportReport::Write(const std::function<void(std::string_view)>& write) const {
  // One pass over the stored lines a kind: the lines of a large report never
  // stand in memory together. They go out in blocks, not one by one.
  std::string buffer;
  const auto out = [&](std::string_view text) {
    buffer += text;
    if (buffer.size() >= kBlock / 4) write(buffer), buffer.clear();
  };
  for (std::size_t kind = 0; kind < kFindingKinds; ++kind) {
    if (kinds_[kind] == 0) continue;
    out("\n" + std::string(kKinds[kind].heading) + " (" + std::to_string(kinds_[kind]) + ")\n");
    std::string partial;  // a line cut between two pieces
    WriteStored([&](std::string_view piece) {
      std::size_t from = 0;
      if (!partial.empty()) {
        const std::size_t end = piece.find('\n');
        // The piece ends before the line does: keep collecting.
        if (end == std::string_view::npos) return partial.append(piece), void();
        partial.append(piece.substr(0, end + 1));
        if (static_cast<unsigned char>(partial[0]) == kind) out(std::string_view(partial).substr(1));
        partial.clear();
        from = end + 1;
      }
      while (from < piece.size()) {
        const std::size_t end = piece.find('\n', from);
        if (end == std::string_view::npos) {
          partial.assign(piece.substr(from));
          return;
        }
        // `from` is at the kind byte and `end` at the line break, so end - from characters after
        // the kind byte include the break.
        if (static_cast<unsigned char>(piece[from]) == kind) out(piece.substr(from + 1, end - from));
        from = end + 1;
      }
    });
  }
  if (!buffer.empty()) write(buffer);
}

std::string ImportReport::Text() const {
  std::string text;
  Write([&text](std::string_view piece) { text += piece; });
  return text;
}

// A hash table with open addressing, where 0 marks a free slot; a hash of 0 is therefore stored as
// 1. A new hash is added at once, and Add must then raise count_, which stands for the number of
// slots taken.
bool ImportReport::Given(std::uint64_t hash) {
  if (hash == 0) hash = 1;
  // With 64 slots the 49th line makes it grow: 49 * 4 = 196 is over 64 * 3 = 192. The free slots
  // left are what ends the probing loops.
  if ((count_ + 1) * 4 > given_.size() * 3) {  // three quarters full at most
    // Sizes start at 64 and double, staying powers of two, so `& (size - 1)` works as the
    // remainder.
    std::vector<std::uint64_t> old(std::max<std::size_t>(64, given_.size() * 2), 0);
    old.swap(given_);
    for (const std::uint64_t h : old)
      if (h != 0) {
        // The slot depends on the table's size, so each hash has to be placed anew.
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
  std::string text;
  WriteStored([&text](std::string_view piece) { text += piece; });
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t end = text.find('\n', pos);
    // Skips the kind byte at pos and stops before the line break.
    lines.emplace_back(text.substr(pos + 1, end - pos - 1));
    pos = end + 1;
  }
  return lines;
}

}  // namespace installation
