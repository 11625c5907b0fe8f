// Files of the machine: records read with one positioned read, print files
// created exclusively, files extended in place and lists replaced atomically.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/print_port.h"

namespace platform {

// A regular file open for reading. Calls throw IoError.
class ReadFile {
 public:
  virtual ~ReadFile() = default;
  // Up to `size` bytes from `offset`; fewer only at the end of the file.
  virtual std::size_t ReadAt(std::uint64_t offset, void* data, std::size_t size) = 0;
  virtual std::uint64_t Size() = 0;
};

// A file open for writing. Calls throw IoError.
class WriteFile {
 public:
  virtual ~WriteFile() = default;
  virtual void Write(std::string_view bytes) = 0;
  virtual void Close() = 0;
  // An exclusive lock on the file (flock) until Unlock, so that what is
  // written meanwhile is not mixed with the writes of another program that
  // locks it too.
  virtual void Lock() {}
  virtual void Unlock() {}
};

// A printer job written to a file or a device.
class FileChannel : public PortChannel {
 public:
  explicit FileChannel(std::unique_ptr<WriteFile> file, std::string path = {})
      : file_(std::move(file)), path_(std::move(path)) {}
  void Write(std::string_view bytes) override { file_->Write(bytes); }
  void Close() override { file_->Close(); }
  JobTarget Where() const override { return {JobTarget::Kind::File, path_}; }

 private:
  std::unique_ptr<WriteFile> file_;
  std::string path_;
};

class Files {
 public:
  virtual ~Files() = default;
  // Opens a regular file for reading. Anything else (a directory, a FIFO, a
  // device) is refused (IoFault::Other), so that a read never hangs.
  virtual std::unique_ptr<ReadFile> OpenRead(const std::string& path) = 0;
  // A new file; empty when something of that name exists already.
  virtual std::unique_ptr<WriteFile> CreateExclusive(const std::string& path) = 0;
  // Appends to the file, created when `create` and missing. A character
  // device (a printer) reports its faults as device faults.
  virtual std::unique_ptr<WriteFile> Append(const std::string& path, bool create) = 0;
  // Writes `bytes` at `offset` of the file (created when missing), leaving
  // the file cut back to `offset` when the write fails.
  virtual void WriteAt(const std::string& path, std::uint64_t offset, std::string_view bytes) = 0;
  // Replaces the file with `bytes`: a temporary file beside it is renamed into
  // place once complete, so that a failure leaves the old file as it was.
  virtual void ReplaceAtomically(const std::string& path, std::string_view bytes) = 0;
};

// The files of this machine.
class SystemFiles : public Files {
 public:
  std::unique_ptr<ReadFile> OpenRead(const std::string& path) override;
  std::unique_ptr<WriteFile> CreateExclusive(const std::string& path) override;
  std::unique_ptr<WriteFile> Append(const std::string& path, bool create) override;
  void WriteAt(const std::string& path, std::uint64_t offset, std::string_view bytes) override;
  void ReplaceAtomically(const std::string& path, std::string_view bytes) override;
};

// The machine's files, for platforms that name no other.
Files& MachineFiles();

// Reads the whole file at `path` into `bytes` with the system's calls: 0, or
// the errno of the failure (EISDIR for a directory).
int ReadWholeFile(const std::string& path, std::string& bytes);

// Files in memory for tests, over an optional backing store that serves the
// reads of files not held here. Can be told to fail.
class MemoryFiles : public Files {
 public:
  explicit MemoryFiles(Files* backing = nullptr) : backing_(backing) {}

  std::unique_ptr<ReadFile> OpenRead(const std::string& path) override;
  std::unique_ptr<WriteFile> CreateExclusive(const std::string& path) override;
  std::unique_ptr<WriteFile> Append(const std::string& path, bool create) override;
  void WriteAt(const std::string& path, std::uint64_t offset, std::string_view bytes) override;
  void ReplaceAtomically(const std::string& path, std::string_view bytes) override;

  std::map<std::string, std::string> files;  // name -> bytes
  // The n-th write (counted from 1) fails after `bytesBeforeFault` of its
  // bytes have been written; 0 never.
  int failOnWrite = 0;
  std::size_t bytesBeforeFault = 0;
  IoFault writeFault = IoFault::DiskFull;
  int writes = 0;
  int reads = 0;  // ReadAt calls

  // Applies the next write to `target`, failing as told.
  void Put(std::string& target, std::uint64_t offset, std::string_view bytes, const std::string& path);

 private:
  Files* backing_;
};

}  // namespace platform
