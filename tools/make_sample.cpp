// qz7-sample: builds a ready-to-run installation from the readable source of
// the bundled sample.
#include <filesystem>
#include <iostream>
#include <stdexcept>

#include "frame/installation_writer.h"
#include "frame/sample_source.h"
#include "platform/clock.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: qz7-sample <sample source dir> <destination dir>\n";
    return 2;
  }
  const std::string source = argv[1];
  const std::string destination = argv[2];
  try {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::exists(destination, ec) && fs::equivalent(source, destination, ec))
      throw std::runtime_error("the destination must not be the sample source directory");
    const frame::InstallationContent content = frame::ReadSampleSource(source);
    if (frame::WritesInto(content, destination, source))
      throw std::runtime_error("the destination would put files into the sample source directory");
    // Stamped for today, so the modules start without the Modules Menu.
    platform::SystemClock clock;
    frame::WriteInstallation(content, destination, clock.Date());
    std::cout << "Sample installation written to " << destination << " (database "
              << frame::InstallationFileName(content, frame::InstallationFile::Ped) << ", " << content.persons.size()
              << " person records)\n";
  } catch (const std::exception& e) {
    std::cerr << "qz7-sample: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
