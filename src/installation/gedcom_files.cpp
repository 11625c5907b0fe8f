// Writing an imported database and its installation files.
#include "installation/gedcom_files.h"

#include <filesystem>
#include <fstream>
#include <utility>

#include "frame/configuration.h"
#include "installation/text_file_writer.h"

namespace installation {

namespace fs = std::filesystem;

namespace {

// The suffix goes after the whole final name, so NAME.PED is staged as NAME.PED.part beside it.
// Staying in the same directory lets Commit rename the file instead of copying it.
constexpr const char* kPartial = ".part";

// Files written under temporary names, renamed into place by Commit; the
// temporaries are removed when the writer is left without Commit.
class StagedFiles {
 public:
  // Runs on every way out, exceptions included, so it takes the error code form of remove, which
  // reports failure without throwing. A temporary that Commit has already renamed is no longer
  // there, and removing an absent path is not an error.
  ~StagedFiles() {
    std::error_code ec;
    for (const auto& [temporary, final] : files_) fs::remove(temporary, ec);
  }

  void Add(const fs::path& final, std::string_view bytes) {
    const fs::path temporary = final.string() + kPartial;
    // Noted before the write, so that a file left half written by a failing WriteBinaryFile is
    // still removed by the destructor.
    files_.emplace_back(temporary, final);
    WriteBinaryFile(temporary.string(), bytes);
  }

  // In the order added.
  void Commit() {
    // Stops at the first rename that fails. Files renamed before it keep their final names, which
    // is why the order of the Add calls matters to WriteImportedDatabase.
    for (const auto& [temporary, final] : files_) {
      std::error_code ec;
      fs::rename(temporary, final, ec);
      if (ec) throw std::runtime_error("cannot rename " + temporary.string() + " to " + final.string() + ": " +
                                       ec.message());
    }
    files_.clear();
  }

 private:
  std::vector<std::pair<fs::path, fs::path>> files_;
};

}  // namespace

std::string ImportTarget::Path(const std::string& suffix) const {
  return (fs::path(directory) / (name + suffix)).string();
}

// "data/smith" gives directory "data" and name "smith"; "smith" alone gives "."; "data/" has an
// empty file name and is rejected.
ImportTarget ParseImportTarget(const std::string& argument) {
  const fs::path path(argument);
  ImportTarget target;
  target.name = path.filename().string();
  target.directory = path.has_parent_path() ? path.parent_path().string() : ".";
  if (target.name.empty() || target.name == "." || target.name == "..")
    throw std::invalid_argument("\"" + argument + "\" names no database: give DIR/NAME");
  // The cast keeps bytes from 0x80 up, as in UTF-8 names, from turning negative and passing for
  // controls.
  for (const char c : target.name)
    if (c == ',' || c == '"' || static_cast<unsigned char>(c) < 0x20)
      throw std::invalid_argument("the database name \"" + target.name + "\" cannot hold commas, quotes or controls");
  return target;
}

std::string FormatImportReport(const ImportResult& result, const std::string& source, const ImportTarget& target) {
  std::string out = "Import of " + source + " into " + target.Path("") + "\n";
  out += "Read as " + result.charset + ": " + std::to_string(result.people) + " people (PED records), " +
         std::to_string(result.families) + " families, " + std::to_string(result.grpRecords) +
         " GRP records, " + std::to_string(result.adrRecords) + " ADR records.\n";
  const auto& lines = result.report.Lines();
  out += lines.empty() ? std::string("Everything fitted.\n")
                       : std::to_string(lines.size()) + " findings, with the GEDCOM record each came from:\n";
  for (const std::string& line : lines) out += line + "\n";
  return out;
}

void WriteImportedDatabase(const ImportResult& result, const ImportTarget& target, const std::string& reportText,
                           bool force) {
  // The PED file is the database: GRP, ADR or DBI files without it are what
  // a failed import left, and are replaced.
  std::error_code ec;
  const bool exists = fs::exists(target.Path(".PED"), ec);
  // Thrown before anything on disk is touched.
  if (exists && !force) throw DatabaseExists(target.Path(".PED") + " exists: give --force to replace the database");
  fs::create_directories(target.directory);
  // All six files are staged before the old PED file is removed, so a failed write up to that
  // point leaves an existing database as it was.
  StagedFiles files;
  files.Add(target.Path("-import.txt"), reportText);
  files.Add(target.Path("-names.txt"), FormatNameIndex(result.names));
  files.Add(target.Path(".GRP"), result.grp);
  files.Add(target.Path(".ADR"), result.adr);
  // Entries are numbered from 1, so element 0 is skipped and entry 1 becomes the first line.
  files.Add(target.Path(".DBI"), FormatTextFile({result.dbi.begin() + 1, result.dbi.end()}));
  // The PED file last: a database without it is not there for the programs.
  files.Add(target.Path(".PED"), result.ped);
  // An old database goes first, so that no old PED file ever meets new GRP records.
  if (exists && !fs::remove(target.Path(".PED"), ec) && ec)
    throw std::runtime_error("cannot replace " + target.Path(".PED") + ": " + ec.message());
  files.Commit();
}

InstallOutcome WriteInstallFiles(const std::string& installDir, const ImportTarget& target,
                                 const InstallationContent& defaults, const std::string& date) {
  fs::create_directories(installDir);
  InstallationContent content;
  content.proginfo = defaults.proginfo;
  content.ptrcode1 = defaults.ptrcode1;
  content.ptrcode2 = defaults.ptrcode2;
  std::error_code ec;
  // lexically_relative compares path text alone, so both paths are first made absolute and
  // resolved. The weak form accepts parts that do not exist yet.
  const fs::path from = fs::weakly_canonical(fs::absolute(installDir), ec);
  const fs::path to = fs::weakly_canonical(fs::absolute(target.directory), ec);
  fs::path relative = to.lexically_relative(from);
  // No relative path exists between different roots; the absolute one is used then. From /a/prog
  // to /a/data the entry becomes "../data/", and for the same directory "." becomes empty.
  if (relative.empty()) relative = to;
  std::string directory = relative.generic_string();
  if (directory == ".") directory.clear();
  if (!directory.empty() && directory.back() != '/') directory += '/';

  content.proginfo[frame::entry::kDatabaseName] = target.name;
  content.proginfo[frame::entry::kDrive] = "";
  content.proginfo[frame::entry::kDirectory] = directory;
  content.proginfo[frame::entry::kRunFirstStamp] = "";  // stamped for `date`
  InstallOutcome outcome;
  outcome.databaseEntry82 = directory;
  for (const InstallationFile file : {InstallationFile::Proginfo, InstallationFile::Ptrcode1, InstallationFile::Ptrcode2}) {
    const std::string name = InstallationFileName(content, file);
    const fs::path path = fs::path(installDir) / name;
    // A file already there is listed as kept and not opened.
    if (fs::exists(path, ec)) {
      outcome.kept.push_back(name);
      continue;
    }
    // Staged one at a time, so a failure here leaves the files already written in place.
    StagedFiles staged;
    staged.Add(path, FormatTextFile(InstallationItems(content, file, date)));
    staged.Commit();
    outcome.written.push_back(name);
  }
  return outcome;
}

}  // namespace installation
