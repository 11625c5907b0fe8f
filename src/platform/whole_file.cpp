// Writing a file under a hidden name and renaming it into place once whole.
#include "platform/whole_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

std::string PartName(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
  return path.substr(0, start) + "." + path.substr(start) + ".part";
}

int ReserveName(const std::string& path) {
  const std::string part = PartName(path);
  const int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return -1;
  // The part file first, then the look at the name: a writer that made the
  // file and renamed it away meanwhile has left the name taken.
  struct stat info {};
  const bool taken = ::lstat(path.c_str(), &info) == 0;
  const int error = taken ? EEXIST : errno;
  if (taken || error != ENOENT) {
    ::close(fd);
    ::unlink(part.c_str());
    errno = error;
    return -1;
  }
  return fd;
}

int PublishNoReplace(const std::string& path) {
  const std::string part = PartName(path);
  if (::renameat2(AT_FDCWD, part.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return errno;
  // The file system refuses the flag.
  if (::link(part.c_str(), path.c_str()) == 0) {
    ::unlink(part.c_str());
    return 0;
  }
  if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS) return errno;
  // No hard links either.
  struct stat info {};
  if (::lstat(path.c_str(), &info) == 0) return EEXIST;
  return ::rename(part.c_str(), path.c_str()) == 0 ? 0 : errno;
}

}  // namespace platform
