// The chart's font through cairo (DejaVu Sans, found by fontconfig), and the
// widths of texts as the drawing sets them, for the layouts to fit texts by.
#pragma once

#include <array>
#include <string_view>
#include <unordered_map>

#include "chart/chart_layout.h"

typedef struct _cairo_font_face cairo_font_face_t;
typedef struct _cairo_scaled_font cairo_scaled_font_t;

namespace chart {

class CairoTextMeasure : public TextMeasure {
 public:
  CairoTextMeasure();
  ~CairoTextMeasure() override;
  CairoTextMeasure(const CairoTextMeasure&) = delete;
  CairoTextMeasure& operator=(const CairoTextMeasure&) = delete;

  // The advance of the whole text: the sum of its characters' advances, as
  // cairo sets them (no kerning), each measured once. Widths grow with the
  // size in proportion (metrics unhinted, as in PDF).
  double Width(std::string_view utf8, double size, bool bold) const override;
  cairo_font_face_t* Face(bool bold) const { return bold ? bold_ : regular_; }

 private:
  cairo_font_face_t* regular_;
  cairo_font_face_t* bold_;
  // The advance of one character (its UTF-8 bytes) at the measuring size.
  double Advance(std::string_view character, bool bold) const;

  cairo_scaled_font_t* regularScaled_;
  cairo_scaled_font_t* boldScaled_;
  // Advances measured so far: ASCII in a table (negative: not yet), the rest by code point.
  mutable std::array<std::array<double, 128>, 2> ascii_;
  mutable std::array<std::unordered_map<char32_t, double>, 2> others_;
};

}  // namespace chart
