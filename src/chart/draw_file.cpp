// Choosing the drawing by the file's format.
#include "chart/draw_file.h"

#include <cctype>

#include "chart/draw.h"
#include "chart/svg_output.h"

namespace chart {

namespace {

// Picks an output format from a file name's ending and turns a layout into that format's bytes.
// SVG is returned straight from its writer, while PDF and PNG arrive through a sink that gathers
// the pieces into one string.
struct Ending {
  const char* suffix;
  Format format;
};
constexpr Ending kEndings[] = {{".pdf", Format::Pdf}, {".svg", Format::Svg}, {".png", Format::Png}};

}  // namespace

std::optional<Format> FormatOf(std::string_view fileName) {
  std::string lower;
  for (char c : fileName) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // The name must be longer than the ending: "a.PDF" gives Pdf, but ".pdf" alone gives nothing.
  for (const Ending& ending : kEndings)
    if (lower.size() > std::string_view(ending.suffix).size() && lower.ends_with(ending.suffix)) return ending.format;
  return std::nullopt;
}

std::string DrawnFile(const Layout& layout, Format format, const FileOptions& options, const CairoTextMeasure& fonts) {
  if (format == Format::Svg) return WriteSvg(layout, options.colouring);
  std::string bytes;
  // Holds `bytes` by reference, so it must not outlive this call.
  const DrawSink sink = [&](std::string_view b) { bytes.append(b); };
  const DrawOptions drawing{options.colouring, options.title};
  if (format == Format::Pdf)
    DrawPdf(layout, options.paper, drawing, fonts, sink);
  else
    DrawPng(layout, options.dpi, drawing, fonts, sink);
  return bytes;
}

}  // namespace chart
