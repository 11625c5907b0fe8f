// Every rule of the error handler met by a real fault where this machine can
// make one (missing and short files, a record past the end of its file, a file
// size limit, a printer device that cannot be opened, /dev/full as a printer,
// a print command that fails, too many open files), or by a failing port
// otherwise. For each, in each program that has the rule: the message, that
// the program waits for a key while it shows, and where it goes on.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "frame/program.h"
#include "platform/launcher.h"
#include "reliability/scenario.h"

namespace reliability {
namespace {

using frame::ModuleId;
using File = testing_support::Installation::File;

enum class Then {
  MainMenu,     // re-entry: the main menu is shown at the next key
  ModulesMenu,  // white on black, cleared, the Modules Menu started
  End,          // the program ends without starting another
  GoOn,         // the failed step is retried or skipped; the run ends normally
};

constexpr const char* kMainMenu = " Module Main Menu: (Current Database: TESTDB)";

// A limit of this process that a row lowers while the program runs.
class Limit {
 public:
  Limit(int resource) : resource_(resource) { ::getrlimit(resource_, &saved_); }
  ~Limit() { Restore(); }
  void Lower(rlim_t soft) {
    rlimit lowered = saved_;
    lowered.rlim_cur = soft;
    ASSERT_EQ(::setrlimit(resource_, &lowered), 0);
  }
  void Restore() { ::setrlimit(resource_, &saved_); }

 private:
  int resource_;
  rlimit saved_{};
};


// Waits until every child process of this one has ended (a zombie or gone),
// without reaping any.
void WaitForChildrenToEnd() {
  for (;;) {
    bool running = false;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
      std::ifstream children(task.path() / "children");
      for (int pid; children >> pid;) {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string line;
        std::getline(stat, line);
        const std::size_t close = line.rfind(')');
        if (close != std::string::npos && close + 2 < line.size() && line[close + 2] != 'Z') running = true;
      }
    }
    if (!running) return;
    std::this_thread::yield();
  }
}

// A printer port setting for the row's run, the old value put back after.
class PortSetting {
 public:
  PortSetting() {
    if (const char* old = std::getenv("QZ7_LPT1")) old_ = old;
  }
  ~PortSetting() {
    if (old_) {
      ::setenv("QZ7_LPT1", old_->c_str(), 1);
    } else {
      ::unsetenv("QZ7_LPT1");
    }
  }
  void Set(const std::string& value) { ::setenv("QZ7_LPT1", value.c_str(), 1); }

 private:
  std::optional<std::string> old_;
};

struct Row {
  const char* name;
  int rule;
  // The message by module: Group, Descendant, Pedigree. nullptr: the module has
  // no such rule; "": nothing is shown. "|" separates texts shown together,
  // "@" stands for a number with its blanks.
  const char* message[3];
  bool realPorts;
  const char* keys;
  Then then;
  // Makes the fault before the run; `key` is called at every key taken.
  void (*fault)(Scenario&, Limit&, PortSetting&);
  void (*atKey)(Scenario&, Limit&, PortSetting&, std::size_t key);
  // Further checks after the run.
  void (*check)(Scenario&);
  // A fault of the program that this row shows; the row is skipped until it is fixed.
  const char* knownFault = nullptr;
};

std::string PrintFile(ModuleId module, int n) {
  const char* prefix[] = {"PRINTGRP.", "PRINTDES.", "PRINTPED."};
  return prefix[static_cast<int>(module)] + std::to_string(n);
}

void NoFault(Scenario&, Limit&, PortSetting&) {}
void NoKeyAction(Scenario&, Limit&, PortSetting&, std::size_t) {}
void NoCheck(Scenario&) {}

// The whole job reached the port or file.
void JobPrinted(const std::string& output) {
  EXPECT_NE(output.find("LINE1."), std::string::npos);
  EXPECT_NE(output.find("LINE120."), std::string::npos);
}

// clang-format off
const Row kRows[] = {
    {"ConfigurationMissing", 1,
     {"If Disk #1 is not inserted, reinsert and press <Enter> |ELSE Press <Esc> to Exit ",
      "If Disk #1 is not inserted, reinsert and press <Enter> |ELSE Press <Esc> to Exit ",
      "If Disk #1 is not inserted, reinsert and press <Enter> |ELSE Press <Esc> to Exit "},
     false, "x{Esc}", Then::End,
     [](Scenario& s, Limit&, PortSetting&) { s.inst.Omit(File::Proginfo); }, NoKeyAction,
     [](Scenario& s) {
       // The refused key beeps and asks again: the prompt stands at both keys.
       EXPECT_TRUE(Holds(s.ScreenAtKey(1), "ELSE Press <Esc> to Exit "));
       EXPECT_EQ(s.tp.beeper.Count(), 2);
     }},
    {"DatabaseInformationMissing", 2,
     {"TESTDB.DBI not found, insert correct disk and press <Enter>|ELSE press <Esc> to Exit ",
      "TESTDB.DBI not found, insert correct disk and press <Enter>|ELSE press <Esc> to Exit ",
      "TESTDB.DBI not found, insert correct disk and press <Enter>|ELSE press <Esc> to Exit "},
     false, "{Esc}", Then::ModulesMenu,
     [](Scenario& s, Limit&, PortSetting&) { s.inst.Omit(File::Dbi); }, NoKeyAction, NoCheck},
    {"PrinterCodeFileShort", 3,
     {"PTRCODE1.QZ7 Not Readable, See Appendix for Assistance, Press <Enter> ",
      "PTRCODE1.QZ7 Not Readable, See Appendix for Assistance, Press <Enter> ",
      "PTRCODE1.QZ7 Not Readable, See Appendix for Assistance, Press <Enter> "},
     false, "x", Then::ModulesMenu,
     [](Scenario& s, Limit&, PortSetting&) { s.inst.Truncate(File::Ptrcode1, 10); }, NoKeyAction, NoCheck},
    {"DatabaseInformationCutInAnItem", 3,
     {"TESTDB.DBI Not Readable, See Appendix for Assistance, Press <Enter> ",
      "TESTDB.DBI Not Readable, See Appendix for Assistance, Press <Enter> ",
      "TESTDB.DBI Not Readable, See Appendix for Assistance, Press <Enter> "},
     false, "x", Then::ModulesMenu,
     [](Scenario& s, Limit&, PortSetting&) { s.inst.Truncate(File::Dbi, 42); }, NoKeyAction, NoCheck},
    {"PersonFileMissing", 4,
     {"* TESTDB.PED NOT FOUND *  Press <Enter> ", "* TESTDB.PED NOT FOUND *  Press <Enter> ",
      "* TESTDB.PED NOT FOUND *  Press <Enter> "},
     false, "x", Then::ModulesMenu,
     [](Scenario& s, Limit&, PortSetting&) { s.inst.Omit(File::Ped); }, NoKeyAction, NoCheck},
    {"PersonFileGoneAtReEntry", 4,
     {"* TESTDB.PED NOT FOUND *  Press <Enter> ", "* TESTDB.PED NOT FOUND *  Press <Enter> ",
      "* TESTDB.PED NOT FOUND *  Press <Enter> "},
     // Item 3 takes the file away; the exit prompt's Esc re-enters the main menu.
     false, "3{Esc}{Esc}x", Then::ModulesMenu,
     [](Scenario& s, Limit&, PortSetting&) {
       s.stub.action = [] { std::filesystem::rename("TESTDB.PED", "TESTDB.SAV"); };
     },
     NoKeyAction, [](Scenario&) { std::filesystem::rename("TESTDB.SAV", "TESTDB.PED"); }},
    {"DiskMarkerMissing", 5, {"", "", ""},
     // The jump code PP names a program on disk 3; its marker appears after the first Enter.
     false, "{Esc}PP{Enter}{Enter}", Then::GoOn,
     [](Scenario& s, Limit&, PortSetting&) { s.inst.proginfo[45] = "3"; },
     [](Scenario&, Limit&, PortSetting&, std::size_t key) {
       if (key == 4) std::ofstream("DISK3.QZ7") << "";
     },
     [](Scenario& s) {
       EXPECT_TRUE(Holds(s.ScreenAtKey(3), "    Insert Disk #3, Press <Enter>                          "));
       EXPECT_TRUE(Holds(s.ScreenAtKey(4), "    Insert Disk #3, Press <Enter>                          "));
       EXPECT_EQ(s.tp.launcher.started.size(), 0u);
       EXPECT_EQ(s.tp.beeper.Count(), 1);
     }},
    {"PrintFileNumbersTaken", 6, {"", "", ""},
     false, "15{Enter}{Esc}{Enter}", Then::GoOn,
     [](Scenario& s, Limit&, PortSetting&) {
       for (int n = 1; n <= 3; ++n) std::ofstream(PrintFile(s.frame.texts().id, n)) << "old";
     },
     NoKeyAction,
     [](Scenario& s) {
       for (int n = 1; n <= 3; ++n) EXPECT_EQ(s.inst.ReadBytes(PrintFile(s.frame.texts().id, n)), "old");
       JobPrinted(s.inst.ReadBytes(PrintFile(s.frame.texts().id, 4)));
       EXPECT_EQ(s.tp.beeper.Count(), 0);
     }},
    {"CodesFailWhilePrinting", 7, {"", "", ""},
     false, "1{Enter}{Esc}{Enter}", Then::GoOn,
     [](Scenario& s, Limit&, PortSetting&) {
       s.tp.ports.failOnWrite = 1;
       s.tp.ports.writeFault = platform::IoFault::DeviceFault;
     },
     NoKeyAction,
     [](Scenario& s) {
       // The sending stopped at the failed code; the job went on.
       JobPrinted(s.tp.ports.output["LPT1:"]);
       EXPECT_EQ(s.tp.ports.output["LPT1:"].rfind("LINE1.", 0), 0u);
       EXPECT_EQ(s.tp.beeper.Count(), 1);
     }},
    {"PrinterCannotBeOpened", 8,
     {"CHECK PRINTER, Press <Enter> ", "***** CHECK PRINTER. Press <Enter> ", "***** Check Printer. Press <Enter> "},
     false, "1{Enter}x{Esc}{Enter}", Then::GoOn,
     [](Scenario& s, Limit&, PortSetting&) { s.tp.ports.failOpens = 1; }, NoKeyAction,
     [](Scenario& s) { JobPrinted(s.tp.ports.output["LPT1:"]); }},
    {"PrinterDeviceMissing", 8,
     {"CHECK PRINTER, Press <Enter> ", "***** CHECK PRINTER. Press <Enter> ", "***** Check Printer. Press <Enter> "},
     // The printer comes back while the message waits.
     true, "1{Enter}x{Esc}{Enter}", Then::GoOn,
     [](Scenario&, Limit&, PortSetting& port) { port.Set("/dev/qz7-no-such-directory/lp0"); },
     [](Scenario&, Limit&, PortSetting& port, std::size_t key) {
       if (key == 2) port.Set("lpt1.out");
     },
     [](Scenario& s) { JobPrinted(s.inst.ReadBytes("lpt1.out")); }},
    {"CodesFailAtExit", 9, {"CHECK PRINTER, Press <Enter> ", nullptr, nullptr},
     // The reset codes at exit fail once; Group Print sends them again.
     false, "1{Enter}{Esc}x{Enter}", Then::GoOn, NoFault,
     [](Scenario& s, Limit&, PortSetting&, std::size_t key) {
       if (key == 2) s.tp.ports.failOnWrite = s.tp.ports.writes + 1;
     },
     [](Scenario& s) {
       const std::string& out = s.tp.ports.output["LPT1:"];
       EXPECT_NE(out.find("<CMP-OFF1><M2-OFF1><M3-OFF1><66L1>", out.find("LINE120.")), std::string::npos) << out;
     }},
    {"CodesFailAtExitOtherModules", 13,
     {nullptr, "ERROR ***** ALIGN AND TURN ON PRINTER , Press <Enter> ",
      "ERROR ***** ALIGN AND TURN ON PRINTER, Press <Enter> "},
     false, "1{Enter}{Esc}x{Esc}{Enter}", Then::MainMenu, NoFault,
     [](Scenario& s, Limit&, PortSetting&, std::size_t key) {
       if (key == 2) s.tp.ports.failOnWrite = s.tp.ports.writes + 1;
     },
     NoCheck},
    {"PrintFileOnAFullDisk", 11,
     {"OUT OF DISK SPACE, Press <Enter> ",
      "***** Out of disk space; verify with the DOS CHKDSK command. Press <Enter> ",
      "***** Out of disk space; verify with the DOS CHKDSK command. Press <Enter> "},
     // A file size limit makes the print file's writes fail as on a full disk.
     false, "15{Enter}x{Esc}{Enter}", Then::MainMenu, NoFault,
     [](Scenario&, Limit& limit, PortSetting&, std::size_t key) {
       if (key == 0) limit.Lower(2000);
       if (key == 3) limit.Restore();
     },
     [](Scenario& s) {
       const std::string out = s.inst.ReadBytes(PrintFile(s.frame.texts().id, 1));
       EXPECT_LE(out.size(), 2000u + 60u);
       EXPECT_EQ(out.find("LINE120."), std::string::npos);
     }},
    {"RecordPastTheEndOfItsFile", 12,
     {"TRYING TO LOAD BAD RECORD NUMBER, Press <Enter> ",
      "***** Trying to load bad record in line@(0 or too big).|Re-check pointers. Press <Enter> ",
      "***** Trying to load bad record number (0 or too big). Re-check your pointers. Press <Enter> "},
     false, "2x{Esc}{Enter}", Then::MainMenu,
     [](Scenario& s, Limit&, PortSetting&) { s.stub.recordToRead = 9; }, NoKeyAction, NoCheck},
    {"PrinterOutOfPaper", 13,
     {"CHECK PRINTER, Press <Enter> ", "ERROR ***** ALIGN AND TURN ON PRINTER , Press <Enter> ",
      "ERROR ***** ALIGN AND TURN ON PRINTER, Press <Enter> "},
     // /dev/full as the printer; paper is put in while the message waits.
     true, "1{Enter}x{Esc}{Enter}", Then::MainMenu,
     [](Scenario&, Limit&, PortSetting& port) { port.Set("/dev/full"); },
     [](Scenario&, Limit&, PortSetting& port, std::size_t key) {
       if (key == 2) port.Set("lpt1.out");
     },
     NoCheck},
    {"PrintCommandFailsInTheMiddle", 13,
     {"CHECK PRINTER, Press <Enter> ", "ERROR ***** ALIGN AND TURN ON PRINTER , Press <Enter> ",
      "ERROR ***** ALIGN AND TURN ON PRINTER, Press <Enter> "},
     // The command gets its job while the program goes on; its failure is told
     // when a job is opened next or, as here, in the exit sequence, which then
     // goes on to the exit prompt.
     true, "1{Enter}x{Esc}x{Enter}", Then::GoOn,
     [](Scenario&, Limit&, PortSetting& port) { port.Set("|head -c 100 >/dev/null; exit 3"); },
     [](Scenario&, Limit&, PortSetting&, std::size_t key) {
       if (key == 2) WaitForChildrenToEnd();
     },
     [](Scenario& s) { EXPECT_TRUE(Holds(s.ScreenAtKey(5), "Press <Enter> to Exit or <Esc> to Return to ")); }},
    {"PortFaultInTheMiddle", 13,
     {"CHECK PRINTER, Press <Enter> ", "ERROR ***** ALIGN AND TURN ON PRINTER , Press <Enter> ",
      "ERROR ***** ALIGN AND TURN ON PRINTER, Press <Enter> "},
     false, "1{Enter}x{Esc}{Enter}", Then::MainMenu,
     [](Scenario& s, Limit&, PortSetting&) {
       s.tp.ports.failOnWrite = 2;  // the first page, after the codes
       s.tp.ports.writeFault = platform::IoFault::DeviceFault;
     },
     NoKeyAction,
     [](Scenario& s) { EXPECT_EQ(s.tp.ports.output["LPT1:"].find("LINE120."), std::string::npos); }},
    {"DriveNotReady", 14,
     {"CHECK DRIVE DOOR, Press <Enter> ", "ERROR ***** CHECK DRIVE DOOR, Press <Enter> ",
      "ERROR ***** CHECK DRIVE DOOR, Press <Enter> "},
     false, "1{Enter}x{Esc}{Enter}", Then::MainMenu,
     [](Scenario& s, Limit&, PortSetting&) {
       s.tp.ports.failOnWrite = 2;
       s.tp.ports.writeFault = platform::IoFault::DriveNotReady;
     },
     NoKeyAction, NoCheck},
    {"RecordFileIsADirectory", 17,
     {"***** UNEXPECTED ERROR@has occurred in line@, Press <Enter> ",
      "***** UNEXPECTED ERROR@has occurred in line@, Press <Enter> ", nullptr},
     // The GRP file is a directory: it exists, but cannot be read as records.
     false, "x", Then::ModulesMenu,
     [](Scenario& s, Limit&, PortSetting&) {
       s.inst.Omit(File::Grp);
       s.afterWrite = [] { std::filesystem::create_directory("TESTDB.GRP"); };
     },
     NoKeyAction, NoCheck},
    {"PersonFileIsAPipe", 4,
     {nullptr, nullptr, "* TESTDB.PED NOT FOUND *  Press <Enter> "},
     // A FIFO would never give a record: it is refused as the PED file test's failure.
     false, "x", Then::ModulesMenu,
     [](Scenario& s, Limit&, PortSetting&) {
       s.inst.Omit(File::Ped);
       s.afterWrite = [] { ::mkfifo("TESTDB.PED", 0666); };
     },
     NoKeyAction, NoCheck},
};
// clang-format on

struct Case {
  const Row* row;
  ModuleId module;
};

std::vector<Case> Cases() {
  std::vector<Case> cases;
  for (const Row& row : kRows)
    for (ModuleId module : {ModuleId::Group, ModuleId::Descendant, ModuleId::Pedigree})
      if (row.message[static_cast<int>(module)] != nullptr) cases.push_back({&row, module});
  return cases;
}

std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> parts{""};
  for (const char c : text) {
    if (c == '|') {
      parts.emplace_back();
    } else {
      parts.back() += c;
    }
  }
  return parts;
}

class FaultTest : public ::testing::TestWithParam<Case> {
 protected:
  static void SetUpTestSuite() { std::signal(SIGXFSZ, SIG_IGN); }
};

TEST_P(FaultTest, MessageKeyAndWhereItGoesOn) {
  const Row& row = *GetParam().row;
  const ModuleId module = GetParam().module;
  if (row.knownFault != nullptr) GTEST_SKIP() << "fault: " << row.knownFault;
  Scenario s(module, row.realPorts);
  Limit limit(RLIMIT_FSIZE);
  PortSetting port;
  row.fault(s, limit, port);
  s.atKey = [&](std::size_t key) { row.atKey(s, limit, port, key); };
  const std::optional<frame::ProgramEnd> end = s.Run(row.keys);
  limit.Restore();
  // What the user saw at each key, for a failure's report.
  struct Report {
    Scenario& s;
    ~Report() {
      if (!::testing::Test::HasFailure()) return;
      for (std::size_t k = 0; k < s.KeysTaken(); ++k) ADD_FAILURE() << "screen at key " << k << ":\n" << s.DumpAtKey(k);
    }
  } report{s};
  ASSERT_TRUE(end);

  const std::string message = row.message[static_cast<int>(module)];
  int messageKey = -1;
  if (message.empty()) {
    EXPECT_EQ(s.frame.errors().MessagesShown(), 0);
  } else {
    for (const std::string& part : Split(message)) {
      const int key = s.KeyWhileShown(part);
      EXPECT_GE(key, 0) << "never shown while waiting for a key: \"" << part << "\"\n" << s.tp.Dump();
      if (messageKey < 0) messageKey = key;
    }
    EXPECT_EQ(s.frame.errors().MessagesShown(), 1);
  }

  switch (row.then) {
    case Then::MainMenu:
      ASSERT_GE(messageKey, 0);
      ASSERT_LT(static_cast<std::size_t>(messageKey) + 1, s.KeysTaken());
      EXPECT_NE(s.ScreenAtKey(static_cast<std::size_t>(messageKey) + 1).find(kMainMenu), std::string::npos)
          << "no main menu after the message";
      EXPECT_EQ(end->program, "QZ7MMENU");
      EXPECT_FALSE(end->plainScreen);
      break;
    case Then::ModulesMenu:
      EXPECT_EQ(end->program, "QZ7MMENU");
      EXPECT_TRUE(end->plainScreen);
      break;
    case Then::End:
      EXPECT_EQ(end->program, "");
      EXPECT_TRUE(end->plainScreen);
      break;
    case Then::GoOn:
      EXPECT_FALSE(end->plainScreen);
      EXPECT_NE(end->program, "");
      break;
  }
  row.check(s);
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  const char* modules[] = {"Group", "Descendant", "Pedigree"};
  return std::string(info.param.row->name) + "_" + modules[static_cast<int>(info.param.module)];
}

INSTANTIATE_TEST_SUITE_P(Rules, FaultTest, ::testing::ValuesIn(Cases()), CaseName);

// A sibling program that cannot be started: the Modules Menu instead.
TEST(JumpDispatcherFault, ProgramThatCannotBeStartedGivesTheModulesMenu) {
  platform::RecordingLauncher launcher;
  launcher.missing = {"QZ7DATAE"};
  EXPECT_TRUE(frame::StartProgram(launcher, "QZ7DATAE"));
  EXPECT_EQ(launcher.started, (std::vector<std::string>{"QZ7DATAE", "QZ7MMENU"}));
  launcher.missing = {"QZ7DATAE", "QZ7MMENU"};
  EXPECT_FALSE(frame::StartProgram(launcher, "QZ7DATAE"));
}

}  // namespace
}  // namespace reliability
