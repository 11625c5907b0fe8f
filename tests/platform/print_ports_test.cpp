// The printer ports of this machine: files and devices appended to, print
// commands fed on their standard input, and the faults each of them reports.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "platform/print_port.h"

namespace {

namespace fs = std::filesystem;
using platform::IoError;
using platform::IoFault;

// A fresh current directory, and QZ7_LPT1 and QZ7_LPT2 as they were before.
struct PortsTest : ::testing::Test {
  PortsTest() {
    previousDir = fs::current_path();
    char pattern[] = "/tmp/qz7-ports-XXXXXX";
    dir = ::mkdtemp(pattern);
    fs::current_path(dir);
    for (const char* name : {"QZ7_LPT1", "QZ7_LPT2"}) {
      const char* value = std::getenv(name);
      saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
      ::unsetenv(name);
    }
  }
  ~PortsTest() override {
    for (const auto& [name, value] : saved) {
      if (value) {
        ::setenv(name.c_str(), value->c_str(), 1);
      } else {
        ::unsetenv(name.c_str());
      }
    }
    fs::current_path(previousDir);
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
  }

  // The fault of the first IoError the action throws; nullopt when none.
  template <typename Action>
  static std::optional<IoFault> FaultOf(Action&& action) {
    try {
      action();
    } catch (const IoError& error) {
      return error.fault;
    }
    return std::nullopt;
  }

  void Job(const std::string& port, const std::string& bytes) {
    auto channel = ports.Open(port);
    channel->Write(bytes);
    channel->Close();
  }

  platform::SystemPrintPorts ports;
  fs::path previousDir, dir;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

TEST_F(PortsTest, UnsetPortsAppendToTheirFilesInTheCurrentDirectory) {
  Job("LPT1:", "one\r\n");
  Job("LPT1:", "two\r\n");
  Job("LPT2:", "\x1b" "E\r\n");
  EXPECT_EQ(Read(dir / "LPT1.PRN"), "one\r\ntwo\r\n");
  EXPECT_EQ(Read(dir / "LPT2.PRN"), "\x1b" "E\r\n");
}

TEST_F(PortsTest, SettingNamesAFileThatIsAppendedTo) {
  const fs::path target = dir / "printer.out";
  std::ofstream(target, std::ios::binary) << "before\n";
  ::setenv("QZ7_LPT2", target.c_str(), 1);
  ::setenv("QZ7_LPT1", "", 1);  // empty counts as unset
  Job("LPT2:", "after\r\n");
  Job("LPT1:", "first\r\n");
  EXPECT_EQ(Read(target), "before\nafter\r\n");
  EXPECT_EQ(Read(dir / "LPT1.PRN"), "first\r\n");
  EXPECT_FALSE(fs::exists(dir / "LPT2.PRN"));
}

TEST_F(PortsTest, PrintCommandGetsTheJobOnItsStandardInput) {
  ::setenv("QZ7_LPT1", "|cat > job.out", 1);
  auto channel = ports.Open("LPT1:");
  channel->Write("line 1\r\n");
  channel->Write(std::string(200000, 'x'));  // more than a pipe holds
  channel->Close();
  EXPECT_EQ(Read(dir / "job.out"), "line 1\r\n" + std::string(200000, 'x'));
}

TEST_F(PortsTest, PrintCommandsWithSettingsOrBuiltinsAreStarted) {
  for (const char* command : {"|LC_ALL=C OUT=x cat > job.out", "|exec cat > job.out"}) {
    ::setenv("QZ7_LPT1", command, 1);
    auto channel = ports.Open("LPT1:");
    channel->Write("job\r\n");
    channel->Close();
    EXPECT_EQ(Read(dir / "job.out"), "job\r\n") << command;
  }
  ::setenv("QZ7_LPT1", "|OUT=x qz7-no-such-print-command", 1);
  EXPECT_EQ(FaultOf([&] { ports.Open("LPT1:"); }), IoFault::DeviceFault);
}

TEST_F(PortsTest, PrintCommandFaults) {
  struct Case {
    const char* name;
    const char* setting;
  };
  // clang-format off
  const Case cases[] = {
      {"exits with an error",           "|cat > /dev/null; exit 3"},
      {"ends without reading the job",  "|true"},
      {"is killed",                     "|kill -9 $$"},
  };
  // clang-format on
  for (const Case& c : cases) {
    ::setenv("QZ7_LPT1", c.setting, 1);
    std::unique_ptr<platform::PortChannel> channel = ports.Open("LPT1:");
    // A command that has gone away shows at a write (EPIPE) or at the close.
    const auto fault = FaultOf([&] {
      channel->Write(std::string(200000, 'x'));
      channel->Close();
    });
    EXPECT_EQ(fault, IoFault::DeviceFault) << c.name;
  }
}

TEST_F(PortsTest, PortsThatCannotBeOpened) {
  struct Case {
    const char* name;
    const char* port;
    const char* setting;
  };
  // clang-format off
  const Case cases[] = {
      {"command not on PATH",      "LPT1:", "|qz7-no-such-print-command -d office"},
      {"command path not there",   "LPT1:", "|/nonexistent/bin/lp"},
      {"empty command",            "LPT2:", "|   "},
      {"directory missing",        "LPT2:", "/nonexistent/dir/printer"},
      {"no such port",             "COM1:", nullptr},
  };
  // clang-format on
  for (const Case& c : cases) {
    if (c.setting != nullptr) ::setenv(c.port[3] == '2' ? "QZ7_LPT2" : "QZ7_LPT1", c.setting, 1);
    EXPECT_TRUE(FaultOf([&] { ports.Open(c.port); })) << c.name;
  }
  // A command that cannot be started is a printer that cannot be opened.
  ::setenv("QZ7_LPT1", "|qz7-no-such-print-command", 1);
  EXPECT_EQ(FaultOf([&] { ports.Open("LPT1:"); }), IoFault::DeviceFault);
}

// A printer device that answers ENOSPC (as /dev/full does) is out of paper; a
// file behind the port that meets the file-size limit is a full disk.
TEST_F(PortsTest, NoSpaceIsOutOfPaperOnADeviceAndDiskFullOnAFile) {
  ::setenv("QZ7_LPT1", "/dev/full", 1);
  auto device = ports.Open("LPT1:");
  EXPECT_EQ(FaultOf([&] { device->Write("x\r\n"); }), IoFault::OutOfPaper);

  auto file = ports.Open("LPT2:");
  rlimit previous{};
  getrlimit(RLIMIT_FSIZE, &previous);
  void (*handler)(int) = signal(SIGXFSZ, SIG_IGN);
  const rlimit limit{4, previous.rlim_max};
  setrlimit(RLIMIT_FSIZE, &limit);
  const auto fault = FaultOf([&] { file->Write("line\r\n"); });
  setrlimit(RLIMIT_FSIZE, &previous);
  signal(SIGXFSZ, handler);
  EXPECT_EQ(fault, IoFault::DiskFull);
}

}  // namespace
