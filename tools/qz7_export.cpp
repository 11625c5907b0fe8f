// qz7-export: writes a database of the suite as a GEDCOM file; see
// tools/EXPORT.md for the mapping.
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
    "  FILE.ged          the GEDCOM file to write (default: DIR/NAME.ged)\n"
    "  --gedcom VERSION  5.5.1 (the default, UTF-8 with a byte order mark) or 7.0\n"
    "  --force           replace FILE.ged when it exists\n"
    "  --date-format N   read the dates as 1 MM-DD-YYYY, 2 DD-MM-YYYY or 3 DDMonYYYY (default: as the\n"
    "                    programs read them, from the DBI file or PROGINFO.QZ7 beside the database)\n"
    "  --style TEXT      the style text, CHR or LDS (default: as the programs read it)\n"
    "The mapping is described in tools/EXPORT.md.\n"
    "Exit status: 0 the GEDCOM file was written; 1 the database cannot be read, the file exists\n"
    "(without --force) or cannot be written (nothing is left behind); 2 a mistake on the command line.\n";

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
  const fs::path gedcom(args.gedcom);
  const std::string name = fs::path(args.database).filename().string();
  const std::string reportPath = (gedcom.parent_path() / (name + "-export.txt")).string();
  for (const char* suffix : {".PED", ".GRP", ".ADR", ".DBI"}) {
    if (SameFile(args.gedcom, args.database + suffix) || SameFile(reportPath, args.database + suffix)) {
      std::cerr << "qz7-export: " << args.gedcom << " is a file of the database; nothing written\n";
      return 1;
    }
  }
  std::error_code ec;
  // A missing database is named first, before the GEDCOM file's folder is.
  for (const char* suffix : {".DBI", ".PED"}) {
    if (!fs::exists(args.database + suffix, ec)) {
      std::cerr << "qz7-export: " << args.database << suffix << " cannot be read: " << platform::ReasonOfErrno(ENOENT) << "\n";
      return 1;
    }
  }
  if (gedcom.filename() == name + "-export.txt") {
    std::cerr << "qz7-export: " << args.gedcom << " is the name of the report; nothing written\n";
    return 1;
  }
  if (fs::is_directory(gedcom, ec)) {
    std::cerr << "qz7-export: " << args.gedcom << ": it is a directory; nothing written\n";
    return 1;
  }
  if (!args.force && fs::exists(gedcom, ec)) {
    std::cerr << "qz7-export: " << args.gedcom << " exists; give --force to replace it\n";
    return 1;
  }
  platform::SystemFiles files;
  // Both files are written under names of their own beside their targets and
  // renamed into place when whole; the report's summary comes at its end.
  const std::string tag = "." + std::to_string(::getpid()) + ".part";
  const std::string part = args.gedcom + tag, reportPart = reportPath + tag;
  auto removeParts = [&] {
    for (const std::string* name : {&part, &reportPart}) fs::remove(*name, ec);
  };
  try {
    // The reasons in plain words, naming the file the user gave.
    auto create = [&](const std::string& path, const std::string& target) {
      try {
        std::unique_ptr<platform::WriteFile> file = files.CreateExclusive(path);
        if (!file) throw std::runtime_error("cannot write " + target + ": " + path + " is in the way");
        return file;
      } catch (const platform::IoError&) {
        const int error = errno;  // set by the failed open
        throw std::runtime_error("cannot write " + target + ": " + platform::ReasonOfErrno(error));
      }
    };
    auto rename = [&](const std::string& from, const std::string& to) {
      if (::rename(from.c_str(), to.c_str()) != 0)
        throw std::runtime_error("cannot write " + to + ": " + platform::ReasonOfErrno(errno));
    };
    std::unique_ptr<platform::WriteFile> out = create(part, args.gedcom);
    std::unique_ptr<platform::WriteFile> report = create(reportPart, reportPath);
    std::string pending = installation::FormatExportHeading(args.database, args.gedcom);  // written a block at a time
    const installation::ExportSummary summary = installation::ExportGedcom(
        files, args.database, args.options, [&](std::string_view bytes) { out->Write(bytes); },
        [&](const std::string& line) {
          pending += line;
          pending += '\n';
          if (pending.size() >= 1 << 16) report->Write(pending), pending.clear();
        });
    const std::string written = installation::FormatExportSummary(summary);
    report->Write(pending + written);
    report->Close();
    out->Close();
    rename(part, args.gedcom);
    rename(reportPart, reportPath);
    std::cout << written;
    std::cout << "Written: " << args.gedcom << " and " << reportPath << "\n";
  } catch (const std::exception& e) {
    std::cerr << "qz7-export: " << e.what() << "\n";
    removeParts();
    return 1;
  } catch (const platform::IoError& e) {
    std::cerr << "qz7-export: " << e.what << "\n";
    removeParts();
    return 1;
  }
  return 0;
}
