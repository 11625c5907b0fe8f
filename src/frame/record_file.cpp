// Reading fixed-length records.
#include "frame/record_file.h"

#include <sys/stat.h>

#include "frame/failure.h"

namespace frame {

RecordFile::~RecordFile() { Close(); }

void RecordFile::Open(const std::string& path, int recordLength) {
  Close();
  path_ = path;
  recordLength_ = recordLength;
  file_ = std::fopen(path.c_str(), "rb");
  if (file_ == nullptr) throw Failure(FailureKind::FileNotFound, path + " cannot be opened");
}

void RecordFile::Close() {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
}

long RecordFile::Count() const {
  if (file_ == nullptr) return 0;
  struct stat st {};
  if (::fstat(fileno(file_), &st) != 0) return 0;
  return static_cast<long>(st.st_size / recordLength_);
}

std::vector<std::uint8_t> RecordFile::Read(long n) {
  if (file_ == nullptr) throw Failure(FailureKind::BadRecordNumber, path_ + " is not open");
  if (n < 1 || n > Count())
    throw Failure(FailureKind::BadRecordNumber, path_ + ": no record " + std::to_string(n));
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(recordLength_));
  const long offset = (n - 1) * static_cast<long>(recordLength_);
  if (std::fseek(file_, offset, SEEK_SET) != 0 || std::fread(bytes.data(), 1, bytes.size(), file_) != bytes.size())
    throw Failure(FailureKind::BadRecordNumber, path_ + ": record " + std::to_string(n) + " cannot be read");
  ++reads;
  return bytes;
}

}  // namespace frame
