// A chart's layout as SVG, written by hand so that every text is a <text>
// element that readers can search and copy (cairo's SVG sets glyph outlines).
#pragma once

#include <string>
#include <string_view>

#include "chart/chart_layout.h"

namespace chart {

// One canvas of the layout's size in points, on a white ground.
std::string WriteSvg(const Layout& layout, Colouring colouring);

// UTF-8 text as XML character data or attribute value: markup characters as
// entities; characters XML forbids (controls, broken UTF-8) as U+FFFD.
std::string XmlEscaped(std::string_view utf8);

}  // namespace chart
