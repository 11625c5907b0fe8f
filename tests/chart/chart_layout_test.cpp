// The charts' geometry before drawing: boxes and segments apart, lines that
// join the boxes of relatives, texts inside their boxes and segments and clear
// of one another, on small trees made to be hard.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "chart/chart_layout.h"
#include "chart/database_tree.h"
#include "chart/layout_parts.h"
#include "chart/layouts.h"
#include "installation/installation_writer.h"
#include "installation/sample_source.h"
#include "support/installation.h"

namespace chart {
namespace {

// Builds small family trees in memory, lays them out with a text measure of fixed character widths
// and checks the coordinates that come back. Most tests hand their layout to ExpectSound, which
// applies the rules of overlap, containment and lines to a chart of any kind, and then look at
// what is particular to their case through ShownOf, BoxOf and NotesSay. The geometry helpers share
// this tolerance: shapes that only touch do not overlap, and points on an edge are inside.
// Reported runs ExpectSound on damaged layouts to show that it notices.
constexpr double kEpsilon = 1e-6;

// Every character as wide as 0.55 of the size (0.6 bold).
class FixedMeasure : public TextMeasure {
 public:
  double Width(std::string_view utf8, double size, bool bold) const override {
    double chars = 0;
    for (const char c : utf8)
      if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++chars;
    return chars * size * (bold ? 0.6 : 0.55);
  }
};

// A tree made by the test.
class MemoryTree : public Tree {
 public:
  // Adding a ped again replaces the names and the sex but keeps the dates and the place set
  // before. The returned reference stays good while others are added, since the nodes of a
  // std::map do not move.
  Person& Add(long ped, std::string first = "", std::string middle = "", std::string last = "",
              Sex sex = Sex::Unknown) {
    Person& p = people_[ped];
    p.ped = ped;
    p.first = std::move(first);
    p.middle = std::move(middle);
    p.last = std::move(last);
    p.sex = sex;
    return p;
  }
  // Person ped named "Fped Lped", born and dying on dates that name him.
  Person& Named(long ped) {
    // Even peds are male and odd ones female, which agrees with FullPedigree, where the father of
    // k is 2k and the mother 2k+1.
    Person& p = Add(ped, "F" + std::to_string(ped), "", "L" + std::to_string(ped), ped % 2 ? Sex::Female : Sex::Male);
    p.birth = "01-02-18" + std::to_string(ped % 100);
    p.death = "ABT 1900";
    p.birthPlace = "Springfield, Sangamon, Illinois";
    return p;
  }
  // Sets the upward links only; no marriage is recorded, so Marriages knows nothing of this child.
  // A parent of 0 means none, the same answer Get gives for a child without an entry.
  void Parents(long child, long father, long mother) {
    father_[child] = father;
    mother_[child] = mother;
  }
  // Sets the downward links only; Father and Mother of the children stay 0. Both spouses get the
  // marriage with the same children, and repeated calls keep their order. With b of 0 no spouse is
  // known and only a gets the entry.
  void Marry(long a, long b, std::vector<long> children) {
    marriages_[a].push_back({b, children, "06-01-1900"});
    if (b != 0) marriages_[b].push_back({a, children, "06-01-1900"});
  }
  // Persons 1 to count, person k with parents 2k and 2k+1 while they exist.
  void FullPedigree(long count) {
    for (long k = 1; k <= count; ++k) Named(k);
    // Parents are linked only in pairs: with a count of 10, person 5 would need 10 and 11, so 10
    // is added but is nobody's father. Counts such as 7, 15 or 1023 fill whole generations.
    for (long k = 1; 2 * k + 1 <= count; ++k) Parents(k, 2 * k, 2 * k + 1);
  }

  const Person* Find(long ped) const override {
    const auto p = people_.find(ped);
    return p == people_.end() ? nullptr : &p->second;
  }
  long Father(long ped) const override { return Get(father_, ped); }
  long Mother(long ped) const override { return Get(mother_, ped); }
  // A person without marriages, or not in the tree at all, gives an empty list rather than an
  // error.
  std::vector<Marriage> Marriages(long ped) const override {
    const auto m = marriages_.find(ped);
    return m == marriages_.end() ? std::vector<Marriage>{} : m->second;
  }

 private:
  static long Get(const std::map<long, long>& links, long ped) {
    const auto l = links.find(ped);
    return l == links.end() ? 0 : l->second;
  }
  std::map<long, Person> people_;
  std::map<long, long> father_, mother_;
  std::map<long, std::vector<Marriage>> marriages_;
};

// The layout and the checks must measure with the same object; with different widths a text that
// the layout made to fit could seem to leave its box.
const FixedMeasure kMeasure;

double Degrees(double radians) { return radians * 180 / std::numbers::pi; }

// Boxes that share an edge are apart: where one ends at x 10 and the other starts there, 10 is not
// less than 10 - kEpsilon.
bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.Right() - kEpsilon && b.x < a.Right() - kEpsilon && a.y < b.Bottom() - kEpsilon &&
         b.y < a.Bottom() - kEpsilon;
}

bool Inside(const Point& p, const Rect& r) {
  return p.x >= r.x - kEpsilon && p.x <= r.Right() + kEpsilon && p.y >= r.y - kEpsilon && p.y <= r.Bottom() + kEpsilon;
}

// The point lies in the ring segment (its angle counted from the segment's start).
bool Inside(const Point& p, const Segment& s) {
  const double dx = p.x - s.centre.x, dy = p.y - s.centre.y;
  const double r = std::hypot(dx, dy);
  if (r < s.inner - kEpsilon || r > s.outer + kEpsilon) return false;
  // At the centre a point has no direction, and atan2(0, 0) would give an angle of 0 that may lie
  // outside the segment. The radius test has already passed, so the ring reaches the centre.
  if (r < kEpsilon) return true;
  // atan2 answers between -180 and 180, which need not be the turn the segment's angles are
  // written in. The loops bring the angle into the turn beginning at the start: for a segment from
  // 150 to 210, a point at -160 becomes 200 and is inside.
  double angle = Degrees(std::atan2(dy, dx));
  while (angle < s.start - kEpsilon) angle += 360;
  while (angle > s.start + 360 - kEpsilon) angle -= 360;
  return angle <= s.end + kEpsilon;
}

// Points along the edges of a text's box.
std::vector<Point> EdgePoints(const Text& text) {
  const std::array<Point, 4> c = TextCorners(text, kMeasure);
  std::vector<Point> points;
  for (int e = 0; e < 4; ++e) {
    // The modulus closes the outline from the last corner back to the first. This needs the
    // corners in their order around the box, as Meet does too.
    const Point a = c[static_cast<std::size_t>(e)], b = c[static_cast<std::size_t>((e + 1) % 4)];
    // Corners alone would not do in a ring, where a straight edge can cut the inner arc between
    // them. With an inner radius of 10, an edge from (-8, 7) to (8, 7) has its ends 10.6 from the
    // centre but its middle only 7. Both ends of the edge are among its 25 points.
    for (int k = 0; k <= 24; ++k) points.push_back({a.x + (b.x - a.x) * k / 24, a.y + (b.y - a.y) * k / 24});
  }
  return points;
}

// Two turned text boxes meet (separating axes of convex quadrilaterals).
bool Meet(const Text& a, const Text& b) {
  const std::array<Point, 4> pa = TextCorners(a, kMeasure), pb = TextCorners(b, kMeasure);
  auto bounds = [](const std::array<Point, 4>& p) {
    Rect r{p[0].x, p[0].y, 0, 0};
    for (const Point& v : p) {
      // The far sides are taken before x and y move, because Right() and Bottom() are reckoned
      // from them.
      const double right = std::max(r.Right(), v.x), bottom = std::max(r.Bottom(), v.y);
      r.x = std::min(r.x, v.x);
      r.y = std::min(r.y, v.y);
      r.width = right - r.x;
      r.height = bottom - r.y;
    }
    return r;
  };
  // A cheap test first: texts whose upright bounds are apart cannot meet. Bounds that overlap
  // prove nothing for turned texts, so the axes below decide.
  if (!Overlap(bounds(pa), bounds(pb))) return false;
  // The edges of both boxes have to be tried, since the only gap may show along an edge direction
  // of the second one.
  for (const auto* poly : {&pa, &pb}) {
    for (int e = 0; e < 4; ++e) {
      const Point p = (*poly)[static_cast<std::size_t>(e)], q = (*poly)[static_cast<std::size_t>((e + 1) % 4)];
      // Perpendicular to the edge and not brought to length 1, so the projections and the
      // tolerance are scaled by the edge's length. An edge of no length gives a zero axis, on
      // which all projections are 0, and the boxes then count as apart.
      const Point axis{q.y - p.y, p.x - q.x};
      auto range = [&](const std::array<Point, 4>& points) {
        double lo = 1e300, hi = -1e300;
        for (const Point& v : points) {
          const double d = v.x * axis.x + v.y * axis.y;
          lo = std::min(lo, d);
          hi = std::max(hi, d);
        }
        return std::pair{lo, hi};
      };
      const auto [aLo, aHi] = range(pa);
      const auto [bLo, bHi] = range(pb);
      // One axis with a gap, or with ranges that only touch, is proof that the boxes are apart.
      if (aHi <= bLo + kEpsilon || bHi <= aLo + kEpsilon) return false;
    }
  }
  return true;
}

// The pointers lead into the layout's own vectors, so the layout must outlive the result and its
// texts must not be added to or removed meanwhile.
std::vector<const Text*> AllTexts(const Layout& layout) {
  std::vector<const Text*> texts;
  for (const Box& box : layout.boxes)
    for (const Text& t : box.texts) texts.push_back(&t);
  for (const Segment& segment : layout.segments)
    for (const Text& t : segment.texts) texts.push_back(&t);
  for (const Text& t : layout.texts) texts.push_back(&t);
  return texts;
}

// The box whose edge the point lies on, or -1.
int BoxAt(const Layout& layout, const Point& p) {
  for (std::size_t i = 0; i < layout.boxes.size(); ++i) {
    const Rect& r = layout.boxes[i].rect;
    if (!Inside(p, r)) continue;
    // A point well inside a box is not accepted, so a line must stop at the border. Where two
    // boxes share the point, the one earlier in the layout is returned.
    const bool onEdge = std::abs(p.x - r.x) < kEpsilon || std::abs(p.x - r.Right()) < kEpsilon ||
                        std::abs(p.y - r.y) < kEpsilon || std::abs(p.y - r.Bottom()) < kEpsilon;
    if (onEdge) return static_cast<int>(i);
  }
  return -1;
}

// A straight piece of line passes through the inside of the box (clipped
// against the box drawn in by a hair, so that ends on its edge do not count).
bool Crosses(const Point& a, const Point& b, const Rect& r) {
  const double x0 = r.x + 0.01, x1 = r.Right() - 0.01, y0 = r.y + 0.01, y1 = r.Bottom() - 0.01;
  // The part of the piece still inside, as shares of the way from a to b; each side of the box can
  // only narrow it.
  double t0 = 0, t1 = 1;
  const double dx = b.x - a.x, dy = b.y - a.y;
  // One pair for each side: left, right, top, bottom. p is negative when the piece heads inward
  // across that side and positive when it heads outward; q is the distance of a from the side,
  // negative when a lies beyond it.
  for (const auto& [p, q] : {std::pair{-dx, a.x - x0}, {dx, x1 - a.x}, {-dy, a.y - y0}, {dy, y1 - a.y}}) {
    // The piece runs parallel to this side: it is either beyond it for its whole length or not
    // limited by it. A line along the border y = 50 has q = 49.99 - 50 and does not cross.
    if (p == 0) {
      if (q <= 0) return false;
      continue;
    }
    const double t = q / p;
    if (p < 0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
    // Nothing is left inside. For a box from x 0 to 100 and a line leaving its right edge from 100
    // to 130, the right side gives t1 = -0.01 / 30, below t0 = 0, so the line does not cross.
    // Coming from -10 to 50 it would keep 0.17 to 1.
    if (t0 >= t1) return false;
  }
  return true;
}

// The parent links are read from both persons, but the marriages from a alone. In a tree made only
// with Marry, a line between parent and child is therefore accepted when it starts at the parent;
// ExpectSound passes the line's first end as a.
bool Related(const Tree& tree, long a, long b) {
  if (tree.Father(a) == b || tree.Mother(a) == b || tree.Father(b) == a || tree.Mother(b) == a) return true;
  for (const Marriage& m : tree.Marriages(a)) {
    if (m.spouse == b) return true;
    if (std::find(m.children.begin(), m.children.end(), b) != m.children.end()) return true;
  }
  return false;
}

// Every rule of a chart's geometry, for any kind.
void ExpectSound(const Layout& layout, const Tree& tree) {
  for (std::size_t i = 0; i < layout.boxes.size(); ++i) {
    const Box& box = layout.boxes[i];
    // Two opposite corners suffice for an upright box.
    EXPECT_TRUE(Inside({box.rect.x, box.rect.y}, Rect{0, 0, layout.width, layout.height}) &&
                Inside({box.rect.Right(), box.rect.Bottom()}, Rect{0, 0, layout.width, layout.height}))
        << "box of PED " << box.ped << " off the canvas";
    for (std::size_t j = i + 1; j < layout.boxes.size(); ++j)
      EXPECT_FALSE(Overlap(box.rect, layout.boxes[j].rect))
          << "boxes of PED " << box.ped << " and " << layout.boxes[j].ped << " overlap";
    for (const Text& text : box.texts)
      for (const Point& c : TextCorners(text, kMeasure))
        EXPECT_TRUE(Inside(c, box.rect)) << "\"" << text.text << "\" leaves the box of PED " << box.ped;
  }
  for (std::size_t i = 0; i < layout.segments.size(); ++i) {
    const Segment& s = layout.segments[i];
    for (std::size_t j = i + 1; j < layout.segments.size(); ++j) {
      const Segment& o = layout.segments[j];
      // Segments are compared by radius and angle, taking them to share one centre and one count
      // of angles. They overlap only when both ranges do: neighbours in a ring share radii, and a
      // parent's segment shares angles with the child's.
      const bool radii = s.inner < o.outer - kEpsilon && o.inner < s.outer - kEpsilon;
      const bool angles = s.start < o.end - kEpsilon && o.start < s.end - kEpsilon;
      EXPECT_FALSE(radii && angles) << "segments of PED " << s.ped << " and " << o.ped << " overlap";
    }
    // Points along the edges are needed here, while the corners were enough for a box, because a
    // ring segment is not convex.
    for (const Text& text : s.texts)
      for (const Point& p : EdgePoints(text))
        EXPECT_TRUE(Inside(p, s)) << "\"" << text.text << "\" leaves the segment of PED " << s.ped << " at " << p.x
                                  << "," << p.y;
  }
  std::vector<const Text*> texts = AllTexts(layout);
  // By the left of their boxes, so that only texts side by side are compared.
  auto leftOf = [](const Text* t) {
    double left = 1e300;
    for (const Point& c : TextCorners(*t, kMeasure)) left = std::min(left, c.x);
    return left;
  };
  std::vector<std::pair<double, const Text*>> sorted;
  // The left edge is kept beside each text, so that neither the sort nor the loop below has to
  // work out the corners again.
  for (const Text* t : texts) sorted.push_back({leftOf(t), t});
  std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 0; i < sorted.size(); ++i) {
    const Text& text = *sorted[i].second;
    double right = -1e300;
    for (const Point& c : TextCorners(text, kMeasure)) {
      right = std::max(right, c.x);
      EXPECT_TRUE(Inside(c, Rect{0, 0, layout.width, layout.height})) << "\"" << text.text << "\" off the canvas";
    }
    // Checked for titles and notes as well as for the texts in boxes and segments.
    EXPECT_GE(text.size, parts::kMinimumSize) << text.text;
    // Since the texts are sorted by their left edges, the first one starting at or beyond this
    // one's right ends the search: a text from 10 to 60 is compared with one starting at 59 but
    // not with one at 60. Without the sort, later texts could be missed.
    for (std::size_t j = i + 1; j < sorted.size() && sorted[j].first < right; ++j)
      EXPECT_FALSE(Meet(text, *sorted[j].second))
          << "\"" << text.text << "\" meets \"" << sorted[j].second->text << "\"";
  }
  for (const Line& line : layout.lines) {
    // front() and back() need points to exist, and one point joins nothing. The fault is recorded
    // and the loop goes on, so that the other lines are still checked.
    if (line.points.size() < 2) {
      ADD_FAILURE() << "a line of " << line.points.size() << " points";
      continue;
    }
    const int from = BoxAt(layout, line.points.front()), to = BoxAt(layout, line.points.back());
    // Must come before the indexes are used: -1 cast to std::size_t would be far beyond the last
    // box. A line with a loose end is not tested for crossings.
    if (from < 0 || to < 0) {
      ADD_FAILURE() << "a line from " << line.points.front().x << "," << line.points.front().y << " to "
                    << line.points.back().x << "," << line.points.back().y << " ends on no box";
      continue;
    }
    const long a = layout.boxes[static_cast<std::size_t>(from)].ped, b = layout.boxes[static_cast<std::size_t>(to)].ped;
    // Boxes are compared here, not peds. Where a person is their own parent, a line may rightly
    // join two boxes of one ped, the full one and its reference.
    EXPECT_NE(from, to);
    EXPECT_TRUE(Related(tree, a, b)) << "a line joins PED " << a << " and " << b;
    for (std::size_t k = 0; k + 1 < line.points.size(); ++k) {
      const Point& p = line.points[k];
      const Point& q = line.points[k + 1];
      // A margin of 1 on each side gives level and upright pieces some area and keeps this quick
      // test wider than Crosses, which makes the real decision.
      const Rect span{std::min(p.x, q.x) - 1, std::min(p.y, q.y) - 1, std::abs(p.x - q.x) + 2, std::abs(p.y - q.y) + 2};
      // The boxes at the line's own ends are tested too: touching their border is allowed, running
      // back through them is not.
      for (const Box& box : layout.boxes) {
        if (!Overlap(box.rect, span)) continue;
        EXPECT_FALSE(Crosses(p, q, box.rect))
            << "the line from PED " << a << " to " << b << " crosses the box of PED " << box.ped;
      }
    }
  }
}

// The boxes or segments of a person, in full and as references.
struct Shown {
  // A reference is a further showing of someone already drawn in full, with a text such as "see
  // No. 4".
  int full = 0, references = 0;
  std::vector<std::string> texts;  // of every box and segment of the person
};
// Texts are gathered in the layout's order, boxes before segments, and those of full and reference
// showings are mixed. A person who is not drawn gives zero counts and no texts.
Shown ShownOf(const Layout& layout, long ped) {
  Shown shown;
  auto take = [&](bool reference, const std::vector<Text>& texts) {
    ++(reference ? shown.references : shown.full);
    for (const Text& t : texts) shown.texts.push_back(t.text);
  };
  for (const Box& box : layout.boxes)
    if (box.ped == ped) take(box.reference, box.texts);
  for (const Segment& s : layout.segments)
    if (s.ped == ped) take(s.reference, s.texts);
  return shown;
}

// Compares whole texts, so "No. 4" is not found in "see No. 4"; the tests rely on telling the two
// apart.
bool Has(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// The words must be listed as a note and also drawn on the chart. They are sought within one drawn
// text, so a note broken over two texts between these words would not be found.
bool NotesSay(const Layout& layout, const std::string& words) {
  const bool inNotes = std::any_of(layout.notes.begin(), layout.notes.end(),
                                   [&](const std::string& n) { return n.find(words) != std::string::npos; });
  const bool drawn = std::any_of(layout.texts.begin(), layout.texts.end(),
                                 [&](const Text& t) { return t.text.find(words) != std::string::npos; });
  return inNotes && drawn;
}

// Zero generations leaves the number to the chart; for descendants that comes to four, as a test
// below checks. The title is the same for all kinds, since the tests only look for its words.
ChartOptions Options(int generations = 0, double degrees = 240) {
  ChartOptions options;
  options.generations = generations;
  options.fanDegrees = degrees;
  options.title = "Ancestors of F1 L1, 01-04-2027";
  options.database = "TESTDB";
  return options;
}

Layout Chart(Kind kind, const Tree& tree, long root, const ChartOptions& options = Options()) {
  return LayOut(kind, tree, root, options, kMeasure);
}

// The hourglass belongs here and also in the loops of the descendant tests, as it draws both
// directions.
constexpr Kind kAncestorKinds[] = {Kind::Fan, Kind::Ancestors, Kind::Hourglass};
constexpr Kind kAllKinds[] = {Kind::Fan, Kind::Ancestors, Kind::Descendants, Kind::Hourglass};

// ---------------------------------------------------------------------------
// Names shortened for room.

TEST(NameForms, GivenNamesTurnToInitialsBeforeTheLastNameIsCut) {
  Person p;
  p.first = "Mary Ann";
  p.middle = "Louise";
  p.last = "Smith";
  const std::vector<std::string> forms = parts::NameForms(p);
  // The order matters as much as the forms: the fullest comes first, and FitText moves on to a
  // later one only when the earlier does not fit.
  const std::vector<std::string> expected = {"Mary Ann Louise Smith", "Mary Ann L. Smith", "Mary A. L. Smith",
                                             "M. A. L. Smith",        "M. Smith",          "Smith"};
  EXPECT_EQ(forms, expected);
  // Then the last name is cut, letter by letter.
  const std::vector<parts::TextLine> lines = parts::PersonLines(p, 0, 10, 8);
  std::vector<std::string> cut;
  // Bold characters take 3.6 points at the smallest size.
  for (const double width : {28.0, 17.0, 14.0, 10.0, 7.0}) {
    const auto text = parts::FitText(lines.front(), width, kMeasure);
    cut.push_back(text ? text->text : "none");
  }
  EXPECT_EQ(cut, (std::vector<std::string>{"Smith", "Smi\u2026", "Sm\u2026", "S\u2026", "none"}));
  Person empty;
  EXPECT_EQ(parts::NameForms(empty), std::vector<std::string>{"(no name)"});
  Person accented;
  // The initial must be a whole character: this one takes two bytes in UTF-8, and its first byte
  // alone would be broken text.
  accented.first = "\u00c9mile";
  accented.last = "\u00d6";
  EXPECT_EQ(parts::NameForms(accented), (std::vector<std::string>{"\u00c9mile \u00d6", "\u00c9. \u00d6", "\u00d6"}));
}

TEST(FitText, ShrinksToTheSmallestSizeThenTakesAShorterForm) {
  const parts::TextLine line{{"Abcdefghij", "Abc"}, 10, false, 0};
  // 10 characters at 0.55: 55 points at size 10.
  EXPECT_DOUBLE_EQ(parts::FitText(line, 60, kMeasure)->size, 10);
  // At width 44 the ten characters fit exactly at size 8, since 10 * 8 * 0.55 = 44.
  const auto shrunk = parts::FitText(line, 44, kMeasure);
  EXPECT_EQ(shrunk->text, "Abcdefghij");
  EXPECT_DOUBLE_EQ(shrunk->size, 8);
  // The long form would need a size of about 5.5, below the smallest of 6. The short one starts
  // again from the full size, where it takes 16.5.
  const auto shorter = parts::FitText(line, 30, kMeasure);
  EXPECT_EQ(shorter->text, "Abc");
  EXPECT_DOUBLE_EQ(shorter->size, 10);
  // Even at size 6 the short form takes 9.9, so there is nothing to draw.
  EXPECT_FALSE(parts::FitText(line, 9, kMeasure).has_value());
}

// ---------------------------------------------------------------------------
// Fan and ancestor charts.

TEST(FanChart, RingsForEveryFanWidthAndGeneration) {
  MemoryTree tree;
  tree.FullPedigree(1023);
  for (const double degrees : {180.0, 240.0, 300.0, 360.0}) {
    for (const int generations : {1, 4, 6, 10}) {
      SCOPED_TRACE("fan of " + std::to_string(degrees) + " degrees, " + std::to_string(generations) + " generations");
      const Layout layout = Chart(Kind::Fan, tree, 1, Options(generations, degrees));
      // Full generations double: 4 of them give 1 + 2 + 4 + 8 = 15 segments and 10 give 1023, the
      // whole tree.
      ASSERT_EQ(layout.segments.size(), (1u << generations) - 1);
      ExpectSound(layout, tree);
      double span = 0;
      for (const Segment& s : layout.segments) {
        // Generations count from 0 at the root, so this is the outermost ring. Its spans adding up
        // to the fan's width, without overlaps, means that it has no gaps. With one generation the
        // root's own segment must span the fan.
        if (s.generation == generations - 1) span += s.end - s.start;
        // Every ancestor shows at least a form of the name.
        EXPECT_FALSE(s.texts.empty()) << "segment of PED " << s.ped << " is empty";
      }
      EXPECT_NEAR(span, degrees, 1e-6);
    }
  }
}

TEST(FanChart, InnerRingsHaveDatesAndPlacesOuterRingsTurnTheirNames) {
  MemoryTree tree;
  // 63 persons fill six generations, rings 0 to 5.
  tree.FullPedigree(63);
  const Layout layout = Chart(Kind::Fan, tree, 1, Options(6));
  ExpectSound(layout, tree);
  for (const Segment& s : layout.segments) {
    const Shown shown = ShownOf(layout, s.ped);
    if (s.generation <= 2) {
      EXPECT_TRUE(Has(shown.texts, "F" + std::to_string(s.ped) + " L" + std::to_string(s.ped))) << s.ped;
      EXPECT_TRUE(Has(shown.texts, "b. " + tree.Find(s.ped)->birth)) << s.ped;
      EXPECT_TRUE(Has(shown.texts, "d. ABT 1900")) << s.ped;
    }
    if (s.generation <= 1) {
      EXPECT_TRUE(Has(shown.texts, "Springfield, Sangamon, Illinois")) << s.ped;
    }
    if (s.generation == 5) {
      // Along the radius: the text turns with the segment's middle.
      const double middle = (s.start + s.end) / 2;
      // A text may read outward or inward, so angles half a turn apart count as equal. Adding 720
      // keeps fmod's result from being negative: a text at 20 in a segment with its middle at 200
      // gives 540, and 0 after the modulus. The minimum below also accepts a value just under 180.
      double turn = std::fmod(s.texts.front().angle - middle + 720, 180);
      EXPECT_NEAR(std::min(turn, 180 - turn), 0, 1e-6) << s.ped;
    }
  }
}

TEST(AncestorChart, ParentsToTheRightOfEachBoxFatherAboveMother) {
  MemoryTree tree;
  tree.FullPedigree(31);
  tree.Named(40);
  tree.Parents(31, 40, 0);  // only a father in the last generation
  const Layout layout = Chart(Kind::Ancestors, tree, 1, Options(6));
  ExpectSound(layout, tree);
  ASSERT_EQ(layout.boxes.size(), 32u);
  std::map<long, Rect> at;
  for (const Box& box : layout.boxes) at[box.ped] = box.rect;
  // Only 1 to 15 have both parents. Person 31, with a father alone, is left out because there is
  // no mother's box to compare.
  for (long k = 1; k <= 15; ++k) {
    EXPECT_GT(at[2 * k].x, at[k].Right());
    EXPECT_LT(at[2 * k].Bottom(), at[2 * k + 1].y);
    // The child is centred between its parents.
    EXPECT_NEAR(at[k].y + at[k].height / 2, (at[2 * k].y + at[2 * k + 1].Bottom()) / 2, 1e-6);
  }
  // One line for each box but the root's, joining it to its child.
  EXPECT_EQ(layout.lines.size(), 31u);
  EXPECT_TRUE(std::any_of(layout.texts.begin(), layout.texts.end(), [](const Text& t) { return t.text == "TESTDB"; }));
  EXPECT_TRUE(std::any_of(layout.texts.begin(), layout.texts.end(),
                          [](const Text& t) { return t.text == "Ancestors of F1 L1, 01-04-2027"; }));
}

TEST(AncestorCharts, TheSameAncestorTwiceIsDrawnOnceThenReferred) {
  // The parents 2 and 3 are half-siblings: 4 is the father of both.
  MemoryTree tree;
  for (long k = 1; k <= 9; ++k) tree.Named(k);
  // The grandfather takes the places No. 4, as father of 2, and No. 6, as father of 3; the first
  // is drawn in full and the second refers to it.
  tree.Parents(1, 2, 3);
  tree.Parents(2, 4, 5);
  tree.Parents(3, 4, 6);
  tree.Parents(4, 7, 8);
  tree.Parents(8, 9, 0);
  for (const Kind kind : kAncestorKinds) {
    SCOPED_TRACE(static_cast<int>(kind));
    const Layout layout = Chart(kind, tree, 1, Options(6));
    ExpectSound(layout, tree);
    const Shown four = ShownOf(layout, 4);
    EXPECT_EQ(four.full, 1);
    EXPECT_EQ(four.references, 1);
    EXPECT_TRUE(Has(four.texts, "see No. 4"));
    EXPECT_TRUE(Has(four.texts, "No. 4"));  // the first one shows its number
    // Ancestors of 4 are drawn once, under the first.
    EXPECT_EQ(ShownOf(layout, 7).full + ShownOf(layout, 7).references, 1);
    EXPECT_EQ(ShownOf(layout, 9).full, 1);
    // A person met again on another branch is no loop, so no note is due.
    EXPECT_TRUE(layout.notes.empty());
  }
}

TEST(AncestorCharts, ALoopEndsWhereItClosesWithANote) {
  // 1's father is 2, 2's father is 3 and 3's father is 1 again.
  MemoryTree tree;
  for (long k = 1; k <= 4; ++k) tree.Named(k);
  tree.Parents(1, 2, 4);
  tree.Parents(2, 3, 0);
  tree.Parents(3, 1, 0);
  // 4 is her own mother.
  tree.Parents(4, 0, 4);
  for (const Kind kind : kAncestorKinds) {
    SCOPED_TRACE(static_cast<int>(kind));
    // Ten generations are more than the loop of three needs: without the check 1 would come round
    // at generations 3, 6 and 9, so the ending is due to the loop and not to the limit.
    const Layout layout = Chart(kind, tree, 1, Options(10));
    ExpectSound(layout, tree);
    const Shown one = ShownOf(layout, 1);
    EXPECT_EQ(one.full, 1);
    EXPECT_EQ(one.references, 1);
    EXPECT_TRUE(Has(one.texts, "see No. 1"));
    // The number is a place in the pedigree, not a ped: the father of the person at n stands at
    // 2n. So 2 is at No. 2, his father 3 at No. 4, and 1 comes again at No. 8.
    EXPECT_TRUE(NotesSay(layout,
                         "F1 L1 (PED 1) is his or her own ancestor; "
                         "the chart ends there, at No. 8."));
    EXPECT_EQ(ShownOf(layout, 2).full, 1);
    EXPECT_EQ(ShownOf(layout, 3).full, 1);
    EXPECT_EQ(ShownOf(layout, 4).full, 1);
  }
}

TEST(AncestorCharts, NamesOfTheFieldWidthsAndEmptyRecords) {
  // Names of 12, 10 and 14 characters, all of capitals, and records with no
  // texts at all.
  MemoryTree tree;
  tree.FullPedigree(1023);
  // The root and all the mothers get the widest names. The fathers keep the short ones of Named,
  // so long and short names stand side by side.
  for (long k = 1; k <= 1023; k += 2) {
    Person& p = tree.Add(k, "WWWWWWWWWWWW", "MMMMMMMMMM", "BARTHOLOMEWSS" + std::to_string(k % 10));
    p.birth = "ABT 01-02-1850";
    p.death = "BEF 1920";
    p.birthPlace = "Featherstonehaugh, Montgomeryshire, United Kingdom";
  }
  for (long k = 6; k <= 1023; k += 4) tree.Add(k);
  for (const Kind kind : kAncestorKinds) {
    for (const int generations : {6, 10}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(kind)) + " of " + std::to_string(generations));
      const Layout layout = Chart(kind, tree, 1, Options(generations, 360));
      ExpectSound(layout, tree);
      // Where the last name is cut, the given names (all W and M) are gone.
      auto expectNameOrder = [&](long ped, const std::vector<Text>& texts) {
        if (texts.empty() || !tree.Find(ped)->last.starts_with("BARTH") || texts.front().text.starts_with("see No."))
          return;
        const std::string& name = texts.front().text;
        // The surname may be cut only after the given names are dropped, so a shortened one has to
        // open the text with B; a W or M in front would mean that initials were kept too long.
        // References and empty segments are passed over above.
        if (name.find("BARTHOLOMEWSS") == std::string::npos) {
          EXPECT_EQ(name.front(), 'B') << name;
        }
      };
      for (const Box& box : layout.boxes) {
        // Boxes must show something for a person with a last name. Segments are not held to this
        // here.
        EXPECT_TRUE(tree.Find(box.ped)->last.empty() || !box.texts.empty()) << box.ped;
        expectNameOrder(box.ped, box.texts);
      }
      for (const Segment& s : layout.segments) expectNameOrder(s.ped, s.texts);
      EXPECT_TRUE(Has(ShownOf(layout, 6).texts, "(no name)"));
    }
  }
}

// Whether ExpectSound reports a fault of these words on the layout.
bool Reported(const Layout& layout, const Tree& tree, const std::string& words) {
  testing::TestPartResultArray results;
  {
    // While this object lives, failures go to results instead of failing the running test. The
    // inner block ends it before the results are read, so that later expectations report as usual.
    testing::ScopedFakeTestPartResultReporter reporter(
        testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
    ExpectSound(layout, tree);
  }
  for (int i = 0; i < results.size(); ++i)
    if (std::string(results.GetTestPartResult(i).message()).find(words) != std::string::npos) return true;
  return false;
}

TEST(ChartChecks, CatchATextOutsideItsBoxOverlapsAndLooseLines) {
  MemoryTree tree;
  tree.FullPedigree(7);
  const Layout sound = Chart(Kind::Ancestors, tree, 1, Options(3));
  // The undamaged chart must pass first; otherwise Reported might find a fault that was there
  // before the damage. Each case below spoils a fresh copy in one way.
  ExpectSound(sound, tree);
  Layout moved = sound;
  moved.boxes[1].texts[0].at.x += 100;
  EXPECT_TRUE(Reported(moved, tree, "leaves the box"));
  Layout piled = sound;
  piled.boxes[2].rect.y = piled.boxes[1].rect.y + 5;
  // The word is sought in all messages, so this shows that an overlap was reported but not between
  // which boxes.
  EXPECT_TRUE(Reported(piled, tree, "overlap"));
  Layout crowded = sound;
  crowded.boxes[1].texts[1].at = crowded.boxes[1].texts[0].at;
  EXPECT_TRUE(Reported(crowded, tree, "meets"));
  Layout loose = sound;
  loose.lines[0].points.back().x -= 5;
  EXPECT_TRUE(Reported(loose, tree, "ends on no box"));
  Layout through = sound;
  // This point must be a bend and not the line's end: ExpectSound skips the crossing test for
  // lines with a loose end, so both ends have to stay on their boxes.
  through.lines[0].points[1].x += 100;
  EXPECT_TRUE(Reported(through, tree, "crosses the box"));
  const Layout fan = Chart(Kind::Fan, tree, 1, Options(3));
  ExpectSound(fan, tree);
  Layout outside = fan;
  outside.segments[1].texts[0].at.y -= 60;
  EXPECT_TRUE(Reported(outside, tree, "leaves the segment"));
}

// ---------------------------------------------------------------------------
// Descendant and hourglass charts.

const Box& BoxOf(const Layout& layout, long ped) {
  for (const Box& box : layout.boxes)
    if (box.ped == ped && !box.reference) return box;
  ADD_FAILURE() << "no box of PED " << ped;
  return layout.boxes.front();
}

double Centre(const Rect& r) { return r.x + r.width / 2; }

TEST(DescendantChart, ThreeSpousesBesideAFamilyOfTwentyBelow) {
  MemoryTree tree;
  for (long k = 1; k <= 4; ++k) tree.Named(k);
  std::vector<long> twenty;
  for (long k = 10; k < 30; ++k) twenty.push_back(tree.Named(k).ped);
  // Every third child, 10 to 28, becomes wide, while 29, who has children of her own, keeps the
  // short texts.
  for (long k = 10; k < 30; k += 3) {
    // Names, dates and places of the field widths.
    Person& p = tree.Add(k, "WWWWWWWWWWWW", "MMMMMMMMMM", "BARTHOLOMEWSSX");
    p.birth = "ABT 01-02-1850";
    p.death = "BEF 12-31-1920";
    p.birthPlace = "Featherstonehaugh, Montgomeryshire, United Kingdom";
  }
  for (long k = 30; k <= 34; ++k) tree.Named(k);
  tree.Marry(1, 2, twenty);
  tree.Marry(1, 3, {30, 31});
  tree.Marry(1, 4, {});
  tree.Marry(29, 0, {32, 33, 34});  // the last child's children, no spouse named
  const Layout layout = Chart(Kind::Descendants, tree, 1);
  ExpectSound(layout, tree);
  // Person 1 with three spouses, the twenty, the two of the second marriage and three
  // grandchildren. The unnamed spouse of 29 gets no box.
  ASSERT_EQ(layout.boxes.size(), 4u + 20u + 2u + 3u);
  const Rect& person = BoxOf(layout, 1).rect;
  double right = person.Right();
  for (const long spouse : {2, 3, 4}) {
    EXPECT_TRUE(Has(ShownOf(layout, spouse).texts, "m. 06-01-1900")) << spouse;
    const Rect& s = BoxOf(layout, spouse).rect;
    EXPECT_DOUBLE_EQ(s.y, person.y);
    EXPECT_GT(s.x, right);
    // Moving the mark along makes each spouse stand to the right of the one before, in the order
    // of the marriages.
    right = s.Right();
  }
  // The couple is centred over all its children, in their order.
  const Rect& first = BoxOf(layout, 10).rect;
  const Rect& last = BoxOf(layout, 31).rect;
  // From the person's left edge to the last spouse's right edge. The children run from 10, the
  // first of the first marriage, to 31, the last of the second; the third marriage has none.
  EXPECT_NEAR((person.x + right) / 2, (Centre(first) + Centre(last)) / 2, 1e-6);
  double previous = -1;
  for (long k = 10; k <= 31; ++k) {
    const Rect& child = BoxOf(layout, k).rect;
    EXPECT_GT(child.y, person.Bottom());
    EXPECT_GT(child.x, previous);
    previous = child.x;
  }
  const Rect& parent = BoxOf(layout, 29).rect;
  EXPECT_NEAR(Centre(parent), (Centre(BoxOf(layout, 32).rect) + Centre(BoxOf(layout, 34).rect)) / 2, 1e-6);
  // A line for each child and one for each spouse.
  EXPECT_EQ(layout.lines.size(), 25u + 3u);
}

TEST(DescendantChart, FourGenerationsUnlessAskedAndEmptyRecords) {
  MemoryTree tree;
  for (long k = 1; k <= 8; ++k) tree.Add(k);  // no texts at all
  // A chain of eight generations with one person in each, so the number of boxes is the number of
  // generations drawn.
  for (long k = 1; k < 8; ++k) tree.Marry(k, 0, {k + 1});
  const Layout four = Chart(Kind::Descendants, tree, 1);
  ExpectSound(four, tree);
  EXPECT_EQ(four.boxes.size(), 4u);
  EXPECT_TRUE(Has(ShownOf(four, 4).texts, "(no name)"));
  const Layout seven = Chart(Kind::Descendants, tree, 1, Options(7));
  ExpectSound(seven, tree);
  EXPECT_EQ(seven.boxes.size(), 7u);
}

TEST(DescendantCharts, CousinsWhoMarriedAreDrawnOnceThenReferred) {
  // 4 and 5 are grandchildren of 1 through 2 and 3, and married each other.
  MemoryTree tree;
  for (long k = 1; k <= 6; ++k) tree.Named(k);
  tree.Marry(1, 0, {2, 3});
  tree.Marry(2, 0, {4});
  tree.Marry(3, 0, {5});
  // Marry gives the child to both 4 and 5, so 6 could be reached by two ways and must still be
  // drawn once.
  tree.Marry(4, 5, {6});
  for (const Kind kind : {Kind::Descendants, Kind::Hourglass}) {
    SCOPED_TRACE(static_cast<int>(kind));
    const Layout layout = Chart(kind, tree, 1);
    ExpectSound(layout, tree);
    const Shown five = ShownOf(layout, 5);
    EXPECT_EQ(five.full, 1);
    EXPECT_EQ(five.references, 1);
    const auto number =
        std::find_if(five.texts.begin(), five.texts.end(), [](const std::string& t) { return t.starts_with("No. "); });
    // The search gives end() when no text starts with "No. ", and that must not be dereferenced
    // below. The number is read from the chart, so the test does not fix how descendants are
    // numbered.
    ASSERT_NE(number, five.texts.end());
    EXPECT_TRUE(Has(five.texts, "see " + *number));
    // 5 is drawn as the descendant, with her family; her box beside 4 refers to
    // it.
    const Box& beside = BoxOf(layout, 4);
    for (const Box& box : layout.boxes) {
      if (box.ped != 5) continue;
      // Both boxes of 5 belong to the grandchildren's generation, so height alone does not tell
      // them apart. The one starting within 20 of the right edge of 4 is the spouse's place.
      const bool nextTo4 = box.rect.y == beside.rect.y && std::abs(box.rect.x - beside.rect.Right()) < 20;
      EXPECT_EQ(box.reference, nextTo4) << box.rect.x;
    }
    EXPECT_EQ(ShownOf(layout, 6).full, 1);
  }
}

TEST(DescendantCharts, ALoopEndsWhereItClosesWithANote) {
  // 2 is a child of 1 and 1 a child of 2; 3 is his own child.
  MemoryTree tree;
  for (long k = 1; k <= 3; ++k) tree.Named(k);
  tree.Marry(1, 0, {2});
  tree.Marry(2, 0, {1, 3});
  // A loop of one step beside a loop of two: each needs its own note in the same chart.
  tree.Marry(3, 0, {3});
  for (const Kind kind : {Kind::Descendants, Kind::Hourglass}) {
    SCOPED_TRACE(static_cast<int>(kind));
    const Layout layout = Chart(kind, tree, 1, Options(10));
    ExpectSound(layout, tree);
    EXPECT_EQ(ShownOf(layout, 1).full, 1);
    EXPECT_EQ(ShownOf(layout, 1).references, 1);
    EXPECT_EQ(ShownOf(layout, 3).full, 1);
    EXPECT_TRUE(NotesSay(layout, "F1 L1 (PED 1) is his or her own descendant; the chart ends there."));
    EXPECT_TRUE(NotesSay(layout, "F3 L3 (PED 3) is his or her own descendant; the chart ends there."));
  }
}

TEST(HourglassChart, AncestorsAboveDescendantsBelowThePersonOnce) {
  MemoryTree tree;
  tree.FullPedigree(15);
  for (long k = 20; k <= 23; ++k) tree.Named(k);
  tree.Marry(1, 20, {21, 22});
  tree.Marry(22, 0, {23});
  const Layout layout = Chart(Kind::Hourglass, tree, 1);
  ExpectSound(layout, tree);
  // Fifteen in the pedigree, counting the person once, and the spouse, two children and a
  // grandchild.
  EXPECT_EQ(layout.boxes.size(), 15u + 4u);
  EXPECT_EQ(ShownOf(layout, 1).full, 1);
  const Rect& person = BoxOf(layout, 1).rect;
  for (long k = 2; k <= 15; ++k) {
    // Whole-number division leads from a parent to the child: 6 and 7 both give 3.
    const Rect& child = BoxOf(layout, k / 2).rect;
    const Rect& parent = BoxOf(layout, k).rect;
    EXPECT_LT(parent.Bottom(), child.y) << k;
  }
  // The person stands midway between the parents' centres, even with a spouse alongside.
  EXPECT_NEAR(Centre(person), (Centre(BoxOf(layout, 2).rect) + Centre(BoxOf(layout, 3).rect)) / 2, 1e-6);
  for (const long k : {21, 22}) EXPECT_GT(BoxOf(layout, k).rect.y, person.Bottom());
  EXPECT_GT(BoxOf(layout, 23).rect.y, BoxOf(layout, 22).rect.Bottom());
  EXPECT_DOUBLE_EQ(BoxOf(layout, 20).rect.y, person.y);
}

TEST(Charts, EveryChartOfTheSampleIsSound) {
  const installation::InstallationContent sample =
      installation::ReadSampleSource(std::string(QZ7_SOURCE_DIR) + "/sample");
  testing_support::Installation scratch;  // a fresh directory
  installation::WriteInstallation(sample, scratch.Dir().string(), "01-04-2027");
  std::string base = installation::InstallationFileName(sample, installation::InstallationFile::Ped);
  // Drops the last four characters of the file name, taken to be a dot and three letters, as the
  // tree is opened by its base path.
  base = (scratch.Dir() / base.substr(0, base.size() - 4)).string();
  const DatabaseTree tree(platform::MachineFiles(), base);
  int drawn = 0;
  for (long ped = 1; ped <= tree.PedLimit(); ++ped) {
    // Numbers up to the limit may have no person, and these are passed over.
    if (!tree.Find(ped)) continue;
    for (const Kind kind : kAllKinds) {
      SCOPED_TRACE("PED " + std::to_string(ped) + ", kind " + std::to_string(static_cast<int>(kind)));
      const Layout layout = Chart(kind, tree, ped, Options(kind == Kind::Descendants ? 6 : 0));
      ExpectSound(layout, tree);
      EXPECT_TRUE(layout.notes.empty());
      ++drawn;
    }
  }
  // Guards against a loop that finds nobody and so passes without a check: with four charts a
  // person, at least 26 persons must have been drawn.
  EXPECT_GT(drawn, 100);
}

TEST(Charts, APersonNotInTheTreeGivesAnEmptyChartWithANote) {
  MemoryTree tree;
  for (const Kind kind : kAllKinds) {
    const Layout layout = Chart(kind, tree, 7);
    // The note must still be drawn on a chart without boxes or segments, as NotesSay looks among
    // the texts too.
    EXPECT_TRUE(layout.boxes.empty() && layout.segments.empty());
    EXPECT_TRUE(NotesSay(layout, "PED 7 is not a person of the database."));
  }
}

}  // namespace
}  // namespace chart
