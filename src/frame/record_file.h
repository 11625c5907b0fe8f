// A direct-access file of fixed-length records, numbered from 1, read only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/files.h"

namespace frame {

class RecordFile {
 public:
  // `location` names the file's reads in the failure messages that show a
  // location (Descendant Print's bad-record message).
  explicit RecordFile(int location = 0) : location_(location) {}
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  // Opens `path` for reading; a Failure (file not found) when it cannot, or
  // when it is not a regular file.
  void Open(platform::Files& files, const std::string& path, int recordLength);
  void Close();
  bool IsOpen() const { return file_ != nullptr; }
  const std::string& Path() const { return path_; }
  int RecordLength() const { return recordLength_; }

  // Record n, in one positioned read. A Failure (bad record number) when n is
  // below 1 or the record lies wholly or partly beyond the end of the file.
  std::vector<std::uint8_t> Read(long n);
  // Records n to n + count - 1 in one positioned read, fewer at the end of the
  // file (tools reading a whole file in order); a Failure as for Read when
  // not even record n is there.
  std::vector<std::uint8_t> ReadRun(long n, long count);
  // Whole records in the file.
  long Count() const;

  long reads = 0;  // records read since opening, for the performance checks

 private:
  std::unique_ptr<platform::ReadFile> file_;
  std::string path_;
  int recordLength_ = 1;
  int location_ = 0;
};

}  // namespace frame
