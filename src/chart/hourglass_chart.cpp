// The hourglass chart: the person's ancestors above, the descendants below.
#include <algorithm>

#include "chart/ancestor_slots.h"
#include "chart/descendant_units.h"
#include "chart/layout_parts.h"
#include "chart/layouts.h"

namespace chart {
namespace {

using Units = parts::DescendantUnits;
// A join line turns half this gap, 15 points, above the child's box.
constexpr double kRowGap = 30;

// Ignores its argument because Row gives references the same width as full boxes; they differ in
// height alone.
double Breadth(bool) { return Units::kBoxWidth; }

// Generation g of the ancestors is the g-th row above the person's.
Rect Row(int generation, double centre, bool reference) {
  // y grows downwards, so ancestors have negative tops and generation 0 starts at y 0.
  return {centre - Units::kBoxWidth / 2, -generation * (Units::kBoxHeight + kRowGap), Units::kBoxWidth,
          reference ? Units::kReferenceHeight : Units::kBoxHeight};
}

}  // namespace

// Lays out the descendants first, then the ancestors as a separate tree that is slid over the
// person's box and merged in.
Layout HourglassChart(const Tree& tree, long root, const ChartOptions& options, const TextMeasure& measure) {
  // 0 stands for the default of 4; other values are clamped, so 12 becomes 10 and -3 becomes 1.
  const int generations = std::clamp(options.generations == 0 ? 4 : options.generations, 1, 10);
  Layout layout;
  if (!tree.Find(root)) layout.notes.push_back(parts::NoPersonNote(root));
  // The descendants are numbered after every place of the ancestors.
  parts::DescendantUnits units(tree, root, generations, 1L << generations, layout.notes);
  std::unordered_map<long, long> drawn = units.Numbers();
  // The person belongs to both halves, so their own number is kept out of those handed to the
  // ancestor search.
  drawn.erase(root);
  const std::vector<parts::AncestorSlot> slots = parts::AncestorSlots(tree, root, generations, layout.notes, drawn);
  // Starts at 2 because slot 1 is the person. Comparing `first` picks out references that point to
  // a descendant's box rather than to another ancestor's place.
  for (std::size_t n = 2; n < slots.size(); ++n)
    if (slots[n].reference && drawn.count(slots[n].ped) && drawn.at(slots[n].ped) == slots[n].first)
      units.Refer(slots[n].ped);
  units.Draw(layout, measure);
  // The code below reads the first box as the person's, so it cannot go on without one.
  if (layout.boxes.empty()) {
    parts::Frame(layout, options, measure);
    return layout;
  }

  // The ancestors as a tree of their own, its root box put over the person's.
  Layout upper;
  const std::vector<int> boxOf = parts::AncestorBoxes(tree, slots, Breadth, Row, upper, measure);
  const Rect person = layout.boxes.front().rect;
  const Rect& own = upper.boxes[static_cast<std::size_t>(boxOf[1])].rect;
  // With the person's box at x 200 and the upper root at 80, the upper tree moves right by 120.
  parts::Shift(upper, person.x - own.x, 0);
  for (std::size_t number = 2; number < slots.size(); ++number) {
    // Halving a place's number gives the child: 6 and 7 are the parents of 3. A negative index
    // means the place has no box.
    const int parent = boxOf[number], child = boxOf[number / 2];
    if (parent < 0 || child < 0) continue;
    const Rect& c = upper.boxes[static_cast<std::size_t>(child)].rect;
    const Rect& p = upper.boxes[static_cast<std::size_t>(parent)].rect;
    const double x = c.x + c.width / 2, turn = c.y - kRowGap / 2, to = p.x + p.width / 2;
    layout.lines.push_back({{{x, c.y}, {x, turn}, {to, turn}, {to, p.Bottom()}}});
  }
  // The upper copy of the person is skipped, since the lower half already has that box.
  for (std::size_t i = 0; i < upper.boxes.size(); ++i)
    if (static_cast<int>(i) != boxOf[1]) layout.boxes.push_back(std::move(upper.boxes[i]));

  // The ancestors' tops make `top` negative; FitCanvas then brings the whole drawing to the
  // origin.
  double left = 0, top = 0, right = 0, bottom = 0;
  for (const Box& box : layout.boxes) {
    left = std::min(left, box.rect.x);
    top = std::min(top, box.rect.y);
    right = std::max(right, box.rect.Right());
    bottom = std::max(bottom, box.rect.Bottom());
  }
  parts::FitCanvas(layout, {left, top, right - left, bottom - top});
  parts::Frame(layout, options, measure);
  return layout;
}

}  // namespace chart
