// Fitting a form into the printable area of a sheet.
#include "render/paper.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace render {

std::optional<Paper> PaperNamed(std::string_view name) {
  std::string lower;
  // The cast keeps bytes above 127 from reaching tolower as negative values, which is undefined.
  for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const Paper& paper : {kLetter, kA4})
    if (lower == paper.name) return paper;
  return std::nullopt;
}

// One scale serves both directions, so proportions hold. On letter paper a full 13.2 inch line
// gives min(10.5 / 11, 8 / 13.2), about 0.61.
Placement PlacePage(const Page& page, const Paper& paper) {
  const double width = paper.width - 2 * kMargin;
  const double height = paper.height - 2 * kMargin;
  double scale = std::min(1.0, height / kFormLength);
  if (page.width > 0) scale = std::min(scale, width / page.width);
  return Placement{scale, kMargin, kMargin};
}

}  // namespace render
