// Writing an imported database: the record files, the DBI file, the import
// report and the name index, each through a temporary file in the database's
// directory that is renamed into place at the end, the PED file last; and the
// installation files that let the programs start on it.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "installation/gedcom_import.h"
#include "installation/installation_writer.h"

namespace installation {

// "DIR/NAME": the database's directory and name.
struct ImportTarget {
  std::string directory;  // "." when the argument names no directory
  std::string name;

  std::string Path(const std::string& suffix) const;  // DIR/NAME + suffix
};
// std::invalid_argument when the name part is empty or not a plain name.
ImportTarget ParseImportTarget(const std::string& argument);

// Thrown when the database exists and overwriting was not asked for.
struct DatabaseExists : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The report as written to NAME-import.txt: a summary, then one line a finding.
std::string FormatImportReport(const ImportResult& result, const std::string& source, const ImportTarget& target);

// Writes NAME.PED, .GRP, .ADR, .DBI, NAME-import.txt and NAME-names.txt.
// DatabaseExists when NAME.PED is there and `force` is false;
// std::runtime_error, with no PED file and no temporary file left behind,
// when a file cannot be written.
void WriteImportedDatabase(const ImportResult& result, const ImportTarget& target, const std::string& reportText,
                           bool force);

// The PROGINFO.QZ7 and printer-code files for `installDir`, from `defaults`
// (entries 1 to 120 and lines 1 to 11), naming the database of `target`,
// stamped for `date`. Files that exist are never changed.
struct InstallOutcome {
  std::vector<std::string> written, kept;  // file names
  std::string databaseEntry82;             // the directory entry written
};
InstallOutcome WriteInstallFiles(const std::string& installDir, const ImportTarget& target,
                                 const InstallationContent& defaults, const std::string& date);

}  // namespace installation
