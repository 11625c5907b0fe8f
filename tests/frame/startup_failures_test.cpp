// The failures that start-up can meet, and what the user sees of them.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <vector>

#include "frame/frame.h"
#include "support/installation.h"
#include "support/test_platform.h"

namespace {

using frame::ModuleId;
using frame::ProgramEnd;
using testing_support::Installation;
using testing_support::TestPlatform;
using File = Installation::File;

// Stands in for the features of a module, so a menu choice that reached one would do nothing and
// the tests see only start-up and the menu.
struct NoFeatures : frame::Features {
  void Run(int) override {}
};

// Shared set-up: a test spoils or edits inst, calls inst.Write to put the files on disk, and only
// then runs a frame on tp. Changes made to inst after Write stay in memory until the next Write.
struct StartupTest : ::testing::Test {
  Installation inst;
  TestPlatform tp;
  NoFeatures features;

  // One person gives the database a first record, which is why PedMaximum is expected to be 1
  // further down.
  void SetUp() override { inst.Person(1, "Ann", "", "Example"); }

  // Runs the module with `keys`; the ending, or empty when the keys ran out.
  std::optional<ProgramEnd> Run(ModuleId module, const std::string& keys) {
    // The keys are queued before the frame exists, because frame.Run does not return between key
    // strokes.
    tp.keyboard.Type(keys);
    frame::Frame frame(tp.platform, module);
    try {
      frame.Run(features);
    } catch (const ProgramEnd& end) {
      // Only an ending and an exhausted script are expected; any other exception, such as an
      // escaping frame::Failure, leaves this method and fails the test.
      return end;
    } catch (const platform::ScriptExhausted&) {
    }
    // A script that ran out means the program was still waiting for a key, so callers use
    // EXPECT_FALSE to say that it stayed alive at a prompt or menu.
    return std::nullopt;
  }
};

TEST_F(StartupTest, MissingConfigurationEscEnds) {
  inst.Omit(File::Proginfo);
  inst.Write();
  const auto end = Run(ModuleId::Pedigree, "x{Esc}");
  ASSERT_TRUE(end);
  // An empty name means that no other program is started next; without the configuration there is
  // no return to QZ7MMENU.
  EXPECT_EQ(end->program, "");
  EXPECT_TRUE(end->plainScreen);
  EXPECT_EQ(tp.beeper.Count(), 2);  // the failure, then the refused key
}

TEST_F(StartupTest, MissingConfigurationEnterRestartsOnceTheFileIsBack) {
  inst.Write();
  std::filesystem::rename("PROGINFO.QZ7", "PROGINFO.SAV");
  int enters = 0;
  // The hook acts while the program is taking the key, so the file is back before the retry that
  // the second Enter causes. The count rises only for Enter, since && skips the increment for
  // other keys.
  tp.keyboard.onKey = [&](const std::string& key) {
    if (key == "\r" && ++enters == 2) std::filesystem::rename("PROGINFO.SAV", "PROGINFO.QZ7");
  };
  // The first Enter finds the file still missing; the second starts normally.
  EXPECT_FALSE(Run(ModuleId::Pedigree, "{Enter}{Enter}"));
  EXPECT_EQ(enters, 2);
  // One beep for each failed attempt: the first try, and the retry after the first Enter.
  EXPECT_EQ(tp.beeper.Count(), 2);
  EXPECT_EQ(tp.Text(9, 5, 52), "Pedigree Print Module Main Menu: (Current Database: ");
}

TEST_F(StartupTest, MissingConfigurationPrompt) {
  inst.Omit(File::Proginfo);
  inst.Write();
  // With no keys the run stops at the first wait, which leaves the prompt on the screen to be
  // checked.
  EXPECT_FALSE(Run(ModuleId::Pedigree, ""));
  EXPECT_EQ(tp.Row(1), "If Disk #1 is not inserted, reinsert and press <Enter>");
  EXPECT_EQ(tp.Text(2, 1, 25), "ELSE Press <Esc> to Exit ");
  EXPECT_EQ(tp.Row(3), "");
}

TEST_F(StartupTest, MissingDatabaseInformationLeadsToTheModulesMenu) {
  inst.Omit(File::Dbi);
  inst.Write();
  const auto end = Run(ModuleId::Group, "{Esc}");
  ASSERT_TRUE(end);
  EXPECT_EQ(end->program, "QZ7MMENU");
  EXPECT_TRUE(end->plainScreen);
  EXPECT_EQ(tp.Row(1), "TESTDB.DBI not found, insert correct disk and press <Enter>");
  EXPECT_EQ(tp.Text(2, 1, 25), "ELSE press <Esc> to Exit ");
}

TEST_F(StartupTest, ShortDatabaseInformationIsNotReadable) {
  // Truncate counts items, whereas TruncateBytes counts bytes; 59 items are fewer than the reader
  // needs.
  inst.Truncate(File::Dbi, 59);
  inst.Write();
  const auto end = Run(ModuleId::Descendant, "x");
  ASSERT_TRUE(end);
  EXPECT_EQ(end->program, "QZ7MMENU");
  // FindRow gives 0 when no row holds the text, as rows count from 1. The dump shows the screen if
  // the check fails.
  EXPECT_NE(tp.FindRow("TESTDB.DBI Not Readable, See Appendix for Assistance, Press <Enter> "), 0) << tp.Dump();
  // Row 25 is searched through all the texts recorded for it, as a later one may have replaced
  // this one on the screen.
  EXPECT_NE(std::find(tp.display.row25.begin(), tp.display.row25.end(), "READING TESTDB.DBI"), tp.display.row25.end());
}

TEST_F(StartupTest, ShortPrinterCodeFileIsNotReadable) {
  inst.Truncate(File::Ptrcode1, 10);
  inst.Write();
  const auto end = Run(ModuleId::Pedigree, "x");
  ASSERT_TRUE(end);
  EXPECT_EQ(end->program, "QZ7MMENU");
  EXPECT_NE(tp.FindRow("PTRCODE1.QZ7 Not Readable, See Appendix for Assistance, Press <Enter> "), 0) << tp.Dump();
}

TEST_F(StartupTest, MissingPersonFile) {
  inst.Omit(File::Ped);
  inst.Write();
  const auto end = Run(ModuleId::Pedigree, "x");
  ASSERT_TRUE(end);
  EXPECT_EQ(end->program, "QZ7MMENU");
  EXPECT_NE(tp.FindRow("* TESTDB.PED NOT FOUND *  Press <Enter> "), 0) << tp.Dump();
}

// Database files that are not regular files are refused at once: a FIFO would
// hold the first read for ever.
TEST_F(StartupTest, DatabaseFilesThatAreNotRegularFilesAreRefused) {
  struct Case {
    File file;
    const char* message;
  };
  const Case cases[] = {
      {File::Ped, "* TESTDB.PED NOT FOUND *  Press <Enter> "},
      {File::Dbi, "TESTDB.DBI Not Readable, See Appendix for Assistance, Press <Enter> "},
  };
  for (const Case& c : cases) {
    // A new platform for each case keeps the keys and screen of one case out of the next; inst is
    // shared, and its Write restores the file removed in the round before.
    TestPlatform platform;
    inst.Write();
    const std::string name = inst.FileName(c.file);
    // mkfifo fails if the name already exists, so the regular file has to go first.
    std::filesystem::remove(name);
    ASSERT_EQ(::mkfifo(name.c_str(), 0600), 0);
    platform.keyboard.Type("x");
    frame::Frame frame(platform.platform, ModuleId::Pedigree);
    try {
      frame.Run(features);
      ADD_FAILURE() << name;
    } catch (const ProgramEnd& end) {
      EXPECT_EQ(end.program, "QZ7MMENU") << name;
    }
    EXPECT_NE(platform.FindRow(c.message), 0) << platform.Dump();
    // A FIFO left behind would block the next Write, since opening one for writing waits for a
    // reader.
    std::filesystem::remove(name);
  }
}

// Only the items wanted are read, however long the file goes on.
TEST_F(StartupTest, TextFilesAreReadOnlyAsFarAsTheirItems) {
  inst.Write();
  std::string padding;
  // Each line is 12 bytes, so 200000 of them make 2.4 MB.
  for (int i = 0; i < 200000; ++i) padding += "extra line\r\n";
  for (const File file : {File::Proginfo, File::Dbi}) {
    std::ofstream(inst.FileName(file), std::ios::binary | std::ios::app) << padding;
  }
  // The machine's files, counting the bytes read.
  struct CountingFiles : platform::SystemFiles {
    std::uint64_t bytes = 0;
    struct Reader : platform::ReadFile {
      Reader(std::unique_ptr<platform::ReadFile> file, std::uint64_t& bytes) : file(std::move(file)), bytes(bytes) {}
      std::size_t ReadAt(std::uint64_t offset, void* data, std::size_t size) override {
        // Counts the bytes delivered, not those asked for, so a short read at the end of a file
        // adds only what was there.
        const std::size_t got = file->ReadAt(offset, data, size);
        bytes += got;
        return got;
      }
      std::uint64_t Size() override { return file->Size(); }
      std::unique_ptr<platform::ReadFile> file;
      // Refers to the counter in machine, so all readers add to one total and machine must outlive
      // them. It is declared before the platform and the frame, and is therefore destroyed after
      // both.
      std::uint64_t& bytes;
    };
    std::unique_ptr<platform::ReadFile> OpenRead(const std::string& path) override {
      // The qualified name reaches the base class; a plain OpenRead would call this override again
      // without end.
      return std::make_unique<Reader>(SystemFiles::OpenRead(path), bytes);
    }
  } machine;
  platform::Platform platform{tp.screen, tp.display, tp.keyboard, tp.clock, tp.beeper,
                              tp.launcher, tp.ports, tp.random, machine};
  frame::Frame frame(platform, ModuleId::Pedigree);
  // StartUp is called directly, without the menu, so no keys are needed.
  frame.StartUp();
  EXPECT_EQ(frame.PedMaximum(), 1);  // DBI entry 18, the person written
  EXPECT_EQ(frame.DatabaseName(), "TESTDB");
  // A few pages for the three text files, never the padding of 2.4 MB each.
  EXPECT_LT(machine.bytes, 64u * 1024u);
}

// PROGINFO.QZ7 and the DBI file may end their lines with a lone CR; the
// printer-code file keeps a CR inside a code.
TEST_F(StartupTest, LoneCarriageReturnsEndTheLinesOfTheConfigurationAndTheDescription) {
  inst.Write();
  const auto rewrite = [&](File file, const std::function<std::string(std::string)>& change) {
    const std::string bytes = change(inst.ReadBytes(inst.Path(file)));
    std::ofstream(inst.Path(file), std::ios::binary | std::ios::trunc) << bytes;
  };
  const auto loneCr = [](std::string text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
      // Drops the CR of a CR LF pair, and the next line turns the LF into a CR: "a\r\nb" becomes
      // "a\rb". A CR not followed by LF is kept.
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
      out += text[i] == '\n' ? '\r' : text[i];
    }
    return out;
  };
  rewrite(File::Proginfo, loneCr);
  rewrite(File::Dbi, loneCr);
  // If the code were not in the file, find would give npos and replace would throw, so the test
  // cannot pass without the change.
  rewrite(File::Ptrcode1, [](std::string text) { return text.replace(text.find("<EJECT1>"), 8, "<EJ\rECT1>"); });
  // Proves that the rewrite worked; with an LF left over, the test could pass on ordinary line
  // ends.
  ASSERT_EQ(inst.ReadBytes(inst.Path(File::Proginfo)).find('\n'), std::string::npos);
  frame::Frame frame(tp.platform, ModuleId::Pedigree);
  frame.StartUp();
  EXPECT_EQ(frame.DatabaseName(), "TESTDB");
  EXPECT_EQ(frame.PedMaximum(), 1);
  EXPECT_EQ(frame.printer().Code(1), "<EJ\rECT1>");
  // The second code shows that the CR inside the first did not split it and shift the codes after
  // it.
  EXPECT_EQ(frame.printer().Code(2), "<CMP-ON1>");
}

TEST_F(StartupTest, ConfigurationNumbersThatAreNotNumbersCountAsZero) {
  inst.proginfo[3] = "bright";
  inst.proginfo[4] = "7";
  inst.Write();
  EXPECT_FALSE(Run(ModuleId::Pedigree, ""));
  // This cell is the first of the menu title. Entry 3 is the foreground, where "bright" counts as
  // 0, and entry 4 the background, where "7" is read as 7.
  EXPECT_EQ(tp.screen.At(9, 5).fg, 0);
  EXPECT_EQ(tp.screen.At(9, 5).bg, 7);
}

TEST_F(StartupTest, DatabaseColoursReplaceTheConfiguredOnes) {
  inst.dbi[3] = "15";
  inst.dbi[4] = "4";
  inst.dbi[6] = "Y";
  inst.Write();
  EXPECT_FALSE(Run(ModuleId::Pedigree, ""));
  EXPECT_EQ(tp.screen.At(9, 5).fg, 15);
  EXPECT_EQ(tp.screen.At(9, 5).bg, 4);
}

TEST_F(StartupTest, RecordBeyondTheEndOfItsFileIsABadRecordNumber) {
  inst.Person(3, "Cut", "", "Short");
  inst.TruncateBytes(File::Ped, 2 * frame::kPedLength + 100);  // record 3 cut short
  inst.Write();
  frame::Frame frame(tp.platform, ModuleId::Pedigree);
  frame.StartUp();
  EXPECT_EQ(frame.ReadPerson(2).inUse, true);
  // Record 3 is there only in part, 9 lies wholly beyond the end, and 0 and -1 come before the
  // first record, which is number 1.
  for (long n : {3L, 9L, 0L, -1L}) {
    try {
      frame.ReadPerson(n);
      FAIL() << n;
    } catch (const frame::Failure& failure) {
      EXPECT_EQ(failure.kind, frame::FailureKind::BadRecordNumber) << n;
    }
  }
}

}  // namespace

namespace {

// Each start-up failure keeps the installation's own screen and leaves, for
// standard error once the screen is closed, what is missing and what to do;
// the failures that end the program give it the status of a program that
// could not run.
TEST_F(StartupTest, FailuresSayWhatIsMissingAndWhatToDo) {
  struct Case {
    const char* name;
    // Applied before Write, so the damage is already in the files when the frame starts.
    std::function<void(Installation&)> spoil;
    const char* keys;
    const char* program;  // started at the end
    // 0 where QZ7MMENU is started next, 1 where the program ends with nothing to follow.
    int status;
    const char* said;     // after "QZ7PEDPR: ", with @ for the folder
  };
  // clang-format off
  const Case cases[] = {
      {"no configuration", [](Installation& i) { i.Omit(File::Proginfo); }, "{Esc}", "", 1,
       "no PROGINFO.QZ7 in @: start the suite from its installation folder (see README, Set-up)"},
      {"no DBI file",      [](Installation& i) { i.Omit(File::Dbi); },      "{Esc}", "QZ7MMENU", 0,
       "no TESTDB.DBI in @ (the database that PROGINFO.QZ7 names): start the suite from its installation folder (see README, Set-up)"},
      {"no PED file",      [](Installation& i) { i.Omit(File::Ped); },      "x", "QZ7MMENU", 0,
       "no TESTDB.PED in @ (the database that PROGINFO.QZ7 names): start the suite from its installation folder (see README, Set-up)"},
      {"no printer codes", [](Installation& i) { i.Omit(File::Ptrcode1); }, "x", "QZ7MMENU", 0,
       "no PTRCODE1.QZ7 in @: start the suite from its installation folder (see README, Set-up)"},
      {"short DBI file",   [](Installation& i) { i.Truncate(File::Dbi, 59); }, "x", "QZ7MMENU", 0,
       "TESTDB.DBI in @ cannot be read or holds too few items: put back the installation's own file (see README, Set-up)"},
      {"run-first stamp of another day", [](Installation& i) { i.proginfo[100] = "1"; }, "", "", 1,
       "the Modules Menu has not run today: start QZ7MMENU (or run QZ7MMENU --stamp)"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A separate installation for each case, because omissions and truncations would add up in the
    // fixture's inst. It starts without the person from SetUp, who is added again.
    Installation here;
    here.Person(1, "Ann", "", "Example");
    c.spoil(here);
    here.Write(tp.clock.Date());
    TestPlatform platform;
    platform.keyboard.Type(c.keys);
    frame::Frame frame(platform.platform, ModuleId::Pedigree);
    std::optional<ProgramEnd> end;
    try {
      // ScriptExhausted is not caught here, so each case must end within its keys; the stamp case
      // has none and must end without waiting for one.
      frame.Run(features);
    } catch (const ProgramEnd& programEnd) {
      end = programEnd;
    }
    ASSERT_TRUE(end);
    EXPECT_EQ(end->program, c.program);
    EXPECT_EQ(end->status, c.status);
    std::string said = c.said;
    // Replaces the first @ only, which is enough as no text has more than one; the stamp message
    // has none and stays as it is.
    if (const std::size_t at = said.find('@'); at != std::string::npos)
      said.replace(at, 1, std::filesystem::current_path().string());
    // Comparing the whole list also fails on a second or repeated message.
    EXPECT_EQ(platform.platform.laterMessages, std::vector<std::string>{"QZ7PEDPR: " + said});
  }
}

}  // namespace
