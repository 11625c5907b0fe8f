// The key file of a batch run: refused when it cannot be read, checked for
// bad tokens before the run, read without its line ends, and a FIFO that
// waits for its writer says so.
#include "platform/key_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>

namespace platform {
namespace {

namespace fs = std::filesystem;

// Runs KeyFile on real files in a scratch directory made before each test and removed after it.
// Write stores exact bytes, a KeyFile is built over the path, and All drains it piece by piece
// into one string. The callback given to the constructor reports a wait: a regular file must not
// call it, a FIFO without a writer calls it once.
class KeyFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("qz7-keyfile-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Write(const std::string& name, const std::string& text) {
    const std::string path = (dir_ / name).string();
    // Binary mode keeps \r and \n as given. The temporary stream closes at the end of the
    // statement, so the bytes are written before the path is returned.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  static std::string All(KeyFile& file) {
    std::string keys, piece;
    while (file.Read(piece)) keys += piece;
    return keys;
  }
  fs::path dir_;
};

TEST_F(KeyFileTest, FilesThatCannotBeReadAreNamedWithTheReason) {
  const std::string missing = (dir_ / "none.keys").string();
  const std::string unreadable = Write("locked.keys", "{Esc}");
  ::chmod(unreadable.c_str(), 0);
  // Root can read a file even with mode 0. The empty message then makes the loop skip this case.
  const bool root = ::access(unreadable.c_str(), R_OK) == 0;
  const struct {
    std::string path;
    std::string message;
  } cases[] = {
      {dir_.string(), "cannot read the key file " + dir_.string() + ": it is a directory"},
      {missing, "cannot read the key file " + missing + ": there is no such file"},
      {unreadable, root ? "" : "cannot read the key file " + unreadable + ": permission denied"},
  };
  for (const auto& c : cases) {
    if (c.message.empty()) continue;
    try {
      KeyFile file(c.path, [] {});
      ADD_FAILURE() << c.path;
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

TEST_F(KeyFileTest, RegularFileIsCheckedWholeBeforeTheRunAndReadWithoutLineEnds) {
  // A bad token far from the start still stops the run before its first key.
  const std::string bad = Write("bad.keys", "{Esc}" + std::string(100000, 'x') + "\n{Nope}");
  EXPECT_THROW(KeyFile(bad, [] {}), std::invalid_argument);
  const std::string open = Write("open.keys", "{Esc}{Ent");
  EXPECT_THROW(KeyFile(open, [] {}), std::invalid_argument);

  // All three line ends are dropped, \r\n, \n and a lone \r, even inside a token: {En\nter} reads
  // as {Enter}.
  const std::string good = Write("good.keys", "4\r\n5{En\nter}\r" + std::string(10000, 'x') + "\n");
  KeyFile file(good, [] { ADD_FAILURE() << "a regular file waits for nobody"; });
  EXPECT_EQ(All(file), "45{Enter}" + std::string(10000, 'x'));
}

TEST_F(KeyFileTest, FifoWithoutAWriterSaysItWaits) {
  const std::string path = (dir_ / "keys.fifo").string();
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  std::thread writer;
  int told = 0;
  {
    KeyFile file(path, [&] {
      ++told;
      // The writer needs its own thread, because opening a FIFO for writing blocks until a reader
      // has it open.
      writer = std::thread([&] {
        const int fd = ::open(path.c_str(), O_WRONLY);
        ASSERT_GE(fd, 0);
        EXPECT_EQ(::write(fd, "{Esc}\n{Enter}", 13), 13);
        ::close(fd);
      });
    });
    EXPECT_EQ(told, 1);
    EXPECT_EQ(All(file), "{Esc}{Enter}");
  }
  // Destroying a joinable std::thread ends the process; the check covers a callback that was not
  // called.
  if (writer.joinable()) writer.join();
}

}  // namespace
}  // namespace platform
