// The printer ports of this machine: LPT1: and LPT2: mapped by QZ7_LPT1 and
// QZ7_LPT2 to a device or file (appended to) or to a print command that gets
// the job on its standard input.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/launcher.h"
#include "platform/print_port.h"

extern char** environ;

namespace platform {

namespace {

bool IsCharacterDevice(int fd) {
  struct stat st {};
  return ::fstat(fd, &st) == 0 && S_ISCHR(st.st_mode);
}

// Writes all bytes. SIGPIPE is held back while writing, so that a print
// command that has gone away gives EPIPE instead of ending this program.
void WriteAll(int fd, std::string_view bytes, const std::string& what, bool device) {
  sigset_t pipeSignal, previous;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
  const int error = WriteFully(fd, bytes);
  if (error == EPIPE && !sigismember(&previous, SIGPIPE)) {
    const timespec noWait{0, 0};
    while (sigtimedwait(&pipeSignal, nullptr, &noWait) < 0 && errno == EINTR) {
    }
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  // A printer device (the lp drivers) reports its paper out as ENOSPC.
  if (error == ENOSPC && device) throw IoError{IoFault::OutOfPaper, what + ": out of paper"};
  if (error != 0) throw ErrorOfErrno(what, error, device);
}

// A device or a file, appended to.
class FileChannel : public PortChannel {
 public:
  FileChannel(std::string what, int fd) : what_(std::move(what)), fd_(fd), device_(IsCharacterDevice(fd)) {}
  ~FileChannel() override {
    if (fd_ >= 0) ::close(fd_);
  }
  void Write(std::string_view bytes) override { WriteAll(fd_, bytes, what_, device_); }
  void Close() override {
    const int fd = fd_;
    fd_ = -1;
    if (fd >= 0 && ::close(fd) != 0 && errno != EINTR) throw ErrorOfErrno(what_, errno, device_);
  }

 private:
  std::string what_;
  int fd_;
  bool device_;
};

// A print command started through the shell, the job on its standard input.
// Its own output goes to /dev/null, so that it cannot disturb the screen.
class CommandChannel : public PortChannel {
 public:
  CommandChannel(std::string what, int fd, pid_t pid) : what_(std::move(what)), fd_(fd), pid_(pid) {}
  ~CommandChannel() override {
    try {
      Close();
    } catch (const IoError&) {
      // Closed without being asked: nobody is left to tell.
    }
  }
  void Write(std::string_view bytes) override { WriteAll(fd_, bytes, what_, true); }

  // Ends the job and waits for the command; an error exit is a printer fault.
  void Close() override {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (pid_ < 0) return;
    int status = 0;
    pid_t done;
    while ((done = ::waitpid(pid_, &status, 0)) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    if (done < 0) throw ErrorOfErrno(what_, errno, true);
    if (!WIFEXITED(status)) throw IoError{IoFault::DeviceFault, what_ + ": the print command was killed"};
    if (WEXITSTATUS(status) != 0) {
      throw IoError{IoFault::DeviceFault,
                    what_ + ": the print command ended with status " + std::to_string(WEXITSTATUS(status))};
    }
  }

 private:
  std::string what_;
  int fd_;
  pid_t pid_;
};

// The program a command starts, found as a path or on PATH. Leading variable
// settings are passed over; a command that begins with a shell builtin is
// taken as it stands, since only the shell can tell.
bool CommandFound(const std::string& command) {
  static const char* const kBuiltins[] = {"exec", "command", "eval", "cd", ".", "{", "(", "!"};
  std::size_t begin = command.find_first_not_of(" \t");
  while (begin != std::string::npos) {
    const std::size_t end = command.find_first_of(" \t;|&<>", begin);
    const std::string word = command.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
    if (word.empty()) return false;
    const std::size_t equals = word.find('=');
    if (equals != std::string::npos && equals > 0 && word.find('/') > equals) {
      begin = command.find_first_not_of(" \t", end == std::string::npos ? command.size() : end);
      continue;
    }
    for (const char* builtin : kBuiltins)
      if (word == builtin) return true;
    return !ResolveProgram(word, "").empty();
  }
  return false;
}

std::unique_ptr<PortChannel> OpenCommand(const std::string& port, const std::string& command) {
  const std::string what = port + " (|" + command + ")";
  if (!CommandFound(command)) throw IoError{IoFault::DeviceFault, what + ": the print command is not found"};

  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) throw ErrorOfErrno(what, errno, true);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const char* shellPath = "/bin/sh";
  char shell[] = "sh";
  char option[] = "-c";
  std::string commandText = command;
  char* argv[] = {shell, option, commandText.data(), nullptr};
  pid_t pid = -1;
  const int spawned = ::posix_spawn(&pid, shellPath, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[0]);
  if (spawned != 0) {
    ::close(fds[1]);
    throw ErrorOfErrno(what, spawned, true);
  }
  return std::make_unique<CommandChannel>(what, fds[1], pid);
}

}  // namespace

std::unique_ptr<PortChannel> SystemPrintPorts::Open(const std::string& port) {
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
  const std::string target = value != nullptr && *value != '\0' ? value : fallback;
  if (target[0] == '|') return OpenCommand(port, target.substr(1));

  const std::string what = port + " (" + target + ")";
  const int fd = ::open(target.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY, 0666);
  if (fd < 0) throw ErrorOfErrno(what, errno, target.rfind("/dev/", 0) == 0);
  return std::make_unique<FileChannel>(what, fd);
}

}  // namespace platform
