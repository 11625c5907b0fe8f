// The run-first stamp that the Modules Menu keeps in PROGINFO entry 100.
#pragma once

#include <string>

namespace frame {

// The sum of the character codes of the 10-character date text "MM-DD-YYYY".
long RunFirstSum(const std::string& date);

}  // namespace frame
