// The box a text takes on the canvas.
#include "chart/chart_layout.h"

#include <cmath>
#include <numbers>

namespace chart {

// Lays the text's box out unturned from its anchor, then maps each corner through two unit
// vectors, one along the base line and one up from it. As y grows downwards, angle 0 gives along
// (1, 0) and up (0, -1).
std::array<Point, 4> TextCorners(const Text& text, const TextMeasure& measure) {
  const double width = measure.Width(text.text, text.size, text.bold);
  const double start = text.anchor == Anchor::Start ? 0 : text.anchor == Anchor::Middle ? -width / 2 : -width;
  const double turn = text.angle * std::numbers::pi / 180;
  const Point along{std::cos(turn), std::sin(turn)}, up{std::sin(turn), -std::cos(turn)};
  auto at = [&](double x, double y) {
    return Point{text.at.x + along.x * x + up.x * y, text.at.y + along.y * x + up.y * y};
  };
  const double low = -kDescent * text.size, high = kAscent * text.size;
  return {at(start, low), at(start + width, low), at(start + width, high), at(start, high)};
}

}  // namespace chart
