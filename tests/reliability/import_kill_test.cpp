// An import that replaces a database (qz7-import --force) killed at each of
// its renames and removals: the old database can always be found whole, under
// its name or set aside, and the next run restores it, or keeps the new one
// when that was complete, and leaves no temporary file; the user's own files
// beside it (NAME.PED.old) are never touched.
#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "installation/gedcom_files.h"
#include "reliability/child.h"
#include "support/installation.h"

namespace reliability {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFiles[] = {".PED", ".GRP", ".ADR", ".DBI"};

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The four files of the database under `suffix` (".aside" for the set aside), "(missing)" where missing.
std::map<std::string, std::string> Database(const installation::ImportTarget& target, const std::string& suffix = "") {
  std::map<std::string, std::string> files;
  for (const char* file : kFiles) {
    const fs::path path = target.Path(file) + suffix;
    files[file] = fs::exists(path) ? ReadAll(path) : "(missing)";
  }
  return files;
}

int Leftovers(const std::string& ending) {
  int count = 0;
  for (const auto& entry : fs::directory_iterator("data")) count += entry.path().string().ends_with(ending);
  return count;
}

struct Import {
  installation::ImportResult result;
  std::string source;  // the GEDCOM file's name in the report
};

Import Of(const std::string& gedcom) {
  Import import{installation::ImportGedcom(gedcom), ""};
  import.source = "x.ged";
  return import;
}

TEST(ImportKilled, AtEveryRenameTheOldDatabaseIsFoundWhole) {
  testing_support::Installation place;  // a fresh current directory
  const installation::ImportTarget target = installation::ParseImportTarget("data/DB");
  const Import old = Of("0 HEAD\n0 @A@ INDI\n1 NAME Old /One/\n1 RESI\n2 PHON 1\n0 @B@ INDI\n0 TRLR\n");
  const Import fresh = Of("0 HEAD\n0 @X@ INDI\n1 NAME New /One/\n1 PHON 2\n0 TRLR\n");
  // Files of the user's that an import must leave as they are.
  const std::map<std::string, std::string> mine = {{"data/DB.PED.old", "my own PED file"},
                                                   {"data/DB.GRP.old", "my own GRP file"}};
  auto keepMine = [&] {
    for (const auto& [path, text] : mine) std::ofstream(path, std::ios::binary) << text;
  };
  installation::WriteImportedDatabase(old.result, target, old.source, false);
  const auto oldFiles = Database(target);
  int steps = 0;
  installation::WriteImportedDatabase(fresh.result, target, fresh.source, true,
                                      [&](const installation::WriteStep& step) { steps = step.number; });
  const auto newFiles = Database(target);
  ASSERT_NE(oldFiles, newFiles);
  ASSERT_GE(steps, 10) << "four set aside, four in place, two beside them, four removed";

  for (int kill = 1; kill <= steps; ++kill) {
    fs::remove_all("data");
    installation::WriteImportedDatabase(old.result, target, old.source, false);
    keepMine();
    const ChildResult child = RunInChild([&] {
      installation::WriteImportedDatabase(fresh.result, target, fresh.source, true,
                                          [&](const installation::WriteStep& step) {
                                            if (step.number == kill) ::raise(SIGKILL);
                                          });
      return std::string("not killed");
    });
    ASSERT_FALSE(child.exited) << "step " << kill;
    // Until the new database stands whole, the old one is there, under its name or set aside.
    const auto named = Database(target), aside = Database(target, ".aside");
    const bool oldFound = named == oldFiles || aside == oldFiles;
    std::map<std::string, std::string> mixed = named;
    for (const auto& [file, bytes] : aside)
      if (bytes != "(missing)") mixed[file] = bytes;
    EXPECT_TRUE(oldFound || mixed == oldFiles || named == newFiles) << "killed at step " << kill;

    const std::vector<std::string> notes = installation::RecoverStoppedImport(target);
    const auto after = Database(target);
    EXPECT_TRUE(after == oldFiles || after == newFiles) << "killed at step " << kill;
    if (named.at(".PED") == "(missing)") {
      EXPECT_EQ(after, oldFiles) << "an incomplete new database gives way to the old; killed at step " << kill;
    }
    EXPECT_EQ(Leftovers(".aside"), 0) << "killed at step " << kill;
    EXPECT_EQ(Leftovers(".part"), 0) << "killed at step " << kill;
    EXPECT_EQ(Leftovers(".import-journal"), 0) << "killed at step " << kill;
    for (const auto& [path, text] : mine) EXPECT_EQ(ReadAll(path), text) << path << ", killed at step " << kill;
    EXPECT_FALSE(notes.empty()) << "the next run says what it found; killed at step " << kill;
  }
}

}  // namespace
}  // namespace reliability
