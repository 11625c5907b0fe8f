// The descendant chart: a parent above the children, spouses beside.
#include <algorithm>

#include "chart/ancestor_slots.h"
#include "chart/descendant_units.h"
#include "chart/layout_parts.h"
#include "chart/layouts.h"

namespace chart {
namespace {

// More generations than this could not be read on any sheet.
constexpr int kMostDescendantGenerations = 30;

}  // namespace

Layout DescendantChart(const Tree& tree, long root, const ChartOptions& options, const TextMeasure& measure) {
  const int generations = std::clamp(options.generations == 0 ? 4 : options.generations, 1, kMostDescendantGenerations);
  Layout layout;
  if (!tree.Find(root)) layout.notes.push_back(parts::NoPersonNote(root));
  const parts::DescendantUnits units(tree, root, generations, 2, layout.notes);
  units.Draw(layout, measure);
  parts::Frame(layout, options, measure);
  return layout;
}

}  // namespace chart
