// A small Modules Menu: it keeps the run-first stamp and starts the print modules.
#pragma once

#include <string>

#include "platform/platform.h"

namespace frame {

// Sets PROGINFO entry 100 of the file at `path` to the run-first sum of `date`,
// leaving every other byte as it was. The file is rewritten through a temporary
// file and a rename. False (with `error` set) when the file cannot be updated.
bool RefreshRunFirstStamp(const std::string& path, const std::string& date, std::string& error);

class ModulesMenu {
 public:
  explicit ModulesMenu(platform::Platform& platform) : platform_(platform) {}
  // Refreshes the stamp and shows the menu. Returns the program to start, or
  // empty when the user ends with Esc. Started where no installation is, it
  // says so on row 25 and leaves a message for standard error.
  std::string Run();

 private:
  std::string ReadCode(int row, int col);
  platform::Platform& platform_;
};

}  // namespace frame
