// Reading fixed-length records.
#include "frame/record_file.h"

#include <algorithm>

#include "frame/failure.h"

namespace frame {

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
    return static_cast<long>(file_->Size() / static_cast<std::uint64_t>(recordLength_));
  } catch (const platform::IoError&) {
    return 0;
  }
}

std::vector<std::uint8_t> RecordFile::Read(long n) {
  if (file_ == nullptr) throw Failure(FailureKind::BadRecordNumber, path_ + " is not open", location_);
  if (n < 1) throw Failure(FailureKind::BadRecordNumber, path_ + ": no record " + std::to_string(n), location_);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(recordLength_));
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

long RecordFile::ReadRun(long first, long count, std::vector<std::uint8_t>& bytes) {
  if (file_ == nullptr) throw Failure(FailureKind::BadRecordNumber, path_ + " is not open", location_);
  if (first < 1) throw Failure(FailureKind::BadRecordNumber, path_ + ": no record " + std::to_string(first), location_);
  const auto length = static_cast<std::size_t>(recordLength_);
  bytes.resize(static_cast<std::size_t>(std::max(count, 0L)) * length);
  const auto offset = static_cast<std::uint64_t>(first - 1) * static_cast<std::uint64_t>(recordLength_);
  std::size_t got = 0;
  try {
    got = bytes.empty() ? 0 : file_->ReadAt(offset, bytes.data(), bytes.size());
  } catch (const platform::IoError& error) {
    throw FromIo(error);
  }
  const long whole = static_cast<long>(got / length);
  reads += whole;
  return whole;
}

}  // namespace frame
