// Whole input files, read with the system's calls so that a failure names
// its reason in plain words.
#include "render/input_file.h"

#include "platform/files.h"
#include "platform/print_port.h"

namespace render {

std::string ReadInputFile(const std::string& path) {
  std::string bytes;
  if (const int error = platform::ReadWholeFile(path, bytes); error != 0)
    throw InputError(path + ": cannot be read: " + platform::ReasonOfErrno(error));
  return bytes;
}

}  // namespace render
