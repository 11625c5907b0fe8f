// Forked children that report back through a pipe.
#include "reliability/child.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <exception>

namespace reliability {

// Runs test code in forked children and turns their end into a ChildResult. RunInChild sends the
// body's report, or the text of an exception, through a pipe and then collects the exit with
// WaitChild; StartChild leaves that call to its caller. Children leave through _exit, so they
// never return into the copied test program or run its exit handlers.
ChildResult RunInChild(const std::function<std::string()>& body) {
  int fds[2];
  if (::pipe(fds) != 0) return {true, -1, "pipe failed"};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    std::string report;
    try {
      report = body();
    } catch (const std::exception& e) {
      report = std::string("exception: ") + e.what();
    } catch (...) {
      report = "an exception that is no std::exception";
    }
    const char* data = report.data();
    std::size_t left = report.size();
    while (left > 0) {
      // A write may take only part of the report, so the loop carries on from there.
      const ssize_t n = ::write(fds[1], data, left);
      if (n <= 0) break;
      data += n;
      left -= static_cast<std::size_t>(n);
    }
    ::_exit(report.empty() ? 0 : 1);
  }
  ::close(fds[1]);
  ChildResult result;
  char buffer[4096];
  ssize_t n;
  while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0) result.report.append(buffer, static_cast<std::size_t>(n));
  ::close(fds[0]);
  // Waiting comes after reading: a child with a report larger than the pipe holds would otherwise
  // block forever.
  const ChildResult waited = WaitChild(pid);
  result.exited = waited.exited;
  result.status = waited.status;
  return result;
}

int StartChild(const std::function<void()>& body) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    try {
      body();
    } catch (...) {
      ::_exit(1);
    }
    ::_exit(0);
  }
  return pid;
}

ChildResult WaitChild(int pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  ChildResult result;
  result.exited = WIFEXITED(status);
  result.status = result.exited ? WEXITSTATUS(status) : WTERMSIG(status);
  return result;
}

}  // namespace reliability
