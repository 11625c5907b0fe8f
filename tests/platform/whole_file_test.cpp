// Files that take their name only when whole: the part file reserves the
// name, and the rename into place never replaces a file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/whole_file.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

TEST(WholeFile, ThePartFileReservesTheNameAndTheRenameReplacesNothing) {
  char pattern[] = "/tmp/qz7-whole-XXXXXX";
  const fs::path dir = ::mkdtemp(pattern);
  const std::string path = (dir / "chart-1.pdf").string();
  EXPECT_EQ(platform::PartName(path), (dir / ".chart-1.pdf.part").string());
  EXPECT_EQ(platform::PartName("x.pdf"), ".x.pdf.part");

  const int fd = platform::ReserveName(path);
  ASSERT_GE(fd, 0);
  EXPECT_FALSE(fs::exists(path)) << "no file under the name while it is written";
  EXPECT_EQ(platform::ReserveName(path), -1) << "a reserved name is taken";
  EXPECT_EQ(errno, EEXIST);
  ASSERT_EQ(::write(fd, "whole", 5), 5);
  ::close(fd);

  // A file of that name that came from elsewhere meanwhile is kept, and so
  // is the part file.
  std::ofstream(path) << "theirs";
  EXPECT_EQ(platform::PublishNoReplace(path), EEXIST);
  EXPECT_EQ(Read(path), "theirs");
  EXPECT_TRUE(fs::exists(platform::PartName(path)));

  fs::remove(path);
  EXPECT_EQ(platform::PublishNoReplace(path), 0);
  EXPECT_EQ(Read(path), "whole");
  EXPECT_FALSE(fs::exists(platform::PartName(path)));
  // A name whose file exists is taken, and leaves no part file.
  EXPECT_EQ(platform::ReserveName(path), -1);
  EXPECT_EQ(errno, EEXIST);
  EXPECT_FALSE(fs::exists(platform::PartName(path)));
  fs::remove_all(dir);
}

}  // namespace
