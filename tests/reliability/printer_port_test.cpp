// A printer port set to a device that does not exist.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/print_port.h"

namespace {

// A mistyped device name under /dev is a printer that cannot be opened; it
// must not become a new file there that swallows the jobs.
TEST(PrinterPort, MissingDeviceIsNotMadeAFile) {
  const std::string device = "/dev/qz7-missing-printer";
  if (::access("/dev", W_OK) != 0) GTEST_SKIP() << "/dev is not writable here: the open fails either way";
  ::setenv("QZ7_LPT1", device.c_str(), 1);
  platform::SystemPrintPorts ports;
  EXPECT_THROW(ports.Open("LPT1:"), platform::IoError);
  ::unsetenv("QZ7_LPT1");
  EXPECT_FALSE(std::filesystem::exists(device));
  std::filesystem::remove(device);
}

}  // namespace
