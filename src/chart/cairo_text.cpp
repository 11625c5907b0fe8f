// Text widths measured with the chart's font.
#include "chart/cairo_text.h"

#include <cairo.h>

#include <string>

#include "chart/draw_style.h"

namespace chart {

namespace {

// Widths are measured at this size and scaled, for precision.
constexpr double kMeasureSize = 100;

cairo_scaled_font_t* Scaled(cairo_font_face_t* face) {
  cairo_matrix_t font, identity;
  cairo_matrix_init_scale(&font, kMeasureSize, kMeasureSize);
  cairo_matrix_init_identity(&identity);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_scaled_font_t* scaled = cairo_scaled_font_create(face, &font, &identity, options);
  cairo_font_options_destroy(options);
  return scaled;
}

}  // namespace

CairoTextMeasure::CairoTextMeasure()
    : regular_(cairo_toy_font_face_create(kFontFamily, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL)),
      bold_(cairo_toy_font_face_create(kFontFamily, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD)),
      regularScaled_(Scaled(regular_)),
      boldScaled_(Scaled(bold_)) {}

CairoTextMeasure::~CairoTextMeasure() {
  cairo_scaled_font_destroy(regularScaled_);
  cairo_scaled_font_destroy(boldScaled_);
  cairo_font_face_destroy(regular_);
  cairo_font_face_destroy(bold_);
}

double CairoTextMeasure::Width(std::string_view utf8, double size, bool bold) const {
  if (utf8.empty()) return 0;
  const std::string text(utf8);  // cairo wants it NUL-ended
  cairo_text_extents_t extents{};
  cairo_scaled_font_text_extents(bold ? boldScaled_ : regularScaled_, text.c_str(), &extents);
  return extents.x_advance * size / kMeasureSize;
}

}  // namespace chart
