// Failures from platform errors, and their step.
#include "frame/failure.h"

namespace frame {

// Turns platform I/O errors into typed failures that start without a step, and lets a caller that
// knows the step stamp it on a copy, for the error handler's rules to match.
Failure At(Step step, const Failure& failure) {
  Failure located = failure;
  located.step = step;
  return located;
}

FailureKind KindOf(platform::IoFault fault) {
  switch (fault) {
    case platform::IoFault::NotFound: return FailureKind::FileNotFound;
    case platform::IoFault::DiskFull: return FailureKind::DiskFull;
    case platform::IoFault::DeviceFault: return FailureKind::DeviceFault;
    case platform::IoFault::OutOfPaper: return FailureKind::OutOfPaper;
    case platform::IoFault::DriveNotReady: return FailureKind::DriveNotReady;
    // Other falls out of the switch to the return below, as would a value outside the enumeration.
    case platform::IoFault::Other: break;
  }
  return FailureKind::Other;
}

Failure FromIo(const platform::IoError& error, int location) {
  return Failure(KindOf(error.fault), error.what, location);
}

}  // namespace frame
