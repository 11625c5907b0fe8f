// qz7-sample: builds a ready-to-run installation from the readable source of
// the bundled sample.
#include <filesystem>
#include <iostream>
#include <stdexcept>

#include "installation/installation_writer.h"
#include "installation/sample_source.h"
#include "platform/clock.h"

namespace {

// Turns the readable source of an installation into one the programs can run, written to a
// directory the user names. The content is read whole into memory, checked against the destination
// and only then written, stamped with the clock's date. Refusals and failures travel as exceptions
// to one handler in main, which prints the reason and gives status 1.
constexpr const char* kUsage = "usage: qz7-sample <sample source dir> <destination dir>\n";
constexpr const char* kHelp =
    "Builds a ready-to-run installation of the QZ7 print suite in the destination from the readable\n"
    "source form of an installation (the bundled one is sample/, see sample/README.md): PROGINFO.QZ7,\n"
    "PTRCODE1.QZ7, PTRCODE2.QZ7 and the database, stamped for today. It runs anywhere; start the\n"
    "programs in the destination (cd there, then QZ7MMENU). The source is never changed.\n"
    "Exit status: 0 written; 1 the source cannot be read or the destination cannot be written;\n"
    "2 a mistake on the command line.\n";

}  // namespace

// Help is recognised only as the sole argument. Otherwise exactly two paths are needed, and status
// 2 keeps a usage mistake apart from a failed build.
int main(int argc, char** argv) {
  if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
    std::cout << kUsage << kHelp;
    return 0;
  }
  if (argc != 3) {
    std::cerr << kUsage;
    return 2;
  }
  const std::string source = argv[1];
  const std::string destination = argv[2];
  try {
    namespace fs = std::filesystem;
    // With an error code these calls report a failure as false instead of throwing. The existence
    // test comes first, since a destination still to be created cannot be the source.
    std::error_code ec;
    if (fs::exists(destination, ec) && fs::equivalent(source, destination, ec))
      throw std::runtime_error("the destination must not be the sample source directory");
    const installation::InstallationContent content = installation::ReadSampleSource(source);
    // A destination that differs from the source can still lead back into it through the names in
    // the content, so this check needs the content read and must come before the write.
    if (installation::WritesInto(content, destination, source))
      throw std::runtime_error("the destination would put files into the sample source directory");
    // Stamped for today, so the modules start without the Modules Menu.
    platform::SystemClock clock;
    installation::WriteInstallation(content, destination, clock.Date());
    std::cout << "Sample installation written to " << destination << " (database "
              << installation::InstallationFileName(content, installation::InstallationFile::Ped) << ", " << content.persons.size()
              << " person records)\n";
  } catch (const std::exception& e) {
    std::cerr << "qz7-sample: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
