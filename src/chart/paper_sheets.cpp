// Fitting a chart to a sheet, or tiling it over several as a poster.
#include "chart/paper_sheets.h"

#include <algorithm>
#include <utility>

namespace chart {

namespace {

constexpr double kPointsPerInch = 72;

struct SheetSize {
  double width, height;  // points
};

SheetSize SizeOf(const render::Paper& paper, bool landscape) {
  const double w = paper.width * kPointsPerInch, h = paper.height * kPointsPerInch;
  return landscape ? SheetSize{h, w} : SheetSize{w, h};
}

constexpr double kMargin = render::kMargin * kPointsPerInch;

// The whole chart on one sheet, scaled to fill the printable area, centred.
Sheet Fitted(const Layout& layout, SheetSize size) {
  const double roomX = size.width - 2 * kMargin, roomY = size.height - 2 * kMargin;
  Sheet sheet;
  sheet.width = size.width;
  sheet.height = size.height;
  sheet.area = Rect{0, 0, layout.width, layout.height};
  if (layout.width > 0 && layout.height > 0) sheet.scale = std::min(roomX / layout.width, roomY / layout.height);
  sheet.at = Point{kMargin + (roomX - layout.width * sheet.scale) / 2, kMargin + (roomY - layout.height * sheet.scale) / 2};
  return sheet;
}

double FittedScale(const Layout& layout, SheetSize size) { return Fitted(layout, size).scale; }

// The upright rectangle round a text's box, turned with the text.
Rect TextBounds(const Text& text, const TextMeasure& measure) {
  double left = 1e300, top = 1e300, right = -1e300, bottom = -1e300;
  for (const Point& p : TextCorners(text, measure))
    left = std::min(left, p.x), right = std::max(right, p.x), top = std::min(top, p.y), bottom = std::max(bottom, p.y);
  return Rect{left, top, right - left, bottom - top};
}

// What a cut across one axis should not go through, as intervals along the
// other: the boxes, and with a measure every text (a fan's names).
std::vector<std::pair<double, double>> Blocked(const Layout& layout, bool across, const TextMeasure* measure) {
  std::vector<std::pair<double, double>> blocked;
  auto block = [&](const Rect& r) { blocked.emplace_back(across ? r.x : r.y, across ? r.Right() : r.Bottom()); };
  for (const Box& box : layout.boxes) block(box.rect);
  if (measure == nullptr) return blocked;
  for (const Segment& segment : layout.segments)
    for (const Text& text : segment.texts) block(TextBounds(text, *measure));
  for (const Text& text : layout.texts) block(TextBounds(text, *measure));
  return blocked;
}

// The sheets of the poster with these cuts, row by row.
std::vector<Sheet> Tiled(const Layout& layout, SheetSize size, const std::vector<double>& cutsX,
                         const std::vector<double>& cutsY) {
  auto bounds = [](double length, const std::vector<double>& cuts) {
    std::vector<double> b{0};
    b.insert(b.end(), cuts.begin(), cuts.end());
    b.push_back(length);
    return b;
  };
  const std::vector<double> xs = bounds(layout.width, cutsX), ys = bounds(layout.height, cutsY);
  std::vector<Sheet> sheets;
  for (std::size_t r = 0; r + 1 < ys.size(); ++r) {
    for (std::size_t c = 0; c + 1 < xs.size(); ++c) {
      Sheet sheet;
      sheet.width = size.width;
      sheet.height = size.height;
      sheet.row = static_cast<int>(r);
      sheet.column = static_cast<int>(c);
      const double left = c == 0 ? 0 : xs[c] - kPosterOverlap;
      const double right = c + 2 == xs.size() ? xs[c + 1] : xs[c + 1] + kPosterOverlap;
      const double top = r == 0 ? 0 : ys[r] - kPosterOverlap;
      const double bottom = r + 2 == ys.size() ? ys[r + 1] : ys[r + 1] + kPosterOverlap;
      sheet.area = Rect{left, top, right - left, bottom - top};
      sheet.at = Point{kMargin, kMargin};
      if (c > 0) sheet.cutsX.push_back(xs[c]);
      if (c + 2 < xs.size()) sheet.cutsX.push_back(xs[c + 1]);
      if (r > 0) sheet.cutsY.push_back(ys[r]);
      if (r + 2 < ys.size()) sheet.cutsY.push_back(ys[r + 1]);
      sheets.push_back(std::move(sheet));
    }
  }
  return sheets;
}

}  // namespace

std::vector<double> CutPositions(double length, double room, std::vector<std::pair<double, double>> blocked) {
  // How many intervals a cut at x crosses: those begun before x and not ended by it.
  std::vector<double> starts, ends;
  for (const auto& [from, to] : blocked) starts.push_back(from), ends.push_back(to);
  std::sort(starts.begin(), starts.end());
  std::sort(ends.begin(), ends.end());
  auto crossed = [&](double x) {
    return (std::lower_bound(starts.begin(), starts.end(), x) - starts.begin()) -
           (std::upper_bound(ends.begin(), ends.end(), x) - ends.begin());
  };
  std::vector<double> cuts;
  double previous = 0, lead = 0;  // lead: the overlap a piece shows before its first cut
  while (length - previous + lead > room) {
    const double far = previous - lead + room - kPosterOverlap;
    const double near = previous + (far - previous) / 2;
    // The candidates: the piece's end, and the middle of each stretch between
    // two ends of intervals in its second half. The fewest crossings win, then
    // the furthest.
    std::vector<double> marks{near, far};
    for (const std::vector<double>* v : {&starts, &ends})
      for (auto it = std::upper_bound(v->begin(), v->end(), near); it != v->end() && *it < far; ++it) marks.push_back(*it);
    std::sort(marks.begin(), marks.end());
    double cut = far;
    long fewest = crossed(far);
    for (std::size_t k = marks.size() - 1; k-- > 0 && fewest > 0;) {
      const double middle = (marks[k] + marks[k + 1]) / 2;
      const long n = crossed(middle);
      if (n < fewest) cut = middle, fewest = n;
    }
    cuts.push_back(cut);
    previous = cut;
    lead = kPosterOverlap;
  }
  return cuts;
}

std::vector<Sheet> PlanSheets(const Layout& layout, const PaperOptions& options, const TextMeasure* measure) {
  const SheetSize portrait = SizeOf(options.paper, false), landscape = SizeOf(options.paper, true);
  auto inLandscape = [&](bool landscapeIsBetter) {
    if (options.orientation == Orientation::Portrait) return false;
    if (options.orientation == Orientation::Landscape) return true;
    return landscapeIsBetter;
  };
  if (!options.poster) {
    const bool turned = inLandscape(FittedScale(layout, landscape) > FittedScale(layout, portrait));
    return {Fitted(layout, turned ? landscape : portrait)};
  }

  // What the cuts must not go through, found once for both orientations.
  const std::vector<std::pair<double, double>> blockedX = Blocked(layout, true, measure),
                                               blockedY = Blocked(layout, false, measure);
  struct Cuts {
    std::vector<double> x, y;
    std::size_t Sheets() const { return (x.size() + 1) * (y.size() + 1); }
  };
  auto cutsFor = [&](SheetSize size) {
    return Cuts{CutPositions(layout.width, size.width - 2 * kMargin, blockedX),
                CutPositions(layout.height, size.height - 2 * kMargin, blockedY)};
  };
  const Cuts portraitCuts = cutsFor(portrait), landscapeCuts = cutsFor(landscape);
  const bool turned = inLandscape(landscapeCuts.Sheets() < portraitCuts.Sheets());
  const SheetSize size = turned ? landscape : portrait;
  const Cuts& cuts = turned ? landscapeCuts : portraitCuts;
  // A chart that fits one sheet at its own size is simply fitted to it.
  if (cuts.x.empty() && cuts.y.empty()) return {Fitted(layout, size)};
  return Tiled(layout, size, cuts.x, cuts.y);
}

}  // namespace chart
