// Paper sizes and where a printed form goes on them.
#pragma once

#include <optional>
#include <string_view>

#include "render/print_job.h"

namespace render {

struct Paper {
  const char* name;
  double width;   // inches
  double height;
};

inline constexpr Paper kLetter{"letter", 8.5, 11.0};
inline constexpr Paper kA4{"a4", 210 / 25.4, 297 / 25.4};
inline constexpr double kMargin = 0.25;  // unprintable edge on every side, inches

// The paper of a name ("letter" or "a4", in any case), if known.
std::optional<Paper> PaperNamed(std::string_view name);

// How a page's form is put on the paper: form inches times `scale`, then
// moved by the offset, give paper inches from the top left.
struct Placement {
  double scale = 1;
  double left = kMargin;
  double top = kMargin;
};

// The form is scaled down, never up, until its printed width and its whole
// length fit inside the margins; it stands at the top left of that area.
Placement PlacePage(const Page& page, const Paper& paper);

}  // namespace render
