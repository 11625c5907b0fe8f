// Program start by exec, with the name resolved next to this executable first.
#include "platform/launcher.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace platform {

namespace fs = std::filesystem;

namespace {
// Finds the executable file for a program name and replaces the running process with it. Start
// resolves the name first, runs the beforeExec_ hook only once a path is found, and then calls
// execv with the bare file name as the sole argument. A name that resolves to nothing comes back
// as an empty string, which Start reports as false.
bool Executable(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec) && ::access(path.c_str(), X_OK) == 0;
}
}  // namespace

std::string SelfDirectory() {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string(".") : self.parent_path().string();
}

std::string ResolveProgram(const std::string& program, const std::string& selfDirectory) {
  if (program.empty()) return {};
  if (program.find('/') != std::string::npos) return Executable(program) ? program : std::string{};
  if (!selfDirectory.empty() && Executable(fs::path(selfDirectory) / program))
    return (fs::path(selfDirectory) / program).string();
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path != nullptr ? path : "");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    // Empty entries are skipped, so "/bin::/usr/bin" searches two directories and not the current
    // one.
    if (!dir.empty() && Executable(fs::path(dir) / program)) return (fs::path(dir) / program).string();
  }
  return {};
}

ExecLauncher::ExecLauncher(std::string selfDirectory, void (*beforeExec)())
    : selfDirectory_(std::move(selfDirectory)), beforeExec_(beforeExec) {}

bool ExecLauncher::Start(const std::string& program) {
  const std::string path = ResolveProgram(program, selfDirectory_);
  if (path.empty()) return false;
  if (beforeExec_ != nullptr) beforeExec_();
  const std::string name = fs::path(path).filename().string();
  char* argv[] = {const_cast<char*>(name.c_str()), nullptr};
  ::execv(path.c_str(), argv);
  // Reached only when execv fails, since success never returns; beforeExec_ has already run by
  // then.
  return false;
}

}  // namespace platform
