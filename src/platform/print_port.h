// The parallel printer ports LPT1: and LPT2:.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

// What went wrong with a device or a file, as the programs tell them apart.
enum class IoFault { NotFound, DiskFull, DeviceFault, OutOfPaper, DriveNotReady, Other };

struct IoError {
  IoFault fault;
  std::string what;
};

// What an errno means: on a file (device false) a full disk, a drive not
// ready or a missing file; on a printer device or command, a device fault.
IoFault FaultOfErrno(int error, bool device);
IoError ErrorOfErrno(const std::string& what, int error, bool device);
// Writes all of `bytes` to `fd`, again after interruptions: 0, or the errno.
int WriteFully(int fd, std::string_view bytes);

// One open printer job. Write and Close throw IoError.
class PortChannel {
 public:
  virtual ~PortChannel() = default;
  virtual void Write(std::string_view bytes) = 0;
  virtual void Close() = 0;
};

class PrintPorts {
 public:
  virtual ~PrintPorts() = default;
  // `port` is "LPT1:" or "LPT2:". Throws IoError when the port cannot be opened.
  virtual std::unique_ptr<PortChannel> Open(const std::string& port) = 0;
};

// The ports of this machine: the settings QZ7_LPT1 and QZ7_LPT2 name a device or
// file (appended to) or "|command" (the job goes to its standard input); unset,
// the port appends to LPT1.PRN or LPT2.PRN in the current directory.
class SystemPrintPorts : public PrintPorts {
 public:
  std::unique_ptr<PortChannel> Open(const std::string& port) override;
};

// Ports in memory for tests: collects the bytes of every job by port, and can be
// told to fail on open or on the n-th write.
class MemoryPrintPorts : public PrintPorts {
 public:
  std::unique_ptr<PortChannel> Open(const std::string& port) override;

  std::map<std::string, std::string> output;  // all bytes written, by port
  int failOpens = 0;           // this many opens fail with a device fault
  int failOnWrite = 0;         // the n-th write (counted from 1) fails; 0 never
  IoFault writeFault = IoFault::OutOfPaper;
  int writes = 0;
  int opens = 0;
};

}  // namespace platform
