// The fan chart: the person in the middle, each generation of ancestors a ring
// of segments outside the last, fathers on the left of mothers.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "chart/ancestor_slots.h"
#include "chart/layout_parts.h"
#include "chart/layouts.h"

namespace chart {
namespace {

constexpr double kCentreRadius = 62;
// Rings with names, dates and places across the radius, then rings whose
// names turn along it where the segments get narrow.
constexpr double kInnerRingWidth = 74, kOuterRingWidth = 100;
constexpr int kInnerRings = 3;

double Radians(double degrees) { return degrees * std::numbers::pi / 180; }

double NameSize(int generation) { return generation == 0 ? 11 : generation <= 2 ? 9.5 : 8; }
double DateSize(int generation) { return generation == 0 ? 8.5 : 7; }

// The texts of one segment: across the radius or along it, whichever keeps
// more of its lines, the preferred way on a tie.
std::vector<Text> SegmentTexts(const Segment& segment, const std::vector<parts::TextLine>& lines, bool preferRadial,
                               const TextMeasure& measure) {
  if (segment.inner == 0) {
    parts::CentreFrame frame(segment);
    return parts::FillFrame(frame, lines, measure);
  }
  parts::SegmentFrame preferred(segment, preferRadial), other(segment, !preferRadial);
  std::vector<Text> best = parts::FillFrame(preferred, lines, measure);
  if (best.size() == lines.size()) return best;
  std::vector<Text> second = parts::FillFrame(other, lines, measure);
  return second.size() > best.size() ? second : best;
}

}  // namespace

Layout FanChart(const Tree& tree, long root, const ChartOptions& options, const TextMeasure& measure) {
  const int generations = std::clamp(options.generations == 0 ? 6 : options.generations, 1, 10);
  const double degrees = std::clamp(options.fanDegrees, 180.0, 360.0);
  const double first = 270 - degrees / 2;  // the fan opens upwards
  Layout layout;
  const std::vector<parts::AncestorSlot> slots = parts::AncestorSlots(tree, root, generations, layout.notes);
  if (slots[1].ped == 0) layout.notes.push_back(parts::NoPersonNote(root));

  // The radii of the rings. A ring starts further out where its segments
  // would be too narrow for one line of the smallest text; the ring inside
  // then grows to meet it.
  std::vector<double> inner(static_cast<std::size_t>(generations)), outer(static_cast<std::size_t>(generations));
  inner[0] = 0;
  outer[0] = kCentreRadius;
  for (int g = 1; g < generations; ++g) {
    const double half = std::min(Radians(degrees / std::pow(2.0, g)) / 2, Radians(89));
    const double line = (kAscent + kDescent) * parts::kMinimumSize + 6;  // with the margins
    const double needed = (line / 2) / std::tan(half);
    const auto k = static_cast<std::size_t>(g);
    inner[k] = std::max(outer[k - 1], needed);
    outer[k - 1] = inner[k];
    outer[k] = inner[k] + (g <= kInnerRings ? kInnerRingWidth : kOuterRingWidth);
  }
  const Point centre{0, 0};

  for (long number = 1; number < static_cast<long>(slots.size()); ++number) {
    const parts::AncestorSlot& slot = slots[static_cast<std::size_t>(number)];
    const long child = number / 2;
    // Empty places are drawn only as the missing parents of someone drawn in
    // full.
    if (slot.ped == 0 && (number == 1 || slots[static_cast<std::size_t>(child)].ped == 0 ||
                          slots[static_cast<std::size_t>(child)].reference))
      continue;
    const int g = parts::GenerationOf(number);
    const auto k = static_cast<std::size_t>(g);
    const double step = degrees / std::pow(2.0, g);
    Segment segment;
    segment.centre = centre;
    segment.inner = inner[k];
    segment.outer = outer[k];
    segment.start = first + step * static_cast<double>(number - (1L << g));
    segment.end = segment.start + step;
    segment.ped = slot.ped;
    segment.generation = g;
    segment.reference = slot.reference;
    if (const Person* person = tree.Find(slot.ped)) {
      segment.sex = person->sex;
      const std::vector<parts::TextLine> lines =
          slot.reference ? parts::ReferenceLines(*person, slot.first, DateSize(g))
                         : parts::PersonLines(*person, slot.referred ? number : 0, NameSize(g), DateSize(g));
      const double middle = (segment.inner + segment.outer) / 2;
      const bool narrow = Radians(step) * middle < segment.outer - segment.inner;
      segment.texts = SegmentTexts(segment, lines, narrow, measure);
    }
    layout.segments.push_back(std::move(segment));
  }

  // The canvas holds the fan as far as it is drawn: its centre and the outer
  // arc's ends and turning points.
  double radius = 0;
  for (const Segment& segment : layout.segments) radius = std::max(radius, segment.outer);
  double left = 0, top = 0, right = 0, bottom = 0;
  auto take = [&](double degreesAt) {
    const Point p{radius * std::cos(Radians(degreesAt)), radius * std::sin(Radians(degreesAt))};
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  };
  take(first);
  take(first + degrees);
  for (double turn = std::ceil(first / 90) * 90; turn < first + degrees; turn += 90) take(turn);
  parts::FitCanvas(layout, {left, top, right - left, bottom - top});
  parts::Frame(layout, options, measure);
  return layout;
}

}  // namespace chart
