// The chart load of the printed pedigree charts: the worksheet templates, the
// nine-block load with the spouse of No. 1, the fixed-width chart lines and
// the list of the people on the last chart. Also the items that the chart
// page layouts print.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "frame/page_line.h"

namespace frame {
class Frame;
}

namespace pedigree {

class PedigreeTable;

// What one item of a chart page layout prints.
enum class ItemKind {
  // The chart lines of an index.
  Name,
  Born,
  BirthPlace,
  Married,
  Died,
  DeathPlace,
  // Marks of the tree.
  SpouseMarker,
  Bar,
  Slash,
  Backslash,
  // Parts of the page around the tree; each page gives them their texts.
  Blank,         // one blank character
  Title,         // the title line with the name of No. 1
  Header,        // the number text or chart-number line
  DatabaseText,  // the database beside No. 1
  CompressedOn,  // printer code line 2 when compressed print is on
  Date,          // the system date
};

struct ChartItem {
  ItemKind kind = ItemKind::Blank;
  int index = 0;
};

using ChartLayoutLine = frame::LayoutLine<ChartItem, 8>;

// Short names for the rows of the page layout tables.
namespace layout {
constexpr ChartItem Name(int k) { return {ItemKind::Name, k}; }
constexpr ChartItem Born(int k) { return {ItemKind::Born, k}; }
constexpr ChartItem BirthPlace(int k) { return {ItemKind::BirthPlace, k}; }
constexpr ChartItem Married(int k) { return {ItemKind::Married, k}; }
constexpr ChartItem Died(int k) { return {ItemKind::Died, k}; }
constexpr ChartItem DeathPlace(int k) { return {ItemKind::DeathPlace, k}; }
inline constexpr ChartItem Marker{ItemKind::SpouseMarker, 0};
inline constexpr ChartItem Bar{ItemKind::Bar, 0};
inline constexpr ChartItem Slash{ItemKind::Slash, 0};
inline constexpr ChartItem Backslash{ItemKind::Backslash, 0};
inline constexpr ChartItem Blank{ItemKind::Blank, 0};
inline constexpr ChartItem Title{ItemKind::Title, 0};
inline constexpr ChartItem Header{ItemKind::Header, 0};
inline constexpr ChartItem DatabaseText{ItemKind::DatabaseText, 0};
inline constexpr ChartItem CompressedOn{ItemKind::CompressedOn, 0};
inline constexpr ChartItem Date{ItemKind::Date, 0};
}  // namespace layout

// The fixed-width lines of one chart, indexes as in the pedigree table.
struct ChartLines {
  std::array<std::string, 64> name;
  std::array<std::string, 32> born, birthPlace, married, died, deathPlace;
  // Beside No. 1's detail lines: ". " when the spouse is printed.
  std::string spouseMarker = "  ";

  // The text of a chart-line or tree-mark item; empty for the page parts.
  const std::string& Text(const ChartItem& item) const;
};

// What a page prints about No. 1 besides the chart lines.
struct ChartHeading {
  bool worksheet = false;
  long recordNumber = 0;  // No. 1's PED number
  // From No. 1's record: this chart's number, and No. 1's position on another chart.
  long chartNumber = 0;
  long crossRefPosition = 0;
  long crossRefChart = 0;
  bool xpednum = false;  // name No. 1 by PED number
};

// Page lines of the charts look for Esc before every fourth line.
inline constexpr int kLinesPerPoll = 4;

enum class ChartOutcome { Chart, Worksheet, Aborted };

class ChartAssembly {
 public:
  ChartAssembly(frame::Frame& frame, PedigreeTable& table);

  // The worksheet forms of all chart lines; index 0 blank when the spouse of
  // No. 1 is not wanted.
  void PrepareChartTemplates();
  // The chart load. In single-chart mode (`multiChart` false) it asks for No. 1
  // or W; otherwise No. 1 is `runNumber`.
  ChartOutcome AssembleChartPedigree(bool multiChart, long runNumber = 0);
  // The names and details of the table cut into the chart lines of `feature`.
  void FormatChartLines(int feature);

  // Characters 44 to 50 of the options text say "XPEDNUM": no position prefix,
  // and the headers name No. 1 by PED number.
  bool XPedNumOption() const;

  ChartLines lines;
  bool spouseWanted = true;
  long recordNumber = 0;     // No. 1 of the chart, -1 for a worksheet
  std::vector<long> chartList;
  bool listAvailable = false;  // a chart was built: the exit offers the list

 private:
  bool AskRecordNumber();
  void LoadSpouse();
  void LoadSpouseRecord(long spouse);

  frame::Frame& frame_;
  PedigreeTable& table_;
  std::array<long, 8> savedPed_{};  // ancestors 8 to 15 during the load
};

}  // namespace pedigree
