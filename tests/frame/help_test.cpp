// The help of F1: the table of texts against the code and the README, the
// window's keys and pages, and F1 at the console's reads, the Modules Menu
// and the name finder.
#include "frame/help_window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "frame/console.h"
#include "frame/modules_menu.h"
#include "frame/module_texts.h"
#include "support/help_probe.h"
#include "support/installation.h"
#include "support/test_platform.h"

namespace frame {
namespace {

using testing_support::HelpProbe;
using testing_support::TestPlatform;

std::string Slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

const std::filesystem::path kSource = QZ7_SOURCE_DIR;

// The enumerators of HelpId as the header spells them, in order.
std::vector<std::string> EnumeratorNames() {
  const std::string header = Slurp(kSource / "src/frame/help_texts.h");
  const std::size_t begin = header.find("enum class HelpId {");
  const std::size_t end = header.find("};", begin);
  std::vector<std::string> names;
  const std::string body = header.substr(begin, end - begin);
  const std::regex name(R"(\n\s+([A-Z][A-Za-z]*),)");
  for (auto it = std::sregex_iterator(body.begin(), body.end(), name); it != std::sregex_iterator(); ++it)
    names.push_back((*it)[1]);
  return names;
}

TEST(HelpTexts, EveryIdHasItsText) {
  const std::vector<std::string> names = EnumeratorNames();
  ASSERT_GT(names.size(), 80u);
  ASSERT_EQ(HelpTexts().size(), names.size()) << "a help id without a text, or a text without an id";
  for (std::size_t i = 0; i < names.size(); ++i) {
    const auto id = static_cast<HelpId>(i);
    const HelpText& text = HelpFor(id);
    EXPECT_EQ(text.id, id) << names[i];
    EXPECT_EQ(std::string(text.name), names[i]) << "the row of " << names[i] << " names another id";
  }
}

// Every text is named at a key read somewhere outside the table itself.
TEST(HelpTexts, EveryTextIsUsedAtAKeyRead) {
  std::string code;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(kSource / "src")) {
    const std::string file = entry.path().filename().string();
    if (!entry.is_regular_file() || file.starts_with("help_texts.")) continue;
    code += Slurp(entry.path());
  }
  for (const HelpText& text : HelpTexts()) {
    EXPECT_NE(code.find("HelpId::" + std::string(text.name)), std::string::npos)
        << text.name << " is named at no key read";
  }
}

TEST(HelpTexts, EachFitsOneWindowInPlainText) {
  for (const HelpText& text : HelpTexts()) {
    SCOPED_TRACE(text.name);
    const std::string body = text.text;
    ASSERT_FALSE(body.empty());
    EXPECT_EQ(body.back(), '\n');
    EXPECT_LE(std::string(text.prompt).size(), 72u);
    int lines = 0;
    std::istringstream in(body);
    for (std::string line; std::getline(in, line); ++lines) {
      EXPECT_LE(line.size(), static_cast<std::size_t>(kHelpLineWidth)) << line;
      for (const char c : line) EXPECT_TRUE(c >= ' ' && c <= '~') << line;
    }
    EXPECT_LE(lines, kHelpPageLines);
  }
}

// The README's guide is the table: the section is written from PromptGuide().
TEST(PromptGuide, ReadmeHoldsTheTable) {
  const std::string readme = Slurp(kSource / "README.md");
  const std::string guide = PromptGuide();
  const std::size_t begin = readme.find("## What the prompts mean\n");
  const std::size_t end = begin == std::string::npos ? begin : readme.find("\n## ", begin + 1);
  const std::string section =
      begin == std::string::npos ? "" : readme.substr(begin, end == std::string::npos ? end : end + 1 - begin);
  if (section != guide) {
    const std::filesystem::path wanted = std::filesystem::path(QZ7_BINARY_DIR) / "prompt-guide.md";
    std::ofstream(wanted, std::ios::binary) << guide;
    FAIL() << "README.md's section \"What the prompts mean\" differs from the help texts: replace it with "
           << wanted.string();
  }
}

struct HelpWindowTest : ::testing::Test {
  TestPlatform tp;
  Console console{tp.platform, TextsFor(ModuleId::Group)};
};

// F1 at an entry opens the prompt's text; Esc or F1 closes it, the screen
// is as before and the entry goes on with the keys typed around it.
TEST_F(HelpWindowTest, F1AtAnEntryOpensItsHelpAndChangesNothing) {
  console.SetColours(14, 1, 0);
  console.Cls();
  console.PrintAt(10, 5, "Enter the lowest PED number to print ");
  console.Reverse();
  console.PrintAt(24, 1, "reversed");
  console.Normal();
  console.Locate(10, 42);
  HelpProbe probe(tp);
  tp.keyboard.Type("1{F1}{PgDn}x{Esc}2{F1}{F1}{Enter}");
  EXPECT_EQ(console.ReadEntry(6, HelpId::RangeLowest), "12");
  EXPECT_TRUE(probe.AllRestored()) << probe.Faults();
  EXPECT_EQ(probe.Titles(), (std::vector<std::string>{HelpFor(HelpId::RangeLowest).prompt,
                                                      HelpFor(HelpId::RangeLowest).prompt}));
  // PgDn on a one-page text and x are refused inside the window.
  EXPECT_EQ(tp.beeper.Count(), 2);
  EXPECT_EQ(tp.Row(10), "    Enter the lowest PED number to print 12");
}

// Every kind of key read opens the help of the id it names.
TEST_F(HelpWindowTest, EveryReadTakesF1) {
  HelpProbe probe(tp);
  console.Locate(5, 1);
  tp.keyboard.Type("{F1}{Esc}N");
  EXPECT_EQ(console.ReadKey(HelpId::CopiesConfirm), "N");
  tp.keyboard.Type("{F1}{Esc}{Enter}");
  console.EnterWait("Press <Enter>", HelpId::ScreenWait);
  console.Locate(25, 1);
  tp.keyboard.Type("{F1}{Esc}{Enter}");
  console.EnterWaitInRow(" ", HelpId::FruitsWait);
  tp.keyboard.Type("{F1}{Esc}x");
  EXPECT_EQ(console.ReadRawKey(HelpId::NameFinder), "x");
  EXPECT_TRUE(probe.AllRestored()) << probe.Faults();
  EXPECT_EQ(probe.Titles(), (std::vector<std::string>{HelpFor(HelpId::CopiesConfirm).prompt,
                                                      HelpFor(HelpId::ScreenWait).prompt,
                                                      HelpFor(HelpId::FruitsWait).prompt,
                                                      HelpFor(HelpId::NameFinder).prompt}));
  EXPECT_EQ(tp.beeper.Count(), 0);
}

// A text longer than the window pages with PgUp and PgDn; the keys line says
// which page stands.
TEST_F(HelpWindowTest, ALongTextPages) {
  std::string text;
  for (int n = 1; n <= 30; ++n) text += "line " + std::to_string(n) + "\n";
  const std::string keys = "Esc or F1: back to the prompt   PgUp/PgDn: page ";
  // The first line of the window and its page, as they stood when each key was taken.
  std::vector<std::string> seen;
  tp.keyboard.onKey = [&](const std::string&) {
    seen.push_back(tp.Text(5, 4, 7) + "|" + tp.Text(23, 5, static_cast<int>(keys.size()) + 6));
  };
  tp.keyboard.Type("{PgUp}{PgDn}{PgDn}{PgUp}{Esc}");
  ShowHelpText(tp.platform, "A title", text, 7, 0);
  const std::string first = "line 1 |" + keys + "1 of 2", second = "line 19|" + keys + "2 of 2";
  EXPECT_EQ(seen, (std::vector<std::string>{first, first, second, second, first}));
  // PgUp on the first page and PgDn on the last are refused.
  EXPECT_EQ(tp.beeper.Count(), 2);
}

// The Modules Menu reads its own keys: F1 there too, and the code typed
// before it stays.
TEST(ModulesMenuHelp, F1OpensTheMenusHelp) {
  testing_support::Installation inst;
  inst.Write("01-01-2000");
  TestPlatform tp;
  HelpProbe probe(tp);
  tp.keyboard.Type("G{F1}{PgDn}{Esc}P{Enter}");
  EXPECT_EQ(ModulesMenu(tp.platform).Run(), "QZ7GRPPR");
  EXPECT_TRUE(probe.AllRestored()) << probe.Faults();
  EXPECT_EQ(probe.Titles(), std::vector<std::string>{"QZ7 Modules Menu"});
  EXPECT_EQ(tp.beeper.Count(), 1);  // PgDn in the window
}

}  // namespace
}  // namespace frame
