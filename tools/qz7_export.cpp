// qz7-export: writes a database of the suite as a GEDCOM file; see
// tools/EXPORT.md for the mapping.
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "installation/gedcom_export.h"
#include "platform/files.h"

namespace {

constexpr const char* kUsage =
    "usage: qz7-export [--gedcom 5.5.1|7.0] [--force] [--date-format 1|2|3] [--style TEXT] DIR/NAME [FILE.ged]\n";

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
  if (positional.empty() || positional.size() > 2) return error = "DIR/NAME and at most one GEDCOM file are needed", false;
  args.database = positional[0];
  if (args.database.empty() || args.database.back() == '/') return error = "DIR/NAME must end in the database's name", false;
  args.gedcom = positional.size() == 2 ? positional[1] : args.database + ".ged";
  return true;
}

bool SameFile(const std::string& a, const std::string& b) {
  std::error_code ec;
  return std::filesystem::equivalent(a, b, ec);
}

}  // namespace

int main(int argc, char** argv) {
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
  if (!args.force && fs::exists(gedcom, ec)) {
    std::cerr << "qz7-export: " << args.gedcom << " exists; give --force to replace it\n";
    return 1;
  }
  platform::SystemFiles files;
  // Written under a name of its own beside the target, renamed into place when whole.
  const std::string part = args.gedcom + "." + std::to_string(::getpid()) + ".part";
  try {
    std::unique_ptr<platform::WriteFile> out = files.CreateExclusive(part);
    if (!out) throw std::runtime_error(part + " exists");
    installation::ExportSummary summary;
    try {
      summary = installation::ExportGedcom(files, args.database, args.options,
                                           [&](std::string_view bytes) { out->Write(bytes); });
      out->Close();
    } catch (...) {
      out.reset();
      fs::remove(part, ec);
      throw;
    }
    fs::rename(part, gedcom);
    const std::string report = installation::FormatExportReport(summary, args.database, args.gedcom);
    files.ReplaceAtomically(reportPath, report);
    // The summary: the report's first lines.
    std::size_t end = 0;
    for (int lines = 0; lines < 4 && end != std::string::npos; ++lines) end = report.find('\n', end + 1);
    std::cout << report.substr(0, end + 1);
    std::cout << "Written: " << args.gedcom << " and " << reportPath << "\n";
  } catch (const installation::DatabaseUnreadable& e) {
    std::cerr << "qz7-export: " << e.what() << "\n";
    fs::remove(part, ec);
    return 1;
  } catch (const std::exception& e) {
    std::cerr << "qz7-export: " << e.what() << "\n";
    fs::remove(part, ec);
    return 1;
  } catch (const platform::IoError& e) {
    std::cerr << "qz7-export: " << e.what << "\n";
    fs::remove(part, ec);
    return 1;
  }
  return 0;
}
