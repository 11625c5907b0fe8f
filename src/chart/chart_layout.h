// A chart as plain geometry: boxes, ring segments, lines and texts in points
// (1/72 inch) on one canvas, y growing downwards. The layouts make it from a
// family tree; one drawing turns it into PDF, SVG or PNG. Nothing here knows
// how it is drawn, so that the geometry is tested without drawing.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace chart {

struct Point {
  double x = 0, y = 0;
};

struct Rect {
  double x = 0, y = 0, width = 0, height = 0;
  double Right() const { return x + width; }
  double Bottom() const { return y + height; }
};

enum class Sex { Unknown, Male, Female };

// One person of the tree, as the database holds it: texts trimmed, dates as
// stored (qualifier words included).
struct Person {
  long ped = 0;
  std::string first, middle, last, birth, death, birthPlace;
  Sex sex = Sex::Unknown;
};

// How a text is anchored at its point: the point is the left end, the
// middle or the right end of the text's base line (turned with the text).
enum class Anchor { Start, Middle, End };

// One line of text, drawn as real text (searchable in PDF and SVG). `angle`
// turns it about `at`, in degrees clockwise from the x axis.
struct Text {
  std::string text;  // UTF-8
  Point at;
  double size = 10;  // font size in points
  double angle = 0;
  Anchor anchor = Anchor::Start;
  bool bold = false;
};

// How far a text reaches above and below its base line, as parts of its size:
// the layouts keep this box of every text inside its box or segment.
inline constexpr double kAscent = 0.9, kDescent = 0.25;

// What fills a box or a segment: by sex, by generation, or nothing.
enum class Colouring { Sex, Generation, None };

// A person's box. A reference box stands for a person drawn in full elsewhere
// ("see No. 12").
struct Box {
  Rect rect;
  long ped = 0;
  int generation = 0;  // 0 the chart's person, 1 parents or children, ...
  Sex sex = Sex::Unknown;
  bool reference = false;
  std::vector<Text> texts;
};

// A segment of a fan's ring about `centre`, between the radii and the angles
// (degrees clockwise from the x axis, start < end).
struct Segment {
  Point centre;
  double inner = 0, outer = 0, start = 0, end = 0;
  long ped = 0;  // 0 for an empty place of the fan
  int generation = 0;
  Sex sex = Sex::Unknown;
  bool reference = false;
  std::vector<Text> texts;
};

// A line through its points: the joins between a person and the parents,
// spouses or children.
struct Line {
  std::vector<Point> points;
};

// A whole chart on one canvas of `width` by `height` points.
struct Layout {
  double width = 0, height = 0;
  std::vector<Box> boxes;
  std::vector<Segment> segments;
  std::vector<Line> lines;
  std::vector<Text> texts;  // title, the database's name, notes (a loop in the data)
  std::vector<std::string> notes;  // the same notes, for the tool to name on standard error
};

// The width of a text at a size, as the drawing will set it: the layouts
// fit every text with it.
class TextMeasure {
 public:
  virtual ~TextMeasure() = default;
  virtual double Width(std::string_view utf8, double size, bool bold) const = 0;
};

// The corners of a text's box (its width by `measure`, kAscent above and
// kDescent below the base line), turned with the text: start and end of the
// bottom edge, then end and start of the top edge.
std::array<Point, 4> TextCorners(const Text& text, const TextMeasure& measure);

}  // namespace chart

namespace chart {

// One marriage of a person: the spouse (0 when none is named) and their
// children in the order of the family's child list.
struct Marriage {
  long spouse = 0;
  std::vector<long> children;
  std::string date;  // the marriage date as stored, empty when none
};

// The family links the layouts follow, read from a database or made by a
// test. Numbers are PED numbers; 0 means none.
class Tree {
 public:
  virtual ~Tree() = default;
  // nullptr when the number names no person in use.
  virtual const Person* Find(long ped) const = 0;
  virtual long Father(long ped) const = 0;
  virtual long Mother(long ped) const = 0;
  virtual std::vector<Marriage> Marriages(long ped) const = 0;
  // The marriages without their children, for the last generation of a chart:
  // a tree may read less for them.
  virtual std::vector<Marriage> Spouses(long ped) const {
    std::vector<Marriage> spouses;
    for (Marriage& marriage : Marriages(ped))
      if (marriage.spouse > 0) spouses.push_back({marriage.spouse, {}, std::move(marriage.date)});
    return spouses;
  }
};

}  // namespace chart
