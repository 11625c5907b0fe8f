// A database folder on a small file system of its own (a tmpfs in a mount
// namespace of a child process, where the machine allows one): full, the
// print file and the record-number list fail as on a full disk; read-only,
// as on a drive that is not ready. The old list survives both.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "frame/frame.h"
#include "installation/gedcom_files.h"
#include "pedigree/pedigree_module.h"
#include "reliability/child.h"
#include "reliability/scenario.h"
#include "support/installation.h"
#include "support/test_platform.h"

namespace reliability {
namespace {

const std::string kOldList("\x09\x00\x09\x00", 4);

bool WriteText(const char* path, const std::string& text) {
  const int fd = ::open(path, O_WRONLY);
  if (fd < 0) return false;
  const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  ::close(fd);
  return ok;
}

// A tmpfs at `dir`, seen by this process only. "" or why it cannot be had.
std::string MountSmall(const std::string& dir) {
  if (::unshare(CLONE_NEWNS) != 0) {
    const uid_t uid = ::getuid();
    const gid_t gid = ::getgid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return "skip: no mount namespace here";
    WriteText("/proc/self/setgroups", "deny");
    if (!WriteText("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
        !WriteText("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
      return "skip: no user namespace mapping here";
  }
  if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return "skip: mounts cannot be made private";
  std::filesystem::create_directories(dir);
  if (::mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=512k") != 0) return "skip: no tmpfs can be mounted";
  return "";
}

// Fills the file system that holds `dir` to the last byte.
void Fill(const std::string& dir) {
  const int fd = ::open((dir + "/filler").c_str(), O_WRONLY | O_CREAT, 0666);
  const std::string block(4096, 'x');
  while (::write(fd, block.data(), block.size()) > 0) {
  }
  while (::write(fd, block.data(), 1) > 0) {
  }
  ::close(fd);
}

enum class Make { Full, ReadOnly };

// In the child: the installation with its database in db/ on a small tmpfs,
// a 4-generation chart printed to a print file, then a list saved.
std::string PrintAndSave(Make make, const std::string& message, frame::FailureKind kind) {
  testing_support::Installation inst;
  inst.proginfo[82] = "db/";
  const std::string db = (inst.Dir() / "db").string();
  if (std::string why = MountSmall(db); !why.empty()) return why;
  inst.FullPedigree(15);
  inst.Write();
  std::ofstream("db/TESTDB.ARR", std::ios::binary) << kOldList;
  if (make == Make::Full) {
    Fill(db);
  } else if (::mount(nullptr, db.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
    return "cannot make the tmpfs read-only";
  }

  testing_support::TestPlatform tp;
  frame::Frame frame(tp.platform, frame::ModuleId::Pedigree);
  pedigree::PedigreeModule module(frame);
  std::vector<std::string> screens;
  tp.keyboard.onKey = [&](const std::string&) { screens.push_back(tp.ScreenText()); };
  // Chart 3 to a print file: setup, one chart, spouse and copies by default,
  // No. 1 is 1. A read-only disk refuses the print file as the setup is left.
  tp.keyboard.Type(make == Make::Full ? "35{Enter}1{Enter}{Enter}1{Enter}x" : "35{Enter}x");
  try {
    frame.Run(module);
  } catch (const platform::ScriptExhausted&) {
  }
  std::string report;
  std::size_t messageKey = 0;
  while (messageKey < screens.size() && !Holds(screens[messageKey], message)) ++messageKey;
  if (messageKey == screens.size()) report += "never shown while waiting for a key: " + message + "\n";
  if (!Holds(tp.ScreenText(), "Pedigree Print Module Main Menu: (Current Database: TESTDB)"))
    report += "no main menu after the message:\n" + tp.Dump();
  if (frame.errors().MessagesShown() != 1) report += "messages: " + std::to_string(frame.errors().MessagesShown()) + "\n";

  // The list on the same disk: the failure reaches the handler, the old list stays.
  try {
    frame.selection().SaveNumberList({1, 2, 3, 4, 5});
    report += "the list was saved\n";
  } catch (const frame::Failure& failure) {
    if (failure.kind != kind) report += "list failure of kind " + std::to_string(static_cast<int>(failure.kind)) + "\n";
  }
  if (inst.ReadBytes("db/TESTDB.ARR") != kOldList) report += "the old list is gone\n";
  for (const auto& entry : std::filesystem::directory_iterator(db))
    if (entry.path().filename().string().rfind("TESTDB.ARR.", 0) == 0) report += "left behind: " + entry.path().string() + "\n";
  return report;
}

void Expect(const ChildResult& result) {
  if (result.report.rfind("skip:", 0) == 0) GTEST_SKIP() << result.report;
  EXPECT_TRUE(result.exited && result.status == 0) << "status " << result.status;
  EXPECT_EQ(result.report, "");
}

TEST(SmallFileSystem, FullDiskWhilePrintingAndSaving) {
  Expect(RunInChild([] {
    return PrintAndSave(Make::Full, "***** Out of disk space; verify with the DOS CHKDSK command. Press <Enter> ",
                        frame::FailureKind::DiskFull);
  }));
}

TEST(SmallFileSystem, ReadOnlyDiskIsADriveNotReady) {
  Expect(RunInChild([] {
    return PrintAndSave(Make::ReadOnly, "ERROR ***** CHECK DRIVE DOOR, Press <Enter> ",
                        frame::FailureKind::DriveNotReady);
  }));
}

// qz7-import replacing a database on a full or read-only disk: the failure
// names its reason, and the old database stays.
std::string ImportOnto(Make make, const std::string& reason) {
  testing_support::Installation place;
  const std::string db = (place.Dir() / "db").string();
  if (std::string why = MountSmall(db); !why.empty()) return why;
  const installation::ImportTarget target = installation::ParseImportTarget("db/OLD");
  const installation::ImportResult old = installation::ImportGedcom("0 HEAD\n0 @A@ INDI\n1 NAME Old /One/\n0 TRLR\n");
  installation::WriteImportedDatabase(old, target, "old.ged", false);
  const std::string ped = place.ReadBytes("db/OLD.PED");
  std::string gedcom = "0 HEAD\n";
  for (int i = 1; i <= 3000; ++i) gedcom += "0 @I" + std::to_string(i) + "@ INDI\n1 NAME Some /Body/\n";
  const installation::ImportResult fresh = installation::ImportGedcom(gedcom + "0 TRLR\n");
  if (make == Make::Full) {
    Fill(db);
  } else if (::mount(nullptr, db.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
    return "cannot make the tmpfs read-only";
  }
  std::string report;
  try {
    installation::WriteImportedDatabase(fresh, target, "new.ged", true);
    report += "the import was written\n";
  } catch (const std::runtime_error& e) {
    if (std::string(e.what()).find(": " + reason) == std::string::npos)
      report += std::string("message: ") + e.what() + "\n";
  }
  if (place.ReadBytes("db/OLD.PED") != ped) report += "the old database is gone\n";
  for (const auto& entry : std::filesystem::directory_iterator(db))
    if (entry.path().string().ends_with(".part") || entry.path().string().ends_with(".aside") ||
        entry.path().string().ends_with(".import-journal"))
      report += "left behind: " + entry.path().string() + "\n";
  return report;
}

TEST(SmallFileSystem, ImportOnAFullDiskSaysSo) {
  Expect(RunInChild([] { return ImportOnto(Make::Full, "no space left on the device"); }));
}

TEST(SmallFileSystem, ImportOnAReadOnlyDiskSaysSo) {
  Expect(RunInChild([] { return ImportOnto(Make::ReadOnly, "read-only file system"); }));
}

}  // namespace
}  // namespace reliability
