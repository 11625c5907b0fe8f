// qz7-import: reads a GEDCOM file into a new database of the suite; see
// tools/IMPORT.md for the mapping.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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

#ifndef QZ7_SAMPLE_DIR
#define QZ7_SAMPLE_DIR "sample"
#endif

namespace {

constexpr const char* kUsage =
    "usage: qz7-import [--force] [--date-format 1|2|3] [--style TEXT] [--install DIR [--defaults DIR]]\n"
    "                  FILE.ged DIR/NAME\n";

struct Arguments {
  bool force = false;
  installation::ImportOptions options;
  std::string install, defaults = QZ7_SAMPLE_DIR, source, target;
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
    if (arg == "--force") {
      args.force = true;
    } else if (arg == "--date-format") {
      if (!value(args.options.dateFormat)) return false;
      if (args.options.dateFormat != "1" && args.options.dateFormat != "2" && args.options.dateFormat != "3")
        return error = "the date format code is 1, 2 or 3", false;
    } else if (arg == "--style") {
      if (!value(args.options.style)) return false;
      try {
        installation::FormatTextItem(args.options.style);
      } catch (const std::invalid_argument& e) {
        return error = std::string("--style: ") + e.what(), false;
      }
    } else if (arg == "--install") {
      if (!value(args.install)) return false;
    } else if (arg == "--defaults") {
      if (!value(args.defaults)) return false;
    } else if (arg.starts_with("--")) {
      return error = "unknown option " + arg, false;
    } else {
      positional.push_back(arg);
    }
  }
  if (positional.size() != 2) return error = "a GEDCOM file and DIR/NAME are needed", false;
  args.source = positional[0];
  args.target = positional[1];
  return true;
}

// The bytes of a file, read at its size; 0, or the error number.
int ReadWhole(const std::string& path, std::string& bytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
    const int error = S_ISDIR(info.st_mode) ? EISDIR : errno;
    ::close(fd);
    return error;
  }
  if (S_ISREG(info.st_mode)) bytes.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int error = errno;
      ::close(fd);
      return error;
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Arguments args;
  std::string error;
  if (!Parse(argc, argv, args, error)) {
    std::cerr << "qz7-import: " << error << "\n" << kUsage;
    return 2;
  }
  try {
    const installation::ImportTarget target = installation::ParseImportTarget(args.target);
    std::string bytes;
    if (const int error = ReadWhole(args.source, bytes); error != 0) {
      std::cerr << "qz7-import: " << args.source << ": cannot be read: " << installation::Reason(error) << "\n";
      return 1;
    }
    const installation::ImportResult result = installation::ImportGedcomTaking(std::move(bytes), args.options);
    const std::string head = installation::ImportReportHead(result, args.source, target);
    if (!result.readable) {
      std::cout << head << result.report.Text();
      std::cerr << "qz7-import: " << args.source << " holds no GEDCOM records; nothing written\n";
      return 1;
    }
    const std::vector<std::string> notes = installation::WriteImportedDatabase(result, target, args.source, args.force);
    for (const std::string& note : notes) std::cerr << "qz7-import: " << note << "\n";
    std::cout << head << result.report.Text();
    std::cout << "Written: " << target.Path(".PED") << ", .GRP, .ADR, .DBI, " << target.Path("-import.txt")
              << " and " << target.Path("-names.txt") << "\n";
    if (!args.install.empty()) {
      // Stamped for today, so the modules start without the Modules Menu.
      platform::SystemClock clock;
      const installation::InstallationContent defaults = installation::ReadSampleSource(args.defaults);
      const installation::InstallOutcome outcome =
          installation::WriteInstallFiles(args.install, target, defaults, clock.Date());
      for (const std::string& name : outcome.written) std::cout << "Written: " << args.install << "/" << name << "\n";
      for (const std::string& name : outcome.kept) {
        std::cout << "Kept as it was: " << args.install << "/" << name << "\n";
        if (name == "PROGINFO.QZ7") {
          // The database it names: entry 2 + entry 82 + entry 1.
          std::ifstream kept(args.install + "/" + name, std::ios::binary);
          const std::string text((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
          const std::vector<std::string> items = frame::ParseTextItems(text);
          const std::string named = items.size() >= 82 ? items[1] + items[81] + items[0] : "";
          if (named != outcome.databaseEntry82 + target.name)
            std::cout << "  It names the database \"" << named << "\", not this one: change its entries 1, 2 and 82"
                      << " to \"" << target.name << "\", \"\" and \"" << outcome.databaseEntry82 << "\".\n";
        }
      }
      std::cout << "Start the programs in " << args.install << "\n";
    }
  } catch (const installation::DatabaseExists& e) {
    std::cerr << "qz7-import: " << e.what() << "\n";
    return 1;
  } catch (const std::exception& e) {
    std::cerr << "qz7-import: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
