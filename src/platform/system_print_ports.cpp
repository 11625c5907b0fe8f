// The printer ports of this machine: LPT1: and LPT2: mapped by QZ7_LPT1 and
// QZ7_LPT2 to a device or file (appended to) or to a print command that gets
// each job, kept in a temporary file, on its standard input.
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/files.h"
#include "platform/launcher.h"
#include "platform/print_port.h"

extern char** environ;

namespace platform {

namespace {

// Exit status of a shell that could not find the command.
constexpr int kCommandNotFound = 127;

struct Target {
  std::string what;   // the port and its setting, for messages
  std::string value;  // a path, or "|command"
  bool IsCommand() const { return !value.empty() && value[0] == '|'; }
  std::string Command() const { return value.substr(1); }
};

Target TargetOf(const std::string& port) {
  const char* setting = nullptr;
  const char* fallback = nullptr;
  if (port == "LPT1:") {
    setting = "QZ7_LPT1";
    fallback = "LPT1.PRN";
  } else if (port == "LPT2:") {
    setting = "QZ7_LPT2";
    fallback = "LPT2.PRN";
  } else {
    throw IoError{IoFault::DeviceFault, port + ": no such printer port"};
  }
  // An empty setting counts as unset.
  const char* value = std::getenv(setting);
  Target target;
  target.value = value != nullptr && *value != '\0' ? value : fallback;
  target.what = port + " (" + target.value + ")";
  return target;
}

// An unnamed temporary file for one job.
int CreateSpool(const std::string& what) {
  const char* dir = std::getenv("TMPDIR");
  const std::string base = dir != nullptr && *dir != '\0' ? dir : "/tmp";
  int fd = ::open(base.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd >= 0) return fd;
  std::string name = base + "/qz7-job-XXXXXX";
  fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) throw ErrorOfErrno(what + ": the job cannot be kept", errno, false);
  ::unlink(name.c_str());
  return fd;
}

// The environment of a print command: the folder of the running program
// leads PATH, so that the suite's own tools (qz7-print) are found first.
std::vector<std::string> CommandEnvironment() {
  std::vector<std::string> variables;
  const char* path = std::getenv("PATH");
  variables.push_back("PATH=" + SelfDirectory() + (path != nullptr && *path != '\0' ? ":" + std::string(path) : ""));
  for (char** variable = environ; *variable != nullptr; ++variable) {
    if (std::strncmp(*variable, "PATH=", 5) != 0) variables.emplace_back(*variable);
  }
  return variables;
}

// Starts `command` through the shell with the spool as its standard input,
// without waiting. Its own output goes to /dev/null, so that it cannot
// disturb the screen.
pid_t StartCommand(const std::string& what, const std::string& command, int spool) {
  if (::lseek(spool, 0, SEEK_SET) < 0) throw ErrorOfErrno(what, errno, true);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, spool, STDIN_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  char shell[] = "sh";
  char option[] = "-c";
  std::string commandText = command;
  char* argv[] = {shell, option, commandText.data(), nullptr};
  std::vector<std::string> variables = CommandEnvironment();
  std::vector<char*> environment;
  for (std::string& variable : variables) environment.push_back(variable.data());
  environment.push_back(nullptr);
  pid_t pid = -1;
  const int spawned = ::posix_spawn(&pid, "/bin/sh", &actions, nullptr, argv, environment.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) throw ErrorOfErrno(what + ": the shell cannot be started", spawned, true);
  return pid;
}

}  // namespace

// The jobs handed to print commands and not yet collected.
struct SystemPrintPorts::Jobs {
  struct Job {
    int id;
    std::string port;
    std::string what;
    int spool;
    pid_t pid;          // running; 0 once ended
    int status = 0;     // the wait status, once ended
    bool held = false;  // not found: kept for a resubmit
  };
  std::vector<Job> jobs;
  int nextId = 1;

  // Notes the commands that have ended, without waiting.
  void Reap() {
    for (Job& job : jobs) {
      if (job.pid <= 0) continue;
      int status = 0;
      pid_t done;
      while ((done = ::waitpid(job.pid, &status, WNOHANG)) < 0 && errno == EINTR) {
      }
      if (done == 0) continue;
      // Reaped elsewhere (SIGCHLD ignored): nothing is known against it.
      job.status = done < 0 ? 0 : status;
      job.pid = 0;
    }
  }

  Job* Find(int id) {
    for (Job& job : jobs)
      if (job.id == id) return &job;
    return nullptr;
  }

  void Remove(int id) {
    const auto it = std::find_if(jobs.begin(), jobs.end(), [&](const Job& job) { return job.id == id; });
    if (it == jobs.end()) return;
    ::close(it->spool);
    jobs.erase(it);
  }
};

namespace {

// A job for a print command: kept in a temporary file until the close, which
// hands it to the command.
class CommandChannel : public PortChannel {
 public:
  CommandChannel(SystemPrintPorts::Jobs& jobs, std::string port, Target target)
      : jobs_(jobs), port_(std::move(port)), target_(std::move(target)) {}
  ~CommandChannel() override {
    if (spool_ >= 0) ::close(spool_);
  }

  void Write(std::string_view bytes) override {
    if (bytes.empty()) return;
    if (spool_ < 0) spool_ = CreateSpool(target_.what);
    if (const int error = WriteFully(spool_, bytes)) throw ErrorOfErrno(target_.what, error, false);
  }

  void Close() override {
    const int spool = spool_;
    spool_ = -1;
    if (spool < 0) return;  // nothing printed: no job
    pid_t pid = -1;
    try {
      pid = StartCommand(target_.what, target_.Command(), spool);
    } catch (const IoError&) {
      ::close(spool);
      throw;
    }
    jobs_.jobs.push_back({jobs_.nextId++, port_, target_.what, spool, pid});
  }

  bool IsCommand() const override { return true; }

 private:
  SystemPrintPorts::Jobs& jobs_;
  std::string port_;
  Target target_;
  int spool_ = -1;
};

}  // namespace

namespace {

// A port's file is created when missing, except under /dev: a mistyped device
// name is a printer that cannot be opened, not a new file that takes the jobs.
bool MayCreate(const std::string& path) { return path.rfind("/dev/", 0) != 0; }

// Appends a job kept in `spool` to `file` in one piece: the file is locked for
// just this write, so that the job of another program never comes between two
// of its pieces.
void AppendWhole(WriteFile& file, int spool, const std::string& what) {
  char chunk[65536];
  std::uint64_t offset = 0;
  file.Lock();
  try {
    for (;;) {
      const ssize_t got = ::pread(spool, chunk, sizeof chunk, static_cast<off_t>(offset));
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) throw ErrorOfErrno(what + ": the job cannot be read back", errno, false);
      if (got == 0) break;
      file.Write(std::string_view(chunk, static_cast<std::size_t>(got)));
      offset += static_cast<std::uint64_t>(got);
    }
  } catch (const IoError&) {
    file.Unlock();
    throw;
  }
  file.Unlock();
}

// A job for a port's file or device. The port is opened at once, so that one
// that cannot be opened says so when the job starts; the job is kept in a
// temporary file while it is written and appended whole at its close. Write
// failures of the port are therefore met at the close.
class PortFileChannel : public PortChannel {
 public:
  PortFileChannel(std::unique_ptr<WriteFile> file, std::string what) : file_(std::move(file)), what_(std::move(what)) {}
  ~PortFileChannel() override {
    if (spool_ >= 0) ::close(spool_);
  }

  void Write(std::string_view bytes) override {
    if (bytes.empty()) return;
    if (spool_ < 0) spool_ = CreateSpool(what_);
    if (const int error = WriteFully(spool_, bytes)) throw ErrorOfErrno(what_, error, false);
  }

  void Close() override {
    const int spool = spool_;
    spool_ = -1;
    if (spool >= 0) {
      try {
        AppendWhole(*file_, spool, what_);
      } catch (const IoError&) {
        ::close(spool);
        throw;
      }
      ::close(spool);
    }
    file_->Close();
  }

 private:
  std::unique_ptr<WriteFile> file_;
  std::string what_;
  int spool_ = -1;
};

}  // namespace

SystemPrintPorts::SystemPrintPorts(Files& files) : files_(files), jobs_(std::make_unique<Jobs>()) {}
SystemPrintPorts::SystemPrintPorts() : SystemPrintPorts(MachineFiles()) {}

// Commands still running keep running; their spools close with this program.
SystemPrintPorts::~SystemPrintPorts() {
  for (const Jobs::Job& job : jobs_->jobs) ::close(job.spool);
}

std::unique_ptr<PortChannel> SystemPrintPorts::Open(const std::string& port) {
  const Target target = TargetOf(port);
  if (target.IsCommand()) {
    if (target.Command().find_first_not_of(" \t") == std::string::npos)
      throw IoError{IoFault::DeviceFault, target.what + ": no print command"};
    return std::make_unique<CommandChannel>(*jobs_, port, target);
  }
  return std::make_unique<PortFileChannel>(files_.Append(target.value, MayCreate(target.value)), target.what);
}

int SystemPrintPorts::CommandsRunning() {
  jobs_->Reap();
  return static_cast<int>(std::count_if(jobs_->jobs.begin(), jobs_->jobs.end(),
                                        [](const Jobs::Job& job) { return job.pid > 0; }));
}

std::vector<std::string> SystemPrintPorts::RunningCommands() {
  jobs_->Reap();
  std::vector<std::string> commands;
  for (const Jobs::Job& job : jobs_->jobs)
    if (job.pid > 0) commands.push_back(job.what);
  return commands;
}

// Looks a few times within the timeout, so that an ended command is seen soon.
void SystemPrintPorts::AwaitCommands(std::chrono::milliseconds timeout) {
  constexpr auto kStep = std::chrono::milliseconds(20);
  const int running = CommandsRunning();
  for (auto waited = std::chrono::milliseconds(0); waited < timeout && CommandsRunning() == running; waited += kStep)
    std::this_thread::sleep_for(kStep);
}

std::vector<CommandFailure> SystemPrintPorts::CollectCommands() {
  jobs_->Reap();
  std::vector<CommandFailure> failures;
  std::vector<int> finished;
  for (Jobs::Job& job : jobs_->jobs) {
    if (job.pid != 0 || job.held) continue;
    const int status = job.status;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
      finished.push_back(job.id);
    } else if (WIFEXITED(status) && WEXITSTATUS(status) == kCommandNotFound) {
      job.held = true;
      failures.push_back({job.id, job.port, {IoFault::NotFound, job.what + ": the print command is not found"}});
    } else {
      finished.push_back(job.id);
      const std::string how = WIFEXITED(status) ? "ended with status " + std::to_string(WEXITSTATUS(status))
                                                : std::string("was killed");
      failures.push_back({job.id, job.port, {IoFault::DeviceFault, job.what + ": the print command " + how}});
    }
  }
  for (int id : finished) jobs_->Remove(id);
  return failures;
}

void SystemPrintPorts::Resubmit(int id) {
  Jobs::Job* job = jobs_->Find(id);
  if (job == nullptr) return;
  const Target target = TargetOf(job->port);
  if (target.IsCommand()) {
    job->pid = StartCommand(target.what, target.Command(), job->spool);
    job->what = target.what;
    job->held = false;
    job->status = 0;
    return;
  }
  // The port now names a file or device: the job is appended there whole.
  std::unique_ptr<WriteFile> file = files_.Append(target.value, MayCreate(target.value));
  AppendWhole(*file, job->spool, target.what);
  file->Close();
  jobs_->Remove(id);
}

void SystemPrintPorts::Discard(int id) { jobs_->Remove(id); }

}  // namespace platform
