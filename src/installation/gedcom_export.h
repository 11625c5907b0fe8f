// A database of the suite written as GEDCOM 5.5.1 or 7.0: an INDI for every
// person in use, a FAM for every couple of spouse entries and every set of
// parents, the comments records as notes, the first preparer record as the
// submitter, and a report of everything that could not be written as it
// stands. tools/EXPORT.md describes the mapping.
#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace installation {

enum class GedcomVersion { V551, V70 };

struct ExportOptions {
  GedcomVersion version = GedcomVersion::V551;
  std::optional<std::string> dateFormat;  // "1", "2" or "3"; else as the programs read it
  std::optional<std::string> style;       // the style text; else as the programs read it
};

// What was written.
struct ExportSummary {
  long people = 0, families = 0, events = 0, notes = 0, ordinances = 0;
  long findings = 0;              // lines given to the report
  std::string dateFormat, style;  // as used
};

// Thrown when the PED or DBI file is missing, or a file of the database that
// is there cannot be read.
struct DatabaseUnreadable : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Receives the GEDCOM text piece by piece, in order.
using GedcomSink = std::function<void(std::string_view)>;
// Receives each finding: one line, without its line end, naming the record it came from.
using ReportSink = std::function<void(const std::string&)>;

// Reads the database `base` (DIR/NAME, without suffix) through `files` and the
// frame's record layouts, writes its GEDCOM to `write` and the findings to
// `report`. A missing GRP or ADR file is reported and its fields left out;
// one that is there and cannot be read is DatabaseUnreadable.
ExportSummary ExportGedcom(platform::Files& files, const std::string& base, const ExportOptions& options,
                           const GedcomSink& write, const ReportSink& report);

// NAME-export.txt is the heading, the findings one a line, then the summary:
// what was written, in the lines the tool prints.
std::string FormatExportHeading(const std::string& database, const std::string& gedcom);
std::string FormatExportSummary(const ExportSummary& summary);

// What keeps `text` from being a well-formed GEDCOM file of `version`: each
// line "level [@xref@] TAG [value]" with levels that step up by at most one,
// HEAD first and TRLR last, valid UTF-8 without control characters, every
// cross-reference defined once and every pointer naming one. Empty when none.
std::vector<std::string> GedcomFormProblems(std::string_view text, GedcomVersion version);

}  // namespace installation
