// Starting another program in place of this one.
#pragma once

#include <string>
#include <vector>

namespace platform {

class Launcher {
 public:
  virtual ~Launcher() = default;
  // Replaces this process by `program`. Returns (false) only when it cannot be
  // started; a launcher for tests returns true for a program it would start.
  virtual bool Start(const std::string& program) = 0;
};

// Resolves a bare program name next to the running executable first, then on
// PATH; a name with a directory part is taken as it stands. Empty when not found.
std::string ResolveProgram(const std::string& program, const std::string& selfDirectory);

// Runs the program by exec, after `beforeExec` has put the terminal back.
class ExecLauncher : public Launcher {
 public:
  ExecLauncher(std::string selfDirectory, void (*beforeExec)());
  bool Start(const std::string& program) override;

 private:
  std::string selfDirectory_;
  void (*beforeExec_)();
};

// Records what would have been started, for tests.
class RecordingLauncher : public Launcher {
 public:
  bool Start(const std::string& program) override {
    started.push_back(program);
    for (const std::string& name : missing)
      if (name == program) return false;
    return true;
  }
  std::vector<std::string> started;
  std::vector<std::string> missing;  // programs that cannot be started
};

// The directory that holds the running executable.
std::string SelfDirectory();

}  // namespace platform
