// qz7-export: writes a database of the suite as a GEDCOM file; see
// tools/EXPORT.md for the mapping.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include <cstdint>
#include <filesystem>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "installation/gedcom_export.h"
#include "installation/gedcom_files.h"
#include "platform/files.h"
#include "platform/print_port.h"

namespace {

constexpr const char* kUsage =
    "usage: qz7-export [--gedcom 5.5.1|7.0] [--force] [--date-format 1|2|3] [--style TEXT] DIR/NAME [FILE.ged]\n";
constexpr const char* kHelp =
    "Writes the database DIR/NAME of the QZ7 print suite (NAME.DBI, .PED, .GRP and .ADR) as a GEDCOM file\n"
    "that today's genealogy programs read, with the report NAME-export.txt beside it, which lists what\n"
    "could not be written as it stands. It runs anywhere; the database is never changed.\n"
    "  FILE.ged          the GEDCOM file to write (default: DIR/NAME.ged); a device, a FIFO or\n"
    "                    /dev/stdout is written to directly, and the report then goes beside the database\n"
    "  --gedcom VERSION  5.5.1 (the default, UTF-8 with a byte order mark) or 7.0\n"
    "  --force           replace FILE.ged when it exists as a file\n"
    "  --date-format N   read the dates as 1 MM-DD-YYYY, 2 DD-MM-YYYY or 3 DDMonYYYY (default: as the\n"
    "                    programs read them, from the DBI file or PROGINFO.QZ7 beside the database)\n"
    "  --style TEXT      the style text, CHR or LDS (default: as the programs read it)\n"
    "The mapping is described in tools/EXPORT.md.\n"
    "Exit status: 0 the GEDCOM file was written; 1 the database cannot be read, the file exists\n"
    "(without --force) or a file cannot be written (no file is then changed); 2 a mistake on the command line.\n";

struct Arguments {
  bool force = false;
  installation::ExportOptions options;
  std::string database, gedcom;
};

// False on a usage error, with the message in `error`.
bool Parse(int argc, char** argv, Arguments& args, std::string& error) {
  std::vector<std::string> positional;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&](std::string& into) {
      if (i + 1 >= argc) return error = arg + " needs a value", false;
      into = argv[++i];
      return true;
    };
    std::string text;
    if (arg == "--force") {
      args.force = true;
    } else if (arg == "--gedcom") {
      if (!value(text)) return false;
      if (text == "5.5.1") {
        args.options.version = installation::GedcomVersion::V551;
      } else if (text == "7.0") {
        args.options.version = installation::GedcomVersion::V70;
      } else {
        return error = "the GEDCOM version is 5.5.1 or 7.0", false;
      }
    } else if (arg == "--date-format") {
      if (!value(text)) return false;
      if (text != "1" && text != "2" && text != "3") return error = "the date format code is 1, 2 or 3", false;
      args.options.dateFormat = text;
    } else if (arg == "--style") {
      if (!value(text)) return false;
      args.options.style = text;
    } else if (arg.starts_with("--")) {
      return error = "unknown option " + arg, false;
    } else {
      positional.push_back(arg);
    }
  }
  if (positional.empty() || positional.size() > 2)
    return error = "DIR/NAME and at most one GEDCOM file are needed", false;
  args.database = positional[0];
  if (args.database.empty() || args.database.back() == '/')
    return error = "DIR/NAME must end in the database's name", false;
  args.gedcom = positional.size() == 2 ? positional[1] : args.database + ".ged";
  return true;
}

bool SameFile(const std::string& a, const std::string& b) {
  std::error_code ec;
  return std::filesystem::equivalent(a, b, ec);
}

// Why a file of the database that is there cannot be read, in plain words;
// empty when it can. A missing file is ENOENT in `error`.
std::string Unreadable(const std::string& path, int& error) {
  error = 0;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return error = errno, platform::ReasonOfErrno(error);
  struct stat st {};
  std::string reason;
  if (::fstat(fd, &st) != 0) {
    error = errno, reason = platform::ReasonOfErrno(error);
  } else if (S_ISDIR(st.st_mode)) {
    reason = platform::ReasonOfErrno(EISDIR);
  } else if (!S_ISREG(st.st_mode)) {
    reason = "it is not a regular file";
  }
  ::close(fd);
  return reason;
}

bool IsStandardOutput(const std::string& path) {
  return path == "/dev/stdout" || path == "/dev/fd/1" || path == "/proc/self/fd/1";
}

// One file the export writes. A regular file (or a new one) is written under
// a temporary name beside it, flushed, and renamed into place by Commit once
// every output is whole; the temporary name holds the file's inode number, so
// that a later run knows a leftover of a stopped export from a user's file. A
// device, a FIFO or standard output is written to directly.
class Output {
 public:
  explicit Output(std::string target) : target_(std::move(target)) {}
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;
  ~Output() { Discard(); }

  const std::string& Target() const { return target_; }
  bool Direct() const { return direct_; }
  bool ToStandardOutput() const { return IsStandardOutput(target_); }
  // Whether the target exists as a file that Commit replaces.
  bool Replaces() const {
    struct stat st {};
    return !direct_ && ::stat(target_.c_str(), &st) == 0;
  }

  // Decides how the target is written and checks that it can be: never a
  // directory. The reason in plain words when it cannot; empty when it can.
  std::string Check() {
    struct stat st {};
    real_ = target_;
    if (ToStandardOutput()) {
      direct_ = true;
    } else if (::stat(target_.c_str(), &st) == 0) {
      if (S_ISDIR(st.st_mode)) return platform::ReasonOfErrno(EISDIR);
      direct_ = !S_ISREG(st.st_mode);
      // A link is kept: the file it leads to is replaced.
      std::error_code ec;
      if (!direct_) real_ = std::filesystem::canonical(target_, ec).string();
      if (ec) return platform::ReasonOfErrno(ec.value());
    }
    return {};
  }

  // Removes what a stopped export left beside the target: files named as this
  // run names its temporaries whose inode is the one in the name, that have no
  // other name and that no running export holds. Returns how many.
  int RemoveLeftovers() const {
    if (direct_) return 0;
    const std::filesystem::path real(real_);
    const std::string folder = real.has_parent_path() ? real.parent_path().string() : ".";
    const std::string prefix = real.filename().string() + ".";
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return 0;
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
      const std::string name = entry->d_name;
      if (!name.starts_with(prefix) || !name.ends_with(kPartSuffix)) continue;
      const std::string number = name.substr(prefix.size(), name.size() - prefix.size() - kPartSuffix.size());
      if (number.empty() || number.size() > 20 || number.find_first_not_of("0123456789") != std::string::npos) continue;
      const std::string path = folder + "/" + name;
      struct stat st {};
      if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1 ||
          std::to_string(st.st_ino) != number)
        continue;
      const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
      if (fd < 0) continue;
      if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::unlink(path.c_str()) == 0) ++removed;
      ::close(fd);
    }
    ::closedir(dir);
    return removed;
  }

  // Opens the temporary file, or the target itself when it is written directly.
  void Open() {
    if (ToStandardOutput()) {
      fd_ = STDOUT_FILENO;
      return;
    }
    if (direct_) {
      // A FIFO waits for its reader here, as the shell's redirection does.
      fd_ = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
      if (fd_ < 0) Fail(errno);
      return;
    }
    // Made under the process number, locked, then named after its inode.
    const std::string first = real_ + "." + std::to_string(::getpid()) + ".new";
    fd_ = ::open(first.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd_ < 0) {
      if (errno == EEXIST) throw std::runtime_error("cannot write " + target_ + ": " + first + " is in the way");
      Fail(errno);
    }
    part_ = first;
    ::flock(fd_, LOCK_EX);
    struct stat st {};
    if (::fstat(fd_, &st) == 0) {
      const std::string named = real_ + "." + std::to_string(st.st_ino) + std::string(kPartSuffix);
      if (::renameat2(AT_FDCWD, first.c_str(), AT_FDCWD, named.c_str(), RENAME_NOREPLACE) == 0) part_ = named;
    }
  }

  void Write(std::string_view bytes) {
    if (const int error = platform::WriteFully(fd_, bytes); error != 0) Fail(error);
  }

  // Flushes the temporary file to the disk, or closes the target written
  // directly. A temporary file stays open, and so locked, until Discard.
  void Finish() {
    if (fd_ == STDOUT_FILENO) return;
    if (!direct_) {
      if (::fsync(fd_) != 0 && errno != EINVAL) Fail(errno);
      return;
    }
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR) Fail(errno);
  }

  // Puts the temporary file in the target's place; an existing target is
  // exchanged with it, so that Undo can put it back.
  void Commit() {
    if (direct_) return;
    struct stat st {};
    const bool exists = ::lstat(real_.c_str(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode)) Fail(S_ISDIR(st.st_mode) ? EISDIR : EEXIST);
    exchanged_ = exists;
    created_ = !exists;
    int done =
        ::renameat2(AT_FDCWD, part_.c_str(), AT_FDCWD, real_.c_str(), exists ? RENAME_EXCHANGE : RENAME_NOREPLACE);
    // A file system without these renames: a plain one, which cannot be undone.
    if (done != 0 && errno == EINVAL) done = ::rename(part_.c_str(), real_.c_str()), exchanged_ = false;
    if (done != 0) Fail(errno);
    committed_ = true;
    if (!exchanged_) part_.clear();
  }

  // Gives back what the target was before Commit, where it can.
  void Undo() {
    if (!committed_) return;
    if (exchanged_) {
      ::renameat2(AT_FDCWD, part_.c_str(), AT_FDCWD, real_.c_str(), RENAME_EXCHANGE);
    } else if (created_) {
      ::unlink(real_.c_str());
    }
    committed_ = false;
  }

  // Removes the temporary file: the new one, or after an exchange the old.
  void Discard() {
    if (fd_ >= 0 && fd_ != STDOUT_FILENO) ::close(fd_);
    fd_ = -1;
    if (!part_.empty()) ::unlink(part_.c_str());
    part_.clear();
  }

 private:
  static constexpr std::string_view kPartSuffix = ".part";

  [[noreturn]] void Fail(int error) const {
    throw std::runtime_error("cannot write " + target_ + ": " + platform::ReasonOfErrno(error));
  }

  std::string target_, real_, part_;
  int fd_ = -1;
  bool direct_ = false, committed_ = false, exchanged_ = false, created_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
    std::cout << kUsage << kHelp;
    return 0;
  }
  Arguments args;
  std::string error;
  if (!Parse(argc, argv, args, error)) {
    std::cerr << "qz7-export: " << error << "\n" << kUsage;
    return 2;
  }
  namespace fs = std::filesystem;
  const fs::path gedcomPath(args.gedcom), database(args.database);
  const std::string name = database.filename().string();
  Output gedcom(args.gedcom);
  const std::string gedcomFault = gedcom.Check();
  // The report goes beside the GEDCOM file, or beside the database when the
  // GEDCOM goes to a device, a FIFO or standard output.
  const fs::path reportFolder = gedcom.Direct() ? database.parent_path() : gedcomPath.parent_path();
  const std::string reportPath = (reportFolder / (name + "-export.txt")).string();
  for (const char* suffix : {".PED", ".GRP", ".ADR", ".DBI"}) {
    if (SameFile(args.gedcom, args.database + suffix) || SameFile(reportPath, args.database + suffix)) {
      std::cerr << "qz7-export: " << args.gedcom << " is a file of the database; nothing written\n";
      return 1;
    }
  }
  // A missing database is named first, before the GEDCOM file's folder is; a
  // file of it that is there must be readable.
  for (const char* suffix : {".DBI", ".PED", ".GRP", ".ADR"}) {
    int fault = 0;
    const std::string reason = Unreadable(args.database + suffix, fault);
    const bool optional = std::string_view(suffix) == ".GRP" || std::string_view(suffix) == ".ADR";
    if (!reason.empty() && !(optional && fault == ENOENT)) {
      std::cerr << "qz7-export: " << args.database << suffix << " cannot be read: " << reason << "\n";
      return 1;
    }
  }
  if (gedcomPath.filename() == name + "-export.txt") {
    std::cerr << "qz7-export: " << args.gedcom << " is the name of the report; nothing written\n";
    return 1;
  }
  if (!gedcomFault.empty()) {
    std::cerr << "qz7-export: cannot write " << args.gedcom << ": " << gedcomFault << "; nothing written\n";
    return 1;
  }
  if (!args.force && gedcom.Replaces()) {
    std::cerr << "qz7-export: " << args.gedcom << " exists; give --force to replace it\n";
    return 1;
  }
  // With the GEDCOM file on standard output, what the tool says goes to standard error.
  std::ostream& say = gedcom.ToStandardOutput() ? std::cerr : std::cout;
  Output report(reportPath);
  if (const std::string fault = report.Check(); !fault.empty()) {
    std::cerr << "qz7-export: cannot write " << reportPath << ": " << fault << "; nothing written\n";
    return 1;
  }
  try {
    // Every target is checked before anything is written, and every file
    // written whole before any is put in place; on a failure the targets are
    // as they were.
    for (const Output* output : {&report, &gedcom})
      if (const int removed = output->RemoveLeftovers(); removed > 0)
        say << "removed " << removed << " temporary file" << (removed > 1 ? "s" : "") << " of an export to "
            << output->Target() << " that was stopped\n";
    report.Open();
    gedcom.Open();
    std::string pending = installation::FormatExportHeading(args.database, args.gedcom);  // written a block at a time
    const installation::ExportSummary summary = installation::ExportGedcom(
        platform::MachineFiles(), args.database, args.options, [&](std::string_view bytes) { gedcom.Write(bytes); },
        [&](const std::string& line) {
          pending += line;
          pending += '\n';
          if (pending.size() >= 1 << 16) report.Write(pending), pending.clear();
        });
    const std::string written = installation::FormatExportSummary(summary);
    report.Write(pending + written);
    gedcom.Finish();
    report.Finish();
    try {
      gedcom.Commit();
      report.Commit();
    } catch (const std::exception&) {
      report.Undo();
      gedcom.Undo();
      throw;
    }
    gedcom.Discard();
    report.Discard();
    say << written;
    say << "Written: " << args.gedcom << " and " << reportPath << "\n";
  } catch (const std::exception& e) {
    std::cerr << "qz7-export: " << e.what() << "\n";
    return 1;
  } catch (const platform::IoError& e) {
    std::cerr << "qz7-export: " << e.what << "\n";
    return 1;
  }
  return 0;
}
