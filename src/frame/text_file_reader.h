// The text-file reader: n items of a text file, with the "READING " line
// from the second read of a run on.
#pragma once

#include <string>
#include <vector>

#include "frame/text_items.h"
#include "platform/files.h"

namespace frame {

class Console;
class ErrorHandler;

class TextFileReader {
 public:
  TextFileReader(Console& console, ErrorHandler& errors, platform::Files& files)
      : console_(console), errors_(errors), files_(files) {}

  // The first n items of the file; a missing file raises file-not-found, a
  // short one goes to the error handler.
  std::vector<std::string> Read(const std::string& name, int n, LineEnds lineEnds);
  // A new start-up: the next read is the first again.
  void Restart() { textReads_ = 0; }

 private:
  Console& console_;
  ErrorHandler& errors_;
  platform::Files& files_;
  int textReads_ = 0;
};

}  // namespace frame
