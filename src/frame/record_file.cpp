// Reading fixed-length records.
#include "frame/record_file.h"

#include "frame/failure.h"

namespace frame {

// Reads whole records by number from one file at a time. Open closes the previous file first, so
// after a failed Open the object is closed but already carries the new path for its messages. Read
// and ReadRun turn a record number into a byte offset, and report platform errors as Failure.
void RecordFile::Open(platform::Files& files, const std::string& path, int recordLength) {
  Close();
  path_ = path;
  recordLength_ = recordLength;
  try {
    file_ = files.OpenRead(path);
  } catch (const platform::IoError& error) {
    throw Failure(FailureKind::FileNotFound, path + " cannot be opened: " + error.what);
  }
}

void RecordFile::Close() { file_.reset(); }

long RecordFile::Count() const {
  if (file_ == nullptr) return 0;
  try {
    // Integer division drops a partial record at the end: 500 bytes of 218-byte records count as
    // 2.
    return static_cast<long>(file_->Size() / static_cast<std::uint64_t>(recordLength_));
  } catch (const platform::IoError&) {
    // A size that cannot be read gives 0, the same answer as a closed file.
    return 0;
  }
}

std::vector<std::uint8_t> RecordFile::Read(long n) {
  if (file_ == nullptr) throw Failure(FailureKind::BadRecordNumber, path_ + " is not open", location_);
  if (n < 1) throw Failure(FailureKind::BadRecordNumber, path_ + ": no record " + std::to_string(n), location_);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(recordLength_));
  // Numbers start at 1, so record 3 of 218 bytes begins at byte 436. The check on n above keeps n
  // - 1 from wrapping when made unsigned.
  const auto offset = static_cast<std::uint64_t>(n - 1) * static_cast<std::uint64_t>(recordLength_);
  std::size_t got = 0;
  try {
    got = file_->ReadAt(offset, bytes.data(), bytes.size());
  } catch (const platform::IoError& error) {
    throw FromIo(error);
  }
  // A short read: the record lies beyond the end of the file.
  if (got != bytes.size())
    throw Failure(FailureKind::BadRecordNumber, path_ + ": no record " + std::to_string(n), location_);
  ++reads;
  return bytes;
}

std::vector<std::uint8_t> RecordFile::ReadRun(long n, long count) {
  if (file_ == nullptr) throw Failure(FailureKind::BadRecordNumber, path_ + " is not open", location_);
  if (n < 1 || count < 1) throw Failure(FailureKind::BadRecordNumber, path_ + ": no record " + std::to_string(n), location_);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count) * static_cast<std::size_t>(recordLength_));
  const auto offset = static_cast<std::uint64_t>(n - 1) * static_cast<std::uint64_t>(recordLength_);
  std::size_t got = 0;
  try {
    got = file_->ReadAt(offset, bytes.data(), bytes.size());
  } catch (const platform::IoError& error) {
    throw FromIo(error);
  }
  // Keeps whole records only: 1000 bytes got with length 281 are cut to 843, three records.
  bytes.resize(got - got % static_cast<std::size_t>(recordLength_));
  if (bytes.empty()) throw Failure(FailureKind::BadRecordNumber, path_ + ": no record " + std::to_string(n), location_);
  ++reads;
  return bytes;
}

}  // namespace frame
