// The import report: one line for everything that did not fit or could not
// be read, each naming the GEDCOM record or line it came from.
#pragma once

#include <string>
#include <string_view>
#include <cstdint>
#include <cstdio>
#include <functional>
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

class ImportReport {
 public:
  ImportReport();
  ~ImportReport();
  ImportReport(ImportReport&&) noexcept;
  ImportReport& operator=(ImportReport&&) noexcept;

  // "INDI @I1@ (line 12): text", "line 12: text", or the text alone (the
  // cross-reference as an excerpt). A line given before (a family's fact met
  // through both spouses) is not repeated.
  void Add(const GedcomPlace& where, std::string_view text);
  void Add(std::string_view text) { Add({}, text); }
  // A finding of a kind.
  void Add(Finding kind, const GedcomPlace& where, std::string_view text);
  // The lines, each ended by a line break, in the order given: `out` gets
  // them piece by piece.
  void Write(const std::function<void(std::string_view)>& out) const;
  std::string Text() const;
  std::size_t Count() const { return count_; }
  std::vector<std::string> Lines() const;

 private:
  // A report of a large file holds many lines: beyond a quarter megabyte they wait
  // in a temporary file (in memory still when none can be had).
  std::string block_;
  std::FILE* spill_ = nullptr;
  std::uint64_t spilled_ = 0;
  std::size_t count_ = 0;
  bool inMemory_ = false;  // a temporary file failed: no more tries
  bool Spill();            // the block to the temporary file
  // Hashes of the lines given, open addressing (0 is a free slot).
  std::vector<std::uint64_t> given_;
  bool Given(std::uint64_t hash);
};

}  // namespace installation
