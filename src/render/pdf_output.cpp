// Drawing pages with cairo: each character at its own place on the form, its
// font stretched to the character's pitch and line spacing.
#include "render/pdf_output.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <memory>

#include "platform/cp437.h"
#include "render/cairo_stream.h"

namespace render {

namespace {

// Finds a font through fontconfig and draws a laid-out document with it as PDF. FindMonospaceFont
// and DescribeFont prepare a pattern the same way and report which glyphs a font lacks. WritePdf
// takes only the family name from that result, measures its regular and bold faces once, and draws
// each page in form inches under a transform to points. Cairo hands the bytes to the sink through
// a CairoStream, whose error is thrown only after the cairo objects are released.
constexpr double kPointsPerInch = 72;
constexpr const char* kPreferredFont = "DejaVu Sans Mono";

// Every code page 437 glyph that prints: all but NUL, the blank and the
// no-break blank.
std::vector<char32_t> PrintedGlyphs() {
  std::vector<char32_t> glyphs;
  // Codes 1 to 255 without 32 and 255 leave 253 glyphs. The counter is an int because an eight-bit
  // one would wrap to 0 and never end the loop.
  for (int ch = 1; ch < 256; ++ch)
    if (ch != ' ' && ch != 255) glyphs.push_back(platform::Cp437ToUnicode(static_cast<std::uint8_t>(ch)));
  return glyphs;
}

std::vector<char32_t> MissingIn(FcPattern* pattern) {
  FcCharSet* charset = nullptr;
  std::vector<char32_t> missing;
  // A font that names no character set counts as lacking every glyph, so FindMonospaceFont passes
  // it over.
  if (FcPatternGetCharSet(pattern, FC_CHARSET, 0, &charset) != FcResultMatch) return PrintedGlyphs();
  for (char32_t code : PrintedGlyphs())
    if (!FcCharSetHasChar(charset, code)) missing.push_back(code);
  return missing;
}

std::string StringOf(FcPattern* pattern, const char* object) {
  // The string belongs to the pattern, so it is copied before the pattern can be destroyed.
  FcChar8* value = nullptr;
  if (FcPatternGetString(pattern, object, 0, &value) != FcResultMatch || value == nullptr) return {};
  return reinterpret_cast<const char*>(value);
}

bool Monospaced(FcPattern* pattern) {
  int spacing = 0;
  // FC_CHARCELL lies above FC_MONO and passes as well; FC_DUAL lies below it and fails, as does a
  // font that gives no spacing.
  return FcPatternGetInteger(pattern, FC_SPACING, 0, &spacing) == FcResultMatch && spacing >= FC_MONO;
}

struct PatternDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct FontSetDeleter {
  void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

PatternPtr Prepared(const std::string& name) {
  PatternPtr pattern(FcNameParse(reinterpret_cast<const FcChar8*>(name.c_str())));
  if (!pattern) throw RenderError("not a font name: " + name);
  // Fontconfig needs both substitutions done before a pattern is matched or sorted.
  FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  return pattern;
}

MonospaceFont Described(FcPattern* font) {
  return MonospaceFont{StringOf(font, FC_FAMILY), StringOf(font, FC_FILE), MissingIn(font)};
}

}  // namespace

MonospaceFont DescribeFont(const std::string& name) {
  if (!FcInit()) throw RenderError("fontconfig cannot be started");
  PatternPtr pattern = Prepared(name);
  FcResult result = FcResultNoMatch;
  // Fontconfig gives the nearest font, which may have quite another name than the one asked for;
  // the family in the result tells which it was.
  PatternPtr font(FcFontMatch(nullptr, pattern.get(), &result));
  if (!font) throw RenderError("no font matches " + name);
  return Described(font.get());
}

MonospaceFont FindMonospaceFont() {
  if (!FcInit()) throw RenderError("fontconfig cannot be started");
  PatternPtr pattern = Prepared(std::string(kPreferredFont) + ":spacing=mono");
  FcResult result = FcResultNoMatch;
  // Sorted by closeness to the preferred font. FcFalse keeps fonts that add no new characters to
  // those before them, since each must be judged by itself.
  std::unique_ptr<FcFontSet, FontSetDeleter> fonts(FcFontSort(nullptr, pattern.get(), FcFalse, nullptr, &result));
  if (fonts) {
    for (int k = 0; k < fonts->nfont; ++k) {
      // Owned by the font set, so it is not destroyed here.
      FcPattern* candidate = fonts->fonts[k];
      if (!Monospaced(candidate)) continue;
      MonospaceFont font = Described(candidate);
      if (font.missing.empty() && !font.family.empty()) return font;
    }
  }
  throw RenderError(std::string("no monospaced font has all the code page 437 glyphs; install ") + kPreferredFont +
                    " (Debian: fonts-dejavu-core)");
}

namespace {

// A face's size at a font size of 1: the character advance and the height
// from the highest to the lowest point of a line.
struct FaceMetrics {
  // Borrowed: WritePdf owns the face and must keep it until the last page is drawn.
  cairo_font_face_t* face;
  double advance;
  double ascent;
  double height;
};

FaceMetrics Measure(cairo_t* cr, cairo_font_face_t* face) {
  cairo_set_font_face(cr, face);
  cairo_set_font_size(cr, 1);
  cairo_font_extents_t font{};
  cairo_font_extents(cr, &font);
  cairo_text_extents_t text{};
  cairo_text_extents(cr, "M", &text);
  // One letter stands for all, as the font is monospaced. The fallbacks here and below keep
  // DrawPage from dividing by zero.
  const double advance = text.x_advance > 0 ? text.x_advance : 0.6;
  const double height = font.ascent + font.descent > 0 ? font.ascent + font.descent : 1;
  return FaceMetrics{face, advance, font.ascent, height};
}

// Draws one page's characters; `cr` maps form inches onto the sheet.
void DrawPage(cairo_t* cr, const Page& page, const FaceMetrics& regular, const FaceMetrics& bold) {
  cairo_set_source_rgb(cr, 0, 0, 0);
  for (const Line& line : page.lines) {
    for (const Glyph& glyph : line.glyphs) {
      // Blanks stay in the layout for their width but leave no ink, and a NUL would end the string
      // given to cairo.
      if (glyph.ch == ' ' || glyph.ch == 255 || glyph.ch == 0) continue;
      const FaceMetrics& face = glyph.bold ? bold : regular;
      cairo_set_font_face(cr, face.face);
      // The glyph's body fills its line, so box-drawing lines join.
      const double sx = glyph.width / face.advance;
      // A line height of 0.125 inches and a face height of 1.25 give a vertical scale of 0.1.
      const double sy = glyph.height / face.height;
      cairo_matrix_t matrix;
      cairo_matrix_init_scale(&matrix, sx, sy);
      // The stretch goes into the font matrix, not the page transform, so positions stay in
      // inches.
      cairo_set_font_matrix(cr, &matrix);
      // Cairo places text by its baseline, so the scaled ascent is added to the top of the line.
      cairo_move_to(cr, glyph.x, line.top + face.ascent * sy);
      cairo_show_text(cr, platform::Cp437ToUtf8(glyph.ch).c_str());
    }
  }
}

}  // namespace

void WritePdf(const Document& document, const Paper& paper, const MonospaceFont& font, const PdfSink& sink) {
  if (document.pages.empty()) throw RenderError("the print job has no pages");
  // Must outlive the surface, which may write through it until it is finished.
  CairoStream closure{sink, {}};
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(
      WriteToStream, &closure, paper.width * kPointsPerInch, paper.height * kPointsPerInch);
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "qz7-print");
  cairo_t* cr = cairo_create(surface);
  cairo_font_face_t* regularFace =
      cairo_toy_font_face_create(font.family.c_str(), CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_font_face_t* boldFace =
      cairo_toy_font_face_create(font.family.c_str(), CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  const FaceMetrics regular = Measure(cr, regularFace);
  const FaceMetrics bold = Measure(cr, boldFace);
  for (const Page& page : document.pages) {
    const Placement place = PlacePage(page, paper);
    // Without save and restore, each page's scale would pile on the one before.
    cairo_save(cr);
    cairo_scale(cr, kPointsPerInch, kPointsPerInch);
    // Later calls act first on a point: with scale 0.5 and left 0.25, a form x of 1 inch lands at
    // (0.5 + 0.25) * 72 = 54 points.
    cairo_translate(cr, place.left, place.top);
    cairo_scale(cr, place.scale, place.scale);
    DrawPage(cr, page, regular, bold);
    cairo_restore(cr);
    cairo_show_page(cr);
  }
  cairo_font_face_destroy(regularFace);
  cairo_font_face_destroy(boldFace);
  cairo_destroy(cr);
  // Finishing writes out what is left of the PDF, so both error checks must come after it, and the
  // status must be read before the surface is destroyed.
  cairo_surface_finish(surface);
  const cairo_status_t status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  // Tested first because the sink's own message says more than cairo's general write error.
  if (!closure.error.empty()) throw RenderError(closure.error);
  if (status != CAIRO_STATUS_SUCCESS) throw RenderError(std::string("cairo: ") + cairo_status_to_string(status));
}

void ReleaseFontCaches() {
  // Cairo goes first, since its font caches can still hold fontconfig objects.
  cairo_debug_reset_static_data();
  FcFini();
}

}  // namespace render
