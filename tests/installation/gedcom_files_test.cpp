// Writing an imported database and its installation, and the programs'
// frame starting on the result.
#include "installation/gedcom_files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "frame/frame.h"
#include "frame/run_first.h"
#include "frame/text_items.h"
#include "installation/sample_source.h"
#include "support/installation.h"
#include "support/test_platform.h"

namespace {

namespace fs = std::filesystem;
using installation::ImportGedcom;
using installation::ImportTarget;
using testing_support::Installation;
using testing_support::TestPlatform;

// Binary mode keeps CR LF pairs and record bytes as they are on disk. A path that cannot be opened
// yields an empty string, so a missing file shows up as a failed size or content check in the
// caller, not as an exception.
std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string SampleGedcom() { return Read(std::string(QZ7_SOURCE_DIR) + "/sample/sample.ged"); }

installation::InstallationContent Defaults() {
  return installation::ReadSampleSource(std::string(QZ7_SOURCE_DIR) + "/sample");
}

// Files of `dir` whose names end in `suffix`.
int CountEnding(const fs::path& dir, const std::string& suffix) {
  int count = 0;
  // ends_with gives a bool, which adds 0 or 1. The iterator does not descend into subfolders, and
  // it throws when `dir` does not exist.
  for (const auto& entry : fs::directory_iterator(dir)) count += entry.path().string().ends_with(suffix);
  return count;
}

struct ImportFiles : ::testing::Test {
  // Members are built in the order of their declaration, so the temporary directory is the current
  // one before the import runs, and it is destroyed after the other members.
  Installation place;  // a fresh temporary directory, the current one
  installation::ImportResult result = ImportGedcom(SampleGedcom());
  ImportTarget target = installation::ParseImportTarget("data/MARROWBY");

  // The target is relative, so the files land in data/ under the temporary directory. A test that
  // acts out a replacement puts another import into `result` and calls this again.
  void Write(bool force = false) {
    installation::WriteImportedDatabase(result, target, "sample.ged",
                                        force);
  }
};

TEST_F(ImportFiles, TargetNames) {
  EXPECT_EQ(target.directory, "data");
  EXPECT_EQ(target.Path(".PED"), "data/MARROWBY.PED");
  EXPECT_EQ(installation::ParseImportTarget("NAME").directory, ".");
  // The refused targets: a folder with no name after it, a name that is "..", nothing at all, and
  // a name with a comma in it.
  for (const char* bad : {"data/", "data/..", "", "a/b,c"})
    EXPECT_THROW(installation::ParseImportTarget(bad), std::invalid_argument) << bad;
}

TEST_F(ImportFiles, DatabaseReportAndNameIndex) {
  Write();
  // The sample has 11 people. GRP record 1 is a blank one, which makes 12, and ADR records are
  // numbered from 2, so an ADR file of two records holds one address.
  EXPECT_EQ(Read("data/MARROWBY.PED").size(), 11u * frame::kPedLength);
  EXPECT_EQ(Read("data/MARROWBY.GRP").size(), 12u * frame::kGrpLength);
  EXPECT_EQ(Read("data/MARROWBY.ADR").size(), 2u * frame::kAdrLength);
  const std::vector<std::string> dbi = frame::ParseTextItems(Read("data/MARROWBY.DBI"));
  ASSERT_EQ(dbi.size(), 60u);
  // The items count from 0 here but from 1 in ImportResult::dbi: the numbers of PED and GRP
  // records at 17 and 18 are dbi[18] and dbi[19] there.
  EXPECT_EQ(dbi[17], "11");
  EXPECT_EQ(dbi[18], "12");
  const std::string report = Read("data/MARROWBY-import.txt");
  // With position 0, rfind can match only at the very start, so this checks how the report begins.
  EXPECT_EQ(report.rfind("Import of sample.ged into data/MARROWBY\n", 0), 0u);
  EXPECT_NE(report.find("INDI @I7@ (line 75): last name \"Lindqvist-Amberforth\" cut to \"Lindqvist-Ambe\"\n"),
            std::string::npos)
      << report;
  const std::string names = Read("data/MARROWBY-names.txt");
  EXPECT_NE(names.find("   10  \u00d8verlund, Peder"), std::string::npos) << "UTF-8, as the GEDCOM wrote it";
  EXPECT_LT(names.find("Marrowby, Tobias"), names.find("\u00d8verlund, Margarethe")) << "\u00d8 sorts as O";
  EXPECT_LT(names.find("\u00d8verlund, Peder"), names.find("Quennell, Ilse"));
  EXPECT_EQ(CountEnding("data", ".part"), 0);
}

TEST_F(ImportFiles, AnExistingDatabaseIsReplacedOnlyWhenForced) {
  Write();
  const std::string before = Read("data/MARROWBY.PED");
  // One person instead of 11, so a replaced database is told from a kept one by its size: one PED
  // record, and two GRP records with the blank first one.
  result = ImportGedcom("0 HEAD\n0 @X@ INDI\n1 NAME Other /One/\n0 TRLR\n");
  EXPECT_THROW(Write(), installation::DatabaseExists);
  EXPECT_EQ(Read("data/MARROWBY.PED"), before);
  Write(true);
  EXPECT_EQ(Read("data/MARROWBY.PED").size(), 1u * frame::kPedLength);
  EXPECT_EQ(Read("data/MARROWBY.GRP").size(), 2u * frame::kGrpLength);
}

TEST_F(ImportFiles, AFailedReplacementKeepsTheOldDatabase) {
  Write();
  const std::string before = Read("data/MARROWBY.PED"), grp = Read("data/MARROWBY.GRP");
  result = ImportGedcom("0 HEAD\n0 @X@ INDI\n1 NAME Other /One/\n0 TRLR\n");
  // A folder where the DBI file must go: its rename fails, after the GRP and ADR files are in place.
  fs::remove("data/MARROWBY.DBI");
  // The folder gets a child so that it is not empty: a file cannot be renamed over it, and a plain
  // remove, which takes empty folders, cannot clear it either.
  fs::create_directories("data/MARROWBY.DBI/in-the-way");
  EXPECT_THROW(Write(true), std::runtime_error);
  EXPECT_EQ(Read("data/MARROWBY.PED"), before);
  EXPECT_EQ(Read("data/MARROWBY.GRP"), grp) << "the GRP file set aside is back";
  EXPECT_EQ(CountEnding("data", ".part"), 0);
  EXPECT_EQ(CountEnding("data", ".old"), 0);
  // A first import that fails leaves no PED file, and what it leaves is no database.
  fs::remove_all("data");
  fs::create_directories("data/MARROWBY.DBI/in-the-way");
  EXPECT_THROW(Write(), std::runtime_error);
  EXPECT_FALSE(fs::exists("data/MARROWBY.PED")) << "without its PED file no program takes it for a database";
  EXPECT_FALSE(fs::exists("data/MARROWBY.GRP"));
  EXPECT_EQ(CountEnding("data", ".part"), 0);
  fs::remove_all("data/MARROWBY.DBI");
  // Written without force: the failed first import left nothing that counts as an existing
  // database, so the second try needs no permission to replace.
  Write();
  EXPECT_TRUE(fs::exists("data/MARROWBY.PED"));
}

TEST_F(ImportFiles, AFailedFileNamesItsReason) {
  // The error code is passed in, so the wording can be checked without filling a disk or mounting
  // one read-only.
  EXPECT_EQ(installation::FileFailure("cannot write", "d/N.PED.part", ENOSPC),
            "cannot write d/N.PED.part: no space left on the device");
  EXPECT_EQ(installation::FileFailure("cannot write", "d/N.PED.part", EROFS),
            "cannot write d/N.PED.part: read-only file system");
}

TEST_F(ImportFiles, InstallFilesAreWrittenOnlyWhereMissing) {
  Write();
  // The temporary stream closes at the end of this statement, so the user's own text is on disk
  // before the install files are written.
  std::ofstream("PTRCODE2.QZ7") << "mine\r\n";
  const installation::InstallOutcome outcome =
      installation::WriteInstallFiles(".", target, Defaults(), "12-24-2026");
  EXPECT_EQ(outcome.written, (std::vector<std::string>{"PROGINFO.QZ7", "PTRCODE1.QZ7"}));
  EXPECT_EQ(outcome.kept, (std::vector<std::string>{"PTRCODE2.QZ7"}));
  EXPECT_EQ(Read("PTRCODE2.QZ7"), "mine\r\n");
  const std::vector<std::string> proginfo = frame::ParseTextItems(Read("PROGINFO.QZ7"));
  ASSERT_EQ(proginfo.size(), 120u);
  EXPECT_EQ(proginfo[0], "MARROWBY");
  EXPECT_EQ(proginfo[1], "");
  // Index 81 from 0 is entry 82 from 1, the one that `databaseEntry82` reports below. In the same
  // way item 2 here is proginfo[3] of the defaults.
  EXPECT_EQ(proginfo[81], "data/");
  EXPECT_EQ(proginfo[99], std::to_string(frame::RunFirstSum("12-24-2026")));
  EXPECT_EQ(proginfo[2], Defaults().proginfo[3]) << "the rest comes from the defaults";

  const std::string written = Read("PROGINFO.QZ7");
  // Another target and another date would change several entries if the file were written again.
  installation::WriteInstallFiles(".", installation::ParseImportTarget("elsewhere/OTHER"), Defaults(), "12-25-2026");
  EXPECT_EQ(Read("PROGINFO.QZ7"), written) << "an existing PROGINFO.QZ7 is never changed";

  fs::create_directories("inst");
  const installation::InstallOutcome other = installation::WriteInstallFiles("inst", target, Defaults(), "12-24-2026");
  // The target is relative to the current directory, but the entry has to hold from inside inst,
  // hence one step up.
  EXPECT_EQ(other.databaseEntry82, "../data/");
}

TEST_F(ImportFiles, TheProgramsStartOnTheImport) {
  Write();
  TestPlatform tp;
  // The date comes from the test platform's own clock, so the sum stored in PROGINFO.QZ7 belongs
  // to the day on which the frames below start.
  installation::WriteInstallFiles(".", target, Defaults(), tp.clock.Date());
  for (const frame::ModuleId module : {frame::ModuleId::Group, frame::ModuleId::Descendant, frame::ModuleId::Pedigree}) {
    frame::Frame frame(tp.platform, module);
    frame.StartUp();
    EXPECT_EQ(frame.PedFileName(), "data/MARROWBY.PED");
    EXPECT_EQ(frame.PedMaximum(), 11);
    EXPECT_EQ(frame.GrpMaximum(), 12);
    EXPECT_EQ(frame.DateFormat(), "1");
    EXPECT_EQ(frame.Style(), "CHR");
    const frame::PersonRecord tobias = frame.ReadPerson(3);
    EXPECT_EQ(tobias.firstName, "Tobias      ");
    EXPECT_EQ(tobias.birthDate, "04-20-1889");
    EXPECT_EQ(tobias.father, 1);
    EXPECT_EQ(tobias.mother, 2);
    EXPECT_EQ(tobias.spouse[0], 4);
    EXPECT_EQ(tobias.marriageDate1, "06-18-1919");
    // Group records are read for the Group and Descendant modules, and the address further down
    // for Group alone. Child counts from 1.
    if (module != frame::ModuleId::Pedigree) {
      EXPECT_EQ(frame.ReadGroup(tobias.grp).group.Child(1), 6);
      EXPECT_EQ(frame.ReadGroup(frame.ReadPerson(1).grp).group.Child(2), 5);
    }
    if (module == frame::ModuleId::Group) {
      EXPECT_EQ(frame.ReadAddress(tobias.adr).phone, "555-0172      ");
    }
  }
}

}  // namespace
