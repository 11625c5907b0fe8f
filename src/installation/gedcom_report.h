// The import report: one line for everything that did not fit or could not
// be read, each naming the GEDCOM record or line it came from and kept with
// its kind; and the counts of what the file holds that the database has no
// place for.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <vector>

namespace installation {

// Where a report line came from: a record ("INDI @I1@") and a line number.
struct GedcomPlace {
  std::string_view record;  // "INDI", "FAM", or empty for a bare line
  std::string_view xref;    // "@I1@", or empty
  long line = 0;
};

// At most `limit` characters of UTF-8 `text`, with "..." after a cut: what a
// report line quotes of a text or a cross-reference.
std::string Excerpt(std::string_view text, std::size_t limit = 80);
// The excerpt in double quotes.
std::string Quoted(std::string_view text);
// "a", "a and b", "a, b and c".
std::string Listed(const std::vector<std::string>& items);

// What a finding is about: the report lists its findings by kind, each kind
// under its heading (gedcom_report.cpp), with a count.
enum class Finding {
  Encoding,  // the file's bytes and lines
  Names,
  Dates,
  Places,
  Families,  // links between people and families
  Events,    // events and facts that no field holds
  Fields,    // texts cut to their field widths
  LeftOut,   // people and families not imported
  Other,
};
constexpr std::size_t kFindingKinds = static_cast<std::size_t>(Finding::Other) + 1;
// The heading of a kind in the report file, and its word in the summary.
std::string_view FindingHeading(Finding kind);
std::string_view FindingWord(Finding kind);

// What the file holds that the database has no field for, counted.
struct NotKept {
  long sources = 0, citations = 0, notes = 0, media = 0, repositories = 0, associations = 0, secondNames = 0;
  std::map<std::string, long> events;  // event and fact tags: "EVEN", "ADOP"
  bool Empty() const;
};

class ImportReport {
 public:
  ImportReport();
  ~ImportReport();
  ImportReport(ImportReport&&) noexcept;
  ImportReport& operator=(ImportReport&&) noexcept;

  // A finding of a kind: "INDI @I1@ (line 12): text", "line 12: text", or
  // the text alone (the cross-reference as an excerpt), control characters
  // shown escaped. A line given before (a family's fact met through both
  // spouses) is not repeated.
  void Add(Finding kind, const GedcomPlace& where, std::string_view text);
  void Add(Finding kind, std::string_view text) { Add(kind, {}, text); }
  // The lines by kind, each kind under its heading with its count, each line
  // ended by a line break: `out` gets them piece by piece.
  void Write(const std::function<void(std::string_view)>& out) const;
  std::string Text() const;
  std::size_t Count() const { return count_; }
  std::size_t Count(Finding kind) const { return kinds_[static_cast<std::size_t>(kind)]; }
  // The lines in the order given, without their kinds.
  std::vector<std::string> Lines() const;
  NotKept& Unkept() { return unkept_; }
  const NotKept& Unkept() const { return unkept_; }

 private:
  // The stored lines, each its kind's byte first, in the order given.
  void WriteStored(const std::function<void(std::string_view)>& out) const;
  // A report of a large file holds many lines: beyond a quarter megabyte they wait
  // in a temporary file (in memory still when none can be had).
  std::string block_;
  std::FILE* spill_ = nullptr;
  std::uint64_t spilled_ = 0;
  std::size_t count_ = 0;
  std::array<std::size_t, kFindingKinds> kinds_{};
  NotKept unkept_;
  bool inMemory_ = false;  // a temporary file failed: no more tries
  bool Spill();            // the block to the temporary file
  // Hashes of the lines given, open addressing (0 is a free slot).
  std::vector<std::uint64_t> given_;
  bool Given(std::uint64_t hash);
};

}  // namespace installation
