// The printer ports of this machine: LPT1: and LPT2: mapped by QZ7_LPT1 and
// QZ7_LPT2 to a device or file (appended to) or to a print command that gets
// each job, kept in a temporary file, on its standard input; unset, to the
// PDF printer that hands each job to qz7-print.
#include <fcntl.h>
#include <langinfo.h>
#include <locale.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/files.h"
#include "platform/launcher.h"
#include "platform/print_port.h"
#include "platform/whole_file.h"

extern char** environ;

namespace platform {

namespace {

// Exit status of a shell that could not find the command.
constexpr int kCommandNotFound = 127;

struct Target {
  std::string what;   // the port and its setting, for messages
  std::string value;  // a path, or "|command"; empty for the PDF printer
  std::string pdfName;  // the PDF printer's files: "LPT1" makes print/LPT1-N.pdf
  std::string codes;    // the port's printer-code file, for the PDF printer
  bool IsPdf() const { return value.empty(); }
  bool IsCommand() const { return !value.empty() && value[0] == '|'; }
  std::string Command() const { return value.substr(1); }
};

Target TargetOf(const std::string& port) {
  const char* setting = nullptr;
  Target target;
  if (port == "LPT1:") {
    setting = "QZ7_LPT1";
    target.pdfName = "LPT1";
    target.codes = "PTRCODE1.QZ7";
  } else if (port == "LPT2:") {
    setting = "QZ7_LPT2";
    target.pdfName = "LPT2";
    target.codes = "PTRCODE2.QZ7";
  } else {
    throw IoError{IoFault::DeviceFault, port + ": no such printer port"};
  }
  // An empty setting counts as unset.
  const char* value = std::getenv(setting);
  if (value != nullptr && *value != '\0') target.value = value;
  target.what = port + " (" + (target.IsPdf() ? std::string("the PDF printer") : target.value) + ")";
  return target;
}

// The folder of the PDF printer's files, in the current directory.
constexpr const char* kPdfFolder = "print";
constexpr int kLastPdfNumber = 999999;
// What a command may write to its standard error that is kept for its report.
constexpr off_t kErrorTail = 4096;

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

// A job kept in an unnamed temporary file while it is written; the file is
// made at the job's first byte.
class Spool {
 public:
  Spool() = default;
  Spool(const Spool&) = delete;
  Spool& operator=(const Spool&) = delete;
  ~Spool() {
    if (fd_ >= 0) ::close(fd_);
  }

  void Write(std::string_view bytes, const std::string& what) {
    if (bytes.empty()) return;
    if (fd_ < 0) fd_ = CreateSpool(what);
    if (const int error = WriteFully(fd_, bytes)) throw ErrorOfErrno(what, error, false);
  }

  // The file, from now on the caller's to close; -1 when nothing was written.
  int Take() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_ = -1;
};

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

// Starts the program at `path` with `args` and the spool as its standard
// input, without waiting. Its standard output goes to /dev/null and its
// standard error to `errors`, so that neither can disturb the screen. It runs
// in a process group of its own, so that the Ctrl-C or the hang-up of the
// terminal that ends the program does not cut its job short.
pid_t StartProcess(const std::string& what, const std::string& path, std::vector<std::string> args, int spool,
                   int errors) {
  if (::lseek(spool, 0, SEEK_SET) < 0) throw ErrorOfErrno(what, errno, true);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, spool, STDIN_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  if (errors >= 0) {
    posix_spawn_file_actions_adddup2(&actions, errors, STDERR_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  }
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  std::vector<std::string> variables = CommandEnvironment();
  std::vector<char*> environment;
  for (std::string& variable : variables) environment.push_back(variable.data());
  environment.push_back(nullptr);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  pid_t pid = -1;
  const int spawned = ::posix_spawn(&pid, path.c_str(), &actions, &attributes, argv.data(), environment.data());
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) throw ErrorOfErrno(what + ": " + args[0] + " cannot be started", spawned, true);
  return pid;
}

// Starts `command` through the shell.
pid_t StartCommand(const std::string& what, const std::string& command, int spool, int errors) {
  return StartProcess(what, "/bin/sh", {"sh", "-c", command}, spool, errors);
}

// A temporary file for a command's standard error; -1 when none can be made
// (the command then writes to /dev/null, and its report has no line of it).
int CreateErrorCapture() {
  try {
    return CreateSpool("");
  } catch (const IoError&) {
    return -1;
  }
}

// The last line that is not empty of the last 4 KB a command wrote to its
// standard error.
std::string LastErrorLine(int errors) {
  if (errors < 0) return {};
  struct stat info {};
  if (::fstat(errors, &info) != 0 || info.st_size <= 0) return {};
  const off_t from = std::max<off_t>(0, info.st_size - kErrorTail);
  std::string tail(static_cast<std::size_t>(info.st_size - from), '\0');
  ssize_t got;
  while ((got = ::pread(errors, tail.data(), tail.size(), from)) < 0 && errno == EINTR) {
  }
  if (got <= 0) return {};
  tail.resize(static_cast<std::size_t>(got));
  while (!tail.empty() && (tail.back() == '\n' || tail.back() == '\r' || tail.back() == ' ')) tail.pop_back();
  const std::size_t start = tail.find_last_of('\n');
  return start == std::string::npos ? tail : tail.substr(start + 1);
}

// The paper of the PDF printer: QZ7_PAPER (letter or a4), else the paper of
// the locale that LC_ALL, LC_PAPER or LANG names, else Letter. The C locale
// names no paper of its own.
std::string PdfPaper(const Target& target) {
  const char* set = std::getenv("QZ7_PAPER");
  if (set != nullptr && *set != '\0') {
    std::string name = set;
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (name == "letter" || name == "a4") return name;
    throw IoError{IoFault::DeviceFault, target.what + ": QZ7_PAPER is " + set + ", not letter or a4"};
  }
  std::string locale;
  for (const char* variable : {"LC_ALL", "LC_PAPER", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') {
      locale = value;
      break;
    }
  }
  if (locale.empty() || locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0) return "letter";
  locale_t paper = ::newlocale(LC_PAPER_MASK, locale.c_str(), static_cast<locale_t>(nullptr));
  if (paper == static_cast<locale_t>(nullptr)) return "letter";
  union {
    const char* string;
    unsigned int word;
  } height{};
  height.string = ::nl_langinfo_l(_NL_PAPER_HEIGHT, paper);
  ::freelocale(paper);
  return height.word == 297 ? "a4" : "letter";
}

// A PDF job of the PDF printer: its file, reserved by its part file when the
// job opens so that the program can name it, and what renders it. The PDF
// takes the name only when whole.
struct PdfJob {
  std::string program;  // qz7-print
  std::string file;     // print/LPT1-N.pdf
  std::string paper;
};

// Makes the folder when needed and reserves the lowest free number.
PdfJob ReservePdf(const Target& target) {
  PdfJob job;
  job.program = ResolveProgram("qz7-print", SelfDirectory());
  if (job.program.empty())
    throw IoError{IoFault::DeviceFault, target.what + ": qz7-print is not found next to the program nor on PATH"};
  job.paper = PdfPaper(target);
  if (::mkdir(kPdfFolder, 0777) != 0 && errno != EEXIST)
    throw ErrorOfErrno(target.what + ": the folder " + std::string(kPdfFolder) + " cannot be made", errno, true);
  for (int number = 1; number <= kLastPdfNumber; ++number) {
    job.file = std::string(kPdfFolder) + "/" + target.pdfName + "-" + std::to_string(number) + ".pdf";
    const int fd = ReserveName(job.file);
    if (fd >= 0) {
      ::close(fd);
      return job;
    }
    if (errno != EEXIST) throw ErrorOfErrno(target.what + ": " + job.file + " cannot be made", errno, true);
  }
  throw IoError{IoFault::DeviceFault, target.what + ": no free number left in " + std::string(kPdfFolder)};
}

// Gives up the number of a PDF that is not made.
void ReleasePdf(const std::string& file) { ::unlink(PartName(file).c_str()); }

// qz7-print on the spool, writing the reserved file.
pid_t StartPdf(const std::string& what, const Target& target, const PdfJob& job, int spool, int errors) {
  return StartProcess(what, job.program,
                      {"qz7-print", "--codes", target.codes, "--paper", job.paper, "--pdf", job.file}, spool, errors);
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
    int errors = -1;      // what the command writes to its standard error
    std::string command;  // the command; empty for a PDF job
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
    if (it->errors >= 0) ::close(it->errors);
    jobs.erase(it);
  }
};

namespace {

// The program that the shell looks for: the first word of the command after
// any variable settings (NAME=value).
std::string ProgramOf(const std::string& command) {
  std::size_t start = 0;
  for (;;) {
    start = command.find_first_not_of(" \t", start);
    if (start == std::string::npos) return {};
    const std::size_t end = std::min(command.find_first_of(" \t;|&<>", start), command.size());
    const std::string word = command.substr(start, end - start);
    const std::size_t equals = word.find('=');
    if (equals == std::string::npos || equals == 0 || word.find('/') < equals) return word;
    start = end;
  }
}

// What a job's process is, for messages.
std::string Noun(const SystemPrintPorts::Jobs::Job& job) {
  return job.command.empty() ? "the PDF printer" : "the print command";
}

std::string CommandNotFound(const SystemPrintPorts::Jobs::Job& job) {
  return job.what + ": the print command is not found: " + ProgramOf(job.command);
}

// How a command ended badly: its status or signal.
std::string HowItEnded(int status) {
  if (WIFEXITED(status)) return "ended with status " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) {
    const int signal = WTERMSIG(status);
    return "was killed by signal " + std::to_string(signal) + " (" + ::strsignal(signal) + ")";
  }
  return "ended badly";
}

// How a command ended badly, and `line`, the last line it wrote to its
// standard error.
std::string CommandFailed(const SystemPrintPorts::Jobs::Job& job, const std::string& line) {
  const std::string message = job.what + ": " + Noun(job) + " " + HowItEnded(job.status);
  return line.empty() ? message : message + ": " + line;
}

// The reason in a few words: the last line of its errors without the name
// of qz7-print, or how it ended.
std::string FailureReason(const SystemPrintPorts::Jobs::Job& job, std::string line) {
  constexpr std::string_view kTool = "qz7-print: ";
  if (line.compare(0, kTool.size(), kTool) == 0) line.erase(0, kTool.size());
  return line.empty() ? HowItEnded(job.status) : line;
}

// Starts the process that takes a job's spool (`start`, given the spool and a
// capture of its standard error) and notes the job as running. The spool is
// the job's from now on, or closed when the process cannot be started.
template <typename Start>
int HandOver(SystemPrintPorts::Jobs& jobs, const std::string& port, const std::string& what, int spool,
              const std::string& command, Start start) {
  const int errors = CreateErrorCapture();
  pid_t pid = -1;
  try {
    pid = start(spool, errors);
  } catch (const IoError&) {
    ::close(spool);
    if (errors >= 0) ::close(errors);
    throw;
  }
  jobs.jobs.push_back({jobs.nextId, port, what, spool, pid, 0, false, errors, command});
  return jobs.nextId++;
}

// A job for a print command: kept in a temporary file until the close, which
// hands it to the command.
class CommandChannel : public PortChannel {
 public:
  CommandChannel(SystemPrintPorts::Jobs& jobs, std::string port, Target target)
      : jobs_(jobs), port_(std::move(port)), target_(std::move(target)) {}

  void Write(std::string_view bytes) override { spool_.Write(bytes, target_.what); }

  void Close() override {
    const int spool = spool_.Take();
    if (spool < 0) return;  // nothing printed: no job
    handed_ = HandOver(jobs_, port_, target_.what, spool, target_.Command(), [&](int job, int errors) {
      return StartCommand(target_.what, target_.Command(), job, errors);
    });
  }

  bool IsCommand() const override { return true; }
  JobTarget Where() const override { return {JobTarget::Kind::Command, target_.Command()}; }
  int HandedJob() const override { return handed_; }

 private:
  SystemPrintPorts::Jobs& jobs_;
  std::string port_;
  Target target_;
  Spool spool_;
  int handed_ = 0;
};

// A job of the PDF printer: kept in a temporary file like a print command's,
// and handed to qz7-print at the close. Its number is reserved at the open; a
// job with nothing written gives it up again, and so does qz7-print when it
// makes no PDF.
class PdfChannel : public PortChannel {
 public:
  PdfChannel(SystemPrintPorts::Jobs& jobs, std::string port, Target target, PdfJob job)
      : jobs_(jobs), port_(std::move(port)), target_(std::move(target)), job_(std::move(job)) {
    target_.what = port_ + " (" + job_.file + ")";
  }
  ~PdfChannel() override {
    if (!handed_) ReleasePdf(job_.file);
  }

  void Write(std::string_view bytes) override { spool_.Write(bytes, target_.what); }

  void Close() override {
    const int spool = spool_.Take();
    if (handed_) {
      if (spool >= 0) ::close(spool);
      return;
    }
    handed_ = true;
    if (spool < 0) {
      // Nothing printed: no job, and no file.
      ReleasePdf(job_.file);
      return;
    }
    try {
      job_id_ = HandOver(jobs_, port_, target_.what, spool, "",
                         [&](int job, int errors) { return StartPdf(target_.what, target_, job_, job, errors); });
    } catch (const IoError&) {
      ReleasePdf(job_.file);
      throw;
    }
  }

  // Like a print command's, the job goes out whole at the close.
  bool IsCommand() const override { return true; }
  JobTarget Where() const override { return {JobTarget::Kind::Pdf, job_.file}; }
  int HandedJob() const override { return job_id_; }

 private:
  SystemPrintPorts::Jobs& jobs_;
  std::string port_;
  Target target_;
  PdfJob job_;
  Spool spool_;
  bool handed_ = false;  // the number is qz7-print's, or given up
  int job_id_ = 0;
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
  PortFileChannel(std::unique_ptr<WriteFile> file, std::string path, std::string what)
      : file_(std::move(file)), path_(std::move(path)), what_(std::move(what)) {}

  void Write(std::string_view bytes) override { spool_.Write(bytes, what_); }

  void Close() override {
    const int spool = spool_.Take();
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

  JobTarget Where() const override { return {JobTarget::Kind::File, path_}; }

 private:
  std::unique_ptr<WriteFile> file_;
  std::string path_;
  std::string what_;
  Spool spool_;
};

}  // namespace

SystemPrintPorts::SystemPrintPorts(Files& files) : files_(files), jobs_(std::make_unique<Jobs>()) {}
SystemPrintPorts::SystemPrintPorts() : SystemPrintPorts(MachineFiles()) {}

// Commands still running keep running; their spools close with this program.
SystemPrintPorts::~SystemPrintPorts() {
  for (const Jobs::Job& job : jobs_->jobs) {
    ::close(job.spool);
    if (job.errors >= 0) ::close(job.errors);
  }
}

std::unique_ptr<PortChannel> SystemPrintPorts::Open(const std::string& port) {
  const Target target = TargetOf(port);
  if (target.IsPdf()) return std::make_unique<PdfChannel>(*jobs_, port, target, ReservePdf(target));
  if (target.IsCommand()) {
    if (target.Command().find_first_not_of(" \t") == std::string::npos)
      throw IoError{IoFault::DeviceFault, target.what + ": no print command"};
    return std::make_unique<CommandChannel>(*jobs_, port, target);
  }
  return std::make_unique<PortFileChannel>(files_.Append(target.value, MayCreate(target.value)), target.value,
                                           target.what);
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
    if (job.pid > 0) commands.push_back(Noun(job) + " " + job.what);
  return commands;
}

bool SystemPrintPorts::JobRunning(int id) {
  jobs_->Reap();
  const Jobs::Job* job = jobs_->Find(id);
  return job != nullptr && job->pid > 0;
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
      // Each member set on its own: g++ 12 at -O2 warns of an unset string in the braced form.
      CommandFailure& failure = failures.emplace_back();
      failure.job = job.id;
      failure.port = job.port;
      failure.error = IoError{IoFault::NotFound, CommandNotFound(job)};
      failure.reason = "not found";
    } else {
      finished.push_back(job.id);
      CommandFailure& failure = failures.emplace_back();
      failure.job = job.id;
      failure.port = job.port;
      const std::string line = LastErrorLine(job.errors);
      failure.error = IoError{IoFault::DeviceFault, CommandFailed(job, line)};
      failure.reason = FailureReason(job, line);
    }
  }
  for (int id : finished) jobs_->Remove(id);
  return failures;
}

void SystemPrintPorts::Resubmit(int id) {
  Jobs::Job* job = jobs_->Find(id);
  if (job == nullptr) return;
  const Target target = TargetOf(job->port);
  if (target.IsCommand() || target.IsPdf()) {
    // The new run's standard error replaces the old one's.
    if (job->errors >= 0 && ::ftruncate(job->errors, 0) == 0) ::lseek(job->errors, 0, SEEK_SET);
    if (target.IsPdf()) {
      const PdfJob pdf = ReservePdf(target);
      job->what = job->port + " (" + pdf.file + ")";
      job->command.clear();
      try {
        job->pid = StartPdf(job->what, target, pdf, job->spool, job->errors);
      } catch (const IoError&) {
        ReleasePdf(pdf.file);
        throw;
      }
    } else {
      job->pid = StartCommand(target.what, target.Command(), job->spool, job->errors);
      job->what = target.what;
      job->command = target.Command();
    }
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
