// A laid-out job as PDF, drawn with cairo in a monospaced font found through
// fontconfig.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "render/paper.h"
#include "render/print_job.h"

namespace render {

struct RenderError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct MonospaceFont {
  std::string family;
  std::string file;
  std::vector<char32_t> missing;  // code page 437 glyphs it lacks (none for the font chosen)
};

// The font for printing: DejaVu Sans Mono when it is installed, else the
// first monospaced font that has all 256 code page 437 glyphs. RenderError
// when no monospaced font has them all.
MonospaceFont FindMonospaceFont();

// The code page 437 glyphs that the font fontconfig gives for `name` lacks.
MonospaceFont DescribeFont(const std::string& name);

// One sheet of `paper` per page. The bytes go to `sink` as they are made; a
// sink that throws ends the writing with RenderError. RenderError as well for
// a document without pages.
using PdfSink = std::function<void(std::string_view)>;
void WritePdf(const Document& document, const Paper& paper, const MonospaceFont& font, const PdfSink& sink);

// Frees the font caches that cairo and fontconfig keep, at the end of a run,
// so that a leak checker sees only leaks of our own. Nothing may be drawn after.
void ReleaseFontCaches();

}  // namespace render
