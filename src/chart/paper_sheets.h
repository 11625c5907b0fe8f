// Where a chart goes on paper: fitted to one sheet, or at its own size as a
// poster of several sheets cut between columns and generations, each sheet
// overlapping its neighbours so that they can be laid over one another.
#pragma once

#include <vector>

#include "chart/chart_layout.h"
#include "render/paper.h"

namespace chart {

enum class Orientation { Best, Portrait, Landscape };

struct PaperOptions {
  render::Paper paper = render::kLetter;
  Orientation orientation = Orientation::Best;  // Best: the one that shows the chart larger
  bool poster = false;
};

// The strip that two neighbouring sheets of a poster both show, in points.
inline constexpr double kPosterOverlap = 36;

// One sheet: `area` of the canvas drawn at `scale`, its top left corner at
// `at` on the sheet (points from the sheet's top left). `cutsX` and `cutsY`
// are the canvas lines inside the area where a neighbouring sheet begins to
// own the chart, marked on the sheet for cutting and laying over.
struct Sheet {
  double width = 0, height = 0;  // the sheet, in points
  double scale = 1;
  Point at;
  Rect area;
  int row = 0, column = 0;  // from 0
  std::vector<double> cutsX, cutsY;
};

// The sheets of `layout`, row by row. One sheet when the options ask for no
// poster or the chart fits on one sheet at its own size. A poster is cut
// between the boxes, and with a measure between the texts, where it can.
std::vector<Sheet> PlanSheets(const Layout& layout, const PaperOptions& options, const TextMeasure* measure = nullptr);

// The lines at which a span of `length` points is cut into pieces that each
// fit `room` points with the overlap on each inner side. Each cut lies in the
// second half of its piece, where it crosses the fewest `blocked` intervals,
// the furthest such place (the piece's end when nothing is in the way).
std::vector<double> CutPositions(double length, double room, std::vector<std::pair<double, double>> blocked);

}  // namespace chart
