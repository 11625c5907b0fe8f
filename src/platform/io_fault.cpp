// Writing to files and devices, and what the errors of the operating system
// mean to the programs.
#include <cerrno>
#include <cstring>

#include <unistd.h>

#include "platform/print_port.h"

namespace platform {

// Sorts errno values into fault kinds and message texts, and writes a whole buffer to a
// descriptor. ErrorOfErrno joins the kind from FaultOfErrno to the text from ReasonOfErrno, and
// the errno that WriteFully returns can be passed to it. A full disk and a broken pipe give the
// same kind whatever `device` is; ENOENT, for one, is NotFound on a file but DeviceFault on a
// device.
IoFault FaultOfErrno(int error, bool device) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return IoFault::DiskFull;
    case EPIPE: return IoFault::DeviceFault;
    case EROFS:
    case EIO:
    case ENXIO:
    case ENODEV: return device ? IoFault::DeviceFault : IoFault::DriveNotReady;
    case ENOENT:
    case ENOTDIR: return device ? IoFault::DeviceFault : IoFault::NotFound;
    default: return device ? IoFault::DeviceFault : IoFault::Other;
  }
}

IoError ErrorOfErrno(const std::string& what, int error, bool device) {
  return IoError{FaultOfErrno(error, device), what + ": " + ReasonOfErrno(error)};
}

std::string ReasonOfErrno(int error) {
  switch (error) {
    case ENOENT: return "there is no such file";
    case EISDIR: return "it is a directory";
    case ENOTDIR: return "a part of the path is not a directory";
    case EACCES:
    case EPERM: return "permission denied";
    case ENOSPC: return "no space left on the device";
    case EDQUOT: return "the disk quota is used up";
    case EROFS: return "read-only file system";
    case EIO: return "input/output error";
    case EFBIG: return "the file would grow beyond what the file system holds";
    case ENXIO:
    case ENODEV: return "there is no such device";
    case EEXIST: return "a file of that name is there already";
    default: return std::strerror(error);
  }
}

int WriteFully(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      // A signal came before any byte was taken, so the same bytes are tried again.
      if (errno == EINTR) continue;
      return errno;
    }
    // The system may take fewer bytes than asked: of 10 with 4 written, the last 6 go to the next
    // call.
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

}  // namespace platform
