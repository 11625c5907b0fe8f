// The 6-generation page: its header, 63 tree lines joined by diagonals, and
// the date line.
#include "pedigree/six_generation_chart.h"

#include <iterator>

#include "frame/basic_text.h"
#include "frame/frame.h"
#include "frame/print_run.h"

namespace pedigree {

namespace {

using namespace layout;

// Page lines 1 to 17: the title between the title codes, the compressed code
// and the chart-number line.
// clang-format off
constexpr ChartLayoutLine kPageTop[] = {
    { 1, {{  1, Blank}}},
    { 2, {{  1, Blank}}},
    { 3, {{  1, Blank}}},
    { 4, {{  1, Blank}}},
    { 5, {{  1, Blank}}},
    { 6, {{  1, Blank}}},
    { 7, {{  1, Title}}},
    { 8, {{  1, CompressedOn}, {  1, Blank}}},
    { 9, {{  1, Blank}}},
    {10, {{  1, Blank}}},
    {11, {{  1, Header}}},
    {12, {{  1, Blank}}},
    {13, {{  1, Blank}}},
    {14, {{  1, Blank}}},
    {15, {{  1, Blank}}},
    {16, {{  1, Blank}}},
    {17, {{  1, Blank}}},
};

// Page lines 18 to 80: tree lines 1 to 63.
constexpr ChartLayoutLine kTreeLines[] = {
    { 1, {{ 88, Name(16)}, {110, Name(32)}}},
    { 2, {{ 87, Slash}, { 93, Born(16)}, {110, Name(33)}}},
    { 3, {{ 66, Name(8)}, { 93, Married(16)}}},
    { 4, {{ 65, Slash}, { 71, Born(8)}, { 87, Backslash}, { 93, Died(16)}}},
    { 5, {{ 64, Slash}, { 71, BirthPlace(8)}, { 88, Name(17)}, {110, Name(34)}}},
    { 6, {{ 63, Slash}, { 71, Married(8)}, { 93, Born(17)}, {110, Name(35)}}},
    { 7, {{ 44, Name(4)}, { 71, Died(8)}, { 93, Died(17)}}},
    { 8, {{ 43, Slash}, { 49, Born(4)}, { 63, Backslash}, { 71, DeathPlace(8)}}},
    { 9, {{ 42, Slash}, { 49, BirthPlace(4)}, { 88, Name(18)}, {110, Name(36)}}},
    {10, {{ 41, Slash}, { 49, Married(4)}, { 65, Backslash}, { 87, Slash}, { 93, Born(18)}, {110, Name(37)}}},
    {11, {{ 40, Slash}, { 49, Died(4)}, { 66, Name(9)}, { 93, Married(18)}}},
    {12, {{ 39, Slash}, { 49, DeathPlace(4)}, { 71, Born(9)}, { 87, Backslash}, { 93, Died(18)}}},
    {13, {{ 38, Slash}, { 71, BirthPlace(9)}, { 88, Name(19)}, {110, Name(38)}}},
    {14, {{ 37, Slash}, { 71, Died(9)}, { 93, Born(19)}, {110, Name(39)}}},
    {15, {{ 22, Name(2)}, { 71, DeathPlace(9)}, { 93, Died(19)}}},
    {16, {{ 21, Slash}, { 27, Born(2)}}},
    {17, {{ 20, Slash}, { 27, BirthPlace(2)}, { 88, Name(20)}, {110, Name(40)}}},
    {18, {{ 19, Slash}, { 27, Married(2)}, { 39, Backslash}, { 87, Slash}, { 93, Born(20)}, {110, Name(41)}}},
    {19, {{ 18, Slash}, { 27, Died(2)}, { 40, Backslash}, { 66, Name(10)}, { 93, Married(20)}}},
    {20, {{ 17, Slash}, { 27, DeathPlace(2)}, { 65, Slash}, { 71, Born(10)}, { 87, Backslash}, { 93, Died(20)}}},
    {21, {{ 16, Slash}, { 42, Backslash}, { 64, Slash}, { 71, BirthPlace(10)}, { 88, Name(21)}, {110, Name(42)}}},
    {22, {{ 15, Slash}, { 43, Backslash}, { 63, Slash}, { 71, Married(10)}, { 93, Born(21)}, {110, Name(43)}}},
    {23, {{ 14, Slash}, { 44, Name(5)}, { 71, Died(10)}, { 93, Died(21)}}},
    {24, {{ 13, Slash}, { 49, Born(5)}, { 63, Backslash}, { 71, DeathPlace(10)}}},
    {25, {{ 12, Slash}, { 49, BirthPlace(5)}, { 88, Name(22)}, {110, Name(44)}}},
    {26, {{ 11, Slash}, { 49, Died(5)}, { 65, Backslash}, { 87, Slash}, { 93, Born(22)}, {110, Name(45)}}},
    {27, {{ 10, Slash}, { 49, DeathPlace(5)}, { 66, Name(11)}, { 93, Married(22)}}},
    {28, {{  9, Slash}, { 71, Born(11)}, { 87, Backslash}, { 93, Died(22)}}},
    {29, {{  8, Slash}, { 71, BirthPlace(11)}, { 88, Name(23)}, {110, Name(46)}}},
    {30, {{  7, Slash}, { 71, Died(11)}, { 93, Born(23)}, {110, Name(47)}}},
    {31, {{  1, Name(1)}, { 27, DatabaseText}, { 71, DeathPlace(11)}, { 93, Died(23)}}},
    {32, {{  5, Marker}, {  7, Born(1)}}},
    {33, {{  5, Marker}, {  7, BirthPlace(1)}, { 88, Name(24)}, {110, Name(48)}}},
    {34, {{  5, Marker}, {  7, Married(1)}, { 87, Slash}, { 93, Born(24)}, {110, Name(49)}}},
    {35, {{  5, Marker}, {  7, Died(1)}, { 66, Name(12)}, { 93, Married(24)}}},
    {36, {{  5, Marker}, {  7, DeathPlace(1)}, { 65, Slash}, { 71, Born(12)}, { 87, Backslash}, { 93, Died(24)}}},
    {37, {{  5, Marker}, { 12, Backslash}, { 64, Slash}, { 71, BirthPlace(12)}, { 88, Name(25)}, {110, Name(50)}}},
    {38, {{  5, Marker}, { 13, Backslash}, { 63, Slash}, { 71, Married(12)}, { 93, Born(25)}, {110, Name(51)}}},
    {39, {{  5, Marker}, { 14, Backslash}, { 44, Name(6)}, { 71, Died(12)}, { 93, Died(25)}}},
    {40, {{  5, Marker}, { 15, Backslash}, { 43, Slash}, { 49, Born(6)}, { 63, Backslash}, { 71, DeathPlace(12)}}},
    {41, {{  5, Marker}, { 16, Backslash}, { 42, Slash}, { 49, BirthPlace(6)}, { 88, Name(26)}, {110, Name(52)}}},
    {42, {{  5, Marker}, { 17, Backslash}, { 41, Slash}, { 49, Married(6)}, { 65, Backslash}, { 87, Slash}, { 93, Born(26)}, {110, Name(53)}}},
    {43, {{  5, Marker}, { 18, Backslash}, { 40, Slash}, { 49, Died(6)}, { 66, Name(13)}, { 93, Married(26)}}},
    {44, {{  5, Marker}, { 19, Backslash}, { 39, Slash}, { 49, DeathPlace(6)}, { 71, Born(13)}, { 87, Backslash}, { 93, Died(26)}}},
    {45, {{  5, Marker}, { 20, Backslash}, { 38, Slash}, { 71, BirthPlace(13)}, { 88, Name(27)}, {110, Name(54)}}},
    {46, {{  5, Marker}, { 21, Backslash}, { 37, Slash}, { 71, Died(13)}, { 93, Born(27)}, {110, Name(55)}}},
    {47, {{  5, Marker}, { 22, Name(3)}, { 71, DeathPlace(13)}, { 93, Died(27)}}},
    {48, {{  5, Marker}, { 27, Born(3)}}},
    {49, {{  5, Marker}, { 27, BirthPlace(3)}, { 88, Name(28)}, {110, Name(56)}}},
    {50, {{  5, Marker}, { 27, Died(3)}, { 39, Backslash}, { 87, Slash}, { 93, Born(28)}, {110, Name(57)}}},
    {51, {{  5, Marker}, { 27, DeathPlace(3)}, { 66, Name(14)}, { 93, Married(28)}}},
    {52, {{  5, Marker}, { 41, Backslash}, { 65, Slash}, { 71, Born(14)}, { 87, Backslash}, { 93, Died(28)}}},
    {53, {{  5, Marker}, { 42, Backslash}, { 64, Slash}, { 71, BirthPlace(14)}, { 88, Name(29)}, {110, Name(58)}}},
    {54, {{  5, Marker}, { 43, Backslash}, { 63, Slash}, { 71, Married(14)}, { 93, Born(29)}, {110, Name(59)}}},
    {55, {{  1, Name(0)}, { 44, Name(7)}, { 71, Died(14)}, { 93, Died(29)}}},
    {56, {{  7, Born(0)}, { 49, Born(7)}, { 63, Backslash}, { 71, DeathPlace(14)}}},
    {57, {{  7, BirthPlace(0)}, { 49, BirthPlace(7)}, { 88, Name(30)}, {110, Name(60)}}},
    {58, {{  7, Died(0)}, { 49, Died(7)}, { 65, Backslash}, { 87, Slash}, { 93, Born(30)}, {110, Name(61)}}},
    {59, {{  7, DeathPlace(0)}, { 49, DeathPlace(7)}, { 66, Name(15)}, { 93, Married(30)}}},
    {60, {{ 71, Born(15)}, { 87, Backslash}, { 93, Died(30)}}},
    {61, {{ 71, BirthPlace(15)}, { 88, Name(31)}, {110, Name(62)}}},
    {62, {{ 71, Died(15)}, { 93, Born(31)}, {110, Name(63)}}},
    {63, {{ 71, DeathPlace(15)}, { 93, Died(31)}}},};

// Page lines 81 to 83, not on worksheets: two empty lines and the date.
constexpr ChartLayoutLine kPageFoot[] = {
    {81, {}},
    {82, {}},
    {83, {{  1, Date}}},
};
// clang-format on

static_assert(frame::LayoutInOrder(kPageTop, 1));
static_assert(frame::LayoutInOrder(kTreeLines, 1) && std::size(kTreeLines) == 63);
// The foot carries page line numbers, not numbers of its own, so its first entry must be the line
// after the last tree line.
static_assert(frame::LayoutInOrder(kPageFoot, 81));

// As wide as a number field, so the wording after it keeps its column whether the number is filled
// in or left to be written by hand.
const std::string kUnfilled(10, '_');

// A number field of the chart-number line: the number with its blank, 10 wide.
std::string Field(long n) { return frame::Pad(frame::Str(n), 10); }

}  // namespace

std::string SixGenerationChart::ChartNumberLine(const ChartHeading& heading) {
  if (heading.worksheet) {
    return "            THIS IS CHART NUMBER __________        NUMBER  1  ON THIS CHART IS NUMBER __________ ON "
           "CHART NUMBER __________";
  }
  // The position decides for both cross-reference fields. With position 0 both are left as
  // underscores, whatever the other chart's number is; with position 5 and chart 0 they read 5 and
  // 0.
  const bool positioned = heading.crossRefPosition >= 1;
  // A chart number below 1 counts as not given and leaves the blank to fill in. This does not
  // depend on the cross-reference.
  const std::string a = heading.chartNumber >= 1 ? Field(heading.chartNumber) : kUnfilled;
  const std::string b = positioned ? Field(heading.crossRefPosition) : kUnfilled;
  // The other chart shows with the position, even when it is 0.
  const std::string c = positioned ? Field(heading.crossRefChart) : kUnfilled;
  // With xpednum set, the person's record number takes the place of the 1. It is not padded to a
  // fixed width: record 1234 is three characters longer than " 1" and moves the rest of the line
  // three columns to the right.
  const std::string n = heading.xpednum ? frame::Str(heading.recordNumber) : " 1";
  return "             THIS IS CHART NUMBER " + a + "       NUMBER " + n + "  ON THIS CHART IS NUMBER " + b +
         " ON CHART NUMBER " + c;
}

std::string SixGenerationChart::DatabaseText(const ChartHeading& heading, const std::string& databaseName) {
  if (heading.worksheet) return " ";
  // std::to_string puts no blank before the number, unlike the form used in the chart-number line,
  // so the parenthesis closes tightly around it.
  return "DATABASE: " + databaseName + " (" + std::to_string(heading.recordNumber) + ")";
}

// Prepares the texts that occur once on the page, then writes the three layout tables in page
// order through one writer. The tables say where an item stands, and textOf says what it reads.
// Returns false as soon as a table is not written to its end; the lines already sent stay on the
// paper.
bool SixGenerationChart::PrintPage(const ChartLines& lines, const std::string& titleName,
                                   const ChartHeading& heading) {
  frame::Printer& printer = frame_.printer();
  // The codes before and after the text keep the title's print style to this one line; the 13
  // blanks between the first code and the words are part of the title.
  const std::string title =
      printer.Code(10) + frame::Spaces(13) + "P E D I G R E E   O F    " + titleName + printer.Code(11);
  const std::string compressed = printer.On(1) ? printer.Code(2) : std::string();
  const std::string header = ChartNumberLine(heading);
  const std::string database = DatabaseText(heading, frame_.DatabaseName());
  // Read once before printing starts, so a page that runs past midnight still carries the date on
  // which it was begun. A worksheet never prints it.
  const std::string date = frame_.platform().clock.Date();
  const std::string blank = " ";
  // Hands out references, which is why each text above is a named local that lives until the last
  // Write; returning a string built inside the switch would leave the writer with a dangling
  // reference.
  auto textOf = [&](const ChartItem& item) -> const std::string& {
    switch (item.kind) {
      case ItemKind::Blank: return blank;
      case ItemKind::Title: return title;
      case ItemKind::CompressedOn: return compressed;
      case ItemKind::Header: return header;
      case ItemKind::DatabaseText: return database;
      case ItemKind::Date: return date;
      // The ancestors' names, dates and places and the strokes of the tree come from the prepared
      // chart lines. A new kind of item whose text belongs to the page as a whole needs a case of
      // its own above, or it is looked up there.
      default: return lines.Text(item);
    }
  };
  // The same writer serves all three tables, with kLinesPerPoll passed to it once for the whole
  // page.
  frame::PageWriter page(frame_.printer(), frame_.console(), kLinesPerPoll);
  // The second table is not started when the first was stopped, because && ends at the first
  // false.
  if (!page.Write(kPageTop, textOf) || !page.Write(kTreeLines, textOf)) return false;
  if (heading.worksheet) return true;
  return page.Write(kPageFoot, textOf);
}

}  // namespace pedigree
