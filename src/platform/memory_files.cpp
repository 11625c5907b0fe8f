// Files in memory, for tests.
#include <algorithm>
#include <cstring>

#include "platform/files.h"

namespace platform {

namespace {

// Keeps files as strings in a map by path and serves reads, appends and positioned writes from
// them. Written bytes pass through Put, which counts the writes and can make a chosen one fail
// partway. A reader works on its own copy taken at the open, while a writer holds just the path
// and looks the string up at each write. Both keep a reference to the MemoryFiles object, which
// must outlive them.
class MemoryReadFile : public ReadFile {
 public:
  MemoryReadFile(MemoryFiles& files, std::string bytes) : files_(files), bytes_(std::move(bytes)) {}
  std::size_t ReadAt(std::uint64_t offset, void* data, std::size_t size) override {
    ++files_.reads;
    if (offset >= bytes_.size()) return 0;
    const std::size_t n = std::min<std::size_t>(size, bytes_.size() - offset);
    std::memcpy(data, bytes_.data() + offset, n);
    return n;
  }
  std::uint64_t Size() override { return bytes_.size(); }

 private:
  MemoryFiles& files_;
  std::string bytes_;  // as the file was when opened
};

class MemoryWriteFile : public WriteFile {
 public:
  MemoryWriteFile(MemoryFiles& files, std::string path) : files_(files), path_(std::move(path)) {}
  void Write(std::string_view bytes) override {
    std::string& file = files_.files[path_];
    files_.Put(file, file.size(), bytes, path_);
  }
  void Close() override {}

 private:
  MemoryFiles& files_;
  std::string path_;
};

}  // namespace

void MemoryFiles::Put(std::string& target, std::uint64_t offset, std::string_view bytes, const std::string& path) {
  ++writes;
  const bool fail = failOnWrite > 0 && writes == failOnWrite;
  // With bytesBeforeFault at 3, a failing write of 10 bytes still stores the first 3 before the
  // throw below.
  if (fail) bytes = bytes.substr(0, std::min(bytesBeforeFault, bytes.size()));
  if (target.size() < offset + bytes.size()) target.resize(offset + bytes.size());
  target.replace(offset, bytes.size(), bytes);
  if (fail) throw IoError{writeFault, path + ": write failed"};
}

std::unique_ptr<ReadFile> MemoryFiles::OpenRead(const std::string& path) {
  const auto it = files.find(path);
  if (it != files.end()) return std::make_unique<MemoryReadFile>(*this, it->second);
  // Only reads fall back to the backing files, and a file in the map hides one of the same path
  // there.
  if (backing_ != nullptr) return backing_->OpenRead(path);
  throw IoError{IoFault::NotFound, path + ": no such file"};
}

std::unique_ptr<WriteFile> MemoryFiles::CreateExclusive(const std::string& path) {
  if (files.count(path) != 0) return nullptr;
  files[path];
  return std::make_unique<MemoryWriteFile>(*this, path);
}

std::unique_ptr<WriteFile> MemoryFiles::Append(const std::string& path, bool create) {
  if (!create && files.count(path) == 0) throw IoError{IoFault::NotFound, path + ": no such file"};
  files[path];
  return std::make_unique<MemoryWriteFile>(*this, path);
}

void MemoryFiles::WriteAt(const std::string& path, std::uint64_t offset, std::string_view bytes) {
  std::string& file = files[path];
  // The gap is filled with zero bytes: writing at 10 in a file of 4 bytes adds 6.
  if (file.size() < offset) file.resize(offset);
  try {
    Put(file, offset, bytes, path);
  } catch (const IoError&) {
    file.resize(offset);
    throw;
  }
}

void MemoryFiles::ReplaceAtomically(const std::string& path, std::string_view bytes) {
  std::string temp;
  // The new content is built apart, so a failing Put throws before the old file is touched.
  Put(temp, 0, bytes, path);
  files[path] = std::move(temp);
}

}  // namespace platform
