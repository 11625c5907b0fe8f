// A GEDCOM file mapped onto the suite's database: a PED record for every
// individual, a GRP record for every person, ADR records for addresses, the
// DBI entries, the import report and the name index. tools/IMPORT.md
// describes the mapping.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "installation/gedcom_report.h"
#include "frame/records.h"

namespace installation {

struct ImportOptions {
  std::string dateFormat = "1";  // date format code "1", "2" or "3"
  std::string style = "CHR";     // the database's style text
  long maxPeople = frame::kLargestRecordNumber;
  // The person to import around ("@I1@" or "I1"), and how many steps of
  // parents, children and spouses from there (-1 for no limit).
  std::string around;
  int generations = -1;
  // Told now and then how many bytes at the start of the input the import
  // reads no more, so that a caller may give their memory back.
  std::function<void(std::size_t)> release;
};

// One line of the name index, texts as the GEDCOM wrote them (UTF-8), held
// in one string: a large file has many.
class NameIndexEntry {
 public:
  NameIndexEntry(long ped, std::string_view surname, std::string_view given, std::string_view suffix,
                 std::string_view birth, std::string_view death, std::string_view xref);
  long Ped() const { return ped_; }
  std::string_view Surname() const { return Part(0); }
  std::string_view Given() const { return Part(1); }
  std::string_view Suffix() const { return Part(2); }
  std::string_view Birth() const { return Part(3); }
  std::string_view Death() const { return Part(4); }
  std::string_view Xref() const { return Part(5); }

 private:
  std::string_view Part(std::size_t k) const;
  std::int32_t ped_ = 0;
  std::array<std::uint32_t, 5> ends_{};  // where each text but the last ends
  std::string texts_;
};

struct ImportResult {
  bool readable = false;  // the input held GEDCOM lines
  std::string charset;    // the character set it was read in
  long people = 0, families = 0;
  std::string selection;  // who was imported around whom, and how many were left out; empty for all
  std::array<std::string, 61> dbi{};  // DBI entries 1 to 60
  // The bytes of the PED, GRP and ADR files, encoded through the frame's record layouts.
  std::string ped, grp, adr;
  long pedRecords = 0, grpRecords = 0, adrRecords = 0;
  ImportReport report;
  std::vector<NameIndexEntry> names;  // sorted by surname
};

// Maps the bytes of a GEDCOM file.
ImportResult ImportGedcom(std::string_view bytes, const ImportOptions& options = {});

// The name index as text: a heading and one line a person.
std::string FormatNameIndex(const std::vector<NameIndexEntry>& names);

}  // namespace installation
