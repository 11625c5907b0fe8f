// main() of every program: the terminal, the machine's clock, ports and
// launcher around one Frame, and the start of the program it ends with.
#pragma once

#include <functional>
#include <memory>

#include "frame/frame.h"

namespace frame {

using FeaturesFactory = std::function<std::unique_ptr<Features>(Frame&)>;

// Runs a module with its command line: on the real terminal, or as a batch run
// from a key file (--keys FILE, --headless). Returns the process exit code
// when no other program was started.
int RunModule(ModuleId module, const FeaturesFactory& makeFeatures, int argc, char** argv);

// Starts `program` in place of this process; when it cannot be started, the
// Modules Menu instead. False when neither can be started.
bool StartProgram(platform::Launcher& launcher, const std::string& program);

}  // namespace frame
