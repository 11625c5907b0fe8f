// qz7-import: reads a GEDCOM file into a new database of the suite; see
// tools/IMPORT.md for the mapping.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "frame/text_items.h"
#include "installation/gedcom_files.h"
#include "installation/gedcom_import.h"
#include "installation/sample_source.h"
#include "installation/text_file_writer.h"
#include "platform/clock.h"
#include "platform/print_port.h"

#ifndef QZ7_SAMPLE_DIR
// Turns a GEDCOM file into a database and, on request, makes a folder an installation that uses
// it. Command-line mistakes end with status 2 before any file is opened. After that, main works
// under a lock on the target: it repairs what a stopped import left, opens the input, has the
// importer parse its bytes, and only then hands the result to the writer. While parsing, the
// importer can call back to give up input it has finished with. The installation step comes last,
// so a failure there leaves the new database in place.
#define QZ7_SAMPLE_DIR "sample"
#endif

namespace {

// Printed alone on standard error after a mistake, and together with kHelp on standard output when
// help is asked for.
constexpr const char* kUsage =
    "usage: qz7-import [--force] [--verbose] [--date-format 1|2|3] [--style TEXT]\n"
    "                  [--around XREF [--generations N]] [--install DIR [--defaults DIR]] FILE.ged DIR/NAME\n";

// What --help adds to the usage.
constexpr const char* kHelp =
    "Reads a GEDCOM file (5.5, 5.5.1 or 7.0) into a new database of the QZ7 print suite: DIR/NAME.PED,\n"
    ".GRP, .ADR and .DBI, with the report NAME-import.txt and the name index NAME-names.txt beside them.\n"
    "It runs anywhere; the GEDCOM file is never changed, nor a database that exists (unless --force).\n"
    "  --force          replace the database DIR/NAME when it exists\n"
    "  --verbose        print every finding, not only the summary\n"
    "  --date-format N  the database's date format: 1 MM-DD-YYYY (default), 2 DD-MM-YYYY, 3 DDMonYYYY\n"
    "  --style TEXT     the style text: CHR (default) or LDS (which turns on the LDS ordinance sheet)\n"
    "  --around XREF    import the people nearest the individual XREF (@I1@ or I1): parents, children and\n"
    "                   spouses, breadth first, as many as a database holds (32,767); a larger file is\n"
    "                   imported around its home person without it\n"
    "  --generations N  with --around: only the relatives within N steps\n"
    "  --install DIR    also make DIR an installation for the new database (PROGINFO.QZ7, PTRCODE1.QZ7,\n"
    "                   PTRCODE2.QZ7, stamped for today; files that exist are kept): start the programs\n"
    "                   in DIR\n"
    "  --defaults DIR   the sample source form whose configuration and printer codes --install takes\n"
    "                   (default: the bundled sample)\n"
    "The mapping and the report are described in tools/IMPORT.md.\n"
    "Exit status: 0 the database was written; 1 the input holds no GEDCOM lines, cannot be read, a\n"
    "file cannot be written (nothing is left behind), or another import of DIR/NAME is running; 2 a\n"
    "mistake on the command line.\n";

// An empty install means that no installation is wanted. defaults starts at the folder set at
// build time, so --install works without --defaults.
struct Arguments {
  bool force = false, verbose = false;
  installation::ImportOptions options;
  std::string install, defaults = QZ7_SAMPLE_DIR, source, target;
};

// False on a usage error, with the message in `error`.
bool Parse(int argc, char** argv, Arguments& args, std::string& error) {
  std::vector<std::string> positional;
  // Needed because args.defaults is never empty at the start, so its value cannot tell whether the
  // option was given.
  bool defaultsGiven = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Takes the next argument whatever it looks like and moves i past it, so the loop does not
    // read it again as an option. The comma expression stores the message and yields false. An
    // option given twice keeps its last value.
    auto value = [&](std::string& into) {
      if (i + 1 >= argc) return error = arg + " needs a value", false;
      into = argv[++i];
      return true;
    };
    if (arg == "--force") {
      args.force = true;
    } else if (arg == "--verbose") {
      args.verbose = true;
    } else if (arg == "--around") {
      if (!value(args.options.around)) return false;
      // Only the form is checked here: @I1@ and I1 both pass, an empty text or one with a space or
      // tab does not.
      if (args.options.around.empty() || args.options.around.find_first_of(" \t") != std::string::npos)
        return error = "--around takes the cross-reference of an INDI record, such as @I1@", false;
    } else if (arg == "--generations") {
      std::string steps;
      if (!value(steps)) return false;
      // Digits only and at most four of them, so std::stoi below can neither throw nor overflow:
      // 0012 gives 12, while -1 and 10000 are refused.
      if (steps.empty() || steps.size() > 4 || steps.find_first_not_of("0123456789") != std::string::npos)
        return error = "--generations takes a number of steps, 0 to 9999", false;
      args.options.generations = std::stoi(steps);
    } else if (arg == "--date-format") {
      if (!value(args.options.dateFormat)) return false;
      if (args.options.dateFormat != "1" && args.options.dateFormat != "2" && args.options.dateFormat != "3")
        return error = "the date format code is 1, 2 or 3", false;
    } else if (arg == "--style") {
      if (!value(args.options.style)) return false;
      try {
        // Called only for its exception; the formatted text is dropped. A style that cannot be
        // stored as a text item thus becomes a usage error before any work starts.
        installation::FormatTextItem(args.options.style);
      } catch (const std::invalid_argument& e) {
        return error = std::string("--style: ") + e.what(), false;
      }
    } else if (arg == "--install") {
      if (!value(args.install)) return false;
    } else if (arg == "--defaults") {
      if (!value(args.defaults)) return false;
      // Only a double dash marks an unknown option. An argument such as -v falls through to the
      // positional ones, and a file whose name begins with two dashes can be given as ./--name.
      defaultsGiven = true;
    } else if (arg.starts_with("--")) {
      return error = "unknown option " + arg, false;
    } else {
      positional.push_back(arg);
    }
  }
  if (positional.size() != 2) return error = "a GEDCOM file and DIR/NAME are needed", false;
  // Options that depend on each other are compared after the loop, so their order on the command
  // line does not matter.
  if (defaultsGiven && args.install.empty()) return error = "--defaults goes with --install", false;
  // A negative count stands for no limit given, so --generations 0 counts as given and needs
  // --around too.
  if (args.options.generations >= 0 && args.options.around.empty())
    return error = "--generations goes with --around", false;
  args.source = positional[0];
  args.target = positional[1];
  return true;
}

// The bytes of the GEDCOM file: a regular file mapped into memory, whose
// pages are given back as the import is done with them; anything else (a
// pipe) read whole.
class InputFile {
 public:
  InputFile() = default;
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;
  ~InputFile() {
    if (map_ != nullptr) ::munmap(map_, size_);
  }

  // 0, or the error number.
  int Open(const std::string& path) {
    // Opening a FIFO waits here until something opens it for writing.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    struct stat info {};
    // A directory can be opened for reading without an error, so it has to be refused by its type.
    int error = ::fstat(fd, &info) != 0 ? errno : S_ISDIR(info.st_mode) ? EISDIR : 0;
    // mmap refuses a length of zero, so an empty file goes to ReadAll. So does a file that reports
    // size 0 but still yields bytes, as those under /proc do.
    if (error == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
      size_ = static_cast<std::size_t>(info.st_size);
      // The mapping outlives the descriptor, which is closed below in every case; the destructor
      // unmaps it.
      void* map = ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, fd, 0);
      if (map == MAP_FAILED) {
        // Saved at once, since the close below may change errno. size_ is already set by now, but
        // map_ stays null, and that is what the other methods test.
        error = errno;
      } else {
        map_ = map;
        ::madvise(map_, size_, MADV_SEQUENTIAL);
      }
    } else if (error == 0) {
      error = ReadAll(fd);
    }
    ::close(fd);
    return error;
  }

  // The view points into the mapping or into read_, so it must not be used after this object is
  // gone.
  std::string_view Bytes() const {
    return map_ != nullptr ? std::string_view(static_cast<const char*>(map_), size_) : std::string_view(read_);
  }

  // The first `done` bytes are read no more: their pages leave memory.
  void Release(std::size_t done) {
    // Input that was read whole stays in memory until the object is destroyed.
    if (map_ == nullptr) return;
    const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    // Rounded down to whole pages, because the page where the unread bytes begin must stay. With
    // pages of 4096 bytes, done = 10000 gives 8192. The count runs from the start of the file, not
    // from the last call. A released page that is touched again is read from the file anew.
    const std::size_t whole = std::min(done, size_) / page * page;
    if (whole > 0) ::madvise(map_, whole, MADV_DONTNEED);
  }

 private:
  int ReadAll(int fd) {
    char buffer[1 << 16];
    for (;;) {
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      // A read interrupted by a signal before it got any data is simply tried again.
      if (n < 0 && errno == EINTR) continue;
      // read_ may hold part of the input by now; main stops on the error and does not use it.
      if (n < 0) return errno;
      if (n == 0) return 0;
      read_.append(buffer, static_cast<std::size_t>(n));
    }
  }

  void* map_ = nullptr;
  std::size_t size_ = 0;
  std::string read_;
};

}  // namespace

int main(int argc, char** argv) {
  // Looked for before Parse, so help is shown even when the rest of the command line is wrong, and
  // also when -h stands where an option's value would.
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage << kHelp;
      return 0;
    }
  }
  Arguments args;
  std::string error;
  if (!Parse(argc, argv, args, error)) {
    std::cerr << "qz7-import: " << error << "\n" << kUsage;
    return 2;
  }
  installation::ImportTarget target;
  try {
    // A target that cannot be parsed counts as a command-line mistake, hence the separate handler
    // with the usage text and status 2.
    target = installation::ParseImportTarget(args.target);
  } catch (const std::invalid_argument& e) {
    std::cerr << "qz7-import: " << e.what() << "\n" << kUsage;
    return 2;
  }
  try {
    // One import of a database at a time, from its first look until its last rename.
    const installation::ImportLock lock(target);
    // What an import that was stopped left is put right first, whatever this run comes to.
    for (const std::string& note : installation::RecoverStoppedImport(target))
      std::cerr << "qz7-import: " << note << "\n";
    // Declared after the lock, so it is destroyed first: the input is unmapped before the lock
    // object goes.
    InputFile input;
    if (const int error = input.Open(args.source); error != 0) {
      std::cerr << "qz7-import: " << args.source << ": cannot be read: " << platform::ReasonOfErrno(error) << "\n";
      return 1;
    }
    // The callback holds a reference to input, while args lives longer; it must not be called once
    // this try block has ended.
    args.options.release = [&input](std::size_t done) { input.Release(done); };
    const installation::ImportResult result = installation::ImportGedcom(input.Bytes(), args.options);
    const std::string head = installation::ImportReportHead(result, args.source, target);
    auto details = [&result] { result.report.Write([](std::string_view piece) { std::cout << piece; }); };
    // The findings are printed here even without --verbose, because no report file is written that
    // could hold them.
    if (!result.readable) {
      std::cout << head;
      details();
      std::cerr << "qz7-import: " << args.source << " holds no GEDCOM records; nothing written\n";
      return 1;
    }
    // The installation's defaults are read before anything is written, so
    // that a run which fails leaves the old database as it was.
    installation::InstallationContent defaults;
    if (!args.install.empty()) defaults = installation::ReadSampleSource(args.defaults);
    const std::vector<std::string> notes = installation::WriteImportedDatabase(result, target, args.source, args.force);
    for (const std::string& note : notes) std::cerr << "qz7-import: " << note << "\n";
    std::cout << head;
    if (args.verbose) details();
    std::cout << "Written: " << target.Path(".PED") << ", .GRP, .ADR, .DBI, " << target.Path("-import.txt")
              << " and " << target.Path("-names.txt") << "\n";
    if (!args.install.empty()) {
      // Stamped for today, so the modules start without the Modules Menu.
      platform::SystemClock clock;
      installation::InstallOutcome outcome;
      try {
        // Has its own handlers so that the message can say the database was written; the outer
        // ones would report a plain failure. filesystem_error is caught first because it derives
        // from std::exception.
        outcome = installation::WriteInstallFiles(args.install, target, defaults, clock.Date());
      } catch (const std::filesystem::filesystem_error& e) {
        // The database stands; what failed is named in plain words.
        std::cerr << "qz7-import: the database is written, but not the installation: cannot write "
                  << e.path1().string() << ": " << platform::ReasonOfErrno(e.code().value()) << "\n";
        return 1;
      } catch (const std::exception& e) {
        std::cerr << "qz7-import: the database is written, but not the installation: " << e.what() << "\n";
        return 1;
      }
      for (const std::string& name : outcome.written) std::cout << "Written: " << args.install << "/" << name << "\n";
      for (const std::string& name : outcome.kept) {
        std::cout << "Kept as it was: " << args.install << "/" << name << "\n";
        // A kept PROGINFO.QZ7 may still point the programs at another database, so the user is
        // told which entries to change.
        if (name == "PROGINFO.QZ7") {
          // The database it names: entry 2 + entry 82 + entry 1.
          std::ifstream kept(args.install + "/" + name, std::ios::binary);
          const std::string text((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
          const std::vector<std::string> items = frame::ParseTextItems(text, frame::kConfigurationLineEnds);
          // Entries count from 1 and the vector from 0. Entry 2 "C:", entry 82 "\DATA\" and entry
          // 1 "SMITH" give C:\DATA\SMITH. With fewer than 82 entries the name is left empty.
          const std::string named = items.size() >= 82 ? items[1] + items[81] + items[0] : "";
          // Compares text, not files: another spelling of the same path also brings up the hint.
          // It is only advice, and the run still ends with status 0.
          if (named != outcome.databaseEntry82 + target.name)
            std::cout << "  It names the database \"" << named << "\", not this one: change its entries 1, 2 and 82"
                      << " to \"" << target.name << "\", \"\" and \"" << outcome.databaseEntry82 << "\".\n";
        }
      }
      std::cout << "Start the programs in " << args.install << "\n";
    }
  } catch (const installation::ImportRunning& e) {
    std::cerr << "qz7-import: " << e.what() << "\n";
    return 1;
  } catch (const installation::DatabaseExists& e) {
    std::cerr << "qz7-import: " << e.what() << "\n";
    return 1;
  } catch (const std::exception& e) {
    // By the time a handler runs, the input and the lock object have been destroyed by leaving the
    // try block.
    std::cerr << "qz7-import: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
