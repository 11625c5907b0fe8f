// The printer ports of this machine: files and devices appended to, print
// commands fed on their standard input, and the faults each of them reports.
#include <gtest/gtest.h>
#include <signal.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/launcher.h"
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

// Unset ports print PDF through qz7-print: see tests/render/qz7_print_test.cpp.
TEST_F(PortsTest, SettingNamesAFileThatIsAppendedTo) {
  const fs::path target = dir / "printer.out";
  std::ofstream(target, std::ios::binary) << "before\n";
  ::setenv("QZ7_LPT2", target.c_str(), 1);
  Job("LPT2:", "after\r\n");
  EXPECT_EQ(Read(target), "before\nafter\r\n");
  EXPECT_EQ(ports.Open("LPT2:")->Where().name, target.string());
}

// Waits until the print commands have ended (they run on their own).
void AwaitCommands(platform::PrintPorts& ports) {
  while (ports.CommandsRunning() > 0) ::usleep(10000);
}

// Any command the shell can run is a print command: a subshell, a quoted
// program name, variable settings, builtins. Each job reaches it whole and
// exactly once; a job with nothing written starts no command.
TEST_F(PortsTest, PrintCommandGetsEachJobWholeAndOnce) {
  const std::string big = "line 1\r\n" + std::string(200000, 'x');  // more than a pipe holds
  for (const char* command : {"|(cat; echo END) >> jobs.out", "|\"cat\" >> jobs.out; echo END >> jobs.out",
                              "|LC_ALL=C OUT=x exec sh -c 'cat; echo END' >> jobs.out"}) {
    SCOPED_TRACE(command);
    fs::remove(dir / "jobs.out");
    ::setenv("QZ7_LPT1", command, 1);
    auto empty = ports.Open("LPT1:");
    empty->Close();
    EXPECT_EQ(ports.CommandsRunning(), 0);
    auto first = ports.Open("LPT1:");
    EXPECT_TRUE(first->IsCommand());
    first->Write(big.substr(0, 5));
    first->Write(big.substr(5));
    first->Close();
    AwaitCommands(ports);
    Job("LPT1:", "two\r\n");
    AwaitCommands(ports);
    EXPECT_TRUE(ports.CollectCommands().empty());
    EXPECT_EQ(Read(dir / "jobs.out"), big + "END\ntwo\r\nEND\n");
  }
}

// The suite's own tools come first: the folder of the running program leads
// the command's PATH, and the rest of PATH follows.
TEST_F(PortsTest, PrintCommandFindsTheSuitesProgramsFirst) {
  ::setenv("QZ7_LPT1", "|cat > /dev/null; echo \"$PATH\" > path.out", 1);
  Job("LPT1:", "x\r\n");
  AwaitCommands(ports);
  const std::string path = Read(dir / "path.out");
  EXPECT_EQ(path.rfind(platform::SelfDirectory() + ":", 0), 0u) << path;
  EXPECT_NE(path.find(std::getenv("PATH")), std::string::npos) << path;
}

// The close hands the job over and returns at once, however long the command
// takes to read it.
TEST_F(PortsTest, SlowPrintCommandNeverHoldsTheProgram) {
  ::setenv("QZ7_LPT1", "|while [ ! -e go ]; do sleep 0.01; done; cat > slow.out", 1);
  Job("LPT1:", "job\r\n");
  EXPECT_EQ(ports.CommandsRunning(), 1);
  EXPECT_TRUE(ports.CollectCommands().empty());
  std::ofstream(dir / "go") << "";
  AwaitCommands(ports);
  EXPECT_TRUE(ports.CollectCommands().empty());
  EXPECT_EQ(Read(dir / "slow.out"), "job\r\n");
}

TEST_F(PortsTest, PrintCommandFaults) {
  struct Case {
    const char* name;
    const char* setting;
    std::optional<IoFault> fault;
    const char* message;  // the end of the failure's text
  };
  const std::string noise(5000, 'n');  // more than the 4 KB kept of standard error
  const std::string chatty = "|cat > /dev/null; echo " + noise + " >&2; echo 'lp: no such queue' >&2; echo >&2; exit 3";
  // clang-format off
  const Case cases[] = {
      {"exits with an error",          "|cat > /dev/null; exit 3",             IoFault::DeviceFault,
       "LPT1: (|cat > /dev/null; exit 3): the print command ended with status 3"},
      {"says why on standard error",   chatty.c_str(),                         IoFault::DeviceFault,
       "ended with status 3: lp: no such queue"},
      {"is killed",                    "|kill -9 $$",                          IoFault::DeviceFault,
       "was killed by signal 9 (Killed)"},
      {"not on PATH",                  "|qz7-no-such-print-command -d office", IoFault::NotFound,
       "the print command is not found: qz7-no-such-print-command"},
      {"after variable settings",      "|LANG=C A=b=c qz7-no-such-lp",        IoFault::NotFound,
       "the print command is not found: qz7-no-such-lp"},
      {"path not there",               "|/nonexistent/bin/lp",                 IoFault::NotFound,
       "the print command is not found: /nonexistent/bin/lp"},
      {"ends without reading the job", "|true",                                std::nullopt, ""},
  };
  // clang-format on
  for (const Case& c : cases) {
    ::setenv("QZ7_LPT1", c.setting, 1);
    Job("LPT1:", "job\r\n");
    AwaitCommands(ports);
    const std::vector<platform::CommandFailure> failures = ports.CollectCommands();
    if (!c.fault) {
      EXPECT_TRUE(failures.empty()) << c.name;
      continue;
    }
    ASSERT_EQ(failures.size(), 1u) << c.name;
    EXPECT_EQ(failures[0].error.fault, *c.fault) << c.name;
    EXPECT_EQ(failures[0].port, "LPT1:") << c.name;
    const std::string& what = failures[0].error.what;
    EXPECT_TRUE(what.ends_with(c.message)) << c.name << ": " << what;
    if (*c.fault == IoFault::NotFound) ports.Discard(failures[0].job);
    EXPECT_TRUE(ports.CollectCommands().empty()) << c.name;
  }
}

// The job of a command that was not found is kept: handed over again, it goes
// to the port as it is set then.
TEST_F(PortsTest, JobOfACommandNotFoundIsHandedOverAgain) {
  ::setenv("QZ7_LPT1", "|qz7-no-such-print-command", 1);
  Job("LPT1:", "kept\r\n");
  AwaitCommands(ports);
  auto failures = ports.CollectCommands();
  ASSERT_EQ(failures.size(), 1u);
  ::setenv("QZ7_LPT1", "|cat > again.out", 1);
  ports.Resubmit(failures[0].job);
  AwaitCommands(ports);
  EXPECT_TRUE(ports.CollectCommands().empty());
  EXPECT_EQ(Read(dir / "again.out"), "kept\r\n");

  ::setenv("QZ7_LPT1", "|qz7-no-such-print-command", 1);
  Job("LPT1:", "to a file\r\n");
  AwaitCommands(ports);
  failures = ports.CollectCommands();
  ASSERT_EQ(failures.size(), 1u);
  ::setenv("QZ7_LPT1", "printer.out", 1);
  ports.Resubmit(failures[0].job);
  EXPECT_EQ(Read(dir / "printer.out"), "to a file\r\n");
}

TEST_F(PortsTest, PortsThatCannotBeOpened) {
  struct Case {
    const char* name;
    const char* port;
    const char* setting;
    const char* says;  // the end of the message, in plain words
  };
  // clang-format off
  const Case cases[] = {
      {"empty command",     "LPT2:", "|   ",                     "no print command"},
      {"directory missing", "LPT2:", "/nonexistent/dir/printer", ": there is no such file"},
      {"a directory",       "LPT1:", "/tmp",                     ": it is a directory"},
      {"not a directory",   "LPT1:", "/etc/passwd/printer",      ": a part of the path is not a directory"},
      {"no such port",      "COM1:", nullptr,                    "no such printer port"},
  };
  // clang-format on
  for (const Case& c : cases) {
    if (c.setting != nullptr) ::setenv(c.port[3] == '2' ? "QZ7_LPT2" : "QZ7_LPT1", c.setting, 1);
    try {
      ports.Open(c.port);
      ADD_FAILURE() << c.name << ": opened";
    } catch (const IoError& error) {
      const std::string says = c.says;
      EXPECT_EQ(error.what.substr(error.what.size() - std::min(error.what.size(), says.size())), says) << c.name;
    }
  }
}

// A printer device that answers ENOSPC (as /dev/full does) is out of paper; a
// file behind the port that meets the file-size limit is a full disk. The job
// reaches the port at its close, so that is where its faults are met.
TEST_F(PortsTest, NoSpaceIsOutOfPaperOnADeviceAndDiskFullOnAFile) {
  ::setenv("QZ7_LPT1", "/dev/full", 1);
  auto device = ports.Open("LPT1:");
  EXPECT_EQ(FaultOf([&] { device->Write("x\r\n"); }), std::nullopt);
  EXPECT_EQ(FaultOf([&] { device->Close(); }), IoFault::OutOfPaper);

  ::setenv("QZ7_LPT2", "LPT2.PRN", 1);
  auto file = ports.Open("LPT2:");
  file->Write("line\r\n");
  rlimit previous{};
  getrlimit(RLIMIT_FSIZE, &previous);
  void (*handler)(int) = signal(SIGXFSZ, SIG_IGN);
  const rlimit limit{4, previous.rlim_max};
  setrlimit(RLIMIT_FSIZE, &limit);
  const auto fault = FaultOf([&] { file->Close(); });
  setrlimit(RLIMIT_FSIZE, &previous);
  signal(SIGXFSZ, handler);
  EXPECT_EQ(fault, IoFault::DiskFull);
}

// Two programs printing to one port file: each job is appended whole at its
// close, under a lock held only for that write.
TEST_F(PortsTest, JobsOfTwoProgramsReachThePortFileWhole) {
  ::setenv("QZ7_LPT1", "shared.prn", 1);
  platform::SystemPrintPorts other;
  auto first = ports.Open("LPT1:");
  auto second = other.Open("LPT1:");
  for (int page = 1; page <= 3; ++page) {
    first->Write("A" + std::to_string(page) + "\f");
    second->Write("B" + std::to_string(page) + "\f");
  }
  EXPECT_EQ(Read(dir / "shared.prn"), "") << "nothing reaches the port before the close";
  second->Close();
  first->Close();
  EXPECT_EQ(Read(dir / "shared.prn"), "B1\fB2\fB3\fA1\fA2\fA3\f");

  // While another program holds the lock, a close waits for it.
  const int holder = ::open("shared.prn", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(holder, 0);
  ASSERT_EQ(::flock(holder, LOCK_EX), 0);
  auto third = ports.Open("LPT1:");
  third->Write("C1\f");
  std::thread closing([&] { third->Close(); });
  ::usleep(100000);
  EXPECT_EQ(Read(dir / "shared.prn"), "B1\fB2\fB3\fA1\fA2\fA3\f");
  ::flock(holder, LOCK_UN);
  closing.join();
  ::close(holder);
  EXPECT_EQ(Read(dir / "shared.prn"), "B1\fB2\fB3\fA1\fA2\fA3\fC1\f");
}

}  // namespace
