// One drawing of a chart's layout through cairo: PDF on sheets of paper, or
// PNG as one canvas. Texts are real text in the PDF, straight or turned.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "chart/cairo_text.h"
#include "chart/chart_layout.h"
#include "chart/paper_sheets.h"

namespace chart {

struct DrawError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct DrawOptions {
  Colouring colouring = Colouring::Sex;
  std::string title;  // the PDF's title in its document information
};

// The bytes go to the sink as they are made; a sink that throws ends the
// drawing with DrawError carrying its message.
using DrawSink = std::function<void(std::string_view)>;

// One page for each sheet PlanSheets gives.
void DrawPdf(const Layout& layout, const PaperOptions& paper, const DrawOptions& options,
             const CairoTextMeasure& fonts, const DrawSink& sink);

// The PNG's size in pixels at `dpi`: the canvas's points as pixels at that
// resolution, rounded up.
struct PixelSize {
  int width = 0, height = 0;
};
PixelSize PngSize(const Layout& layout, double dpi);

// The canvas on a white ground. DrawError when the image would be larger than
// cairo draws (32767 pixels a side).
void DrawPng(const Layout& layout, double dpi, const DrawOptions& options, const CairoTextMeasure& fonts,
             const DrawSink& sink);

}  // namespace chart
