// How a chart looks, the same in every format: the fill of a box or segment
// by sex or generation, the strokes, and the font.
#pragma once

#include <string>

#include "chart/chart_layout.h"

namespace chart {

struct Colour {
  double r = 1, g = 1, b = 1;  // 0 to 1
  std::string Hex() const;     // "#rrggbb"
};

inline constexpr const char* kFontFamily = "DejaVu Sans";
inline constexpr Colour kInk{0, 0, 0};          // texts
inline constexpr Colour kOutline{0.3, 0.3, 0.3};  // boxes and segments
inline constexpr Colour kJoin{0.2, 0.2, 0.2};     // lines between people
inline constexpr Colour kMarks{0.4, 0.4, 0.4};    // a poster's overlap marks and sheet labels
inline constexpr double kOutlineWidth = 0.75;  // points
inline constexpr double kJoinWidth = 0.75;
inline constexpr double kReferenceDash = 2;  // the dash of a reference's outline

// The fill of a person's box or segment; an empty place of a fan is white.
Colour Fill(Colouring colouring, Sex sex, int generation, bool reference, bool empty);

}  // namespace chart
