// The bytes of an installation's database files (PED, GRP, ADR, DBI), taken
// once the test has written them, and the check that the programs left them
// as they were: the programs never write the database.
#pragma once

#include <map>
#include <string>

#include "support/installation.h"

namespace testing_support {

class DatabaseSnapshot {
 public:
  // The database files that are regular files now (a test may make one a
  // pipe or a folder).
  void Take(const Installation& inst);
  // A test failure for every file that changed since Take.
  void ExpectUnchanged(const Installation& inst) const;

 private:
  std::map<std::string, std::string> bytes_;
};

}  // namespace testing_support
