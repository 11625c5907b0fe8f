// Finding a program to start: next to this executable first, then on PATH.
#include "platform/launcher.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace platform {
namespace {

namespace fs = std::filesystem;

// Each test gets its own temporary tree with three folders, puts two of them on PATH with an empty
// entry between, and checks which file ResolveProgram picks for a name. The folder self_ is passed
// in as the executable's own directory and is not on PATH, so a hit there can come only from that
// argument. Two further tests check the restore callback of ExecLauncher and the result of
// SelfDirectory.
class ResolveProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name into this array, so it must be writable, and root_ is read
    // from it only afterwards.
    char pattern[] = "/tmp/qz7-launcher-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    root_ = pattern;
    fs::create_directory(self_ = root_ / "self");
    fs::create_directory(onPath_ = root_ / "bin");
    fs::create_directory(other_ = root_ / "other");
    const char* path = std::getenv("PATH");
    // Copied into a string because the setenv that follows may invalidate the pointer getenv
    // returned.
    savedPath_ = path != nullptr ? path : "";
    ::setenv("PATH", (other_.string() + "::" + onPath_.string()).c_str(), 1);
  }
  void TearDown() override {
    ::setenv("PATH", savedPath_.c_str(), 1);
    fs::remove_all(root_);
  }
  static void MakeFile(const fs::path& path, bool executable) {
    std::ofstream(path) << "#!/bin/sh\n";
    fs::permissions(path, executable ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_write);
  }

  fs::path root_, self_, onPath_, other_;
  std::string savedPath_;
};

TEST_F(ResolveProgramTest, NextToTheExecutableComesFirst) {
  MakeFile(self_ / "QZ7MMENU", true);
  MakeFile(onPath_ / "QZ7MMENU", true);
  EXPECT_EQ(ResolveProgram("QZ7MMENU", self_.string()), (self_ / "QZ7MMENU").string());
}

TEST_F(ResolveProgramTest, ThenPath) {
  MakeFile(onPath_ / "QZ7MMENU", true);
  EXPECT_EQ(ResolveProgram("QZ7MMENU", self_.string()), (onPath_ / "QZ7MMENU").string());
  // With no own directory given, PATH alone decides.
  EXPECT_EQ(ResolveProgram("QZ7MMENU", ""), (onPath_ / "QZ7MMENU").string());
}

TEST_F(ResolveProgramTest, SkipsWhatCannotRun) {
  MakeFile(self_ / "QZ7MMENU", false);
  // A directory normally carries execute bits too, and other_ precedes onPath_ on PATH, so a check
  // of those bits alone would stop here.
  fs::create_directory(other_ / "QZ7MMENU");
  MakeFile(onPath_ / "QZ7MMENU", true);
  EXPECT_EQ(ResolveProgram("QZ7MMENU", self_.string()), (onPath_ / "QZ7MMENU").string());
}

TEST_F(ResolveProgramTest, NotFoundIsEmpty) {
  EXPECT_EQ(ResolveProgram("QZ7NONE", self_.string()), "");
  EXPECT_EQ(ResolveProgram("", self_.string()), "");
}

TEST_F(ResolveProgramTest, ANameWithADirectoryStandsAsItIs) {
  MakeFile(other_ / "QZ7DATAE", true);
  MakeFile(self_ / "QZ7DATAE", true);
  EXPECT_EQ(ResolveProgram((other_ / "QZ7DATAE").string(), self_.string()), (other_ / "QZ7DATAE").string());
  // Both self_ and other_ hold a QZ7DATAE, yet a missing path with a directory in it does not fall
  // back to a search.
  EXPECT_EQ(ResolveProgram((root_ / "QZ7DATAE").string(), self_.string()), "");
}

int restoredBeforeExec = 0;
void CountRestore() { ++restoredBeforeExec; }

TEST_F(ResolveProgramTest, AProgramNotFoundLeavesTheTerminalAlone) {
  restoredBeforeExec = 0;
  ExecLauncher launcher(self_.string(), &CountRestore);
  launcher.Start("QZ7NONE");
  EXPECT_EQ(restoredBeforeExec, 0);
}

TEST(SelfDirectory, IsWhereTheTestBinaryLives) {
  // equivalent compares the directories themselves, so a symbolic link or another spelling of the
  // path still matches.
  EXPECT_TRUE(fs::equivalent(SelfDirectory(), QZ7_BINARY_DIR));
}

}  // namespace
}  // namespace platform
