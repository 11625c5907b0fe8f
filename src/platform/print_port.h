// The parallel printer ports LPT1: and LPT2:.
#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Files;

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
// What an errno means in the words of the suite's messages: "there is no such
// file", "it is a directory", "no space left on the device", ...
std::string ReasonOfErrno(int error);
// Writes all of `bytes` to `fd`, again after interruptions: 0, or the errno.
int WriteFully(int fd, std::string_view bytes);

// Where the jobs of a channel go, for the line that says so after a job: a
// file or device (its path), a PDF made of each job (its file), or a print
// command (its text). An empty name: not known.
struct JobTarget {
  enum class Kind { File, Pdf, Command };
  Kind kind = Kind::File;
  std::string name;
};

// One open printer job. Write and Close throw IoError.
class PortChannel {
 public:
  virtual ~PortChannel() = default;
  virtual void Write(std::string_view bytes) = 0;
  virtual void Close() = 0;
  // A print command: the job is handed to it whole at the close, and a job
  // with nothing written is no job at all.
  virtual bool IsCommand() const { return false; }
  virtual JobTarget Where() const { return {}; }
  // The job that the close handed to a command or to the PDF printer, for
  // PrintPorts::Running; 0 when none was.
  virtual int HandedJob() const { return 0; }
};

// A job whose print command ended badly. `fault` is NotFound when the shell
// could not find the command (the job is kept, to be handed over again),
// DeviceFault for any other failure.
struct CommandFailure {
  int job;
  std::string port;
  IoError error;
  std::string reason;  // why, in a few words: the last line of its errors, or how it ended
};

class PrintPorts {
 public:
  virtual ~PrintPorts() = default;
  // `port` is "LPT1:" or "LPT2:". Throws IoError when the port cannot be opened.
  virtual std::unique_ptr<PortChannel> Open(const std::string& port) = 0;

  // Print commands that were handed a job and have not been collected yet.
  virtual int CommandsRunning() { return 0; }
  // Each of them for messages: "the print command LPT1: (|lp)", "the PDF
  // printer LPT1: (print/LPT1-1.pdf)".
  virtual std::vector<std::string> RunningCommands() { return {}; }
  // Whether the job handed over as `job` may still be running: not yet seen
  // to end by a collection.
  virtual bool JobRunning(int /*job*/) { return false; }
  // Waits at most `timeout` for one of them to end, without a key.
  virtual void AwaitCommands(std::chrono::milliseconds /*timeout*/) {}
  // The commands that have ended since the last call, collected without
  // waiting; their failures, oldest first.
  virtual std::vector<CommandFailure> CollectCommands() { return {}; }
  // Hands a job whose command was not found to the port again (as it is set
  // now), or lets it go.
  virtual void Resubmit(int /*job*/) {}
  virtual void Discard(int /*job*/) {}
};

// The ports of this machine: the settings QZ7_LPT1 and QZ7_LPT2 name a device or
// file (appended to) or "|command" (the job goes to its standard input); unset,
// the port is a PDF printer: each job becomes print/LPT1-N.pdf (LPT2-N) in the
// current directory, N the lowest free number (reserved by its part file
// while the job is open and rendered; the PDF takes its name when whole),
// rendered by qz7-print with the
// port's printer-code file (PTRCODE1.QZ7, PTRCODE2.QZ7) on the paper of
// QZ7_PAPER or of the locale (LC_PAPER), else Letter.
//
// A job for a print command is kept in a temporary file while it is written;
// at its close the command is started through /bin/sh on that file without
// waiting for it, so that a slow command never holds up the program, and it
// gets the job whole and once. Commands are collected later without blocking;
// the last line of what a command wrote to its standard error (of its last
// 4 KB) is kept for the report of its failure. A PDF job is started in the
// same way, on qz7-print itself with its arguments (no shell).
class SystemPrintPorts : public PrintPorts {
 public:
  explicit SystemPrintPorts(Files& files);
  SystemPrintPorts();
  ~SystemPrintPorts() override;
  SystemPrintPorts(const SystemPrintPorts&) = delete;
  SystemPrintPorts& operator=(const SystemPrintPorts&) = delete;

  std::unique_ptr<PortChannel> Open(const std::string& port) override;
  int CommandsRunning() override;
  std::vector<std::string> RunningCommands() override;
  bool JobRunning(int job) override;
  void AwaitCommands(std::chrono::milliseconds timeout) override;
  std::vector<CommandFailure> CollectCommands() override;
  void Resubmit(int job) override;
  void Discard(int job) override;

  struct Jobs;

 private:
  Files& files_;
  std::unique_ptr<Jobs> jobs_;
};

// Ports in memory for tests: collects the bytes of every job by port, and can be
// told to fail on open or on the n-th write. Ports named in `commandPorts`
// behave as print commands: each job with bytes is kept in `jobs`, and ends
// with the next status of `commandStatus` (0 when none is left) after
// `commandRunsFor` collections.
class MemoryPrintPorts : public PrintPorts {
 public:
  std::unique_ptr<PortChannel> Open(const std::string& port) override;
  int CommandsRunning() override;
  std::vector<std::string> RunningCommands() override;
  bool JobRunning(int job) override;
  std::vector<CommandFailure> CollectCommands() override;
  void Resubmit(int job) override;
  void Discard(int job) override;

  std::map<std::string, std::string> output;  // all bytes written, by port
  int failOpens = 0;           // this many opens fail with a device fault
  int failOnWrite = 0;         // the n-th write (counted from 1) fails; 0 never
  IoFault writeFault = IoFault::OutOfPaper;
  int writes = 0;
  int opens = 0;

  std::map<std::string, JobTarget> targets;  // where each port says its jobs go
  std::vector<std::string> commandPorts;
  std::map<std::string, std::vector<std::string>> jobs;  // jobs handed to commands, by port
  std::vector<int> commandStatus;  // exit statuses of the jobs to come, in turn
  int commandRunsFor = 0;

  // A job handed to a memory command, until it is collected.
  struct Running {
    int job;
    std::string port;
    std::string bytes;
    int status;
    int collectionsLeft;
  };
  std::vector<Running> running;
  std::vector<Running> notFound;  // status 127, kept for a resubmit
  // Hands a job to the port's command; its number.
  int Hand(const std::string& port, std::string bytes);

 private:
  int nextJob_ = 1;
};

}  // namespace platform
