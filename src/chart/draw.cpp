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

namespace chart {

namespace {

constexpr int kLargestSide = 32767;  // pixels: cairo's image surfaces go no further

double Radians(double degrees) { return degrees * std::numbers::pi / 180; }

void SetColour(cairo_t* cr, Colour c) { cairo_set_source_rgb(cr, c.r, c.g, c.b); }

void FillAndOutline(cairo_t* cr, Colour fill, bool reference) {
  SetColour(cr, fill);
  cairo_fill_preserve(cr);
  SetColour(cr, kOutline);
  cairo_set_line_width(cr, kOutlineWidth);
  const double dash = kReferenceDash;
  cairo_set_dash(cr, &dash, reference ? 1 : 0, 0);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
}

void SegmentPath(cairo_t* cr, const Segment& s) {
  cairo_new_path(cr);
  cairo_arc(cr, s.centre.x, s.centre.y, s.outer, Radians(s.start), Radians(s.end));
  if (s.inner > 0)
    cairo_arc_negative(cr, s.centre.x, s.centre.y, s.inner, Radians(s.end), Radians(s.start));
  else if (s.end - s.start < 360)
    cairo_line_to(cr, s.centre.x, s.centre.y);
  cairo_close_path(cr);
}

// Sets texts in the ink colour, choosing the font only when it changes (cairo
// looks its scaled font up at every change).
class TextSetter {
 public:
  TextSetter(cairo_t* cr, const CairoTextMeasure& fonts) : cr_(cr), fonts_(fonts) {}

  void Show(const Text& text) {
    if (text.text.empty()) return;
    if (text.bold != bold_ || text.size != size_) {
      cairo_set_font_face(cr_, fonts_.Face(text.bold));
      cairo_set_font_size(cr_, text.size);
      bold_ = text.bold;
      size_ = text.size;
    }
    const double width = text.anchor == Anchor::Start ? 0 : fonts_.Width(text.text, text.size, text.bold);
    const double dx = text.anchor == Anchor::Start ? 0 : text.anchor == Anchor::Middle ? -width / 2 : -width;
    if (text.angle == 0) {
      cairo_move_to(cr_, text.at.x + dx, text.at.y);
      cairo_show_text(cr_, text.text.c_str());
      return;
    }
    cairo_save(cr_);
    cairo_translate(cr_, text.at.x, text.at.y);
    cairo_rotate(cr_, Radians(text.angle));
    cairo_move_to(cr_, dx, 0);
    cairo_show_text(cr_, text.text.c_str());
    cairo_restore(cr_);
  }

 private:
  cairo_t* cr_;
  const CairoTextMeasure& fonts_;
  bool bold_ = false;
  double size_ = -1;
};

// The whole layout in canvas points on the current transformation: joining
// lines first, so that the boxes cover their ends, then the shapes, then every text.
void DrawLayout(cairo_t* cr, const Layout& layout, Colouring colouring, const CairoTextMeasure& fonts) {
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);

  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  SetColour(cr, kJoin);
  cairo_set_line_width(cr, kJoinWidth);
  for (const Line& line : layout.lines) {
    if (line.points.size() < 2) continue;
    cairo_new_path(cr);
    cairo_move_to(cr, line.points[0].x, line.points[0].y);
    for (std::size_t k = 1; k < line.points.size(); ++k) cairo_line_to(cr, line.points[k].x, line.points[k].y);
    cairo_stroke(cr);
  }
  for (const Segment& s : layout.segments) {
    SegmentPath(cr, s);
    FillAndOutline(cr, Fill(colouring, s.sex, s.generation, s.reference, s.ped == 0), s.reference);
  }
  for (const Box& box : layout.boxes) {
    cairo_new_path(cr);
    cairo_rectangle(cr, box.rect.x, box.rect.y, box.rect.width, box.rect.height);
    FillAndOutline(cr, Fill(colouring, box.sex, box.generation, box.reference, false), box.reference);
  }
  SetColour(cr, kInk);
  TextSetter setter(cr, fonts);
  for (const Segment& s : layout.segments)
    for (const Text& text : s.texts) setter.Show(text);
  for (const Box& box : layout.boxes)
    for (const Text& text : box.texts) setter.Show(text);
  for (const Text& text : layout.texts) setter.Show(text);
}

// A poster sheet's marks: ticks in the margins where a neighbour's part
// begins, and the sheet's place in the poster.
void DrawMarks(cairo_t* cr, const Sheet& sheet, int rows, int columns, const CairoTextMeasure& fonts) {
  constexpr double kGap = 2, kTick = 12;
  SetColour(cr, kMarks);
  cairo_set_line_width(cr, 0.5);
  const double top = sheet.at.y, bottom = sheet.at.y + sheet.area.height * sheet.scale;
  const double left = sheet.at.x, right = sheet.at.x + sheet.area.width * sheet.scale;
  for (double cut : sheet.cutsX) {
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
  label.text = "Sheet " + std::to_string(sheet.row * columns + sheet.column + 1) + " of " +
               std::to_string(rows * columns) + ": row " + std::to_string(sheet.row + 1) + ", column " +
               std::to_string(sheet.column + 1);
  label.size = 6;
  label.at = Point{sheet.width / 2, sheet.height - 5};
  label.anchor = Anchor::Middle;
  TextSetter(cr, fonts).Show(label);
}

struct SinkClosure {
  const DrawSink& sink;
  std::string error;
};

cairo_status_t WriteToSink(void* closure, const unsigned char* data, unsigned int length) {
  auto* out = static_cast<SinkClosure*>(closure);
  if (!out->error.empty()) return CAIRO_STATUS_WRITE_ERROR;
  try {
    out->sink(std::string_view(reinterpret_cast<const char*>(data), length));
    return CAIRO_STATUS_SUCCESS;
  } catch (const std::exception& error) {
    out->error = error.what();
  } catch (...) {
    out->error = "the output failed";
  }
  return CAIRO_STATUS_WRITE_ERROR;
}

void Check(const SinkClosure& closure, cairo_status_t status) {
  if (!closure.error.empty()) throw DrawError(closure.error);
  if (status != CAIRO_STATUS_SUCCESS) throw DrawError(std::string("cairo: ") + cairo_status_to_string(status));
}

}  // namespace

void DrawPdf(const Layout& layout, const PaperOptions& paper, const DrawOptions& options,
             const CairoTextMeasure& fonts, const DrawSink& sink) {
  const std::vector<Sheet> sheets = PlanSheets(layout, paper, &fonts);
  int rows = 0, columns = 0;
  for (const Sheet& sheet : sheets) rows = std::max(rows, sheet.row + 1), columns = std::max(columns, sheet.column + 1);
  SinkClosure closure{sink, {}};
  cairo_surface_t* surface =
      cairo_pdf_surface_create_for_stream(WriteToSink, &closure, sheets[0].width, sheets[0].height);
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "qz7-chart");
  if (!options.title.empty()) cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, options.title.c_str());
  cairo_t* cr = cairo_create(surface);
  for (const Sheet& sheet : sheets) {
    cairo_pdf_surface_set_size(surface, sheet.width, sheet.height);
    cairo_save(cr);
    cairo_translate(cr, sheet.at.x, sheet.at.y);
    cairo_scale(cr, sheet.scale, sheet.scale);
    cairo_translate(cr, -sheet.area.x, -sheet.area.y);
    cairo_rectangle(cr, sheet.area.x, sheet.area.y, sheet.area.width, sheet.area.height);
    cairo_clip(cr);
    DrawLayout(cr, layout, options.colouring, fonts);
    cairo_restore(cr);
    if (sheets.size() > 1) DrawMarks(cr, sheet, rows, columns, fonts);
    cairo_show_page(cr);
  }
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  const cairo_status_t status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  Check(closure, status);
}

PixelSize PngSize(const Layout& layout, double dpi) {
  auto pixels = [&](double points) {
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
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_scale(cr, dpi / 72, dpi / 72);
  DrawLayout(cr, layout, options.colouring, fonts);
  cairo_destroy(cr);
  SinkClosure closure{sink, {}};
  cairo_status_t status = cairo_surface_status(surface);
  if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_write_to_png_stream(surface, WriteToSink, &closure);
  cairo_surface_destroy(surface);
  Check(closure, status);
}

}  // namespace chart
