// The choice among the chart kinds.
#include "chart/layouts.h"

namespace chart {

// Hands all its arguments on unchanged to the builder of the chosen kind; a value outside the four
// kinds falls past the switch and yields a default-made Layout.
Layout LayOut(Kind kind, const Tree& tree, long root, const ChartOptions& options, const TextMeasure& measure) {
  switch (kind) {
    case Kind::Fan: return FanChart(tree, root, options, measure);
    case Kind::Ancestors: return AncestorChart(tree, root, options, measure);
    case Kind::Descendants: return DescendantChart(tree, root, options, measure);
    case Kind::Hourglass: return HourglassChart(tree, root, options, measure);
  }
  return {};
}

}  // namespace chart
