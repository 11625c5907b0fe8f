// The ancestor chart: boxes in columns by generation, the person at the left,
// each box's father and mother to its right, joined by lines.
#include <algorithm>

#include "chart/ancestor_slots.h"
#include "chart/layout_parts.h"
#include "chart/layouts.h"

namespace chart {
namespace {

constexpr double kBoxWidth = 150, kBoxHeight = 62, kReferenceHeight = 32;
constexpr double kColumnGap = 36;

double Breadth(bool reference) { return reference ? kReferenceHeight : kBoxHeight; }

Rect Column(int generation, double centre, bool reference) {
  const double height = Breadth(reference);
  return {generation * (kBoxWidth + kColumnGap), centre - height / 2, kBoxWidth, height};
}

}  // namespace

Layout AncestorChart(const Tree& tree, long root, const ChartOptions& options, const TextMeasure& measure) {
  const int generations = std::clamp(options.generations == 0 ? 6 : options.generations, 1, 10);
  Layout layout;
  const std::vector<parts::AncestorSlot> slots = parts::AncestorSlots(tree, root, generations, layout.notes);
  if (slots[1].ped == 0) layout.notes.push_back(parts::NoPersonNote(root));
  const std::vector<int> boxOf = parts::AncestorBoxes(tree, slots, Breadth, Column, layout, measure);
  // Each parent's line leaves the child's box at its right, turns in the gap
  // between the columns and meets the parent's box at its left.
  for (long number = 2; number < static_cast<long>(slots.size()); ++number) {
    const int parent = boxOf[static_cast<std::size_t>(number)], child = boxOf[static_cast<std::size_t>(number / 2)];
    if (parent < 0 || child < 0) continue;
    const Rect& c = layout.boxes[static_cast<std::size_t>(child)].rect;
    const Rect& p = layout.boxes[static_cast<std::size_t>(parent)].rect;
    const double turn = c.Right() + kColumnGap / 2, from = c.y + c.height / 2, to = p.y + p.height / 2;
    layout.lines.push_back({{{c.Right(), from}, {turn, from}, {turn, to}, {p.x, to}}});
  }
  for (const Box& box : layout.boxes) {
    layout.width = std::max(layout.width, box.rect.Right());
    layout.height = std::max(layout.height, box.rect.Bottom());
  }
  parts::Frame(layout, options, measure);
  return layout;
}

}  // namespace chart
