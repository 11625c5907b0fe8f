// The pedigree display: boxes, bars and head lines on the screen, the prompts,
// bad data in the load, and the hand-over to printing.
#include "pedigree/pedigree_display.h"

#include <gtest/gtest.h>

#include <string>

#include "frame/frame.h"
#include "pedigree/chart_run.h"
#include "pedigree/pedigree_table.h"
#include "support/installation.h"
#include "support/module_fixture.h"
#include "support/printed_job.h"
#include "support/test_platform.h"

namespace pedigree {
namespace {

using testing_support::Installation;
using testing_support::PrintedJob;
using testing_support::TestPlatform;

// Head lines of the boxes of ancestors 1 to 15 (row, column).
// clang-format off
constexpr int kBoxRow[16] = {0, 13,  8, 18,  5, 11, 15, 21,  4,  6, 10, 12, 14, 16, 20, 22};
// Index 0 is a filler, so the ancestor number is the index: ancestor 5 stands at row 11, column
// 49. The column gives the generation: 1 for ancestor 1, 25 for 2 and 3, 49 for 4 to 7, 73 for 8
// to 15.
constexpr int kBoxCol[16] = {0,  1, 25, 25, 49, 49, 49, 49, 73, 73, 73, 73, 73, 73, 73, 73};
// clang-format on

std::string Blanks(std::size_t n) { return std::string(n, ' '); }

// The tests fill inst first, then call Start(), type the whole key script and call Run(), which
// takes its keys from that script. The display is run directly, without the module around it.
class PedigreeDisplayTest : public testing_support::ModuleFixture {
 protected:
  PedigreeDisplayTest() : ModuleFixture(frame::ModuleId::Pedigree) {}
  void Start() {
    StartUp();
    // Run() is called here without a menu choice, so the feature is set by hand; a chart chosen
    // from the display replaces this value.
    table.feature = kDisplay;
    // Clears the count after start-up, so that the read counts in the tests cover Run() alone.
    frame.PedFile().reads = 0;
  }

  // Ancestor k (1 to 15) as PED number 30 + k; 1 to 7 with their parents.
  frame::PersonRecord& Ancestor(int k, const std::string& first, const std::string& middle, const std::string& last) {
    frame::PersonRecord& record = inst.Person(30 + k, first, middle, last);
    const std::string digit = std::to_string(k);
    // The ancestor number goes into the day and the year, so ancestor 4 is born 01-04-1904 and a
    // detail drawn in the wrong box shows up as a mismatch.
    record.birthDate = "01-0" + digit + "-190" + digit;
    record.birthPlace3 = "Birthtown" + digit;
    record.deathDate = "12-0" + digit + "-1980";
    record.deathPlace3 = "Deathtown" + digit;
    if (k <= 7) {
      // The father of box k is box 2k and the mother box 2k + 1: ancestor 3 (PED 33) gets 36 and
      // 37.
      record.father = static_cast<std::int16_t>(30 + 2 * k);
      record.mother = static_cast<std::int16_t>(31 + 2 * k);
    }
    // The reference lets a test change the record before Start(), for instance to take the parents
    // away.
    return record;
  }

  void FifteenAncestors() {
    Ancestor(1, "John", "Quincy", "Smith");
    Ancestor(2, "Robert", "", "Smith");
    Ancestor(3, "Mary", "Ann", "Jones");
    Ancestor(4, "George", "", "Smith");
    Ancestor(5, "Alice", "", "Brown");
    Ancestor(6, "Henry", "", "Jones");
    Ancestor(7, "Clara", "", "White");
    for (int k = 8; k <= 15; ++k) Ancestor(k, "Great", "", "Grand" + std::to_string(k));
    // Jane is the spouse of No. 1 and also the highest PED number, which makes 50 the limit at the
    // number prompts and 51 the first number refused.
    inst.Person(50, "Jane", "", "Doe");
    inst.Marry(31, 50, "06-01-1950");
    inst.Marry(32, 33, "06-02-1925");
    inst.Marry(34, 35, "06-04-1900");
    inst.Marry(36, 37, "06-06-1900");
  }

  bool Reverse(int row, int col) const {
    const platform::Cell& cell = tp.screen.At(row, col);
    return cell.fg == 0 && cell.bg == 7;
  }
  // The text at row, col, all in reverse or all in normal colours.
  void ExpectText(int row, int col, const std::string& text, bool reverse) const {
    EXPECT_EQ(tp.Text(row, col, static_cast<int>(text.size())), text) << "row " << row << " col " << col;
    // The colours are compared cell by cell, because a text can match while part of it stands in
    // the wrong colours.
    for (int c = col; c < col + static_cast<int>(text.size()); ++c) {
      EXPECT_EQ(Reverse(row, c), reverse) << "colours at row " << row << " col " << c;
    }
  }

  // Keep this order: members are constructed from top to bottom, and the table is passed to the
  // two below it, the chart run to the display.
  PedigreeTable table{frame};
  ChartRun charts{frame, table};
  PedigreeDisplay display{frame, table, charts};
};

TEST_F(PedigreeDisplayTest, DrawsTheBoxesDetailsAndBars) {
  FifteenAncestors();
  Start();
  tp.keyboard.Type("31{Enter}{Esc}");
  display.Run();

  // Only boxes 1 to 7 cost a read. Boxes 8 to 15 show just a number, which already stands as
  // father or mother in the records of 34 to 37.
  EXPECT_EQ(frame.PedFile().reads, 7);
  ExpectText(2, 1, " PEDIGREE OF John Quincy Smith", true);
  // The head line is 13 columns of title and 17 of name, so the reverse part ends at column 30.
  ExpectText(2, 31, Blanks(32), false);

  // clang-format off
  const struct { int row, col; const char* text; bool reverse; } items[] = {
      {13,  1, "   31 John Quincy Smith", true},
      {14,  1, "BORN: 01-01-1901",        false},
      {15,  1, "WHER: Birthtown1    ",    false},
      {16,  1, "MARR: 06-01-1950",        false},
      {17,  1, "DIED: 12-01-1980",        false},
      {18,  1, "WHER: Deathtown1    ",    false},
      { 8, 25, "   32 Robert Smith     ", true},
      { 9, 25, "BORN: 01-02-1902",        false},
      {10, 25, "WHER: Birthtown2    ",    false},
      {11, 25, "MARR: 06-02-1925",        false},
      {12, 25, "DIED: 12-02-1980",        false},
      {13, 25, "WHER: Deathtown2    ",    false},
      {18, 25, "   33 Mary Ann Jones   ", true},
      {19, 25, "BORN: 01-03-1903",        false},
      {20, 25, "WHER: Birthtown3    ",    false},
      {21, 25, "DIED: 12-03-1980",        false},
      {22, 25, "WHER: Deathtown3    ",    false},
      { 5, 49, "   34 George Smith     ", true},
      { 6, 49, "BORN: 01-04-1904",        false},
      { 7, 49, "MARR: 06-04-1900",        false},
      { 8, 49, "DIED: 12-04-1980",        false},
      {11, 49, "   35 Alice Brown      ", true},
      {12, 49, "BORN: 01-05-1905",        false},
      {13, 49, "DIED: 12-05-1980",        false},
      {15, 49, "   36 Henry Jones      ", true},
      {16, 49, "BORN: 01-06-1906",        false},
      {17, 49, "MARR: 06-06-1900",        false},
      {18, 49, "DIED: 12-06-1980",        false},
      {21, 49, "   37 Clara White      ", true},
      {22, 49, "BORN: 01-07-1907",        false},
      {23, 49, "DIED: 12-07-1980",        false},
      { 4, 73, "   38 ",                  true},
      { 6, 73, "   39 ",                  true},
      {10, 73, "   40 ",                  true},
      {12, 73, "   41 ",                  true},
      {14, 73, "   42 ",                  true},
      {16, 73, "   43 ",                  true},
      {20, 73, "   44 ",                  true},
      {22, 73, "   45 ",                  true},
  };
  // clang-format on
  for (const auto& item : items) ExpectText(item.row, item.col, item.text, item.reverse);

  // Whole rows: nothing else stands on them.
  EXPECT_EQ(tp.Row(13), "   31 John Quincy Smith|WHER: Deathtown2        DIED: 12-05-1980");
  EXPECT_EQ(tp.Row(21), Blanks(24) + "DIED: 12-03-1980" + Blanks(7) + "|   37 Clara White      |");
  // Row() comes without trailing blanks: the box of 45 ends in a reverse blank, checked above,
  // that is absent here.
  EXPECT_EQ(tp.Row(22), Blanks(24) + "WHER: Deathtown3" + Blanks(8) + "BORN: 01-07-1907" + Blanks(7) + "|   45");
  EXPECT_EQ(tp.Row(24), "");

  // The bars, rows 1 to 24 (row 25 holds the prompt).
  const struct {
    int col;
    // A bar starts one row below the father's head line and ends on the mother's, in the column
    // left of their boxes. Ancestors 2 and 3 have their heads on rows 8 and 18, so column 24 is
    // filled from row 9 to 18.
    std::string rows;  // "|" where a bar stands, rows 1 to 24
  } bars[] = {
      {24, "........||||||||||......"},
      {48, ".....||||||....||||||..."},
      {72, "....||....||..||....||.."},
  };
  for (const auto& bar : bars) {
    for (int row = 1; row <= 24; ++row) {
      const bool expected = bar.rows[static_cast<std::size_t>(row - 1)] == '|';
      // Comparing both ways also catches a bar that stands where none belongs.
      EXPECT_EQ(tp.Text(row, bar.col, 1) == "|", expected) << "column " << bar.col << " row " << row;
    }
  }
  EXPECT_EQ(tp.Text(25, 1, 67), "Enter next number, P to print, or Press <Esc> to Return to PP Menu ");
}

TEST_F(PedigreeDisplayTest, UnknownParentsShowNumberZeroAndThePlaceholder) {
  frame::PersonRecord& record = Ancestor(1, "John", "Quincy", "Smith");
  record.father = 0;
  record.mother = 0;
  Start();
  tp.keyboard.Type("31{Enter}{Esc}");
  display.Run();

  for (int k = 2; k <= 15; ++k) {
    // The zero carries on through the generations: the parents of an unknown ancestor are unknown
    // too. The last column has no room for a name, so it gets no placeholder.
    const std::string head = k <= 7 ? "    0 ................." : "    0 ";
    ExpectText(kBoxRow[k], kBoxCol[k], head, true);
  }
  ExpectText(9, 25, "BORN:  ", false);
  ExpectText(10, 25, "WHER:  ", false);
  ExpectText(11, 25, "MARR:  ", false);
  ExpectText(23, 49, "DIED:  ", false);
}

TEST_F(PedigreeDisplayTest, OpeningPromptRefusesNumbersOutOfRange) {
  FifteenAncestors();
  Start();
  tp.keyboard.Type("0{Enter}99{Enter}{Esc}");
  display.Run();

  EXPECT_EQ(tp.beeper.Count(), 2);
  EXPECT_EQ(frame.PedFile().reads, 0);
  // Each refusal leaves its prompt standing and asks again further down. After 0 the next prompt
  // follows three rows below; after 99 the message on row 8 comes between, which puts the third
  // prompt on row 10.
  EXPECT_EQ(tp.Row(2), "Press <Esc> to Exit, or . . .");
  EXPECT_EQ(tp.Row(3), "Enter the NUMBER of the first name you wish to see 0");
  EXPECT_EQ(tp.Row(5), "Press <Esc> to Exit, or . . .");
  EXPECT_EQ(tp.Row(6), "Enter the NUMBER of the first name you wish to see 99");
  EXPECT_EQ(tp.Text(8, 1, 23), "***** Cannot exceed 50 ");
  EXPECT_EQ(tp.Row(10), "Press <Esc> to Exit, or . . .");
}

TEST_F(PedigreeDisplayTest, NextNumberLoopBeepsAtBadNumbersAndDrawsGoodOnes) {
  FifteenAncestors();
  Start();
  // A single letter counts as 0 (two letters open the name finder).
  tp.keyboard.Type("31{Enter}0{Enter}a{Enter}51{Enter}");
  tp.keyboard.Type("32{Enter}{Esc}");
  display.Run();

  // One beep each for 0, the letter and 51.
  EXPECT_EQ(tp.beeper.Count(), 3);
  // Unlike the opening prompt, this one refuses without a message; FindRow() gives 0 when no row
  // holds the text.
  EXPECT_EQ(tp.FindRow("Cannot exceed"), 0);
  // Robert Smith is five letters shorter than John Quincy Smith, and the name field is filled up
  // to its 17 columns in reverse.
  ExpectText(2, 1, " PEDIGREE OF Robert Smith     ", true);
  ExpectText(13, 1, "   32 Robert Smith     ", true);
  ExpectText(8, 25, "   34 George Smith     ", true);
  ExpectText(18, 25, "   35 Alice Brown      ", true);
  // Refused numbers read nothing. The second chart reads its seven records afresh, even 32, 34 and
  // 35, which the first had loaded.
  EXPECT_EQ(frame.PedFile().reads, 7 + 7);
}

TEST_F(PedigreeDisplayTest, EscWhileLoadingShowsWhatWasLoaded) {
  FifteenAncestors();
  Start();
  tp.keyboard.Type("31{Enter}{busy 2}{Esc}{Esc}");
  display.Run();

  // The first Esc arrives during the load and stops it after 31 and 32; the second one leaves the
  // next-number prompt.
  EXPECT_EQ(frame.PedFile().reads, 2);
  ExpectText(2, 1, " PEDIGREE OF EXIT", true);
  ExpectText(13, 1, "   31 EXIT", true);
  ExpectText(8, 25, "   32 Robert Smith     ", true);
  // Ancestor 3 was not loaded: still the number from No. 1's record.
  ExpectText(18, 25, "   33 ", true);
}

TEST_F(PedigreeDisplayTest, BadPointersShowUnknownAncestors) {
  // The father's father above the PED maximum, a spouse record not in use.
  FifteenAncestors();
  inst.Person(32).father = 900;
  inst.Person(46, "Old", "", "Flame");
  inst.Marry(32, 46, "09-09-1920");  // Robert's second spouse
  // Marked only after the marriage is entered, so Robert's record still leads to a spouse who is
  // not in use.
  inst.NotInUse(46);
  Start();
  tp.keyboard.Type("32{Enter}{Esc}");
  display.Run();

  // The four are 32, his mother 35 and her parents 40 and 41. Number 900 is never looked up,
  // though its box still shows it, and the father's own parents become 0.
  EXPECT_EQ(frame.PedFile().reads, 4);
  ExpectText(8, 25, "  900 .................", true);
  ExpectText(9, 25, "BORN:  ", false);
  ExpectText(5, 49, "    0 .................", true);
  // No. 1 with two spouses shows the second marriage date.
  ExpectText(16, 1, "MARR: 09-09-1920", false);
}

TEST_F(PedigreeDisplayTest, APersonWhoIsHisOwnAncestorFillsTheBoxes) {
  inst.Person(1, "Loop", "", "Man").father = 1;
  Start();
  tp.keyboard.Type("1{Enter}{Esc}");
  display.Run();

  // Boxes 1, 2, 4 and 8 are a line of fathers, so all four show person 1; the chain ends where the
  // boxes do.
  for (int k : {1, 2, 4}) ExpectText(kBoxRow[k], kBoxCol[k], "    1 Loop Man         ", true);
  ExpectText(kBoxRow[8], kBoxCol[8], "    1 ", true);
  ExpectText(kBoxRow[3], kBoxCol[3], "    0 .................", true);
}

TEST_F(PedigreeDisplayTest, ARecordCutShortGoesToTheErrorHandler) {
  FifteenAncestors();
  // The cut falls ten bytes into a record, not between two, and the chart of 31 runs into it.
  inst.TruncateBytes(Installation::File::Ped, 32 * frame::kPedLength + 10);
  Start();
  tp.keyboard.Type("31{Enter}");
  try {
    display.Run();
    FAIL() << "no failure";
  } catch (const frame::Failure& failure) {
    EXPECT_EQ(failure.kind, frame::FailureKind::BadRecordNumber);
    // The handler waits for a key at its message, so Enter must be in the script before Handle()
    // is called, which then leaves by throwing ReEntry.
    tp.keyboard.Type("{Enter}");
    EXPECT_THROW(frame.errors().Handle(failure), frame::ReEntry);
  }
  EXPECT_NE(tp.FindRow("***** Trying to load bad record number (0 or too big)."), 0);
}

// The chart choice; the chart run then presets the printer and shows its setup
// menu, where the script ends.
TEST(PedigreeDisplayPrintTest, PrintingChoosesTheChartKind) {
  // clang-format off
  const struct {
    // Written to proginfo[38], which picks the chart that Enter prints: 6 generations with N, 4
    // with Y. A key that is not offered, such as x, takes that default as well.
    const char* entry38;
    const char* key;
    const char* prompt;
    int feature;
    const char* lines88;  // printer switch 4
  } cases[] = {
      {"N", "{Enter}", "    Press <Enter> to print 6 generation chart, 4 for 4 gen.", kSixGeneration,  "1"},
      {"N", "4",       "    Press <Enter> to print 6 generation chart, 4 for 4 gen.", kFourGeneration, "0"},
      {"N", "x",       "    Press <Enter> to print 6 generation chart, 4 for 4 gen.", kSixGeneration,  "1"},
      {"Y", "{Enter}", "    Press <Enter> to print 4 generation chart, 6 for 6 gen.", kFourGeneration, "0"},
      {"Y", "6",       "    Press <Enter> to print 4 generation chart, 6 for 6 gen.", kSixGeneration,  "1"},
  };
  // clang-format on
  for (const auto& c : cases) {
    Installation inst;
    inst.proginfo[38] = c.entry38;
    inst.Person(1, "John", "", "Smith");
    // The entry has to be on disk before the frame starts up, so each case builds its own
    // installation, platform and frame.
    inst.Write();
    TestPlatform tp;
    frame::Frame frame(tp.platform, frame::ModuleId::Pedigree);
    frame.StartUp();
    PedigreeTable table(frame);
    ChartRun charts(frame, table);
    PedigreeDisplay display(frame, table, charts);
    tp.keyboard.Type(std::string("1{Enter}p{Enter}") + c.key);
    // The script holds no key for the setup menu, so running out of keys there is the expected
    // end.
    EXPECT_THROW(display.Run(), platform::ScriptExhausted) << c.entry38 << " " << c.key;

    bool prompted = false;
    // The setup menu has followed the prompt by now, so the prompt is looked for among the
    // recorded texts of row 25, as the start of one of them.
    for (const std::string& row : tp.display.row25) prompted = prompted || row.rfind(c.prompt, 0) == 0;
    EXPECT_TRUE(prompted) << c.prompt;
    EXPECT_EQ(table.feature, c.feature) << c.entry38 << " " << c.key;
    EXPECT_EQ(frame.printer().Switch(4), c.lines88) << c.entry38 << " " << c.key;
    EXPECT_NE(tp.FindRow("Select the printer codes to apply"), 0) << c.entry38 << " " << c.key;
  }
}

TEST_F(PedigreeDisplayTest, EscAtTheChartChoiceReturns) {
  FifteenAncestors();
  Start();
  tp.keyboard.Type("31{Enter}P{Enter}{Esc}");
  display.Run();

  EXPECT_EQ(tp.FindRow("Select the printer codes to apply"), 0);
  // Esc leaves the feature as it was, and a single Esc is enough to end Run() from here.
  EXPECT_EQ(table.feature, kDisplay);
}

}  // namespace
}  // namespace pedigree
