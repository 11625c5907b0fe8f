// Drawing a layout with cairo: segments, boxes, lines and texts, then PDF
// pages or a PNG image around them.
#include "chart/draw.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "chart/draw_style.h"
#include "render/cairo_stream.h"

namespace chart {

namespace {

// Draws a finished layout through cairo, as PDF pages or as one PNG image. Both entry points set
// up a surface and a transformation from canvas points, then hand over to DrawLayout, which paints
// joins, shapes and texts in that order. DrawPdf repeats the whole layout for each sheet under a
// different transformation and adds marks when there are several sheets. Output leaves through a
// CairoStream that wraps the caller's sink, and Check turns a sink or cairo failure into DrawError
// once the cairo objects are released.
constexpr int kLargestSide = 32767;  // pixels: cairo's image surfaces go no further

double Radians(double degrees) { return degrees * std::numbers::pi / 180; }

void SetColour(cairo_t* cr, Colour c) { cairo_set_source_rgb(cr, c.r, c.g, c.b); }

void SegmentPath(cairo_t* cr, const Segment& s) {
  // Without a new sub-path, cairo would draw a line from the previous shape's last point to the
  // start of this arc.
  cairo_new_sub_path(cr);
  cairo_arc(cr, s.centre.x, s.centre.y, s.outer, Radians(s.start), Radians(s.end));
  // A ring part returns along the inner arc in the opposite direction, which leaves the middle of
  // a full ring unfilled under cairo's default winding rule. A wedge closes through the centre,
  // while a full disc needs no such line.
  if (s.inner > 0)
    cairo_arc_negative(cr, s.centre.x, s.centre.y, s.inner, Radians(s.end), Radians(s.start));
  else if (s.end - s.start < 360)
    cairo_line_to(cr, s.centre.x, s.centre.y);
  cairo_close_path(cr);
}

// A box or a segment with its fill.
struct Shape {
  // Exactly one of box and segment is set. Both point into the layout, which must stay unchanged
  // while the shapes are in use.
  const Box* box;
  const Segment* segment;
  Colour fill;
  bool reference;
};

// Appends to the current path without clearing it, so that DrawShapes can gather many shapes
// before one fill or stroke.
void ShapePath(cairo_t* cr, const Shape& shape) {
  if (shape.box != nullptr)
    cairo_rectangle(cr, shape.box->rect.x, shape.box->rect.y, shape.box->rect.width, shape.box->rect.height);
  else
    SegmentPath(cr, *shape.segment);
}

bool SameColour(Colour a, Colour b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// The boxes and segments, the shapes of one fill as one path and the outlines
// as two (solid, and dashed for references): the PDF surface's cost grows with
// the number of drawing operations far more than with their size. The shapes
// never overlap, so the order among them does not show.
void DrawShapes(cairo_t* cr, const Layout& layout, Colouring colouring) {
  std::vector<Shape> shapes;
  for (const Segment& s : layout.segments)
    shapes.push_back(Shape{nullptr, &s, Fill(colouring, s.sex, s.generation, s.reference, s.ped == 0), s.reference});
  for (const Box& b : layout.boxes)
    shapes.push_back(Shape{&b, nullptr, Fill(colouring, b.sex, b.generation, b.reference, false), b.reference});
  std::vector<bool> filled(shapes.size());
  // Each round takes the first shape not yet filled and collects the later ones of equal colour.
  // With fills A, B, A the first round paints shapes 0 and 2, the second paints shape 1, and the
  // third finds nothing to do.
  for (std::size_t k = 0; k < shapes.size(); ++k) {
    if (filled[k]) continue;
    cairo_new_path(cr);
    for (std::size_t i = k; i < shapes.size(); ++i) {
      if (filled[i] || !SameColour(shapes[i].fill, shapes[k].fill)) continue;
      ShapePath(cr, shapes[i]);
      filled[i] = true;
    }
    SetColour(cr, shapes[k].fill);
    cairo_fill(cr);
  }
  // Outlines follow all the fills, since a neighbour's fill would otherwise cover the half of the
  // stroke that lies on its side.
  SetColour(cr, kOutline);
  cairo_set_line_width(cr, kOutlineWidth);
  for (const bool reference : {false, true}) {
    cairo_new_path(cr);
    for (const Shape& shape : shapes)
      if (shape.reference == reference) ShapePath(cr, shape);
    const double dash = kReferenceDash;
    // A count of 0 turns dashing off; a count of 1 uses the same length for dash and gap.
    cairo_set_dash(cr, &dash, reference ? 1 : 0, 0);
    cairo_stroke(cr);
  }
  cairo_set_dash(cr, nullptr, 0, 0);
}

// Sets texts: the straight ones gathered by font and size and each group
// shown in one operation (with its text, so that it stays searchable), the
// turned ones one by one.
class TextSetter {
 public:
  // Make a new setter for each drawing pass: it remembers the font it last selected, and a
  // cairo_restore by the caller would undo that selection unnoticed.
  TextSetter(cairo_t* cr, const CairoTextMeasure& fonts) : cr_(cr), fonts_(fonts) {}

  void Add(const Text& text) {
    if (text.text.empty()) return;
    // The start of the text is shifted back from the anchor point: a text 40 wide moves by -20 for
    // Middle and by -40 for the remaining anchor. Start needs no measuring.
    const double width = text.anchor == Anchor::Start ? 0 : fonts_.Width(text.text, text.size, text.bold);
    const double dx = text.anchor == Anchor::Start ? 0 : text.anchor == Anchor::Middle ? -width / 2 : -width;
    SelectFont(text.bold, text.size);
    // The font is selected before cairo_save, so the restore leaves it in place and bold_ and
    // size_ stay true. Moving to dx after the rotation makes the anchor work along the turned
    // baseline.
    if (text.angle != 0) {
      cairo_save(cr_);
      cairo_translate(cr_, text.at.x, text.at.y);
      cairo_rotate(cr_, Radians(text.angle));
      cairo_move_to(cr_, dx, 0);
      cairo_show_text(cr_, text.text.c_str());
      cairo_restore(cr_);
      return;
    }
    Group* group = nullptr;
    for (Group& g : groups_)
      if (g.bold == text.bold && g.size == text.size) group = &g;
    if (group == nullptr) group = &groups_.emplace_back(Group{text.bold, text.size, {}, {}, {}});
    cairo_glyph_t* glyphs = nullptr;
    cairo_text_cluster_t* clusters = nullptr;
    int glyphCount = 0, clusterCount = 0;
    cairo_text_cluster_flags_t flags{};
    // The glyph positions returned are absolute in the current user space, which is why texts from
    // different places can share one group.
    if (cairo_scaled_font_text_to_glyphs(cairo_get_scaled_font(cr_), text.at.x + dx, text.at.y, text.text.data(),
                                         static_cast<int>(text.text.size()), &glyphs, &glyphCount, &clusters,
                                         &clusterCount, &flags) == CAIRO_STATUS_SUCCESS) {
      // The three arrays must grow together and in the same order, because clusters match bytes to
      // glyphs by counting from the start. If the conversion fails, none of them changes.
      group->utf8 += text.text;
      group->glyphs.insert(group->glyphs.end(), glyphs, glyphs + glyphCount);
      group->clusters.insert(group->clusters.end(), clusters, clusters + clusterCount);
    }
    cairo_glyph_free(glyphs);
    cairo_text_cluster_free(clusters);
  }

  // Straight texts appear only here, so Flush has to run under the same transformation as the Add
  // calls and with the wanted colour set. Clearing the groups keeps a second call from showing
  // them again.
  void Flush() {
    for (const Group& g : groups_) {
      SelectFont(g.bold, g.size);
      cairo_show_text_glyphs(cr_, g.utf8.data(), static_cast<int>(g.utf8.size()), g.glyphs.data(),
                             static_cast<int>(g.glyphs.size()), g.clusters.data(), static_cast<int>(g.clusters.size()),
                             cairo_text_cluster_flags_t{});
    }
    groups_.clear();
  }

 private:
  struct Group {
    bool bold;
    double size;
    std::string utf8;
    std::vector<cairo_glyph_t> glyphs;
    std::vector<cairo_text_cluster_t> clusters;
  };

  // Cairo looks its scaled font up at every change, so only changes are made.
  void SelectFont(bool bold, double size) {
    if (bold == bold_ && size == size_) return;
    cairo_set_font_face(cr_, fonts_.Face(bold));
    cairo_set_font_size(cr_, size);
    bold_ = bold;
    size_ = size;
  }

  cairo_t* cr_;
  const CairoTextMeasure& fonts_;
  std::vector<Group> groups_;
  // No text has size -1, so the first SelectFont sets the font even for regular weight.
  bool bold_ = false;
  double size_ = -1;
};

// The whole layout in canvas points on the current transformation: joining
// lines first (one path), so that the boxes cover their ends, then the shapes,
// then every text.
void DrawLayout(cairo_t* cr, const Layout& layout, Colouring colouring, const CairoTextMeasure& fonts) {
  // With hinting off, glyph shapes and advances scale evenly, so text keeps its proportions at
  // every sheet scale and resolution. Cairo copies the options, which can therefore be destroyed
  // at once.
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);

  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  SetColour(cr, kJoin);
  cairo_set_line_width(cr, kJoinWidth);
  cairo_new_path(cr);
  for (const Line& line : layout.lines) {
    // A line of fewer than two points has nothing to join.
    if (line.points.size() < 2) continue;
    cairo_move_to(cr, line.points[0].x, line.points[0].y);
    for (std::size_t k = 1; k < line.points.size(); ++k) cairo_line_to(cr, line.points[k].x, line.points[k].y);
  }
  cairo_stroke(cr);
  DrawShapes(cr, layout, colouring);
  // Fills, strokes and text share cairo's source colour, so the ink is set after the shapes.
  SetColour(cr, kInk);
  TextSetter setter(cr, fonts);
  for (const Segment& s : layout.segments)
    for (const Text& text : s.texts) setter.Add(text);
  for (const Box& box : layout.boxes)
    for (const Text& text : box.texts) setter.Add(text);
  for (const Text& text : layout.texts) setter.Add(text);
  setter.Flush();
}

// A poster sheet's marks: ticks in the margins where a neighbour's part
// begins, and the sheet's place in the poster.
void DrawMarks(cairo_t* cr, const Sheet& sheet, int rows, int columns, const CairoTextMeasure& fonts) {
  // Runs after DrawPdf has restored the context, so coordinates are points on the paper and the
  // clip no longer hides the margins. Ticks reach from 2 to 14 points outside the sheet's part.
  constexpr double kGap = 2, kTick = 12;
  SetColour(cr, kMarks);
  cairo_set_line_width(cr, 0.5);
  const double top = sheet.at.y, bottom = sheet.at.y + sheet.area.height * sheet.scale;
  const double left = sheet.at.x, right = sheet.at.x + sheet.area.width * sheet.scale;
  for (double cut : sheet.cutsX) {
    // Converts a cut from canvas to paper: with at.x 36, area.x 500 and scale 0.5, a cut at 600
    // lands at 36 + 100 * 0.5 = 86.
    const double x = sheet.at.x + (cut - sheet.area.x) * sheet.scale;
    cairo_move_to(cr, x, top - kGap);
    cairo_line_to(cr, x, top - kGap - kTick);
    cairo_move_to(cr, x, bottom + kGap);
    cairo_line_to(cr, x, bottom + kGap + kTick);
  }
  for (double cut : sheet.cutsY) {
    const double y = sheet.at.y + (cut - sheet.area.y) * sheet.scale;
    cairo_move_to(cr, left - kGap, y);
    cairo_line_to(cr, left - kGap - kTick, y);
    cairo_move_to(cr, right + kGap, y);
    cairo_line_to(cr, right + kGap + kTick, y);
  }
  cairo_stroke(cr);
  Text label;
  // Sheets count along the rows: with 3 columns, row 1 and column 2 (both from 0) give 1 * 3 + 2 +
  // 1 = 6.
  label.text = "Sheet " + std::to_string(sheet.row * columns + sheet.column + 1) + " of " +
               std::to_string(rows * columns) + ": row " + std::to_string(sheet.row + 1) + ", column " +
               std::to_string(sheet.column + 1);
  label.size = 6;
  label.at = Point{sheet.width / 2, sheet.height - 5};
  label.anchor = Anchor::Middle;
  TextSetter setter(cr, fonts);
  setter.Add(label);
  setter.Flush();
}

// The sink's own message comes first, as it says more than cairo's status for the same failed
// write.
void Check(const render::CairoStream& closure, cairo_status_t status) {
  if (!closure.error.empty()) throw DrawError(closure.error);
  if (status != CAIRO_STATUS_SUCCESS) throw DrawError(std::string("cairo: ") + cairo_status_to_string(status));
}

}  // namespace

void DrawPdf(const Layout& layout, const PaperOptions& paper, const DrawOptions& options,
             const CairoTextMeasure& fonts, const DrawSink& sink) {
  const std::vector<Sheet> sheets = PlanSheets(layout, paper, &fonts);
  int rows = 0, columns = 0;
  // The poster's extent is the highest row and column among the sheets, plus one.
  for (const Sheet& sheet : sheets) rows = std::max(rows, sheet.row + 1), columns = std::max(columns, sheet.column + 1);
  // Must outlive the surface, which writes through it until it is finished.
  render::CairoStream closure{sink, {}};
  cairo_surface_t* surface =
      cairo_pdf_surface_create_for_stream(render::WriteToStream, &closure, sheets[0].width, sheets[0].height);
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "qz7-chart");
  if (!options.title.empty()) cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, options.title.c_str());
  cairo_t* cr = cairo_create(surface);
  for (const Sheet& sheet : sheets) {
    // The page size has to be set before anything is drawn on the page.
    cairo_pdf_surface_set_size(surface, sheet.width, sheet.height);
    cairo_save(cr);
    // Cairo applies the last of these to a point first: the part's corner moves to the origin, is
    // scaled, then moves to its place on the paper. DrawMarks computes the same mapping by hand,
    // so the two must change together.
    cairo_translate(cr, sheet.at.x, sheet.at.y);
    cairo_scale(cr, sheet.scale, sheet.scale);
    cairo_translate(cr, -sheet.area.x, -sheet.area.y);
    if (sheets.size() > 1) {  // a poster's sheet shows its part only
      cairo_rectangle(cr, sheet.area.x, sheet.area.y, sheet.area.width, sheet.area.height);
      cairo_clip(cr);
    }
    DrawLayout(cr, layout, options.colouring, fonts);
    cairo_restore(cr);
    if (sheets.size() > 1) DrawMarks(cr, sheet, rows, columns, fonts);
    cairo_show_page(cr);
  }
  cairo_destroy(cr);
  // Finishing writes the rest of the PDF, so the status is read afterwards to include those
  // writes, and before the surface is destroyed.
  cairo_surface_finish(surface);
  const cairo_status_t status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  Check(closure, status);
}

PixelSize PngSize(const Layout& layout, double dpi) {
  auto pixels = [&](double points) {
    // The small subtraction keeps rounding noise from adding a pixel: 72 points at 96 dpi stay 96,
    // while 100 points give 133.33 and so 134. The result is at least 1 and is capped at 32768
    // before the cast, which avoids integer overflow and still lets DrawPng recognise it as too
    // large.
    const double p = std::ceil(points * dpi / 72 - 1e-9);
    return p < 1 ? 1 : p > kLargestSide + 1.0 ? kLargestSide + 1 : static_cast<int>(p);
  };
  return PixelSize{pixels(layout.width), pixels(layout.height)};
}

void DrawPng(const Layout& layout, double dpi, const DrawOptions& options, const CairoTextMeasure& fonts,
             const DrawSink& sink) {
  const PixelSize size = PngSize(layout, dpi);
  if (size.width > kLargestSide || size.height > kLargestSide)
    throw DrawError("the PNG would be more than " + std::to_string(kLargestSide) +
                    " pixels a side at this resolution; give a smaller --dpi");
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, size.width, size.height);
  cairo_t* cr = cairo_create(surface);
  // A new image surface starts out black in this format, so the white ground is painted before
  // scaling.
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_scale(cr, dpi / 72, dpi / 72);
  DrawLayout(cr, layout, options.colouring, fonts);
  cairo_destroy(cr);
  render::CairoStream closure{sink, {}};
  // The image is encoded only if drawing succeeded; otherwise the sink receives no bytes and Check
  // reports the drawing's status.
  cairo_status_t status = cairo_surface_status(surface);
  if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_write_to_png_stream(surface, render::WriteToStream, &closure);
  cairo_surface_destroy(surface);
  Check(closure, status);
}

}  // namespace chart
