// The machine's files: regular files only for reading, exclusive creates,
// writes in place cut back on failure, and replacements that never leave a
// half-written file or a temporary one behind.
#include "platform/files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using platform::IoError;
using platform::IoFault;

struct FilesTest : ::testing::Test {
  FilesTest() {
    char pattern[] = "/tmp/qz7-files-XXXXXX";
    dir = ::mkdtemp(pattern);
  }
  ~FilesTest() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  std::string Path(const char* name) const { return (dir / name).string(); }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
  }
  static void Put(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  }
  template <typename Action>
  static std::optional<IoFault> FaultOf(Action&& action) {
    try {
      action();
    } catch (const IoError& error) {
      return error.fault;
    }
    return std::nullopt;
  }
  std::size_t Entries() const { return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), {})); }

  // Files may grow to `bytes` only, as on a full disk.
  struct SizeLimit {
    rlimit previous{};
    void (*handler)(int) = nullptr;
    explicit SizeLimit(rlim_t bytes) {
      getrlimit(RLIMIT_FSIZE, &previous);
      handler = signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{bytes, previous.rlim_max};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~SizeLimit() {
      setrlimit(RLIMIT_FSIZE, &previous);
      signal(SIGXFSZ, handler);
    }
  };

  fs::path dir;
  platform::SystemFiles files;
};

TEST_F(FilesTest, ReadsArePositionedAndShortAtTheEnd) {
  Put(Path("rec"), "abcdefgh");
  auto file = files.OpenRead(Path("rec"));
  EXPECT_EQ(file->Size(), 8u);
  char bytes[4];
  ASSERT_EQ(file->ReadAt(4, bytes, 4), 4u);
  EXPECT_EQ(std::string(bytes, 4), "efgh");
  EXPECT_EQ(file->ReadAt(6, bytes, 4), 2u);
  EXPECT_EQ(file->ReadAt(20, bytes, 4), 0u);
}

// A FIFO would hold the first read until a writer comes; a directory cannot
// be read. Both are refused at the open, which returns at once.
TEST_F(FilesTest, OnlyRegularFilesAreOpenedForReading) {
  ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0600), 0);
  EXPECT_EQ(FaultOf([&] { files.OpenRead(Path("fifo")); }), IoFault::Other);
  EXPECT_EQ(FaultOf([&] { files.OpenRead(dir.string()); }), IoFault::Other);
  EXPECT_EQ(FaultOf([&] { files.OpenRead(Path("missing")); }), IoFault::NotFound);
}

TEST_F(FilesTest, ExclusiveCreatePassesOverEveryNameThatIsTaken) {
  Put(Path("taken"), "old");
  fs::create_symlink(Path("nowhere"), Path("dangling"));
  EXPECT_EQ(files.CreateExclusive(Path("taken")), nullptr);
  EXPECT_EQ(files.CreateExclusive(Path("dangling")), nullptr);
  EXPECT_EQ(Read(Path("taken")), "old");
  auto file = files.CreateExclusive(Path("new"));
  ASSERT_NE(file, nullptr);
  file->Write("job");
  file->Close();
  EXPECT_EQ(Read(Path("new")), "job");
}

TEST_F(FilesTest, AppendExtendsAndCreatesOnlyWhenAsked) {
  Put(Path("log"), "one,");
  auto file = files.Append(Path("log"), false);
  file->Write("two");
  file->Close();
  EXPECT_EQ(Read(Path("log")), "one,two");
  EXPECT_EQ(FaultOf([&] { files.Append(Path("missing"), false); }), IoFault::NotFound);
  files.Append(Path("created"), true)->Close();
  EXPECT_TRUE(fs::exists(Path("created")));
  // A character device reports no space as paper out.
  auto device = files.Append("/dev/full", false);
  EXPECT_EQ(FaultOf([&] { device->Write("x"); }), IoFault::OutOfPaper);
}

// A named pipe without a reader is a printer that cannot be opened (the open
// does not wait for one); one whose reader went away is a device fault.
TEST_F(FilesTest, NamedPipeAsAPrinter) {
  ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0600), 0);
  EXPECT_EQ(FaultOf([&] { files.Append(Path("pipe"), false); }), IoFault::DeviceFault);
  const int reader = ::open(Path("pipe").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  auto file = files.Append(Path("pipe"), false);
  ::close(reader);
  EXPECT_EQ(FaultOf([&] { file->Write("job"); }), IoFault::DeviceFault);
}

TEST_F(FilesTest, WriteAtIsCutBackWhenTheDiskIsFull) {
  Put(Path("list"), "AABB");
  files.WriteAt(Path("list"), 2, "CC");
  EXPECT_EQ(Read(Path("list")), "AACC");
  files.WriteAt(Path("fresh"), 0, "DD");
  EXPECT_EQ(Read(Path("fresh")), "DD");
  std::optional<IoFault> fault;
  {
    const SizeLimit limit(5);
    fault = FaultOf([&] { files.WriteAt(Path("list"), 4, "EEFF"); });
  }
  EXPECT_EQ(fault, IoFault::DiskFull);
  EXPECT_EQ(Read(Path("list")), "AACC");
}

TEST_F(FilesTest, FailedReplacementKeepsTheOldFileAndLeavesNoTemporaryFile) {
  Put(Path("SAMPLE.ARR"), "old list");
  files.ReplaceAtomically(Path("SAMPLE.ARR"), "new");
  EXPECT_EQ(Read(Path("SAMPLE.ARR")), "new");
  std::optional<IoFault> fault;
  {
    const SizeLimit limit(4);
    fault = FaultOf([&] { files.ReplaceAtomically(Path("SAMPLE.ARR"), "a longer list"); });
  }
  EXPECT_EQ(fault, IoFault::DiskFull);
  EXPECT_EQ(Read(Path("SAMPLE.ARR")), "new");
  EXPECT_EQ(Entries(), 1u);
  // A directory that cannot be written to.
  EXPECT_TRUE(FaultOf([&] { files.ReplaceAtomically("/nonexistent/dir/SAMPLE.ARR", "x"); }));
}

// A list whose writer was killed before its rename leaves a temporary file;
// the next whole replacement removes it, but never one of a running writer.
TEST_F(FilesTest, ReplacementRemovesTheTemporariesOfKilledWriters) {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ASSERT_GT(child, 0);
  ::waitpid(child, nullptr, 0);
  const std::string stray = Path("SAMPLE.ARR") + "." + std::to_string(child) + "-0.tmp";
  const std::string running = Path("SAMPLE.ARR") + "." + std::to_string(::getpid()) + "-7.tmp";
  const std::string other = Path("OTHER.ARR") + "." + std::to_string(child) + "-0.tmp";
  for (const std::string& name : {stray, running, other}) Put(name, "half");
  files.ReplaceAtomically(Path("SAMPLE.ARR"), "new");
  EXPECT_FALSE(fs::exists(stray));
  EXPECT_TRUE(fs::exists(running)) << "a writer still running keeps its file";
  EXPECT_TRUE(fs::exists(other)) << "another list's files are not touched";
  EXPECT_EQ(Read(Path("SAMPLE.ARR")), "new");
}

// The twin in memory fails as told, partway through a write.
TEST_F(FilesTest, MemoryFilesFailAsTold) {
  platform::MemoryFiles memory;
  memory.files["list"] = "AABB";
  memory.failOnWrite = 1;
  memory.bytesBeforeFault = 1;
  EXPECT_EQ(FaultOf([&] { memory.WriteAt("list", 4, "CC"); }), IoFault::DiskFull);
  EXPECT_EQ(memory.files["list"], "AABB");
  memory.failOnWrite = 2;
  memory.writeFault = IoFault::DriveNotReady;
  EXPECT_EQ(FaultOf([&] { memory.ReplaceAtomically("list", "new"); }), IoFault::DriveNotReady);
  EXPECT_EQ(memory.files["list"], "AABB");
  EXPECT_EQ(FaultOf([&] { memory.OpenRead("missing"); }), IoFault::NotFound);
}

}  // namespace
