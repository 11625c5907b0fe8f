// A chart's layout as the bytes of a file, in the format its name asks for.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "chart/cairo_text.h"
#include "chart/chart_layout.h"
#include "chart/paper_sheets.h"

namespace chart {

enum class Format { Pdf, Svg, Png };

// The format of a file name's ending (.pdf, .svg, .png, in any case).
std::optional<Format> FormatOf(std::string_view fileName);

struct FileOptions {
  Colouring colouring = Colouring::Sex;
  PaperOptions paper;  // PDF only
  double dpi = 150;    // PNG only
  std::string title;   // the PDF's title
};

// DrawError when it cannot be drawn.
std::string DrawnFile(const Layout& layout, Format format, const FileOptions& options, const CairoTextMeasure& fonts);

}  // namespace chart
