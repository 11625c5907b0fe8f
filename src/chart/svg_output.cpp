// Writing SVG: segments as paths of arcs, boxes as rectangles, lines as
// polylines, texts as <text> elements turned with a transform.
#include "chart/svg_output.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "chart/draw_style.h"

namespace chart {

namespace {

// Turns a finished Layout into one SVG string by appending, so that what comes later is painted
// over what came before. WriteSvg lays down the white ground, the join lines, the segments and
// boxes, and last the texts, in groups that carry the stroke or font their members inherit.
// Coordinates pass through Number, and text content through XmlEscaped, which lets AllowedSequence
// decide byte by byte what may stand in the file. Nothing is kept between calls.
constexpr const char* kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// A coordinate with at most two decimals, without trailing zeros.
std::string Number(double value) {
  char text[32];
  // Values that would round to zero become 0.0 first, else -0.001 would come out as -0. The format
  // gives two digits after a point, so the stripping below stops there: 10.00 becomes "10." and
  // then 10, keeping its own zero.
  std::snprintf(text, sizeof text, "%.2f", std::fabs(value) < 0.005 ? 0.0 : value);
  std::string s = text;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s;
}

std::string Pair(Point p) { return Number(p.x) + "," + Number(p.y); }

// SVG's y axis points down, so angles grow clockwise from the right: 90 degrees lies below the
// centre.
Point OnCircle(Point centre, double radius, double degrees) {
  const double a = degrees * std::numbers::pi / 180;
  return Point{centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)};
}

// Arcs from `from` to `to` degrees (clockwise when `to` is larger), in
// pieces of at most 180 degrees so that a whole circle is drawn too.
std::string Arcs(Point centre, double radius, double from, double to) {
  std::string d;
  // SVG leaves out an arc whose ends coincide, so 360 degrees must become two halves; 270 gives
  // two pieces of 135. The 1e-9 keeps a rounding error just above 180 from adding a piece, and max
  // keeps one piece for an empty span.
  const int pieces = std::max(1, static_cast<int>(std::ceil(std::fabs(to - from) / 180 - 1e-9)));
  const std::string r = Number(radius);
  for (int k = 1; k <= pieces; ++k) {
    const double angle = from + (to - from) * k / pieces;
    // The large-arc flag can stay 0 because a piece spans no more than a half circle; the sweep
    // flag alone gives the direction.
    d += " A" + r + "," + r + " 0 0 " + (to > from ? "1 " : "0 ") + Pair(OnCircle(centre, radius, angle));
  }
  return d;
}

// The outer arc runs forwards and the inner one backwards, so the outline closes as a piece of a
// ring. Without an inner radius it closes through the centre as a wedge, except for a whole disc,
// where that line would show as a stroked radius.
std::string SegmentPath(const Segment& s) {
  std::string d = "M" + Pair(OnCircle(s.centre, s.outer, s.start)) + Arcs(s.centre, s.outer, s.start, s.end);
  if (s.inner > 0)
    d += " L" + Pair(OnCircle(s.centre, s.inner, s.end)) + Arcs(s.centre, s.inner, s.end, s.start);
  else if (s.end - s.start < 360)
    d += " L" + Pair(s.centre);
  return d + " Z";
}

std::string Shape(const std::string& element, const std::string& geometry, Colour fill, bool reference) {
  std::string out = "<" + element + " " + geometry + " fill=\"" + fill.Hex() + "\"";
  if (reference) out += " stroke-dasharray=\"" + Number(kReferenceDash) + "\"";
  return out + "/>\n";
}

void AddText(std::string& out, const Text& text) {
  if (text.text.empty()) return;
  out += "<text x=\"" + Number(text.at.x) + "\" y=\"" + Number(text.at.y) + "\" font-size=\"" + Number(text.size) + "\"";
  if (text.bold) out += " font-weight=\"bold\"";
  if (text.anchor == Anchor::Middle) out += " text-anchor=\"middle\"";
  if (text.anchor == Anchor::End) out += " text-anchor=\"end\"";
  // The turn is about the text's own anchor point, so x and y are written as for level text.
  if (text.angle != 0)
    out += " transform=\"rotate(" + Number(text.angle) + " " + Number(text.at.x) + " " + Number(text.at.y) + ")\"";
  out += ">" + XmlEscaped(text.text) + "</text>\n";
}

// The length of the UTF-8 sequence at `at` if it is one XML allows, else 0.
std::size_t AllowedSequence(std::string_view s, std::size_t at) {
  // Past the end this gives 0, which is no continuation byte, so a sequence cut short fails in the
  // loop below without a read outside the view.
  const auto byte = [&](std::size_t k) { return k < s.size() ? static_cast<unsigned char>(s[k]) : 0u; };
  const unsigned lead = byte(at);
  if (lead < 0x80) return lead >= 0x20 || lead == '\t' || lead == '\n' || lead == '\r' ? 1 : 0;
  std::size_t length = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3 : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
  if (length == 0) return 0;
  for (std::size_t k = 1; k < length; ++k)
    if ((byte(at + k) & 0xC0) != 0x80) return 0;
  const unsigned second = byte(at + 1);
  if (lead == 0xE0 && second < 0xA0) return 0;                        // too long a form
  if (lead == 0xED && second >= 0xA0) return 0;                       // surrogates
  if (lead == 0xF0 && second < 0x90) return 0;                        // too long a form
  if (lead == 0xF4 && second >= 0x90) return 0;                       // beyond U+10FFFF
  if (lead == 0xEF && second == 0xBF && byte(at + 2) >= 0xBE) return 0;  // U+FFFE, U+FFFF
  return length;
}

}  // namespace

std::string XmlEscaped(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t k = 0; k < utf8.size();) {
    const std::size_t length = AllowedSequence(utf8, k);
    if (length == 0) {
      // One mark per rejected byte, and the scan resumes at the very next one, so good text after
      // a broken sequence survives: E2 82 41 gives two marks and then A.
      out += kReplacement;
      ++k;
      continue;
    }
    switch (utf8[k]) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default: out.append(utf8.substr(k, length));
    }
    k += length;
  }
  return out;
}

std::string WriteSvg(const Layout& layout, Colouring colouring) {
  const std::string w = Number(layout.width), h = Number(layout.height);
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  // The viewBox repeats the size given in points, so one user unit is one point and layout
  // coordinates go out unscaled.
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + w + "pt\" height=\"" + h +
         "pt\" viewBox=\"0 0 " + w + " " + h + "\">\n";
  out += "<rect x=\"0\" y=\"0\" width=\"" + w + "\" height=\"" + h + "\" fill=\"#ffffff\"/>\n";
  out += "<g fill=\"none\" stroke=\"" + kJoin.Hex() + "\" stroke-width=\"" + Number(kJoinWidth) +
         "\" stroke-linejoin=\"round\">\n";
  for (const Line& line : layout.lines) {
    if (line.points.size() < 2) continue;
    std::string points;
    for (const Point& p : line.points) points += (points.empty() ? "" : " ") + Pair(p);
    out += "<polyline points=\"" + points + "\"/>\n";
  }
  out += "</g>\n<g stroke=\"" + kOutline.Hex() + "\" stroke-width=\"" + Number(kOutlineWidth) + "\">\n";
  for (const Segment& s : layout.segments)
    out += Shape("path", "d=\"" + SegmentPath(s) + "\"", Fill(colouring, s.sex, s.generation, s.reference, s.ped == 0),
                 s.reference);
  for (const Box& b : layout.boxes)
    out += Shape("rect",
                 "x=\"" + Number(b.rect.x) + "\" y=\"" + Number(b.rect.y) + "\" width=\"" + Number(b.rect.width) +
                     "\" height=\"" + Number(b.rect.height) + "\"",
                 Fill(colouring, b.sex, b.generation, b.reference, false), b.reference);
  out += "</g>\n<g font-family=\"" + std::string(kFontFamily) + ", sans-serif\" fill=\"" + kInk.Hex() + "\">\n";
  // Texts get a pass of their own after all shapes, so that a neighbouring box or segment cannot
  // cover them.
  for (const Segment& s : layout.segments)
    for (const Text& text : s.texts) AddText(out, text);
  for (const Box& b : layout.boxes)
    for (const Text& text : b.texts) AddText(out, text);
  for (const Text& text : layout.texts) AddText(out, text);
  out += "</g>\n</svg>\n";
  return out;
}

}  // namespace chart
