// Taking and checking the database files' bytes.
#include "support/database_snapshot.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace testing_support {

namespace {
// Keeps the bytes of the database files under their names and later compares them with what is on
// disk. Take must come first, since ExpectUnchanged checks only the names it recorded.
constexpr Installation::File kDatabaseFiles[] = {Installation::File::Ped, Installation::File::Grp,
                                                 Installation::File::Adr, Installation::File::Dbi};
}  // namespace

void DatabaseSnapshot::Take(const Installation& inst) {
  bytes_.clear();
  for (const Installation::File file : kDatabaseFiles) {
    const std::string name = inst.FileName(file);
    // With an error code, a missing file counts as not regular and is passed over without an
    // exception.
    std::error_code ec;
    if (std::filesystem::is_regular_file(inst.Dir() / name, ec)) bytes_[name] = inst.ReadBytes(name);
  }
}

void DatabaseSnapshot::ExpectUnchanged(const Installation& inst) const {
  for (const auto& [name, bytes] : bytes_) EXPECT_EQ(inst.ReadBytes(name), bytes) << name << " was changed";
}

}  // namespace testing_support
