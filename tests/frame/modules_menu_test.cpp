// The Modules Menu's stamp and choice of module.
#include "frame/modules_menu.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "frame/run_first.h"
#include "support/installation.h"
#include "support/test_platform.h"

namespace {

// Reads in binary, so that the CR and LF bytes the tests compare arrive unchanged. A file that
// can't be opened gives an empty string, not an error.
std::string Slurp(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(ModulesMenu, StampChangesOnlyEntryHundred) {
  testing_support::Installation inst;
  // The item just before the stamp holds a comma: taking it for a separator would put the count of
  // entries off by one and stamp the wrong place.
  inst.proginfo[99] = "quoted, item";
  inst.proginfo[100] = "1234";
  inst.proginfo[101] = "after";
  inst.Write();
  // Set explicitly, so that the check after the stamping compares with a known mode and not with
  // whatever the umask left.
  std::filesystem::permissions("PROGINFO.QZ7", std::filesystem::perms(0644));
  const std::string before = Slurp("PROGINFO.QZ7");
  std::string error;
  ASSERT_TRUE(frame::RefreshRunFirstStamp("PROGINFO.QZ7", "01-02-2027", error)) << error;
  const std::string after = Slurp("PROGINFO.QZ7");
  const std::string stamp = std::to_string(frame::RunFirstSum("01-02-2027"));
  const std::size_t at = before.find("1234");
  ASSERT_NE(at, std::string::npos);
  // The old stamp is four characters, so the text resumes at `at + 4`; the new one may have
  // another length, and every other byte must be as before.
  EXPECT_EQ(after, before.substr(0, at) + stamp + before.substr(at + 4));
  EXPECT_EQ(std::filesystem::status("PROGINFO.QZ7").permissions() & std::filesystem::perms::all,
            std::filesystem::perms(0644));
  // No temporary file is left behind.
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(".")) ++files;
  // Counts everything in the current directory, so a file more or less in what Installation writes
  // changes this number too.
  EXPECT_EQ(files, 7);
}

// A configuration whose lines end with a lone CR: the stamp still goes into entry 100.
TEST(ModulesMenu, StampInAConfigurationWithLoneCarriageReturns) {
  testing_support::Installation inst;
  inst.proginfo[100] = "1234";
  inst.proginfo[101] = "after";
  inst.Write();
  std::string text = Slurp("PROGINFO.QZ7");
  std::string lone;
  // Dropping each LF leaves a lone CR where a CR LF pair stood.
  for (std::size_t i = 0; i < text.size(); ++i)
    if (text[i] != '\n') lone += text[i];
  std::ofstream("PROGINFO.QZ7", std::ios::binary | std::ios::trunc) << lone;
  std::string error;
  ASSERT_TRUE(frame::RefreshRunFirstStamp("PROGINFO.QZ7", "01-02-2027", error)) << error;
  const std::string stamp = std::to_string(frame::RunFirstSum("01-02-2027"));
  const std::size_t at = lone.find("\r1234\rafter\r");
  ASSERT_NE(at, std::string::npos);
  // `at` is the CR before the old stamp: `at + 1` keeps that CR, and `at + 5` skips it and the
  // four digits, resuming at the CR that ends the entry.
  EXPECT_EQ(Slurp("PROGINFO.QZ7"), lone.substr(0, at + 1) + stamp + lone.substr(at + 5));
}

TEST(ModulesMenu, MissingOrShortConfigurationIsReported) {
  testing_support::Installation inst;
  inst.Truncate(testing_support::Installation::File::Proginfo, 99);
  inst.Write();
  std::string error;
  EXPECT_FALSE(frame::RefreshRunFirstStamp("PROGINFO.QZ7", "01-02-2027", error));
  // The same string serves both calls; the exact comparison below holds only if the second message
  // replaces the first.
  EXPECT_FALSE(frame::RefreshRunFirstStamp("NOSUCH.QZ7", "01-02-2027", error));
  EXPECT_EQ(error, "no NOSUCH.QZ7 in " + std::filesystem::current_path().string() +
                       ": start the suite from its installation folder (see README, Set-up)");
}

TEST(ModulesMenu, TwoLetterCodesStartTheModules) {
  const struct {
    const char* keys;
    // Lower case is taken as upper case, Backspace removes the D before DP is typed, and the
    // unknown XX leaves the menu running until Esc, which returns an empty name.
    const char* program;
  } cases[] = {{"PP{Enter}", "QZ7PEDPR"}, {"gp{Enter}", "QZ7GRPPR"}, {"D{Bksp}DP{Enter}", "QZ7DESPR"},
               {"XX{Enter}{Esc}", ""},     {"{Esc}", ""}};
  for (const auto& c : cases) {
    testing_support::Installation inst;
    // Stamped for a fixed date, so that with any other date on the clock the sum searched for
    // below has to come from the menu's own start.
    inst.Write("01-01-2000");
    testing_support::TestPlatform tp;
    tp.keyboard.Type(c.keys);
    EXPECT_EQ(frame::ModulesMenu(tp.platform).Run(), c.program) << c.keys;
    EXPECT_TRUE(tp.keyboard.Empty()) << c.keys;
    // Starting the menu stamped today's date for the modules.
    const auto items = Slurp("PROGINFO.QZ7");
    EXPECT_NE(items.find(std::to_string(frame::RunFirstSum(tp.clock.Date()))), std::string::npos) << c.keys;
  }
}

// Started where no installation is, the menu says so on its last row, its
// own lines as they are, and leaves the message for standard error.
TEST(ModulesMenu, NoInstallationIsToldOnTheLastRow) {
  testing_support::Installation inst;
  inst.Omit(testing_support::Installation::File::Proginfo);
  inst.Write();
  testing_support::TestPlatform tp;
  tp.keyboard.Type("{Esc}");
  EXPECT_EQ(frame::ModulesMenu(tp.platform).Run(), "");
  EXPECT_EQ(tp.Row(25), "Not an installation folder (no PROGINFO.QZ7 here): see the README, Set-up");
  // Row 20 takes the message about a configuration that is too short, tested next; a missing one
  // must leave it blank.
  EXPECT_EQ(tp.Row(20), "");
  EXPECT_EQ(tp.Text(6, 5, 30), "GP.....Group Print Module     ");
  EXPECT_EQ(tp.platform.laterMessages,
            std::vector<std::string>{"QZ7MMENU: no PROGINFO.QZ7 in " + std::filesystem::current_path().string() +
                                     ": start the suite from its installation folder (see README, Set-up)"});

  // A configuration too short for the stamp: its old row, and standard error.
  testing_support::Installation shortOne;
  // Cut to 99 items, the file exists but has no entry 100 to stamp.
  shortOne.Truncate(testing_support::Installation::File::Proginfo, 99);
  shortOne.Write();
  testing_support::TestPlatform shortPlatform;
  shortPlatform.keyboard.Type("{Esc}");
  frame::ModulesMenu(shortPlatform.platform).Run();
  EXPECT_EQ(shortPlatform.Text(20, 5, 40), "PROGINFO.QZ7 holds fewer than 100 items.");
  EXPECT_EQ(shortPlatform.platform.laterMessages,
            std::vector<std::string>{"QZ7MMENU: PROGINFO.QZ7 holds fewer than 100 items."});

  // In an installation the row stays empty.
  testing_support::Installation installed;
  installed.Write();
  testing_support::TestPlatform there;
  there.keyboard.Type("{Esc}");
  frame::ModulesMenu(there.platform).Run();
  EXPECT_EQ(there.Row(25), "");
  EXPECT_TRUE(there.platform.laterMessages.empty());
}

}  // namespace
