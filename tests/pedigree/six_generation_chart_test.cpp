// The 6-generation page: the whole tree checked against its geometry (names by
// generation, details beside them, diagonals to the parents), the printer
// codes, the chart-number line, the database text and the worksheet.
#include "pedigree/six_generation_chart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "frame/basic_text.h"
#include "frame/frame.h"
#include "pedigree/chart_run.h"
#include "pedigree/pedigree_table.h"
#include "support/installation.h"
#include "support/module_fixture.h"
#include "support/printed_job.h"
#include "support/test_platform.h"

namespace pedigree {
namespace {

using frame::Pad;
using testing_support::Installation;
using testing_support::PrintedJob;
using testing_support::TestPlatform;

// Persons 1 to 63 with the parents 2k and 2k+1 where they exist, and 64, the
// spouse of No. 1. Every text names its person.
void Fixture(Installation& inst) {
  inst.FullPedigree(63);
  frame::PersonRecord& spouse = inst.Person(64, "Sue", "", "Spouse");
  spouse.birthDate = "BD64";
  spouse.birthPlace3 = "BP64";
  spouse.marriageDate1 = "MD64";
  spouse.deathDate = "DD64";
  spouse.deathPlace3 = "DP64";
  // Asking for person 1 again gives back the record already filled, so its name and dates stay.
  // The three numbers end up on the chart-number line: chart 21, and position 6 on chart 2.
  frame::PersonRecord& no1 = inst.Person(1);
  no1.spouse[0] = 64;
  no1.chartNumber = 21;
  no1.crossRefPosition = 6;
  no1.crossRefChart = 2;
}

// Counts the binary digits of k: 1 gives 1, 2 and 3 give 2, and 32 to 63 give 6. For 0 it gives 0,
// so the spouse, kept under k = 0, needs a case of its own in the caller.
int Generation(int k) {
  int g = 0;
  for (; k > 0; k /= 2) ++g;
  return g;
}

// The tree of the page from its geometry: generation g's names in columns
// 1, 22, 44, 66, 88 and 110; a person's details one line each below the name,
// five columns further right (column 7 for No. 1 and the spouse); diagonals
// from a child to its parents, left out under a detail line.
class Geometry {
 public:
  // `text(field, k)`: N name, B born, W birth place, M married, D died, X death place.
  template <typename Text>
  explicit Geometry(Text text) {
    constexpr int kColumns[] = {0, 1, 22, 44, 66, 88, 110};
    for (int k = 0; k <= 63; ++k) {
      const int g = k == 0 ? 1 : Generation(k);
      const int j = k - (1 << (g - 1));
      int line = k == 0 ? 55 : (1 << (6 - g)) - 1 + (1 << (7 - g)) * j;
      if (g == 6) line = 1 + 4 * (j / 2) + j % 2;
      const int col = kColumns[g];
      Put(line, col, text('N', k));
      if (g == 6) continue;
      const int detailCol = g == 1 ? 7 : col + 5;
      // The marriage date belongs to No. 1 and to the even numbers, the fathers. The spouse is k =
      // 0, also even, and is kept out by k >= 2.
      const bool father = k == 1 || (k >= 2 && k % 2 == 0);
      std::string fields = "B";
      // Generation 5 has four lines per person, so places are left out there: a father's name, B,
      // M and D fill the four exactly.
      if (g <= 4 || k == 0) fields += "W";
      if (father) fields += "M";
      fields += "D";
      if (g <= 4 || k == 0) fields += "X";
      for (std::size_t i = 0; i < fields.size(); ++i) {
        const int detailLine = line + 1 + static_cast<int>(i);
        const std::string detail = text(fields[i], k);
        Put(detailLine, detailCol, detail);
        // Notes each column a detail takes, its padding blanks included, for the check on the
        // diagonals further down.
        for (std::size_t c = 0; c < detail.size(); ++c) covered_[detailLine].push_back(detailCol + static_cast<int>(c));
      }
      if (k == 0 || g == 5) continue;
      const int d = 1 << (5 - g);
      const int parentCol = kColumns[g + 1];
      for (int i = 1; i < d; ++i) {
        diagonals_.push_back({line - i, parentCol - d + i, "/"});
        diagonals_.push_back({line + i, parentCol - d + i, "\\"});
      }
    }
    for (int line = 32; line <= 54; ++line) Put(line, 5, ". ");
    // Diagonals wait until every person has been placed, because a detail placed later could still
    // cover one of their columns.
    for (const Item& diagonal : diagonals_) {
      const std::vector<int>& cols = covered_[diagonal.line];
      if (std::find(cols.begin(), cols.end(), diagonal.col) != cols.end()) continue;
      Put(diagonal.line, diagonal.col, diagonal.text);
    }
  }

  void Put(int line, int col, const std::string& text) { items_[line].push_back({line, col, text}); }

  // Tree line 1 to 63, with blanks up to each item.
  std::string Line(int line) const {
    std::vector<Item> items = items_.count(line) ? items_.at(line) : std::vector<Item>{};
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.col < b.col; });
    std::string text;
    for (const Item& item : items) {
      // Items may touch but not overlap. The resize below would cut the earlier text in that case,
      // so the failure is reported first.
      if (text.size() > static_cast<std::size_t>(item.col - 1)) ADD_FAILURE() << "overlap on tree line " << line;
      text.resize(static_cast<std::size_t>(item.col - 1), ' ');
      text += item.text;
    }
    return text;
  }

 private:
  struct Item {
    int line, col;
    std::string text;
  };
  std::map<int, std::vector<Item>> items_;
  std::map<int, std::vector<int>> covered_;
  std::vector<Item> diagonals_;
};

std::string FilledText(char field, int k) {
  const std::string id = std::to_string(k == 0 ? 64 : k);
  // Generation 5 shares lines with generation 6 and has to end before column 110. From column 88,
  // 3 + 17 characters end in column 107; with 22 for the name they would reach column 112.
  const int width = k < 16 ? 22 : 17;
  switch (field) {
    case 'N': return (k == 0 ? "   " : Pad(std::to_string(k), 3)) + Pad(k == 0 ? "Sue Spouse" : "F" + id + " L" + id, width);
    case 'B': return "B:" + Pad("BD" + id, 10);
    case 'W': return "W:" + Pad("BP" + id, 14);
    case 'M': return "M:" + Pad("MD" + id, 10);
    case 'D': return "D:" + Pad("DD" + id, 10);
    case 'X': return "W:" + Pad("DP" + id, 14);
  }
  return "?";
}

std::string WorksheetText(char field, int k) {
  switch (field) {
    case 'N': return (k == 0 ? "   " : Pad(std::to_string(k), 3)) + std::string(17, '_');
    case 'B': return "B:__________";
    case 'W': case 'X': return "W:______________";
    case 'M': return "M:__________";
    case 'D': return "D:__________";
  }
  return "?";
}

class SixGenerationChartTest : public testing_support::ModuleFixture {
 protected:
  SixGenerationChartTest() : ModuleFixture(frame::ModuleId::Pedigree) {}
  // Main-menu item 4: the setup menu (`setup` keys and Enter), choice 1, the
  // spouse and the copies, then `keys`; Esc ends the selection menu.
  std::vector<std::string> Print(const std::string& keys, const std::string& setup = "") {
    // Start-up comes here and not in the fixture's constructor, so tests can first change the
    // records and the program settings.
    StartUp();
    tp.keyboard.Type(setup + "{Enter}1{Enter}{Enter}" + keys + "{Esc}");
    run.Run(kSixGeneration);
    EXPECT_TRUE(tp.keyboard.Empty());
    // Read after the run, so it reflects a switch made by the setup keys.
    const std::string compressed = frame.printer().On(1) ? "<CMP-ON1>" : "<CMP-OFF1>";
    PrintedJob job(Output("LPT1:"));
    EXPECT_TRUE(job.TakeCodes(compressed + "<M2-OFF1><M3-OFF1><88L1>"));
    EXPECT_TRUE(job.ejectAtEnd);
    EXPECT_EQ(job.pages.size(), 1u);
    return job.pages.empty() ? std::vector<std::string>{} : job.pages[0].lines;
  }
  void ExpectTree(const std::vector<std::string>& page, const Geometry& tree) {
    // Tree line 1 is page line 18.
    for (int line = 1; line <= 63; ++line) {
      // at() throws on a page that is too short, where [] would read past its end.
      EXPECT_EQ(page.at(static_cast<std::size_t>(16 + line)), tree.Line(line)) << "tree line " << line;
    }
  }

  PedigreeTable table{frame};
  ChartRun run{frame, table};
};

TEST_F(SixGenerationChartTest, PageOfAChart) {
  Fixture(inst);
  const std::vector<std::string> page = Print("1{Enter}");
  ASSERT_EQ(page.size(), 83u);
  for (int line : {1, 2, 3, 4, 5, 6, 8, 9, 10, 12, 13, 14, 15, 16, 17}) EXPECT_EQ(page[line - 1], " ") << line;
  EXPECT_EQ(page[6], "<TITLE-ON1>" + std::string(13, ' ') + "P E D I G R E E   O F    " + Pad("F1 L1", 22) +
                         "<TITLE-OFF1>");
  EXPECT_EQ(page[10], "             THIS IS CHART NUMBER " + Pad(" 21", 10) + "       NUMBER " + " 1" +
                          "  ON THIS CHART IS NUMBER " + Pad(" 6", 10) + " ON CHART NUMBER " + Pad(" 2", 10));
  Geometry tree(FilledText);
  // No. 1's name takes columns 1 to 25 of this line, 3 for the position and 22 for the name, so
  // the database text follows after one blank.
  tree.Put(31, 27, "DATABASE: TESTDB (1)");
  ExpectTree(page, tree);
  EXPECT_EQ(page[80], "");
  EXPECT_EQ(page[81], "");
  EXPECT_EQ(page[82], "12-22-2026");
}

TEST_F(SixGenerationChartTest, CompressedCodeBeforeLineEight) {
  Fixture(inst);
  inst.proginfo[10] = "CON";  // compressed print by default
  const std::vector<std::string> on = Print("1{Enter}");
  ASSERT_EQ(on.size(), 83u);
  EXPECT_EQ(on[7], "<CMP-ON1> ");

  // Switched off in the setup menu: the same page without the code.
  tp.ports.output.clear();
  const std::vector<std::string> off = Print("1{Enter}", "1");
  ASSERT_EQ(off.size(), 83u);
  EXPECT_EQ(off[7], " ");
  for (std::size_t i = 0; i < on.size(); ++i) {
    if (i == 7) continue;
    EXPECT_EQ(on[i], off[i]) << "page line " << i + 1;
  }
}

TEST_F(SixGenerationChartTest, Worksheet) {
  Fixture(inst);
  const std::vector<std::string> page = Print("W{Enter}");
  ASSERT_EQ(page.size(), 80u);
  EXPECT_EQ(page[6], "<TITLE-ON1>" + std::string(13, ' ') + "P E D I G R E E   O F    " + std::string(17, '_') +
                         "<TITLE-OFF1>");
  EXPECT_EQ(page[10],
            "            THIS IS CHART NUMBER __________        NUMBER  1  ON THIS CHART IS NUMBER __________ "
            "ON CHART NUMBER __________");
  Geometry tree(WorksheetText);
  // The blank counts: lines are compared exactly, and this one must run to column 27 although the
  // underscores end in column 20.
  tree.Put(31, 27, " ");
  ExpectTree(page, tree);
}

TEST_F(SixGenerationChartTest, ChartNumberLineForms) {
  const std::string u = "__________";
  const struct {
    ChartHeading heading;
    std::string a, n, b, c;
  } cases[] = {
      {{false, 9, 0, 0, 4, false}, u, " 1", u, u},
      {{false, 9, 3, 0, 4, false}, " 3        ", " 1", u, u},
      {{false, 9, 3, 5, 0, false}, " 3        ", " 1", " 5        ", " 0        "},
      {{false, 9, 1234567890, 5, 12, false}, " 123456789", " 1", " 5        ", " 12       "},
      {{false, 12345, -1, 5, 12, true}, u, " 12345", " 5        ", " 12       "},
  };
  // Numbers get a leading blank and are padded or cut to 10 characters, so 1234567890 loses its
  // last digit. A chart number of 0 or -1 gives underscores. A cross-reference position of 0
  // blanks out the chart beside it too, even when that is 4, while a chart of 0 beside position 5
  // prints as 0. The last flag puts the PED number in place of 1.
  for (const auto& c : cases) {
    EXPECT_EQ(SixGenerationChart::ChartNumberLine(c.heading),
              "             THIS IS CHART NUMBER " + c.a + "       NUMBER " + c.n + "  ON THIS CHART IS NUMBER " + c.b +
                  " ON CHART NUMBER " + c.c);
  }
  EXPECT_EQ(SixGenerationChart::DatabaseText({false, 12345}, "MYDB"), "DATABASE: MYDB (12345)");
  EXPECT_EQ(SixGenerationChart::DatabaseText({true, -1}, "MYDB"), " ");
}

TEST_F(SixGenerationChartTest, FiveDigitPedNumberWithPedNum) {
  inst.Person(12345, "Christopher", "", "Columbus");
  inst.proginfo[120] = std::string(43, ' ') + "XPEDNUM";
  const std::vector<std::string> page = Print("12345{Enter}");
  ASSERT_EQ(page.size(), 83u);
  // The prefix "12345:" takes 6 of the 25 columns that position and name share, which leaves 19
  // for a name of 20 letters, so the final s is cut.
  const std::string title = "12345:Christopher Columbu";
  ASSERT_EQ(title.size(), 25u);
  EXPECT_EQ(page[6], "<TITLE-ON1>" + std::string(13, ' ') + "P E D I G R E E   O F    " + title + "<TITLE-OFF1>");
  EXPECT_NE(page[10].find("NUMBER  12345  ON THIS CHART"), std::string::npos) << page[10];
  // No position prefix on the name lines.
  EXPECT_EQ(page[17 + 31 - 1].substr(0, 25), title);
  EXPECT_EQ(page[17 + 15 - 1].substr(21, 17), std::string(17, '.'));
}

}  // namespace
}  // namespace pedigree
