// A GEDCOM file mapped onto the suite's database: a PED record for every
// individual, a GRP record for every person, ADR records for addresses, the
// DBI entries, the import report and the name index. tools/IMPORT.md
// describes the mapping.
#pragma once

#include <array>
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
};

// One line of the name index, texts as the GEDCOM wrote them (UTF-8).
struct NameIndexEntry {
  long ped = 0;
  std::string surname, given, suffix, birth, death, xref;
};

struct ImportResult {
  bool readable = false;  // the input held GEDCOM lines
  std::string charset;    // the character set it was read in
  long people = 0, families = 0;
  std::array<std::string, 61> dbi{};  // DBI entries 1 to 60
  // The bytes of the PED, GRP and ADR files, encoded through the frame's record layouts.
  std::string ped, grp, adr;
  long pedRecords = 0, grpRecords = 0, adrRecords = 0;
  ImportReport report;
  std::vector<NameIndexEntry> names;  // sorted by surname
};

// Maps the bytes of a GEDCOM file.
ImportResult ImportGedcom(std::string_view bytes, const ImportOptions& options = {});
// The same, taking the bytes, which are freed as soon as they are read.
ImportResult ImportGedcomTaking(std::string&& bytes, const ImportOptions& options = {});

// The name index as text: a heading and one line a person.
std::string FormatNameIndex(const std::vector<NameIndexEntry>& names);

}  // namespace installation
