// A laid-out job as UTF-8 text: one text line per printed line, the
// characters in their columns, each page ended by a form feed.
#pragma once

#include <string>

#include "render/print_job.h"

namespace render {

// A character printed over another takes its place unless it is a blank, as
// ink on paper does. Blanks printed at a line's end are kept.
std::string RenderText(const Document& document);

}  // namespace render
