// Writing an imported database and its installation files.
#include "installation/gedcom_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <iterator>
#include <map>
#include <optional>
#include <utility>

#include "frame/configuration.h"
#include "installation/text_file_writer.h"
#include "platform/print_port.h"

namespace installation {

namespace fs = std::filesystem;

namespace {

constexpr const char* kPartial = ".part";
constexpr const char* kAside = ".aside";
constexpr const char* kJournal = ".import-journal";
constexpr const char* kLock = ".lock";
// The files of a database, in the order they are put into place: the PED
// file last, since without it no program takes the others for a database.
constexpr const char* kDatabaseFiles[] = {".GRP", ".ADR", ".DBI", ".PED"};
// The files beside it, put into place once the database stands whole.
constexpr const char* kBesideFiles[] = {"-import.txt", "-names.txt"};
// The journal's lines: its first; one for each file set aside; the last of
// the first write, without which nothing was made; and the mark of a new
// database whose PED file is in place.
constexpr std::string_view kJournalHead = "qz7-import journal: the files of this import";
constexpr std::string_view kJournalAside = "set aside ";
constexpr std::string_view kJournalEnd = "temporary files named above";
constexpr std::string_view kJournalInPlace = "new database in place";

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

// How a file is opened: a new one (never over one that exists), one made
// afresh, or one that grows.
enum class Open { New = O_CREAT | O_EXCL, Afresh = O_CREAT | O_TRUNC, Append = O_APPEND };

// The pieces one after the other in the file, flushed to the disk.
void WriteFlushed(const fs::path& path, const Pieces& pieces, Open how = Open::New) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | static_cast<int>(how), 0666);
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
  if (failed != 0) {
    if (how == Open::New) ::unlink(path.c_str());  // a new file made here goes with its failure
    throw std::runtime_error(FileFailure("cannot write", path.string(), failed));
  }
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

void Remove(const fs::path& path) {
  if (::unlink(path.c_str()) != 0 && errno != ENOENT)
    throw std::runtime_error(FileFailure("cannot remove", path.string(), errno));
}

fs::path Partial(const fs::path& file) { return file.string() + kPartial; }
fs::path Aside(const fs::path& file) { return file.string() + kAside; }

// Every temporary name an import uses.
std::vector<fs::path> Temporaries(const ImportTarget& target) {
  std::vector<fs::path> names;
  for (const char* suffix : kDatabaseFiles) names.push_back(Partial(target.Path(suffix)));
  for (const char* suffix : kBesideFiles) names.push_back(Partial(target.Path(suffix)));
  return names;
}

// What the journal of a stopped import says: the suffixes it set aside (or
// was about to), and whether the new database stood in place.
struct Journal {
  bool whole = false;  // its first write ended: the temporary files may be there
  bool inPlace = false;
  std::vector<std::string> aside;
};

std::optional<Journal> ReadJournal(const fs::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return std::nullopt;
    throw std::runtime_error(FileFailure("cannot read", path.string(), errno));
  }
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
  ::close(fd);
  // Not a journal of this import's: a file of the user's, left alone. An
  // empty one, or one whose first line is cut short, is this import's.
  const std::string_view head = kJournalHead;
  if (!text.starts_with(std::string(head) + "\n") && !head.starts_with(text)) return std::nullopt;
  Journal journal;
  std::string_view rest = text;
  bool first = true;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    if (end == std::string_view::npos) break;  // a line cut short says nothing
    const std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end + 1);
    if (first && line != kJournalHead) break;
    first = false;
    if (line.starts_with(kJournalAside)) journal.aside.emplace_back(line.substr(kJournalAside.size()));
    if (line == kJournalEnd) journal.whole = true;
    if (line == kJournalInPlace && journal.whole) journal.inPlace = true;
  }
  return journal;
}

// Puts right what the import of the journal at `journalPath` left: the new
// database kept when its PED file stood in place, else the old one restored;
// the temporary files and the journal removed. Touches only the files the
// journal names. One note for the user, or none.
std::string Recover(const ImportTarget& target, const fs::path& journalPath, const Journal& journal) {
  std::string note;
  const std::string found = "found what an import of " + target.Path("") + " that was stopped left: ";
  auto wasAside = [&](const char* suffix) {
    return std::find(journal.aside.begin(), journal.aside.end(), suffix) != journal.aside.end();
  };
  if (journal.inPlace) {
    // The new database stands whole. Its report and name index were written
    // whole before anything was set aside: they go in place of the old
    // database's, whose name index would give the wrong PED numbers.
    bool beside = false;
    for (const char* suffix : kBesideFiles) {
      const fs::path file = target.Path(suffix);
      if (Exists(Partial(file))) Rename(Partial(file), file), beside = true;
    }
    for (const char* suffix : {".GRP", ".ADR", ".DBI", ".PED"}) Remove(Aside(target.Path(suffix)));
    note = found + "the new database was complete" + (beside ? ", its report and name index are put in place" : "") +
           (journal.aside.empty() ? "" : ", the old one is removed");
  } else if (journal.whole) {
    // The old database back: each file set aside returns; a file of the new
    // one that has left its temporary name goes (nothing stood there before).
    bool restored = false;
    for (const char* suffix : kDatabaseFiles) {
      const fs::path file = target.Path(suffix);
      if (wasAside(suffix)) {
        if (Exists(Aside(file))) Rename(Aside(file), file), restored = true;
      } else if (!Exists(Partial(file))) {
        Remove(file);
      }
    }
    note = found + (restored || !journal.aside.empty() ? "the old database is restored, and the new one, which was not "
                                                         "complete, removed"
                                                       : "the new database was not complete and is removed");
  }
  if (journal.whole)
    for (const fs::path& temporary : Temporaries(target)) Remove(temporary);
  SyncFolder(target.directory);
  Remove(journalPath);
  SyncFolder(target.directory);
  return note;
}

// Files written under temporary names (never over a file that exists),
// flushed, renamed into place by Commit; the temporaries are removed when
// the writer is left without Commit.
class StagedFiles {
 public:
  ~StagedFiles() {
    for (const auto& [temporary, final] : files_) {
      std::error_code ec;
      fs::remove(temporary, ec);
    }
  }

  void Add(const fs::path& final, const Pieces& pieces, Open how = Open::New) {
    const fs::path temporary = Partial(final);
    WriteFlushed(temporary, pieces, how);
    files_.emplace_back(temporary, final);
  }

  // In the order added, the folder flushed first and after.
  void Commit(const fs::path& directory) {
    SyncFolder(directory);
    for (const auto& [temporary, final] : files_) Rename(temporary, final);
    files_.clear();
    SyncFolder(directory);
  }

  // The temporaries stay, for the journal's recovery.
  void Keep() { files_.clear(); }

 private:
  std::vector<std::pair<fs::path, fs::path>> files_;
};

// The locks this process holds, by lock file: an import's steps take the lock
// each, under the one the tool took first.
std::map<std::string, std::pair<int, int>>& HeldLocks() {
  static std::map<std::string, std::pair<int, int>> held;  // descriptor, holders
  return held;
}

}  // namespace

std::string FileFailure(const std::string& what, const std::string& path, int error) {
  return what + " " + path + ": " + platform::ReasonOfErrno(error);
}

ImportLock::ImportLock(const ImportTarget& target) : path_(target.Path(kLock)) {
  auto& held = HeldLocks();
  if (const auto it = held.find(path_); it != held.end()) {
    ++it->second.second;
    return;
  }
  std::error_code ec;
  fs::create_directories(target.directory, ec);
  if (ec) throw std::runtime_error(FileFailure("cannot make the folder", target.directory, ec.value()));
  // Read-only is enough for the lock, and lets a read-only disk say so at its first write.
  int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT) fd = ::open(path_.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) throw std::runtime_error(FileFailure("cannot open", path_, errno));
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) throw ImportRunning("another import of " + target.Path("") + " is running");
    throw std::runtime_error(FileFailure("cannot lock", path_, error));
  }
  held.emplace(path_, std::pair{fd, 1});
}

ImportLock::~ImportLock() {
  auto& held = HeldLocks();
  const auto it = held.find(path_);
  if (it == held.end() || --it->second.second > 0) return;
  ::close(it->second.first);  // and the lock with it
  held.erase(it);
}

std::vector<std::string> RecoverStoppedImport(const ImportTarget& target) {
  const ImportLock lock(target);
  std::vector<std::string> notes;
  const fs::path journalPath = target.Path(kJournal);
  if (const std::optional<Journal> journal = ReadJournal(journalPath)) {
    if (std::string note = Recover(target, journalPath, *journal); !note.empty()) notes.push_back(std::move(note));
  }
  return notes;
}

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

namespace {

// Items as lines of at most 79 characters, the first after `lead`, the
// others indented.
std::string Wrapped(const std::string& lead, const std::vector<std::string>& items) {
  std::string out = lead, line;
  std::size_t width = lead.size();
  for (std::size_t k = 0; k < items.size(); ++k) {
    const std::string item = items[k] + (k + 1 < items.size() ? "," : "");
    if (width + 1 + item.size() > 79 && width > 2) {
      out += "\n ";
      width = 1;
    }
    out += " " + item;
    width += 1 + item.size();
  }
  return out + "\n";
}

std::string Counted(long n, const std::string& one, const std::string& many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

std::string ImportReportHead(const ImportResult& result, const std::string& source, const ImportTarget& target) {
  const ImportReport& report = result.report;
  std::string out = "Import of " + source + " into " + target.Path("") + "\n";
  out += "Read as " + result.charset + ": " + std::to_string(result.people) + " people (PED records), " +
         std::to_string(result.families) + " families, " + std::to_string(result.grpRecords) + " GRP records, " +
         std::to_string(result.adrRecords) + " ADR records.\n";
  if (!result.selection.empty()) out += result.selection + ".\n";
  if (report.Count() == 0) {
    out += "Everything fitted.\n";
  } else {
    std::vector<std::string> kinds;
    for (std::size_t k = 0; k < kFindingKinds; ++k)
      if (const std::size_t n = report.Count(static_cast<Finding>(k)); n > 0)
        kinds.push_back(std::to_string(n) + " " + std::string(FindingWord(static_cast<Finding>(k))));
    out += Wrapped(std::to_string(report.Count()) + " findings:", kinds);
  }
  const NotKept& unkept = report.Unkept();
  if (!unkept.Empty()) {
    std::vector<std::string> items;
    auto add = [&](long n, const char* one, const char* many) {
      if (n > 0) items.push_back(Counted(n, one, many));
    };
    add(unkept.sources, "source", "sources");
    add(unkept.citations, "source citation", "source citations");
    add(unkept.notes, "note", "notes");
    add(unkept.media, "media object", "media objects");
    add(unkept.repositories, "repository", "repositories");
    for (const auto& [tag, n] : unkept.events) items.push_back(std::to_string(n) + " " + tag);
    add(unkept.associations, "association (ASSO)", "associations (ASSO)");
    add(unkept.secondNames, "second NAME", "second NAMEs");
    out += Wrapped("Not kept (the database has no place for them):", items);
  }
  out += "The full report: " + target.Path("-import.txt") + "\n";
  return out;
}

std::string FormatImportReport(const ImportResult& result, const std::string& source, const ImportTarget& target) {
  return ImportReportHead(result, source, target) + result.report.Text();
}

std::vector<std::string> WriteImportedDatabase(const ImportResult& result, const ImportTarget& target,
                                               const std::string& source, bool force, const WriteHook& hook) {
  const ImportLock lock(target);
  std::vector<std::string> notes = RecoverStoppedImport(target);
  // A file of the database that exists is replaced only when asked, and
  // then set aside first; a file the import did not make is never replaced.
  std::vector<std::string> existing;
  for (const char* suffix : {".PED", ".DBI", ".ADR", ".GRP"}) {
    const fs::path file = target.Path(suffix);
    if (!IsFile(file)) continue;  // a folder in the way fails at its rename
    if (!force) throw DatabaseExists(file.string() + " exists: give --force to replace the database");
    existing.push_back(suffix);
  }
  const fs::path journalPath = target.Path(kJournal);
  std::vector<fs::path> inTheWay = Temporaries(target);
  inTheWay.push_back(journalPath);
  for (const std::string& suffix : existing) inTheWay.push_back(Aside(target.Path(suffix)));
  for (const fs::path& name : inTheWay)
    if (Exists(name))
      throw std::runtime_error(name.string() + " is in the way: this import did not make it; move it away");
  int step = 0;
  auto next = [&](const fs::path& file) {
    if (hook) hook({++step, file.string()});
  };

  // The journal names what this run makes before it makes it: a stopped run
  // is put right from it, and from it alone.
  std::string journal = std::string(kJournalHead) + "\n";
  for (const std::string& suffix : existing) journal += std::string(kJournalAside) + suffix + "\n";
  journal += std::string(kJournalEnd) + "\n";
  WriteFlushed(journalPath, Whole(journal));
  SyncFolder(target.directory);
  try {
    StagedFiles files;
    const std::string dbi = FormatTextFile({result.dbi.begin() + 1, result.dbi.end()});
    const std::string_view bytes[] = {result.grp, result.adr, dbi, result.ped};
    for (std::size_t k = 0; k < std::size(kDatabaseFiles); ++k)
      files.Add(target.Path(kDatabaseFiles[k]), Whole(bytes[k]));
    files.Keep();
    StagedFiles beside;
    const std::string head = ImportReportHead(result, source, target);
    beside.Add(target.Path("-import.txt"), [&](const std::function<void(std::string_view)>& out) {
      out(head);
      result.report.Write(out);
    });
    const std::string names = FormatNameIndex(result.names);
    beside.Add(target.Path("-names.txt"), Whole(names));
    beside.Keep();
    SyncFolder(target.directory);

    // The old database aside, its PED file first, so that no old PED file
    // ever meets new GRP records; then the new one in place, its PED file last.
    for (const std::string& suffix : existing) {
      const fs::path file = target.Path(suffix);
      next(file);
      Rename(file, Aside(file));
    }
    SyncFolder(target.directory);
    for (const char* suffix : kDatabaseFiles) {
      const fs::path file = target.Path(suffix);
      next(file);
      Rename(Partial(file), file);
    }
    SyncFolder(target.directory);
    next(journalPath);
    WriteFlushed(journalPath, Whole(std::string(kJournalInPlace) + "\n"), Open::Append);
  } catch (...) {
    // What was made goes, and what was set aside returns.
    if (const std::optional<Journal> written = ReadJournal(journalPath); written && !written->inPlace)
      Recover(target, journalPath, *written);
    throw;
  }
  for (const char* suffix : kBesideFiles) {
    const fs::path file = target.Path(suffix);
    next(file);
    Rename(Partial(file), file);
  }
  SyncFolder(target.directory);
  // The old database goes once the new one stands whole, its PED file last.
  for (const char* suffix : kDatabaseFiles) {
    if (std::find(existing.begin(), existing.end(), suffix) == existing.end()) continue;
    const fs::path old = Aside(target.Path(suffix));
    next(old);
    Remove(old);
  }
  SyncFolder(target.directory);
  next(journalPath);
  Remove(journalPath);
  SyncFolder(target.directory);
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
    staged.Add(path, Whole(text), Open::Afresh);
    staged.Commit(installDir);
    outcome.written.push_back(name);
  }
  return outcome;
}

}  // namespace installation
