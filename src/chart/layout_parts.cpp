// Fitting a person's texts, the layered tree placement and the chart's frame.
#include "chart/layout_parts.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace chart::parts {
namespace {

// Fits a person's text into boxes and ring segments, spaces the nodes of a tree, and sets the
// finished drawing on its canvas. FillFrame hands line sizes to a frame's Plan, fits each line to
// the width the frame reports and drops lines by rank until the rest fit. Place depends on what
// the last successful Plan stored, so Plan must come first. FitCanvas sets the layout's size from
// the drawing's bounds, and Frame then adds margins, title and notes around that size.
constexpr double kMargin = 2;  // between a text and the edge of its segment
// Shrunk text gets a size that is a multiple of this; text that fits at its starting size keeps
// it.
constexpr double kSizeStep = 0.25;

double Radians(double degrees) { return degrees * std::numbers::pi / 180; }

// The words of a text, split at blanks.
std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while (at < text.size()) {
    // Skipping runs of blanks means no empty word is ever stored, so blank text gives an empty
    // list.
    const auto start = text.find_first_not_of(' ', at);
    if (start == std::string::npos) break;
    const auto end = text.find(' ', start);
    words.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    at = end == std::string::npos ? text.size() : end;
  }
  return words;
}

// The length in bytes of the UTF-8 character that starts at `at`.
std::size_t CharLength(const std::string& text, std::size_t at) {
  // Bytes whose top bits are 10 continue a character. The result is at least 1, so loops that step
  // by it move on even over malformed text.
  std::size_t length = 1;
  while (at + length < text.size() && (static_cast<unsigned char>(text[at + length]) & 0xC0) == 0x80) ++length;
  return length;
}

// "Anna" becomes "A.", and a name already written "A." stays the same.
std::string Initial(const std::string& word) { return word.substr(0, CharLength(word, 0)) + "."; }

std::string Join(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
  return text;
}

// A place, then with its last parts left off one by one.
std::vector<std::string> PlaceForms(const std::string& place) {
  std::vector<std::string> forms{place};
  std::string rest = place;
  for (auto comma = rest.rfind(", "); comma != std::string::npos; comma = rest.rfind(", ")) {
    // "Bath, Somerset, England" yields itself, then "Bath, Somerset", then "Bath".
    rest.resize(comma);
    forms.push_back(rest);
  }
  return forms;
}

// The height a text of this size takes, and the space after it.
double Band(double size) { return (kAscent + kDescent) * size; }
// The space between two lines is taken from the lower one's size: for 9 over 7 it is 0.15 * 7 =
// 1.05. The Plan methods step down their lines by the same rule, so their blocks end where this
// total says.
double Block(const std::vector<double>& sizes) {
  double total = 0;
  for (std::size_t i = 0; i < sizes.size(); ++i) total += Band(sizes[i]) + (i > 0 ? kLeading * sizes[i] : 0);
  return total;
}

// The angle normalised to (-180, 180].
double Normal(double degrees) {
  // fmod keeps the sign, so both ends need a correction: 270 becomes -90, and -180 becomes 180.
  degrees = std::fmod(degrees, 360);
  if (degrees > 180) degrees -= 360;
  if (degrees <= -180) degrees += 360;
  return degrees;
}

}  // namespace

std::string FullName(const Person& person) {
  const std::string name = Join(Words(person.first + " " + person.middle + " " + person.last));
  return name.empty() ? "(no name)" : name;
}

// Anna Maria Smith gives "Anna Maria Smith", "Anna M. Smith", "A. M. Smith", "A. Smith" and
// "Smith".
std::vector<std::string> NameForms(const Person& person) {
  std::vector<std::string> given = Words(person.first + " " + person.middle);
  const std::string last = Join(Words(person.last));
  if (given.empty() && last.empty()) return {"(no name)"};
  std::vector<std::string> forms;
  auto add = [&](const std::vector<std::string>& words) {
    std::vector<std::string> all = words;
    if (!last.empty()) all.push_back(last);
    const std::string form = Join(all);
    // With a single given name, the initialled form and the first-name form are the same;
    // comparing with the previous entry drops the repeat.
    if (!form.empty() && (forms.empty() || forms.back() != form)) forms.push_back(form);
  };
  add(given);
  // Runs from the last given name to the first, so the first name stays in full the longest.
  for (std::size_t k = given.size(); k-- > 0;) {
    given[k] = Initial(given[k]);
    add(given);
  }
  if (!given.empty()) add({given.front()});
  if (!last.empty()) add({});
  return forms;
}

// The ranks set what goes first when room is short: the birth place, then the marriage, the death,
// the birth date, the number, and the name last.
std::vector<TextLine> PersonLines(const Person& person, long ownNumber, double nameSize, double dateSize,
                                  const std::string& married) {
  std::vector<TextLine> lines;
  // The line points at `person`, who must therefore outlive it.
  lines.push_back({{FullName(person)}, nameSize, true, 0, true, &person});
  if (!person.birth.empty()) lines.push_back({{"b. " + person.birth}, dateSize, false, 3});
  if (!person.birthPlace.empty()) lines.push_back({PlaceForms(person.birthPlace), dateSize, false, 5});
  if (!person.death.empty()) lines.push_back({{"d. " + person.death}, dateSize, false, 4});
  if (!married.empty()) lines.push_back({{"m. " + married}, dateSize, false, 4});
  if (ownNumber > 0) lines.push_back({{"No. " + std::to_string(ownNumber)}, dateSize, false, 2});
  return lines;
}

// Here the name has the higher rank and is given up before the number, which is what leads the
// reader to the full box.
std::vector<TextLine> ReferenceLines(const Person& person, long firstNumber, double nameSize) {
  return {{{FullName(person)}, nameSize, false, 1, true, &person},
          {{"see No. " + std::to_string(firstNumber)}, nameSize, true, 0}};
}

// Tries each form at full size and then shrunk before going on to a shorter one, so a full name in
// small type wins over initials in large type.
std::optional<Text> FitText(const TextLine& line, double size, double width, const TextMeasure& measure,
                            std::vector<double>& widths) {
  if (width <= 0) return std::nullopt;
  // -1 marks a width not yet measured. The stored widths hold for one line at one starting size.
  widths.resize(line.forms.size(), -1);
  auto fit = [&](const std::string& form, double& known) -> std::optional<Text> {
    if (known < 0) known = measure.Width(form, size, line.bold);
    // A form 120 wide at size 9 in a width of 100 comes down to 7.5. The tiny addend in the
    // rounding keeps an exact multiple from slipping a step lower.
    if (known <= width) return Text{form, {}, size, 0, Anchor::Middle, line.bold};
    // Text widths grow with the size, so the size that fits is found at once
    // and then checked.
    double fitted = std::floor(size * width / known / kSizeStep + 1e-9) * kSizeStep;
    while (fitted >= kMinimumSize && measure.Width(form, fitted, line.bold) > width) fitted -= kSizeStep;
    if (fitted >= kMinimumSize) return Text{form, {}, fitted, 0, Anchor::Middle, line.bold};
    return std::nullopt;
  };
  for (std::size_t k = 0; k < line.forms.size(); ++k)
    if (std::optional<Text> text = fit(line.forms[k], widths[k])) return text;
  std::vector<std::string> names;
  if (line.names) {
    names = NameForms(*line.names);
    widths.resize(std::max(widths.size(), names.size()), -1);
    // Form 0 is the full name, already tried above from the line's own forms.
    for (std::size_t k = 1; k < names.size(); ++k)
      if (std::optional<Text> text = fit(names[k], widths[k])) return text;
  }
  const std::vector<std::string>& forms = line.names ? names : line.forms;
  // The last form cut letter by letter, down to its first letter, if it is a
  // last name.
  if (!line.cutLast || forms.empty() || (line.names && Words(line.names->last).empty())) return std::nullopt;
  // With a last name present, the final name form is that last name alone.
  const std::string& last = forms.back();
  std::vector<std::size_t> ends;
  for (std::size_t at = 0; at < last.size(); at += CharLength(last, at)) ends.push_back(at);
  // Each entry is where a character starts, so cuts never split one. Entry 0 is left out to keep
  // at least one letter: "Smith" is tried as "Smit…", "Smi…", "Sm…" and "S…".
  for (std::size_t k = ends.size(); k-- > 1;) {
    double known = -1;
    if (std::optional<Text> text = fit(last.substr(0, ends[k]) + "\u2026", known)) return text;
  }
  return std::nullopt;
}

// The first pass uses the lines' own sizes and gives up lines down to none; the second starts
// again with all of them at the smallest size, where a lower block may fit.
std::vector<Text> FillFrame(TextFrame& frame, const std::vector<TextLine>& lines, const TextMeasure& measure) {
  for (const bool smallest : {false, true}) {
    // Made anew for each pass because the stored widths depend on the starting size.
    std::vector<std::vector<double>> widths(lines.size());  // of each line's forms at its size in this pass
    std::vector<std::size_t> kept(lines.size());
    // Indices rather than copies, so each line keeps its own stored widths after others are
    // dropped.
    for (std::size_t i = 0; i < kept.size(); ++i) kept[i] = i;
    while (!kept.empty()) {
      std::vector<double> sizes;
      for (const std::size_t i : kept) sizes.push_back(smallest ? kMinimumSize : lines[i].size);
      std::vector<Text> texts;
      if (frame.Plan(sizes)) {
        for (std::size_t k = 0; k < kept.size(); ++k) {
          std::optional<Text> text = FitText(lines[kept[k]], sizes[k], frame.Width(k), measure, widths[kept[k]]);
          // Leaves `texts` shorter than `kept`, which is how the failure shows below.
          if (!text) break;
          frame.Place(k, *text);
          texts.push_back(std::move(*text));
        }
        if (texts.size() == kept.size()) return texts;
      }
      // Give up the line of the highest rank, the last of equals.
      std::size_t drop = 0;
      for (std::size_t k = 0; k < kept.size(); ++k)
        if (lines[kept[k]].rank >= lines[kept[drop]].rank) drop = k;
      // Erasing keeps the others in reading order. The next round plans again, as the remaining
      // lines move and may get other widths.
      kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(drop));
    }
  }
  return {};
}

// Checks the height alone; FitText deals with the width. A block 20 high in a box 40 high starts
// 10 below its top.
bool BoxFrame::Plan(const std::vector<double>& sizes) {
  const double total = Block(sizes);
  if (total > rect_.height - 2 * padding_) return false;
  baselines_.clear();
  double y = rect_.y + (rect_.height - total) / 2;
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    if (i > 0) y += kLeading * sizes[i];
    // Text is placed by its baseline, which lies one ascent below the top of its band.
    baselines_.push_back(y + kAscent * sizes[i]);
    y += Band(sizes[i]);
  }
  return true;
}

void BoxFrame::Place(std::size_t i, Text& text) const {
  text.at = {rect_.x + rect_.width / 2, baselines_[i]};
  text.anchor = Anchor::Middle;
  text.angle = 0;
}

// Works in coordinates turned to the segment: `r` runs outwards along its middle and `across` at
// right angles to that. Each line gets a width and a point, and all share one angle.
bool SegmentFrame::Plan(const std::vector<double>& sizes) {
  const Segment& s = segment_;
  const double middle = (s.start + s.end) / 2;
  // A half angle of 90 degrees or more has no usable tangent, as with a half-circle segment; the
  // cap keeps it finite and positive.
  const double half = std::min(Radians(s.end - s.start) / 2, Radians(89.5));
  const double total = Block(sizes);
  const Point u{std::cos(Radians(middle)), std::sin(Radians(middle))};
  const Point t{-u.y, u.x};  // the way the angles grow
  widths_.clear();
  points_.clear();
  const double outer = s.outer - kMargin;
  auto at = [&](double r, double across) {
    return Point{s.centre.x + u.x * r + t.x * across, s.centre.y + u.y * r + t.y * across};
  };
  if (!radial_) {
    // Lines across the radius, the first outermost unless the text is turned
    // over.
    if (total > s.outer - s.inner - 2 * kMargin) return false;
    // At the top of the fan, middle 270 gives angle 0. At the bottom, middle 90 gives 180, which
    // is turned over to 0 so the text is not upside down.
    angle_ = Normal(middle + 90);
    const bool over = angle_ > 90 || angle_ <= -90;
    if (over) angle_ = Normal(angle_ + 180);
    // The block is centred in the ring. Turned-over text starts at the inner side and works
    // outwards, so the first line is still the upper one as read.
    double edge = over ? (s.inner + s.outer - total) / 2 : (s.inner + s.outer + total) / 2;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
      const double gap = i > 0 ? kLeading * sizes[i] : 0, band = Band(sizes[i]);
      const double low = over ? edge + gap : edge - gap - band, high = low + band;
      edge = over ? high : low;
      // Two limits apply: the outer arc is tightest at the band's outer edge, and the segment's
      // sides are tightest at its inner edge. The smaller one sets the width.
      const double half1 = outer * outer - high * high;
      const double halfWidth = std::min(half1 > 0 ? std::sqrt(half1) : 0.0, low * std::tan(half) - kMargin);
      widths_.push_back(std::max(0.0, 2 * halfWidth));
      // The baseline lies one descent from the letters' lower side, which faces outwards when the
      // text is turned over.
      points_.push_back(at(over ? high - kDescent * sizes[i] : low + kDescent * sizes[i], 0));
    }
    return true;
  }
  // Lines along the radius, reading outwards on the right of the fan and
  // inwards on its left; the first line is the upper one as read.
  angle_ = Normal(middle);
  const bool over = angle_ > 90 || angle_ <= -90;
  if (over) angle_ = Normal(angle_ + 180);
  // On the left of the fan `across` grows upwards on the page, so the first line starts at the
  // positive end.
  double edge = over ? total / 2 : -total / 2;
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    const double gap = i > 0 ? kLeading * sizes[i] : 0, band = Band(sizes[i]);
    const double low = over ? edge - gap - band : edge + gap, high = low + band;
    edge = over ? low : high;
    // The edge further from the middle line meets both the sides and the outer arc first, so it
    // decides the room for the whole line.
    const double far = std::max(std::abs(low), std::abs(high));
    // Near the centre the wedge may be too narrow: with `far` 10 and a half angle of 15 degrees,
    // the line can begin no nearer than 12 / tan 15°, about 44.8.
    const double r0 = std::max(s.inner + kMargin, (far + kMargin) / std::tan(half));
    const double reach = outer * outer - far * far;
    const double r1 = reach > 0 ? std::sqrt(reach) : 0;
    // One line without any length fails the whole plan, and FillFrame then drops a line and tries
    // again.
    if (r1 <= r0) return false;
    widths_.push_back(r1 - r0);
    points_.push_back(at((r0 + r1) / 2, over ? high - kAscent * sizes[i] : low + kAscent * sizes[i]));
  }
  return true;
}

void SegmentFrame::Place(std::size_t i, Text& text) const {
  text.at = points_[i];
  text.angle = angle_;
  text.anchor = Anchor::Middle;
}

// Centres the block in a whole disc; in a partial fan it sits above the centre, where the sector
// is sure to be.
bool CentreFrame::Plan(const std::vector<double>& sizes) {
  const double radius = segment_.outer - kMargin;
  // The slack allows for rounding in the added angles of a full circle.
  const bool whole = segment_.end - segment_.start >= 359.9;
  const double total = Block(sizes);
  const double cy = segment_.centre.y;
  double top;
  if (whole) {
    if (total > 2 * radius) return false;
    top = cy - total / 2;
  } else {
    if (total > radius - kMargin) return false;
    // Puts the block's middle 0.35 of the radius above the centre, unless its bottom would come
    // too near. With radius 60, a block of 20 spans 31 to 11 above the centre, while one of 50
    // starts at 52 and ends at the margin of 2.
    top = std::max(cy - radius, cy - std::max(kMargin + total, radius * 0.35 + total / 2));
  }
  widths_.clear();
  baselines_.clear();
  double y = top;
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    if (i > 0) y += kLeading * sizes[i];
    const double low = y, high = y + Band(sizes[i]);
    const double far = std::max(std::abs(low - cy), std::abs(high - cy));
    const double reach = radius * radius - far * far;
    // The chord at the band's edge further from the centre. A width of 0 makes FitText refuse the
    // line.
    widths_.push_back(reach > 0 ? 2 * std::sqrt(reach) : 0);
    baselines_.push_back(low + kAscent * sizes[i]);
    y = high;
  }
  return true;
}

void CentreFrame::Place(std::size_t i, Text& text) const {
  text.at = {segment_.centre.x, baselines_[i]};
  text.angle = 0;
  text.anchor = Anchor::Middle;
}

// Works up from the leaves, packing each node's subtrees by their outlines, then down from the
// root to turn offsets into positions.
std::vector<double> TidyCentres(const std::vector<TidyNode>& nodes, double separation) {
  struct Contour {
    std::vector<double> left, right;  // by row below the node, from its centre
  };
  const std::size_t n = nodes.size();
  std::vector<double> offset(n, 0);  // from the parent's centre
  std::vector<Contour> contours(n);
  // Going backwards reaches children before their parent, so their outlines are ready. This relies
  // on parents standing first in `nodes`.
  for (std::size_t i = n; i-- > 0;) {
    const TidyNode& node = nodes[i];
    Contour own{{-node.size / 2}, {node.size / 2}};
    if (!node.children.empty()) {
      const auto first = static_cast<std::size_t>(node.children.front());
      Contour below = std::move(contours[first]);
      // Children's centres measured from the first child's, until the parent's place is known.
      std::vector<double> at{0};
      for (std::size_t k = 1; k < node.children.size(); ++k) {
        Contour& next = contours[static_cast<std::size_t>(node.children[k])];
        const std::size_t common = std::min(below.right.size(), next.left.size());
        // Every outline has at least the node's own row, so this start value is replaced. Two
        // leaves of size 80 with separation 10 end up 40 + 40 + 10 = 90 apart.
        double shift = -1e300;
        for (std::size_t row = 0; row < common; ++row)
          shift = std::max(shift, below.right[row] - next.left[row] + separation);
        at.push_back(shift);
        // In shared rows the new subtree becomes the right edge and the left edge stays; rows
        // deeper than before take both edges from it.
        for (std::size_t row = 0; row < next.left.size(); ++row) {
          if (row < below.right.size()) {
            below.right[row] = next.right[row] + shift;
          } else {
            below.left.push_back(next.left[row] + shift);
            below.right.push_back(next.right[row] + shift);
          }
        }
        next = Contour{};
      }
      // The parent stands midway between its first and last child's centres, whatever their
      // subtrees' widths: children at 0, 90 and 200 put it at 100, with offsets -100, -10 and 100.
      const double middle = (at.front() + at.back()) / 2;
      for (std::size_t k = 0; k < node.children.size(); ++k)
        offset[static_cast<std::size_t>(node.children[k])] = at[k] - middle;
      for (std::size_t row = 0; row < below.left.size(); ++row) {
        own.left.push_back(below.left[row] - middle);
        own.right.push_back(below.right[row] - middle);
      }
    }
    contours[i] = std::move(own);
  }
  std::vector<double> centre(n, 0);
  double least = 0;
  // A parent's centre is final before its children read it, again because parents come first.
  for (std::size_t i = 0; i < n; ++i) {
    for (const int child : nodes[i].children)
      centre[static_cast<std::size_t>(child)] = centre[i] + offset[static_cast<std::size_t>(child)];
    least = std::min(least, centre[i] - nodes[i].size / 2);
  }
  // If the leftmost edge is at -150, everything moves right by 150.
  for (double& c : centre) c -= least;
  return centre;
}

// Moves the layout's free texts too, so texts already in canvas coordinates must be added
// afterwards.
void Shift(Layout& layout, double dx, double dy) {
  auto move = [&](Point& p) {
    p.x += dx;
    p.y += dy;
  };
  for (Box& box : layout.boxes) {
    box.rect.x += dx;
    box.rect.y += dy;
    for (Text& text : box.texts) move(text.at);
  }
  for (Segment& segment : layout.segments) {
    move(segment.centre);
    for (Text& text : segment.texts) move(text.at);
  }
  for (Line& line : layout.lines)
    for (Point& p : line.points) move(p);
  for (Text& text : layout.texts) move(text.at);
}

void FitCanvas(Layout& layout, const Rect& bounds) {
  Shift(layout, -bounds.x, -bounds.y);
  layout.width = bounds.width;
  layout.height = bounds.height;
}

// Reads the layout's width and height as the drawing's size, so FitCanvas has to come before it
// for a drawing with content.
void Frame(Layout& layout, const ChartOptions& options, const TextMeasure& measure) {
  constexpr double kEdge = 18, kTitleSize = 14, kNoteSize = 8, kGap = 12;
  const double titleBand = options.title.empty() ? 0 : Band(kTitleSize) + kGap;
  Shift(layout, kEdge, kEdge + titleBand);
  double width = layout.width + 2 * kEdge;
  // Kept apart from the layout until the end; they already have their final places.
  std::vector<Text> added;
  if (!options.title.empty()) {
    added.push_back({options.title, {kEdge, kEdge + kAscent * kTitleSize}, kTitleSize, 0, Anchor::Start, true});
    width = std::max(width, measure.Width(options.title, kTitleSize, true) + 2 * kEdge);
  }
  // `layout.height` is still the drawing's own height here; it is overwritten below, once the
  // notes are placed.
  double y = kEdge + titleBand + layout.height + kGap;
  for (const std::string& note : layout.notes) {
    added.push_back({note, {kEdge, y + kAscent * kNoteSize}, kNoteSize, 0, Anchor::Start, false});
    width = std::max(width, measure.Width(note, kNoteSize, false) + 2 * kEdge);
    y += Band(kNoteSize) + kLeading * kNoteSize;
  }
  if (!options.database.empty()) {
    // The canvas is widened before the right-hand position is taken, so a long database name does
    // not run past the left margin.
    width = std::max(width, measure.Width(options.database, kNoteSize, false) + 2 * kEdge);
    added.push_back({options.database, {width - kEdge, y + kAscent * kNoteSize}, kNoteSize, 0, Anchor::End, false});
    y += Band(kNoteSize);
  }
  layout.width = width;
  layout.height = y + kEdge;
  for (Text& text : added) layout.texts.push_back(std::move(text));
}

}  // namespace chart::parts
