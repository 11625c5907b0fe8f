// The LDS ordinance sheet: its lines and columns, the children it leaves
// out, the printer settings of a single copy, and the decision to print it.
#include "group/lds_sheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/frame.h"
#include "group/sheet_fixture.h"

namespace group {
namespace {

using std::string;

string Sp(int n) { return string(static_cast<std::size_t>(n), ' '); }

// The constructor sets DBI entries 7 and 8 before a test body calls StartUp or OpenPrinter. The
// Decision test overwrites entry 7 for its own cases.
class LdsSheetTest : public SheetFixture {
 protected:
  LdsSheetTest() {
    inst.dbi[7] = "LDS";
    inst.dbi[8] = "Y";
  }
  // Calls PrintPage directly, so no eject code or settings change gets into the lines. The check
  // inside does not end the test: if the page reports a stop, the lines printed so far still come
  // back and are compared.
  std::vector<string> Page(const FamilySet& set) {
    LdsSheet sheet(frame);
    EXPECT_TRUE(sheet.PrintPage(set));
    return Lines();
  }
};

TEST_F(LdsSheetTest, PageLines) {
  OpenPrinter();
  const FamilySet set = HandMadeFamily();
  const std::vector<string> lines = Page(set);
  const auto cell = [](const string& text, std::size_t width) { return " " + frame::Pad(text, width); };
  // The name areas of parents and children are equally wide: 4 blanks and 22 characters here, 3
  // and 23 for a child, 26 in all. A cell begins with one blank, so the first value starts at
  // column 28. A child's text has its mark place first, at column 4.
  const auto name = [](const string& text) { return "    " + frame::Pad(text, 22); };
  const auto child = [](const string& text) { return "   " + frame::Pad(text, 23); };
  const std::vector<string> expected = {
      "", "", "", "",
      "    Date Printed:  " + tp.clock.Date(),
      "    From Database: TESTDB",
      "", "", "",
      "<M2-ON1><TITLE-ON1>" + Sp(11) + "LDS ORDINANCE DATA<M2-OFF1><TITLE-OFF1>",
      "",
      Sp(28) + "BAPTISMAL  ENDOWMENT  DATE",
      "    Doe           " + Sp(10) + "DATE" + Sp(7) + "DATE" + Sp(7) + "SEALED" + Sp(5) + "TEMPLE",
      "    " + string(23, '-') + " " + string(10, '-') + " " + string(10, '-') + " " + string(10, '-') + " " +
          string(18, '-'),
      "",
      name("John         Henry     ") + cell("BAP1", 10) + cell("L2-1", 10),
      "",
      name("Mary         ") + cell("BAP2", 10) + cell("L2-2", 10) + cell("L4-2", 10) + cell("L5-2", 18),
      "",
      // Ann and Cy; Bob and the empty slots are left out by their marks.
      child(" Ann          Lee") + cell("BAP3", 10) + cell("L2-3", 10) + cell("L0-3", 10) + cell("L1-3", 18),
      "",
      child(" Cy") + cell("BAP5", 10) + cell("L2-5", 10) + cell("L0-5", 10) + cell("L1-5", 18),
      "",
      "",
  };
  // Must stop the test on a mismatch, as the loop below indexes both lists up to the expected
  // size.
  ASSERT_EQ(lines.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(lines[i], expected[i]) << "line " << i + 1;
  // Headings stand at columns 29, 40, 51 and 62, one column right of the data below them.
  for (const std::size_t heading : {29u, 40u, 51u, 62u}) {
    // Indexes count from 0, so column 29 of the heading line is index 28 and the blank before it
    // index 27. The data starts one column earlier: blank at index 26, text at 27.
    EXPECT_EQ(lines[12][heading - 2], ' ') << heading;
    EXPECT_NE(lines[12][heading - 1], ' ') << heading;
    EXPECT_EQ(lines[17][heading - 3], ' ') << heading;
    EXPECT_NE(lines[17][heading - 2], ' ') << heading;
  }
}

TEST_F(LdsSheetTest, NoteAndEveryChildWhenTheFlagIsOn) {
  OpenPrinter();
  FamilySet set = HandMadeFamily();
  set.otherSpouseNoteFlag = true;
  set.otherSpouseNote = "* child of HUSBAND's other spouse";
  // Slot 6 is Bob, whose childMark stays "0". With the flag on he is printed all the same, with
  // this star directly before his name.
  set.Slot(6).starMark = "*";
  const std::vector<string> lines = Page(set);
  // 19 lines of heading and parents, 20 children of two lines, an empty line and the note.
  ASSERT_EQ(lines.size(), 61u);
  // Children start at index 19 and take two lines each: Ann 19, Bob 21, Cy 23, the first empty
  // slot 25. The twentieth ends at 58, which puts the empty line at 59 and the note at 60.
  EXPECT_EQ(lines[21].substr(0, 16), "   *Bob         ");
  EXPECT_EQ(lines[23].substr(26), " BAP5       L2-5       L0-5       L1-5              ");
  EXPECT_EQ(lines[25], Sp(26) + Sp(11) + Sp(11) + Sp(11) + Sp(19)) << "an empty slot";
  EXPECT_EQ(lines[59], "");
  EXPECT_EQ(lines[60], "  * child of HUSBAND's other spouse");
}

TEST_F(LdsSheetTest, SingleCopyChangesThePrinterSettings) {
  // Entries 1 and 4 are "1" here so that their change to "0" for a single copy can be seen.
  const std::array<string, 8> saved = {"1", "1", "1", "1", "0", "0", "1", "0"};
  const struct {
    int copies;
    const char* codes;
  } cases[] = {{1, "<CMP-OFF1><M2-ON1><M3-ON1><66L1>"}, {2, ""}};
  for (const auto& c : cases) {
    OpenPrinter();
    std::array<string, 8> before;
    // Read after OpenPrinter, which runs the printer setup again for each case. Switch numbers
    // start at 1, array indexes at 0.
    for (int n = 1; n <= 8; ++n) before[static_cast<std::size_t>(n - 1)] = frame.printer().Switch(n);
    LdsSheet sheet(frame);
    EXPECT_TRUE(sheet.Print(HandMadeFamily(), c.copies, saved));
    testing_support::PrintedJob job = Job();
    ASSERT_EQ(job.pages.size(), 1u);
    EXPECT_TRUE(job.ejectAtEnd);
    // The codes stand in front of the first, empty line of the page. They have to be taken off
    // before that line is compared with "".
    EXPECT_TRUE(job.TakeCodes(c.codes)) << job.pages[0].lines[0];
    EXPECT_EQ(job.pages[0].lines[0], "") << c.copies;
    EXPECT_EQ(job.pages[0].lines.size(), 24u);
    std::array<string, 8> after;
    for (int n = 1; n <= 8; ++n) after[static_cast<std::size_t>(n - 1)] = frame.printer().Switch(n);
    // One copy: the family's settings with compressed off and 66 lines; more: as they were.
    std::array<string, 8> expected = saved;
    expected[0] = expected[3] = "0";
    EXPECT_EQ(after, c.copies == 1 ? expected : before) << c.copies;
  }
}

TEST_F(LdsSheetTest, EscStopsThePageButNotItsClosing) {
  OpenPrinter();
  tp.keyboard.Type("{busy 1}{Esc}");
  LdsSheet sheet(frame);
  // With two copies no settings codes are sent, so the empty settings passed here leave no trace
  // in the output. Print returns false, yet the page eject still follows.
  EXPECT_FALSE(sheet.Print(HandMadeFamily(), 2, {}));
  // Esc before the title: the lines so far, then the page eject.
  EXPECT_EQ(Output(), "\r\n\r\n\r\n\r\n    Date Printed:  " + tp.clock.Date() +
                          "\r\n    From Database: TESTDB\r\n\r\n\r\n\r\n<EJECT1>");
}

TEST_F(LdsSheetTest, Decision) {
  const struct {
    const char* style;
    const char* entry93;
    SheetForm form;
    int copies;
    // Handed to Decide by reference, to carry the answer from one copy to the next. A "1" on copy
    // 2 prints even when entry 93 is "N"; on copy 1 it does not replace the question. Esc leaves
    // the value as it was.
    const char* chosenBefore;
    const char* keys;
    bool print;
    const char* chosenAfter;
    int beeps;
  } cases[] = {
      {"LDS", "Y", SheetForm::Worksheet, 1, "0", "", false, "0", 0},
      {"LDS", "Y", SheetForm::Sheet, 1, "0", "", true, "1", 0},
      {"LDS", "N", SheetForm::Sheet, 1, "0", "", false, "0", 0},
      {"CHR", "Y", SheetForm::Sheet, 1, "0", "", false, "0", 0},
      {"CHR", "", SheetForm::Sheet, 1, "0", "", false, "0", 0},
      {"LDS", "", SheetForm::DataOnly, 1, "0", "{Enter}", true, "1", 0},
      {"LDS", "", SheetForm::Hidden, 1, "0", "X{Esc}", false, "0", 1},
      // Later copies repeat the first copy's yes without asking; a no is asked again.
      {"LDS", "N", SheetForm::Sheet, 2, "1", "", true, "1", 0},
      {"LDS", "", SheetForm::Sheet, 2, "0", "{Esc}", false, "0", 0},
      {"LDS", "", SheetForm::Sheet, 1, "1", "{Esc}", false, "1", 0},
  };
  for (const auto& c : cases) {
    inst.dbi[7] = c.style;
    inst.proginfo[93] = c.entry93;
    // Start-up comes after the entries are changed, so that the frame starts on this case's style
    // and entry 93.
    StartUp();
    // The beeper counts on through all the cases, so each case compares the difference from here.
    const int beeps = tp.beeper.Count();
    tp.keyboard.Type(c.keys);
    LdsSheet sheet(frame);
    std::string chosen = c.chosenBefore;
    EXPECT_EQ(sheet.Decide(c.form, c.copies, chosen), c.print) << c.style << c.entry93 << c.keys;
    EXPECT_EQ(chosen, c.chosenAfter) << c.style << c.entry93 << c.keys;
    EXPECT_EQ(tp.beeper.Count() - beeps, c.beeps) << c.style << c.entry93 << c.keys;
    // An empty keyboard shows that the question took all its keys: X beeps and the question goes
    // on waiting for Esc. In cases without keys, a question would find no key to read.
    EXPECT_TRUE(tp.keyboard.Empty()) << c.style << c.entry93 << c.keys;
    if (*c.keys != '\0') {
      EXPECT_NE(tp.FindRow("Press <Enter> to continue printing LDS Ordinance Sheet, else Press <Esc>"), 0);
    }
  }
}

}  // namespace
}  // namespace group
