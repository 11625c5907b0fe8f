// What --help says of a module beyond its command line: what it is for, where
// it must run, its printers and the exit statuses of its start-up failures.
#pragma once

#include <string>

#include "frame/module_texts.h"

namespace frame {

std::string ModuleHelp(ModuleId module);

// The same for every module: where the suite runs and where its printing goes.
std::string SuiteHelp(const std::string& printFiles);

}  // namespace frame
