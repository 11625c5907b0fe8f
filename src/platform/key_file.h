// A batch run's key file, read a piece at a time as its keys are needed.
#pragma once

#include <functional>
#include <string>

#include "platform/scripted.h"

namespace platform {

class KeyFile {
 public:
  // Opens the file; throws std::runtime_error ("cannot read the key file
  // PATH: why") when it cannot be read or is a directory. A FIFO that has no
  // writer yet calls `waiting` once and then waits for one. A regular file is
  // read through once for its syntax first, so that a bad token stops the run
  // before it starts (std::invalid_argument).
  KeyFile(const std::string& path, const std::function<void()>& waiting);
  ~KeyFile();
  KeyFile(const KeyFile&) = delete;
  KeyFile& operator=(const KeyFile&) = delete;

  // The next piece of the file with its line ends left out; false at the end.
  bool Read(std::string& piece);
  // The source of ScriptedKeyboard::Stream; the key file must outlive it.
  ScriptSource Source() {
    return [this](std::string& piece) { return Read(piece); };
  }

 private:
  std::string path_;
  int fd_ = -1;
};

}  // namespace platform
