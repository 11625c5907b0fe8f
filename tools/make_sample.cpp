// qz7-sample: builds a ready-to-run installation from the readable source of
// the bundled sample.
#include <filesystem>
#include <iostream>
#include <stdexcept>

#include "installation/installation_writer.h"
#include "installation/sample_source.h"
#include "platform/clock.h"

// Builds an installation in one run: the sample source is read into memory, the destination is
// checked against it, and the files are then written with the current date. Both destination
// checks come before the write, so a refused destination gets nothing written. Wrong arguments end
// with code 2, an exception with 1.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: qz7-sample <sample source dir> <destination dir>\n";
    return 2;
  }
  const std::string source = argv[1];
  const std::string destination = argv[2];
  try {
    namespace fs = std::filesystem;
    // The error code keeps these calls from throwing. A destination that does not exist yet
    // passes, while another spelling of the source path, or a link to it, is caught.
    std::error_code ec;
    if (fs::exists(destination, ec) && fs::equivalent(source, destination, ec))
      throw std::runtime_error("the destination must not be the sample source directory");
    const installation::InstallationContent content = installation::ReadSampleSource(source);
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
