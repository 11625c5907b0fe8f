// The four kinds of chart, each laid out from a tree as plain geometry.
#pragma once

#include <string>

#include "chart/chart_layout.h"

namespace chart {

enum class Kind { Fan, Ancestors, Descendants, Hourglass };

// What every kind is given besides the tree and the person.
struct ChartOptions {
  int generations = 0;  // 0: the kind's default (fan and ancestors 6, descendants and hourglass 4)
  double fanDegrees = 240;  // fan only: 180 to 360
  Colouring colouring = Colouring::Sex;
  std::string title;     // "Ancestors of ..." with the date, made by the caller
  std::string database;  // the database's name, set in a corner
};

// The chart of `kind` for person `root` (a PED number the tree finds). The
// canvas is as large as the chart needs; the drawing fits it to the paper.
// Texts are fitted with `measure`: shrunk to a smallest readable size, then
// given names cut to initials, never drawn over another text.
//
// A person met again is a small reference box or segment ("see No. 12")
// naming the number of the one drawn in full, which then shows "No. 12":
// among ancestors their place (No. 1 the person, Nos. 2k and 2k+1 the
// parents of No. k), among descendants and their spouses the order of the
// chart (the person No. 1, in the hourglass the others numbered after every
// place of the ancestors). A loop in the data ends there, with a note in
// Layout::notes and its Text.
Layout LayOut(Kind kind, const Tree& tree, long root, const ChartOptions& options, const TextMeasure& measure);

// Each kind on its own (LayOut chooses among them).
Layout FanChart(const Tree& tree, long root, const ChartOptions& options, const TextMeasure& measure);
Layout AncestorChart(const Tree& tree, long root, const ChartOptions& options, const TextMeasure& measure);
Layout DescendantChart(const Tree& tree, long root, const ChartOptions& options, const TextMeasure& measure);
Layout HourglassChart(const Tree& tree, long root, const ChartOptions& options, const TextMeasure& measure);

}  // namespace chart
