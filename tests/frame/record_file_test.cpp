// Record files: one positioned read a record or a run, short records beyond the end.
#include "frame/record_file.h"

#include <gtest/gtest.h>

#include "frame/failure.h"

namespace {

TEST(RecordFile, EachRecordIsOnePositionedRead) {
  platform::MemoryFiles files;
  files.files["T.PED"] = "aaaabbbbcc";  // two whole records and part of a third
  frame::RecordFile file;
  file.Open(files, "T.PED", 4);
  EXPECT_EQ(file.Count(), 2);
  const std::vector<std::uint8_t> second = file.Read(2);
  EXPECT_EQ(std::string(second.begin(), second.end()), "bbbb");
  EXPECT_EQ(files.reads, 1);
  for (long n : {3L, 4L, 0L, -2L}) {
    try {
      file.Read(n);
      ADD_FAILURE() << n;
    } catch (const frame::Failure& failure) {
      EXPECT_EQ(failure.kind, frame::FailureKind::BadRecordNumber) << n;
    }
  }
  EXPECT_EQ(file.reads, 1);
}

// A run of records is one positioned read, cut to the whole records there.
TEST(RecordFile, RunOfRecordsIsOnePositionedRead) {
  platform::MemoryFiles files;
  files.files["T.PED"] = "aaaabbbbcccc12";
  frame::RecordFile file;
  file.Open(files, "T.PED", 4);
  std::vector<std::uint8_t> run;
  EXPECT_EQ(file.ReadRun(2, 8, run), 2);
  EXPECT_EQ(std::string(run.begin(), run.begin() + 8), "bbbbcccc");
  EXPECT_EQ(files.reads, 1);
  EXPECT_EQ(file.ReadRun(4, 1, run), 0) << "nothing whole past the end";
  EXPECT_EQ(file.ReadRun(1, 0, run), 0);
  try {
    file.ReadRun(0, 2, run);
    ADD_FAILURE() << "record 0 read";
  } catch (const frame::Failure& failure) {
    EXPECT_EQ(failure.kind, frame::FailureKind::BadRecordNumber);
  }
}

TEST(RecordFile, FileThatCannotBeOpenedIsNotFound) {
  platform::MemoryFiles files;
  frame::RecordFile file;
  try {
    file.Open(files, "MISSING.PED", 4);
    ADD_FAILURE();
  } catch (const frame::Failure& failure) {
    EXPECT_EQ(failure.kind, frame::FailureKind::FileNotFound);
  }
  EXPECT_FALSE(file.IsOpen());
}

}  // namespace
