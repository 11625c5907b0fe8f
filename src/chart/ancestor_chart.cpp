// The ancestor chart: boxes in columns by generation, the person at the left,
// each box's father and mother to its right, joined by lines.
#include <algorithm>
#include <unordered_map>

#include "chart/ancestor_slots.h"
#include "chart/layout_parts.h"
#include "chart/layouts.h"

namespace chart {
namespace {

constexpr double kBoxWidth = 150, kBoxHeight = 62, kReferenceHeight = 32;
constexpr double kColumnGap = 36, kSeparation = 8;

}  // namespace

namespace parts {

std::vector<int> AncestorBoxes(const Tree& tree, const std::vector<AncestorSlot>& slots, double (*breadthOf)(bool),
                               Rect (*place)(int, double, bool), Layout& layout, const TextMeasure& measure,
                               bool skipRoot) {
  std::vector<TidyNode> nodes;
  std::vector<long> numbers;
  std::unordered_map<long, int> node;
  for (long number = 1; number < static_cast<long>(slots.size()); ++number) {
    const AncestorSlot& slot = slots[static_cast<std::size_t>(number)];
    if (slot.ped == 0) continue;
    node[number] = static_cast<int>(nodes.size());
    nodes.push_back({breadthOf(slot.reference), {}});
    numbers.push_back(number);
    if (number > 1) nodes[static_cast<std::size_t>(node.at(number / 2))].children.push_back(node.at(number));
  }
  std::vector<int> boxOf(slots.size(), -1);
  if (nodes.empty()) return boxOf;
  const std::vector<double> centres = TidyCentres(nodes, kSeparation);
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const long number = numbers[i];
    const AncestorSlot& slot = slots[static_cast<std::size_t>(number)];
    if (number == 1 && skipRoot) continue;
    const Person& person = *tree.Find(slot.ped);
    Box box;
    box.rect = place(GenerationOf(number), centres[i], slot.reference);
    box.ped = slot.ped;
    box.generation = GenerationOf(number);
    box.sex = person.sex;
    box.reference = slot.reference;
    BoxFrame frame(box.rect);
    box.texts = FillFrame(frame,
                          slot.reference ? ReferenceLines(person, slot.first, kDateSize + 1)
                                         : PersonLines(person, slot.referred ? number : 0, kNameSize, kDateSize),
                          measure);
    boxOf[static_cast<std::size_t>(number)] = static_cast<int>(layout.boxes.size());
    layout.boxes.push_back(std::move(box));
  }
  return boxOf;
}

}  // namespace parts

namespace {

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
  const std::vector<int> boxOf =
      parts::AncestorBoxes(tree, slots, Breadth, Column, layout, measure, false);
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
