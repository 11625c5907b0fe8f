// Record files: one positioned read a record, short records beyond the end.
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
