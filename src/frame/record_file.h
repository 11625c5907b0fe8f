// A direct-access file of fixed-length records, numbered from 1, read only.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace frame {

class RecordFile {
 public:
  RecordFile() = default;
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;
  ~RecordFile();

  // Opens `path` for reading; a Failure (file not found) when it cannot.
  void Open(const std::string& path, int recordLength);
  void Close();
  bool IsOpen() const { return file_ != nullptr; }
  const std::string& Path() const { return path_; }
  int RecordLength() const { return recordLength_; }

  // Record n. A Failure (bad record number) when n is below 1 or the record
  // lies wholly or partly beyond the end of the file.
  std::vector<std::uint8_t> Read(long n);
  // Whole records in the file.
  long Count() const;

  long reads = 0;  // records read since opening, for the performance checks

 private:
  std::FILE* file_ = nullptr;
  std::string path_;
  int recordLength_ = 1;
};

}  // namespace frame
