// What the errors of the operating system mean to the programs.
#include <cerrno>
#include <cstring>

#include "platform/print_port.h"

namespace platform {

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
  return IoError{FaultOfErrno(error, device), what + ": " + std::strerror(error)};
}

}  // namespace platform
