// The key file of a batch run: opened with a word when a FIFO waits for its
// writer, checked for syntax when it is a regular file, and read in pieces.
#include "platform/key_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

#include "platform/print_port.h"

namespace platform {

namespace {

constexpr std::size_t kPiece = 4096;

std::runtime_error CannotRead(const std::string& path, int error) {
  return std::runtime_error("cannot read the key file " + path + ": " + ReasonOfErrno(error));
}

void NoAction(int) {}

// Opens a FIFO for reading. The open waits until a writer opens it; a timer
// that ticks every 100 ms interrupts that wait once, so that the user is
// told before it goes on waiting. The tick repeats, so a tick that came
// before the open began still finds it waiting.
int OpenFifo(const std::string& path, const std::function<void()>& waiting) {
  struct sigaction tick {};
  tick.sa_handler = NoAction;
  sigemptyset(&tick.sa_mask);
  tick.sa_flags = 0;  // no restart: the tick ends the waiting open
  struct sigaction before {};
  ::sigaction(SIGALRM, &tick, &before);
  const itimerval every{{0, 100000}, {0, 100000}};
  ::setitimer(ITIMER_REAL, &every, nullptr);
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  const int openError = errno;
  const itimerval off{};
  ::setitimer(ITIMER_REAL, &off, nullptr);
  ::sigaction(SIGALRM, &before, nullptr);
  if (fd >= 0) return fd;
  if (openError != EINTR) throw CannotRead(path, openError);
  waiting();
  while ((fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC)) < 0 && errno == EINTR) {
  }
  if (fd < 0) throw CannotRead(path, errno);
  return fd;
}

}  // namespace

KeyFile::KeyFile(const std::string& path, const std::function<void()>& waiting) : path_(path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) throw CannotRead(path, errno);
  if (S_ISDIR(info.st_mode)) throw CannotRead(path, EISDIR);
  if (S_ISFIFO(info.st_mode)) {
    fd_ = OpenFifo(path, waiting);
  } else {
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) throw CannotRead(path, errno);
  }
  struct stat opened {};
  if (::fstat(fd_, &opened) != 0 || !S_ISREG(opened.st_mode)) return;
  // The syntax pass: the keys are dropped piece by piece.
  try {
    KeyScriptParser parser;
    std::string piece;
    while (Read(piece)) parser.Check(piece);
    parser.End();
  } catch (...) {
    ::close(fd_);
    throw;
  }
  if (::lseek(fd_, 0, SEEK_SET) < 0) {
    const int error = errno;
    ::close(fd_);
    throw CannotRead(path, error);
  }
}

KeyFile::~KeyFile() { ::close(fd_); }

bool KeyFile::Read(std::string& piece) {
  char buffer[kPiece];
  piece.clear();
  for (;;) {
    const ssize_t got = ::read(fd_, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw CannotRead(path_, errno);
    if (got == 0) return false;
    for (ssize_t i = 0; i < got; ++i) {
      if (buffer[i] != '\r' && buffer[i] != '\n') piece += buffer[i];
    }
    // A piece of line ends only is no end: read on.
    if (!piece.empty()) return true;
  }
}

}  // namespace platform
