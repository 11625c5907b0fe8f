// Runs a piece of a test in a forked child process, for what a test process
// cannot do to itself: be killed, mount a file system, race another program.
#pragma once

#include <functional>
#include <string>

namespace reliability {

struct ChildResult {
  bool exited = false;  // ended by itself (not by a signal)
  int status = 0;       // its exit status, or the signal that ended it
  std::string report;   // what it wrote: empty when all went well
};

// `body` returns "" when its checks passed, else what went wrong; a report
// beginning "skip:" means the machine does not allow the test.
ChildResult RunInChild(const std::function<std::string()>& body);

// Starts `body` in a child and returns its process id at once.
int StartChild(const std::function<void()>& body);
// Waits for a started child.
ChildResult WaitChild(int pid);

}  // namespace reliability
