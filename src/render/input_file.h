// Reading a whole input file (a print job, a printer-code file) with a
// message a user understands when it cannot be read.
#pragma once

#include <stdexcept>
#include <string>

namespace render {

struct InputError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The bytes of the file; InputError "PATH: cannot be read: REASON" when it
// is missing, a directory or unreadable.
std::string ReadInputFile(const std::string& path);

}  // namespace render
