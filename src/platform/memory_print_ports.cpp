// Printer ports in memory, for tests.
#include <algorithm>

#include "platform/print_port.h"

namespace platform {

namespace {

// Stands in for printer ports by keeping written bytes and finished jobs in containers that a test
// can read. A channel writes through a reference to its MemoryPrintPorts, which must outlive it.
// Closing a command channel passes its bytes to Hand, which queues them in `running`;
// CollectCommands later counts each job down and reports failures. Jobs with status 127 move to
// `notFound` until Resubmit or Discard takes them.
class MemoryChannel : public PortChannel {
 public:
  MemoryChannel(MemoryPrintPorts& ports, std::string port, bool command)
      : ports_(ports), port_(std::move(port)), command_(command) {}
  void Write(std::string_view bytes) override {
    // The count spans all ports and includes the failing write: with failOnWrite 3 the third write
    // throws and stores nothing, and the fourth succeeds.
    ++ports_.writes;
    if (ports_.failOnWrite > 0 && ports_.writes == ports_.failOnWrite)
      throw IoError{ports_.writeFault, port_ + ": write failed"};
    ports_.output[port_] += bytes;
    job_ += bytes;
  }
  void Close() override {
    if (command_ && !job_.empty()) handed_ = ports_.Hand(port_, std::move(job_));
    // Leaves nothing for a second Close to hand over; handed_ keeps its number.
    job_.clear();
  }
  bool IsCommand() const override { return command_; }
  int HandedJob() const override { return handed_; }
  JobTarget Where() const override {
    const auto it = ports_.targets.find(port_);
    return it == ports_.targets.end() ? JobTarget{} : it->second;
  }

 private:
  MemoryPrintPorts& ports_;
  std::string port_;
  bool command_;
  std::string job_;
  int handed_ = 0;
};

}  // namespace

std::unique_ptr<PortChannel> MemoryPrintPorts::Open(const std::string& port) {
  ++opens;
  if (failOpens > 0) {
    --failOpens;
    throw IoError{IoFault::DeviceFault, port + ": cannot open"};
  }
  // Makes an empty entry, so a port opened but never written to still shows in `output`.
  output[port];
  const bool command = std::find(commandPorts.begin(), commandPorts.end(), port) != commandPorts.end();
  return std::make_unique<MemoryChannel>(*this, port, command);
}

int MemoryPrintPorts::Hand(const std::string& port, std::string bytes) {
  jobs[port].push_back(bytes);
  int status = 0;
  // Statuses are used up in order: with {127, 0} the first job gets 127, and the second and later
  // ones 0.
  if (!commandStatus.empty()) {
    status = commandStatus.front();
    commandStatus.erase(commandStatus.begin());
  }
  running.push_back({nextJob_, port, std::move(bytes), status, commandRunsFor});
  return nextJob_++;
}

int MemoryPrintPorts::CommandsRunning() {
  return static_cast<int>(
      std::count_if(running.begin(), running.end(), [](const Running& job) { return job.collectionsLeft > 0; }));
}

std::vector<std::string> MemoryPrintPorts::RunningCommands() {
  std::vector<std::string> commands;
  for (const Running& job : running)
    if (job.collectionsLeft > 0) commands.push_back("the print command " + job.port);
  return commands;
}

// Unlike CommandsRunning, this also counts a job with no collections left, until CollectCommands
// removes it.
bool MemoryPrintPorts::JobRunning(int job) {
  return std::any_of(running.begin(), running.end(), [&](const Running& r) { return r.job == job; });
}

std::vector<CommandFailure> MemoryPrintPorts::CollectCommands() {
  std::vector<CommandFailure> failures;
  std::vector<Running> still;
  for (Running& job : running) {
    // With commandRunsFor 2, two collections only count down and the third ends the job.
    if (job.collectionsLeft > 0) {
      --job.collectionsLeft;
      still.push_back(std::move(job));
      continue;
    }
    // 127 is the shell's status for a command it cannot find.
    if (job.status == 127) {
      failures.push_back({job.job, job.port, {IoFault::NotFound, job.port + ": the print command is not found"}, "not found"});
      notFound.push_back(std::move(job));
    } else if (job.status != 0) {
      failures.push_back({job.job, job.port, {IoFault::DeviceFault, job.port + ": the print command failed"}, "it failed"});
    }
  }
  running = std::move(still);
  return failures;
}

// The job keeps its number but takes the next status and a fresh countdown, and is recorded in
// `jobs` a second time. An unknown number changes nothing.
void MemoryPrintPorts::Resubmit(int job) {
  const auto it = std::find_if(notFound.begin(), notFound.end(), [&](const Running& r) { return r.job == job; });
  if (it == notFound.end()) return;
  Running again = std::move(*it);
  notFound.erase(it);
  jobs[again.port].push_back(again.bytes);
  again.status = 0;
  if (!commandStatus.empty()) {
    again.status = commandStatus.front();
    commandStatus.erase(commandStatus.begin());
  }
  again.collectionsLeft = commandRunsFor;
  running.push_back(std::move(again));
}

void MemoryPrintPorts::Discard(int job) {
  std::erase_if(notFound, [&](const Running& r) { return r.job == job; });
}

}  // namespace platform
