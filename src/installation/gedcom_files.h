// Writing an imported database: the record files, the DBI file, the import
// report and the name index, each through a temporary file in the database's
// directory that is renamed into place at the end, the PED file last; and the
// installation files that let the programs start on it.
#pragma once

#include <functional>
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

// Thrown when another import holds the database's lock.
struct ImportRunning : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The lock of an import on DIR/NAME: an flock on DIR/NAME.lock (made where
// missing, the folder too, and left in place), held from an import's first
// look at the database until its last rename. ImportRunning when another
// process holds it; in this process the lock is shared by every holder.
class ImportLock {
 public:
  explicit ImportLock(const ImportTarget& target);
  ~ImportLock();
  ImportLock(const ImportLock&) = delete;
  ImportLock& operator=(const ImportLock&) = delete;

 private:
  std::string path_;
};

// The report as written to NAME-import.txt: a summary (the head: the counts
// of people and families, of the findings of each kind and of what the file
// holds that the database has no place for, and the report's path), then the
// findings by kind. `source` names the GEDCOM file.
std::string ImportReportHead(const ImportResult& result, const std::string& source, const ImportTarget& target);
std::string FormatImportReport(const ImportResult& result, const std::string& source, const ImportTarget& target);

// A step of the replacement of a database, for tests: a rename or a removal,
// counted from 1, with the file it moves or removes.
struct WriteStep {
  int number = 0;
  std::string file;
};
using WriteHook = std::function<void(const WriteStep&)>;

// Writes NAME.PED, .GRP, .ADR, .DBI, NAME-import.txt (the report of the
// import of `source`) and NAME-names.txt, each flushed to the disk under a
// temporary name (.part) before it is renamed into place, the PED file last.
// A journal (NAME.import-journal) names the files of the run before they are
// made. An old database is set aside first (NAME.PED.aside and the others)
// and removed when the new one stands whole, so that a kill at any moment
// leaves one whole database to be found. Holds the lock, and first puts right
// what a stopped import left (RecoverStoppedImport). DatabaseExists when a
// file of the database is there and `force` is false; std::runtime_error,
// with the old database (or none) as it was, when a file cannot be written or
// a temporary name is taken by a file the import did not make. `hook` runs
// before every rename and removal of the replacement and the journal's last
// lines. Returns what the recovery did.
std::vector<std::string> WriteImportedDatabase(const ImportResult& result, const ImportTarget& target,
                                               const std::string& source, bool force, const WriteHook& hook = {});

// What a stopped import left, as its journal names it (nothing else is
// touched): its temporary files are removed; a database it set aside is put
// back unless the journal says the new one was complete, in which case what
// was set aside is removed. One line for each thing done.
std::vector<std::string> RecoverStoppedImport(const ImportTarget& target);

// The message of a failed system call on `path`: "cannot write PATH: no space
// left on the device".
std::string FileFailure(const std::string& what, const std::string& path, int error);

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
