// qz7-import: reads a GEDCOM file into a new database of the suite; see
// tools/IMPORT.md for the mapping.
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

// What --help adds to the usage.
constexpr const char* kHelp =
    "Reads a GEDCOM file (5.5, 5.5.1 or 7.0) into a new database of the QZ7 print suite: DIR/NAME.PED,\n"
    ".GRP, .ADR and .DBI, with the report NAME-import.txt and the name index NAME-names.txt beside them.\n"
    "It runs anywhere; the GEDCOM file is never changed, nor a database that exists (unless --force).\n"
    "  --force          replace the database DIR/NAME when it exists\n"
    "  --date-format N  the database's date format: 1 MM-DD-YYYY (default), 2 DD-MM-YYYY, 3 DDMonYYYY\n"
    "  --style TEXT     the style text: CHR (default) or LDS (which turns on the LDS ordinance sheet)\n"
    "  --install DIR    also make DIR an installation for the new database (PROGINFO.QZ7, PTRCODE1.QZ7,\n"
    "                   PTRCODE2.QZ7, stamped for today; files that exist are kept): start the programs\n"
    "                   in DIR\n"
    "  --defaults DIR   the sample source form whose configuration and printer codes --install takes\n"
    "                   (default: the bundled sample)\n"
    "The mapping and the report are described in tools/IMPORT.md.\n"
    "Exit status: 0 the database was written; 1 the input holds no GEDCOM lines, cannot be read, or a\n"
    "file cannot be written (nothing is left behind); 2 a mistake on the command line.\n";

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

}  // namespace

int main(int argc, char** argv) {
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
  try {
    const installation::ImportTarget target = installation::ParseImportTarget(args.target);
    std::ifstream in(args.source, std::ios::binary);
    if (!in) {
      std::cerr << "qz7-import: cannot read " << args.source << "\n";
      return 1;
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
      std::cerr << "qz7-import: cannot read " << args.source << "\n";
      return 1;
    }
    const installation::ImportResult result = installation::ImportGedcom(bytes, args.options);
    const std::string report = installation::FormatImportReport(result, args.source, target);
    if (!result.readable) {
      std::cout << report;
      std::cerr << "qz7-import: " << args.source << " holds no GEDCOM records; nothing written\n";
      return 1;
    }
    installation::WriteImportedDatabase(result, target, report, args.force);
    std::cout << report;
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
