// Text widths measured with the chart's font.
#include "chart/cairo_text.h"

#include <cairo.h>

#include <algorithm>
#include <string>

#include "chart/draw_style.h"

namespace chart {

namespace {

// Widths are measured at this size and scaled, for precision.
constexpr double kMeasureSize = 100;

// Hinting is off so that advances are not rounded to whole pixels; otherwise a width measured at
// 100 could not be scaled to other sizes. Cairo copies the options, so they can be destroyed here,
// while the caller owns the font returned.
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

// The scaled fonts are made from the faces, so the header must go on declaring the faces first.
CairoTextMeasure::CairoTextMeasure()
    : regular_(cairo_toy_font_face_create(kFontFamily, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL)),
      bold_(cairo_toy_font_face_create(kFontFamily, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD)),
      regularScaled_(Scaled(regular_)),
      boldScaled_(Scaled(bold_)) {
  // Negative marks an advance not measured yet, since 0 can be a real one.
  for (auto& table : ascii_) table.fill(-1);
}

CairoTextMeasure::~CairoTextMeasure() {
  cairo_scaled_font_destroy(regularScaled_);
  cairo_scaled_font_destroy(boldScaled_);
  cairo_font_face_destroy(regular_);
  cairo_font_face_destroy(bold_);
}

double CairoTextMeasure::Advance(std::string_view character, bool bold) const {
  const std::string text(character);  // cairo wants it NUL-ended
  cairo_text_extents_t extents{};
  cairo_scaled_font_text_extents(bold ? boldScaled_ : regularScaled_, text.c_str(), &extents);
  return extents.x_advance;
}

// Though const, this fills the mutable caches, so threads sharing one object need a lock.
double CairoTextMeasure::Width(std::string_view utf8, double size, bool bold) const {
  double advance = 0;
  const int weight = bold ? 1 : 0;
  for (std::size_t k = 0; k < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[k]);
    if (lead < 0x80) {
      double& known = ascii_[weight][lead];
      if (known < 0) known = Advance(utf8.substr(k, 1), bold);
      advance += known;
      ++k;
      continue;
    }
    // A longer sequence: its length from the lead byte, its code point as the key.
    std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    // A sequence cut off by the end of the text is shortened to the bytes left.
    length = std::min(length, utf8.size() - k);
    // The mask keeps the lead byte's payload: C3 A9 gives 3, then 3 * 64 + 0x29 = 0xE9.
    char32_t code = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) code = (code << 6) | (static_cast<unsigned char>(utf8[k + i]) & 0x3F);
    const auto [at, added] = others_[weight].try_emplace(code, 0.0);
    if (added) at->second = Advance(utf8.substr(k, length), bold);
    advance += at->second;
    k += length;
  }
  // An advance of 250 at the measuring size is 25 points at size 10.
  return advance * size / kMeasureSize;
}

}  // namespace chart
