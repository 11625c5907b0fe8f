// The files of this machine.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "platform/files.h"

namespace platform {

namespace {

// Gives access to files through POSIX descriptors. The open methods of SystemFiles check what they
// opened and hand back a reader or writer that owns the descriptor and closes it when destroyed.
// Errno values become IoError here, with a flag telling device faults from file faults, while
// ReadWholeFile returns the errno to its caller instead. Replacing a file goes through a temporary
// beside it, and a successful replacement also sweeps up temporaries left by dead processes.
IoError FileError(const std::string& path, int error, bool device = false) {
  return ErrorOfErrno(path, error, device);
}

class SystemReadFile : public ReadFile {
 public:
  SystemReadFile(std::string path, int fd) : path_(std::move(path)), fd_(fd) {}
  ~SystemReadFile() override { ::close(fd_); }

  // Each pread names its own offset, so calls don't depend on a shared file position. Short counts
  // are gathered until the request is full or the file ends: 100 bytes asked at offset 950 of a
  // 1000-byte file give 50, then 0, and 50 is returned.
  std::size_t ReadAt(std::uint64_t offset, void* data, std::size_t size) override {
    std::size_t done = 0;
    while (done < size) {
      const ssize_t got = ::pread(fd_, static_cast<char*>(data) + done, size - done,
                                  static_cast<off_t>(offset + done));
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) throw FileError(path_, errno);
      if (got == 0) break;
      done += static_cast<std::size_t>(got);
    }
    return done;
  }

  std::uint64_t Size() override {
    struct stat st {};
    if (::fstat(fd_, &st) != 0) throw FileError(path_, errno);
    return static_cast<std::uint64_t>(st.st_size);
  }

 private:
  std::string path_;
  int fd_;
};

class SystemWriteFile : public WriteFile {
 public:
  // Takes over fd. If fstat fails, both flags stay false and the descriptor is treated as an
  // ordinary file.
  SystemWriteFile(std::string path, int fd) : path_(std::move(path)), fd_(fd) {
    struct stat st {};
    if (::fstat(fd, &st) == 0) {
      device_ = S_ISCHR(st.st_mode);
      pipe_ = S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode);
    }
  }
  ~SystemWriteFile() override {
    if (fd_ >= 0) ::close(fd_);
  }

  void Write(std::string_view bytes) override {
    const int error = pipe_ ? WriteToPipe(bytes) : WriteFully(fd_, bytes);
    // A printer device (the lp drivers) reports its paper out as ENOSPC.
    if (error == ENOSPC && device_) throw IoError{IoFault::OutOfPaper, path_ + ": out of paper"};
    if (error != 0) throw FileError(path_, error, device_);
  }

  void Lock() override {
    // A file system without locks leaves the write unlocked rather than failing it.
    while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
    }
  }
  void Unlock() override { ::flock(fd_, LOCK_UN); }
  void Close() override {
    // The member is cleared before closing, so neither a second Close nor the destructor can close
    // a number that has since been reused. EINTR is not retried, because Linux has already
    // released the descriptor by then.
    const int fd = fd_;
    fd_ = -1;
    if (fd >= 0 && ::close(fd) != 0 && errno != EINTR) throw FileError(path_, errno, device_);
  }

 private:
  // SIGPIPE is held back while writing to a named pipe, so that a reader
  // that has gone away gives EPIPE instead of ending this program.
  int WriteToPipe(std::string_view bytes) {
    sigset_t pipeSignal, previous;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
    const int error = WriteFully(fd_, bytes);
    // The blocked SIGPIPE is still pending after EPIPE and would be delivered as soon as the old
    // mask returns, so it is consumed first, without waiting. If the caller had already blocked
    // SIGPIPE, it is left pending for the caller.
    if (error == EPIPE && !sigismember(&previous, SIGPIPE)) {
      const timespec noWait{0, 0};
      while (sigtimedwait(&pipeSignal, nullptr, &noWait) < 0 && errno == EINTR) {
      }
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return error;
  }

  std::string path_;
  int fd_;
  bool device_ = false;
  bool pipe_ = false;
};

// Closes a descriptor on every way out.
struct Descriptor {
  // A negative value means there is nothing to close; setting -1 takes the descriptor out of this
  // object's care.
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

std::unique_ptr<ReadFile> SystemFiles::OpenRead(const std::string& path) {
  // Without O_NONBLOCK the open of a FIFO would wait for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) throw FileError(path, errno);
  struct stat st {};
  // The check is made on the open descriptor rather than the path, so the file examined is the one
  // that will be read.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    throw IoError{IoFault::Other, path + ": not a regular file"};
  }
  return std::make_unique<SystemReadFile>(path, fd);
}

std::unique_ptr<WriteFile> SystemFiles::CreateExclusive(const std::string& path) {
  // O_EXCL makes the existence test and the creation one step, so two programs cannot both get the
  // same new file.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
  if (fd < 0) {
    if (errno == EEXIST) return nullptr;
    throw FileError(path, errno);
  }
  return std::make_unique<SystemWriteFile>(path, fd);
}

std::unique_ptr<WriteFile> SystemFiles::Append(const std::string& path, bool create) {
  // Opened without waiting: a named pipe with no reader fails (ENXIO) instead
  // of holding the program; the writes then wait as usual.
  const int fd =
      ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | (create ? O_CREAT : 0), 0666);
  // rfind with position 0 is a prefix test. A pipe without a reader and a path under /dev/ are
  // both reported as device faults.
  if (fd < 0) throw FileError(path, errno, errno == ENXIO || path.rfind("/dev/", 0) == 0);
  // The flags are read first and written back without O_NONBLOCK only, so that O_APPEND stays in
  // force.
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return std::make_unique<SystemWriteFile>(path, fd);
}

void SystemFiles::WriteAt(const std::string& path, std::uint64_t offset, std::string_view bytes) {
  // There is no O_TRUNC, so the bytes before the offset survive.
  const Descriptor file{::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY, 0666)};
  if (file.fd < 0) throw FileError(path, errno);
  std::uint64_t at = offset;
  while (!bytes.empty()) {
    const ssize_t written = ::pwrite(file.fd, bytes.data(), bytes.size(), static_cast<off_t>(at));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      // A count of zero sets no errno, so it is taken as a full disk. The error is saved before
      // ftruncate can change errno. With offset 1000 and 200 of 300 bytes written, the file is cut
      // back to 1000.
      const int error = written < 0 ? errno : ENOSPC;
      // Only what was there before stays.
      static_cast<void>(::ftruncate(file.fd, static_cast<off_t>(offset)));
      throw FileError(path, error);
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
    at += static_cast<std::uint64_t>(written);
  }
}

namespace {

// The temporary files of `path` that a writer killed before its rename left
// behind ("<path>.<pid>-<n>.tmp" of a process that no longer runs).
void RemoveStrayTemporaries(const std::string& path) {
  namespace fs = std::filesystem;
  const fs::path target(path);
  const std::string prefix = target.filename().string() + ".";
  std::error_code ec;
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  // The error_code overloads make an unreadable folder end the sweep quietly; the replacement has
  // already succeeded by then.
  for (fs::directory_iterator entry(folder, ec), end; !ec && entry != end; entry.increment(ec)) {
    const std::string name = entry->path().filename().string();
    if (name.size() <= prefix.size() + 4 || name.compare(0, prefix.size(), prefix) != 0) continue;
    if (name.compare(name.size() - 4, 4, ".tmp") != 0) continue;
    // For target "list.txt", the name "list.txt.4321-0.tmp" leaves "4321-0" here, and the digits
    // before the dash give process 4321.
    const std::string middle = name.substr(prefix.size(), name.size() - prefix.size() - 4);
    const std::size_t dash = middle.find('-');
    if (dash == 0 || dash == std::string::npos || middle.find_first_not_of("0123456789-") != std::string::npos) continue;
    const long pid = std::strtol(middle.substr(0, dash).c_str(), nullptr, 10);
    // Signal 0 only probes for the process. ESRCH alone proves it gone; EPERM means it runs under
    // another user, so its file is kept. A pid of 0 is tested first because kill would take it as
    // the caller's own process group.
    if (pid <= 0 || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)) {
      std::error_code ignored;
      fs::remove(entry->path(), ignored);
    }
  }
}

}  // namespace

void SystemFiles::ReplaceAtomically(const std::string& path, std::string_view bytes) {
  std::string temp;
  Descriptor file{-1};
  for (int attempt = 0; file.fd < 0; ++attempt) {
    temp = path + "." + std::to_string(::getpid()) + "-" + std::to_string(attempt) + ".tmp";
    file.fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    // Only a name already taken leads to another try, with the next number; attempts 0 to 100 are
    // made before giving up.
    if (file.fd < 0 && (errno != EEXIST || attempt >= 100)) throw FileError(temp, errno);
  }
  int error = WriteFully(file.fd, bytes);
  // The data must reach the disk before the rename, or a crash could leave the final name on
  // incomplete contents. EINVAL means the file does not support syncing and is let pass.
  if (error == 0 && ::fsync(file.fd) != 0 && errno != EINVAL) error = errno;
  if (error == 0) {
    const int fd = file.fd;
    // Ownership leaves the guard before the explicit close, whose result is needed here, so the
    // descriptor is not closed twice.
    file.fd = -1;
    if (::close(fd) != 0 && errno != EINTR) error = errno;
  }
  // The temporary lies in the same folder, so the rename stays within one file system and readers
  // see either the old or the new contents whole.
  if (error == 0 && ::rename(temp.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temp.c_str());
    throw FileError(path, error);
  }
  RemoveStrayTemporaries(path);
}

Files& MachineFiles() {
  static SystemFiles files;
  return files;
}

// Appends to whatever the string already holds; after a failed read, the chunks gathered so far
// remain in it.
int ReadWholeFile(const std::string& path, std::string& bytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  struct stat info {};
  // Opening a directory read-only succeeds, so it has to be recognised here.
  if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    ::close(fd);
    return EISDIR;
  }
  char chunk[65536];
  for (;;) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      const int error = errno;
      ::close(fd);
      return error;
    }
    if (got == 0) break;
    bytes.append(chunk, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return 0;
}

}  // namespace platform
