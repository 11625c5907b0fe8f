// Writing an imported database and its installation files.
#include "installation/gedcom_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <iterator>
#include <utility>

#include "frame/configuration.h"
#include "installation/text_file_writer.h"
#include "platform/print_port.h"

namespace installation {

namespace fs = std::filesystem;

namespace {

constexpr const char* kPartial = ".part";
constexpr const char* kAside = ".old";
// The files of a database, in the order they are put into place: the PED
// file last, since without it no program takes the others for a database.
constexpr const char* kDatabaseFiles[] = {".GRP", ".ADR", ".DBI", ".PED"};
// The files beside it, put into place once the database stands whole.
constexpr const char* kBesideFiles[] = {"-import.txt", "-names.txt"};

}  // namespace

namespace {

void SyncFolder(const fs::path& directory) {
  const int fd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) throw std::runtime_error(FileFailure("cannot open", directory.string(), errno));
  const int failed = ::fsync(fd) != 0 ? errno : 0;
  ::close(fd);
  // Some file systems cannot flush a folder; what they can do is done.
  if (failed != 0 && failed != EINVAL && failed != EROFS)
    throw std::runtime_error(FileFailure("cannot flush", directory.string(), failed));
}

// What goes into a file, given piece by piece to the function it is called with.
using Pieces = std::function<void(const std::function<void(std::string_view)>&)>;
Pieces Whole(std::string_view bytes) {
  return [bytes](const std::function<void(std::string_view)>& out) { out(bytes); };
}

// The pieces one after the other in a new file, flushed to the disk.
void WriteFlushed(const fs::path& path, const Pieces& pieces) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) throw std::runtime_error(FileFailure("cannot write", path.string(), errno));
  int failed = 0;
  pieces([&](std::string_view bytes) {
  while (!bytes.empty() && failed == 0) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      failed = n < 0 ? errno : EIO;
      break;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  });
  if (failed == 0 && ::fsync(fd) != 0) failed = errno;
  if (::close(fd) != 0 && failed == 0) failed = errno;
  if (failed != 0) throw std::runtime_error(FileFailure("cannot write", path.string(), failed));
}

void Rename(const fs::path& from, const fs::path& to) {
  if (::rename(from.c_str(), to.c_str()) != 0)
    throw std::runtime_error(FileFailure("cannot rename " + from.string() + " to", to.string(), errno));
}

bool Exists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

// A file that can be set aside: a regular file or a link, never a folder.
bool IsFile(const fs::path& path) {
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(path, ec);
  return fs::is_regular_file(status) || fs::is_symlink(status);
}

void RemoveQuietly(const fs::path& path) {
  std::error_code ec;
  fs::remove(path, ec);
}

fs::path Partial(const fs::path& file) { return file.string() + kPartial; }
fs::path Aside(const fs::path& file) { return file.string() + kAside; }

// Puts a database set aside back: each file set aside returns; a file of the
// new one that has left its temporary name is removed (one that still has it
// was never replaced).
void PutBack(const ImportTarget& target) {
  for (const char* suffix : kDatabaseFiles) {
    const fs::path file = target.Path(suffix);
    if (Exists(Aside(file))) {
      Rename(Aside(file), file);
    } else if (Exists(file) && !Exists(Partial(file))) {
      fs::remove(file);
    }
  }
}

// Files written under temporary names, flushed, renamed into place by
// Commit; the temporaries are removed when the writer is left without Commit.
class StagedFiles {
 public:
  ~StagedFiles() {
    for (const auto& [temporary, final] : files_) RemoveQuietly(temporary);
  }

  void Add(const fs::path& final, const Pieces& pieces) {
    const fs::path temporary = Partial(final);
    files_.emplace_back(temporary, final);
    WriteFlushed(temporary, pieces);
  }

  // In the order added, the folder flushed first and after.
  void Commit(const fs::path& directory) {
    SyncFolder(directory);
    for (const auto& [temporary, final] : files_) Rename(temporary, final);
    files_.clear();
    SyncFolder(directory);
  }

 private:
  std::vector<std::pair<fs::path, fs::path>> files_;
};

}  // namespace

std::string FileFailure(const std::string& what, const std::string& path, int error) {
  return what + " " + path + ": " + platform::ReasonOfErrno(error);
}

std::vector<std::string> RecoverStoppedImport(const ImportTarget& target) {
  std::vector<std::string> notes;
  const fs::path ped = target.Path(".PED");
  bool aside = false;
  for (const char* suffix : kDatabaseFiles) aside |= Exists(Aside(target.Path(suffix)));
  if (aside) {
    const std::string found = "found the database " + target.Path("") + " set aside (" + target.Path(".*") + kAside +
                              ") by an import that was stopped: ";
    if (Exists(ped)) {
      // The new database stands whole. Its report and name index were written
      // whole before anything was set aside: they go in place of the old
      // database's, whose name index would give the wrong PED numbers. What
      // was set aside goes, its PED file last.
      bool beside = false;
      for (const char* suffix : kBesideFiles) {
        const fs::path file = target.Path(suffix);
        if (Exists(Partial(file))) Rename(Partial(file), file), beside = true;
      }
      for (const char* suffix : kDatabaseFiles) fs::remove(Aside(target.Path(suffix)));
      notes.push_back(found + "the new database was complete" +
                      (beside ? ", its report and name index are put in place" : "") + ", the old one is removed");
    } else {
      PutBack(target);
      notes.push_back(found + "it is restored, and the new one, which was not complete, removed");
    }
    SyncFolder(target.directory);
  }
  int partial = 0;
  auto removePartial = [&](const char* suffix) {
    const fs::path temporary = Partial(target.Path(suffix));
    if (Exists(temporary) && fs::remove(temporary)) ++partial;
  };
  for (const char* suffix : kDatabaseFiles) removePartial(suffix);
  for (const char* suffix : kBesideFiles) removePartial(suffix);
  if (partial > 0)
    notes.push_back("removed " + std::to_string(partial) + " temporary file" + (partial > 1 ? "s" : "") + " (" +
                    target.Path(".*") + kPartial + ") that an import which was stopped left");
  return notes;
}

std::string ImportTarget::Path(const std::string& suffix) const {
  return (fs::path(directory) / (name + suffix)).string();
}

ImportTarget ParseImportTarget(const std::string& argument) {
  const fs::path path(argument);
  ImportTarget target;
  target.name = path.filename().string();
  target.directory = path.has_parent_path() ? path.parent_path().string() : ".";
  if (target.name.empty() || target.name == "." || target.name == "..")
    throw std::invalid_argument("\"" + argument + "\" names no database: give DIR/NAME");
  for (const char c : target.name)
    if (c == ',' || c == '"' || static_cast<unsigned char>(c) < 0x20)
      throw std::invalid_argument("the database name \"" + target.name + "\" cannot hold commas, quotes or controls");
  return target;
}

std::string ImportReportHead(const ImportResult& result, const std::string& source, const ImportTarget& target) {
  std::string out = "Import of " + source + " into " + target.Path("") + "\n";
  out += "Read as " + result.charset + ": " + std::to_string(result.people) + " people (PED records), " +
         std::to_string(result.families) + " families, " + std::to_string(result.grpRecords) +
         " GRP records, " + std::to_string(result.adrRecords) + " ADR records.\n";
  const std::size_t findings = result.report.Count();
  out += findings == 0 ? std::string("Everything fitted.\n")
                       : std::to_string(findings) + " findings, with the GEDCOM record each came from:\n";
  return out;
}

std::string FormatImportReport(const ImportResult& result, const std::string& source, const ImportTarget& target) {
  return ImportReportHead(result, source, target) + result.report.Text();
}

std::vector<std::string> WriteImportedDatabase(const ImportResult& result, const ImportTarget& target,
                                               const std::string& source, bool force, const WriteHook& hook) {
  std::vector<std::string> notes = RecoverStoppedImport(target);
  const fs::path ped = target.Path(".PED");
  const bool exists = Exists(ped);
  if (exists && !force) throw DatabaseExists(ped.string() + " exists: give --force to replace the database");
  std::error_code ec;
  fs::create_directories(target.directory, ec);
  if (ec) throw std::runtime_error(FileFailure("cannot make the folder", target.directory, ec.value()));
  int step = 0;
  auto next = [&](const fs::path& file) {
    if (hook) hook({++step, file.string()});
  };

  StagedFiles files;
  const std::string dbi = FormatTextFile({result.dbi.begin() + 1, result.dbi.end()});
  const std::string_view bytes[] = {result.grp, result.adr, dbi, result.ped};
  for (std::size_t k = 0; k < std::size(kDatabaseFiles); ++k)
    files.Add(target.Path(kDatabaseFiles[k]), Whole(bytes[k]));
  StagedFiles beside;
  const std::string head = ImportReportHead(result, source, target);
  beside.Add(target.Path("-import.txt"), [&](const std::function<void(std::string_view)>& out) {
    out(head);
    result.report.Write(out);
  });
  const std::string names = FormatNameIndex(result.names);
  beside.Add(target.Path("-names.txt"), Whole(names));
  SyncFolder(target.directory);

  try {
    // The old database aside, its PED file first, so that no old PED file
    // ever meets new GRP records; then the new one in place, its PED file last.
    if (exists) {
      for (const char* suffix : {".PED", ".DBI", ".ADR", ".GRP"}) {
        const fs::path file = target.Path(suffix);
        if (!IsFile(file)) continue;
        next(file);
        Rename(file, Aside(file));
      }
      SyncFolder(target.directory);
    }
    for (const char* suffix : kDatabaseFiles) {
      const fs::path file = target.Path(suffix);
      next(file);
      Rename(Partial(file), file);
    }
    SyncFolder(target.directory);
  } catch (...) {
    PutBack(target);
    throw;
  }
  for (const char* suffix : kBesideFiles) next(target.Path(suffix));
  beside.Commit(target.directory);
  // The old database goes once the new one stands whole, its PED file last.
  if (exists) {
    for (const char* suffix : kDatabaseFiles) {
      const fs::path old = Aside(target.Path(suffix));
      if (!Exists(old)) continue;
      next(old);
      fs::remove(old);
    }
    SyncFolder(target.directory);
  }
  return notes;
}

InstallOutcome WriteInstallFiles(const std::string& installDir, const ImportTarget& target,
                                 const InstallationContent& defaults, const std::string& date) {
  fs::create_directories(installDir);
  InstallationContent content;
  content.proginfo = defaults.proginfo;
  content.ptrcode1 = defaults.ptrcode1;
  content.ptrcode2 = defaults.ptrcode2;
  std::error_code ec;
  const fs::path from = fs::weakly_canonical(fs::absolute(installDir), ec);
  const fs::path to = fs::weakly_canonical(fs::absolute(target.directory), ec);
  fs::path relative = to.lexically_relative(from);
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
    if (fs::exists(path, ec)) {
      outcome.kept.push_back(name);
      continue;
    }
    StagedFiles staged;
    const std::string text = FormatTextFile(InstallationItems(content, file, date));
    staged.Add(path, Whole(text));
    staged.Commit(installDir);
    outcome.written.push_back(name);
  }
  return outcome;
}

}  // namespace installation
