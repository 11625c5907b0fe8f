// The drawing through cairo: PDF read back by poppler (pages, sheet sizes,
// the names as text where the measure says they end), posters whose sheets
// cover the chart and cut between boxes, and PNG of the asked size.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "chart/draw.h"
#include "chart/paper_sheets.h"

namespace chart {
namespace {

struct Output {
  int status = -1;
  std::string text;
};

Output Shell(const std::string& command) {
  Output out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.text.append(buffer, n);
  out.status = ::pclose(pipe);
  return out;
}

bool Installed(const std::string& program) { return Shell("command -v " + program + " >/dev/null 2>&1").status == 0; }

std::string TempPath(const std::string& name) {
  const char* dir = std::getenv("TMPDIR");
  return std::string(dir != nullptr ? dir : "/tmp") + "/qz7-chart-draw-" + std::to_string(::getpid()) + "-" + name;
}

std::string WriteFile(const std::string& name, const std::string& bytes) {
  const std::string path = TempPath(name);
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

Box NamedBox(double x, double y, const std::string& name, Sex sex = Sex::Male) {
  Box box;
  box.rect = Rect{x, y, 150, 40};
  box.ped = 1;
  box.sex = sex;
  Text text;
  text.text = name;
  text.at = Point{x + 4, y + 14};
  box.texts.push_back(text);
  return box;
}

// Columns of boxes joined by lines, as an ancestor chart draws them.
Layout Columns(int columns, const std::vector<std::string>& names) {
  Layout layout;
  layout.width = columns * 200.0;
  layout.height = 300;
  for (int c = 0; c < columns; ++c) {
    layout.boxes.push_back(NamedBox(25 + 200.0 * c, 100, names[static_cast<std::size_t>(c) % names.size()]));
    if (c > 0) layout.lines.push_back(Line{{{200.0 * c - 25, 120}, {200.0 * c + 25, 120}}});
  }
  return layout;
}

std::string Pdf(const Layout& layout, const PaperOptions& paper) {
  CairoTextMeasure fonts;
  std::string bytes;
  DrawPdf(layout, paper, DrawOptions{}, fonts, [&](std::string_view b) { bytes.append(b); });
  return bytes;
}

// Words of the text pdftotext reads, one blank between each.
std::string Words(const std::string& text) { return std::regex_replace(text, std::regex("\\s+"), " "); }

TEST(PdfDrawing, NamesAreTextThatPopplerFinds) {
  if (!Installed("pdftotext") || !Installed("pdfinfo")) GTEST_SKIP() << "poppler-utils is not installed";
  Layout layout = Columns(3, {"Anna Maria SMITH", "Zoë ÅSTRÖM", "Jean-Luc O'NEIL & Sons"});
  // Names along a fan's radius. (pdftotext splits a text turned by other
  // angles than these into letters, though the PDF holds it as one string.)
  for (const auto& [name, angle] : {std::pair{"Turned JONES", -90.0}, std::pair{"Slanted BAKER", 30.0}}) {
    Text turned;
    turned.text = name;
    turned.at = Point{angle < 0 ? 20.0 : 300.0, 250};
    turned.angle = angle;
    layout.texts.push_back(turned);
  }
  const std::string pdf = WriteFile("names.pdf", Pdf(layout, PaperOptions{}));

  const Output info = Shell("pdfinfo '" + pdf + "'");
  ASSERT_EQ(info.status, 0) << info.text;
  EXPECT_TRUE(std::regex_search(info.text, std::regex("Pages: +1\n"))) << info.text;
  // A wide chart goes on the sheet the long way.
  EXPECT_NE(info.text.find("792 x 612 pts"), std::string::npos) << info.text;
  const std::string text = Words(Shell("pdftotext -raw '" + pdf + "' -").text);
  for (const char* name : {"Anna Maria SMITH", "Zoë ÅSTRÖM", "Jean-Luc O'NEIL & Sons", "Turned JONES", "Slanted BAKER"})
    EXPECT_NE(text.find(name), std::string::npos) << name << " not in:\n" << text;
  std::remove(pdf.c_str());
}

TEST(PdfDrawing, TextsEndWhereTheMeasureSays) {
  if (!Installed("pdftotext")) GTEST_SKIP() << "poppler-utils is not installed";
  // A canvas of Letter's printable area is drawn at scale 1.
  Layout layout;
  layout.width = 576;
  layout.height = 756;
  const std::vector<std::pair<std::string, double>> words = {{"Wilhelmina", 10}, {"Bartholomew", 7}, {"Ölberg", 14}};
  for (std::size_t k = 0; k < words.size(); ++k) {
    Text t;
    t.text = words[k].first;
    t.size = words[k].second;
    t.at = Point{300, 100 + 60.0 * static_cast<double>(k)};
    t.anchor = Anchor::End;
    t.bold = k == 1;
    layout.texts.push_back(t);
  }
  PaperOptions paper;
  paper.orientation = Orientation::Portrait;
  const std::string pdf = WriteFile("widths.pdf", Pdf(layout, paper));
  const Output bbox = Shell("pdftotext -bbox '" + pdf + "' -");
  CairoTextMeasure measure;
  for (std::size_t k = 0; k < words.size(); ++k) {
    const std::regex word("<word xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\"[^>]*>" + words[k].first + "<");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(bbox.text, m, word)) << words[k].first << " not in:\n" << bbox.text;
    const double width = measure.Width(words[k].first, words[k].second, k == 1);
    EXPECT_NEAR(std::stod(m[2]), 18 + 300, 0.5) << words[k].first;  // the end anchor, past the margin
    EXPECT_NEAR(std::stod(m[2]) - std::stod(m[1]), width, 0.5) << words[k].first;
  }
  std::remove(pdf.c_str());
}

TEST(TextMeasure, GrowsWithSizeAndWeight) {
  CairoTextMeasure measure;
  EXPECT_EQ(measure.Width("", 10, false), 0);
  const double ten = measure.Width("Margaretha", 10, false);
  EXPECT_GT(ten, 30);
  EXPECT_NEAR(measure.Width("Margaretha", 20, false), 2 * ten, 1e-6);
  EXPECT_GT(measure.Width("Margaretha", 10, true), ten);
  EXPECT_GT(measure.Width("Margaretha Smith", 10, false), ten);
}

TEST(Sheets, OneSheetFitsAndCentresTheChart) {
  struct Case {
    double width, height;
    Orientation orientation;
    double sheetWidth;  // points; tells the orientation taken
    double scale;
  };
  // Letter's printable area is 576 by 756 points (portrait).
  const Case cases[] = {
      {576, 756, Orientation::Best, 612, 1},         // exactly the area
      {1512, 1152, Orientation::Best, 792, 0.5},     // wide: landscape
      {1512, 1152, Orientation::Portrait, 612, 576.0 / 1512},
      {288, 378, Orientation::Landscape, 792, 576.0 / 378},  // small charts are enlarged
  };
  for (const Case& c : cases) {
    Layout layout;
    layout.width = c.width;
    layout.height = c.height;
    const std::vector<Sheet> sheets = PlanSheets(layout, PaperOptions{render::kLetter, c.orientation, false});
    ASSERT_EQ(sheets.size(), 1u);
    const Sheet& s = sheets[0];
    EXPECT_DOUBLE_EQ(s.width, c.sheetWidth) << c.width << "x" << c.height;
    EXPECT_NEAR(s.scale, c.scale, 1e-9) << c.width << "x" << c.height;
    // Centred: equal room on both sides, none less than the margin.
    EXPECT_NEAR(s.at.x * 2 + c.width * s.scale, s.width, 1e-6);
    EXPECT_NEAR(s.at.y * 2 + c.height * s.scale, s.height, 1e-6);
    EXPECT_GE(s.at.x, 18 - 1e-9);
    EXPECT_GE(s.at.y, 18 - 1e-9);
  }
}

TEST(Sheets, PosterCoversTheChartAndCutsBetweenColumns) {
  const Layout layout = Columns(9, {"A"});  // 1800 by 300 points, boxes every 200
  PaperOptions options{render::kA4, Orientation::Portrait, true};
  const std::vector<Sheet> sheets = PlanSheets(layout, options);
  ASSERT_GT(sheets.size(), 2u);
  const double room = render::kA4.width * 72 - 36;
  double covered = 0;
  for (std::size_t k = 0; k < sheets.size(); ++k) {
    const Sheet& s = sheets[k];
    EXPECT_EQ(s.row, 0);
    EXPECT_EQ(s.column, static_cast<int>(k));
    EXPECT_EQ(s.scale, 1);
    EXPECT_LE(s.area.width, room + 1e-9);
    // Each sheet begins inside the one before, by the overlap at least.
    EXPECT_LE(s.area.x, covered - (k > 0 ? kPosterOverlap : 0) + 1e-9);
    covered = s.area.Right();
    for (double cut : s.cutsX) {
      EXPECT_GE(cut - s.area.x, k > 0 ? kPosterOverlap - 1e-9 : 0);
      for (const Box& box : layout.boxes) EXPECT_FALSE(box.rect.x < cut && cut < box.rect.Right()) << cut;
    }
  }
  EXPECT_DOUBLE_EQ(covered, layout.width);
  // A chart that fits one sheet at its size is not tiled.
  EXPECT_EQ(PlanSheets(Columns(2, {"A"}), options).size(), 1u);
}

TEST(Sheets, PosterCutsGoBetweenTheNamesOfAFan) {
  // Names turned along radii, as a fan's outer ring sets them, with gaps between.
  Layout layout;
  layout.width = 2000;
  layout.height = 400;
  CairoTextMeasure measure;
  for (int k = 0; k < 40; ++k) {
    Text name;
    name.text = "Wilhelmina BARTHOLOMEW";
    name.size = 9;
    name.at = Point{20.0 + 50 * k, 380};
    name.angle = -80;
    layout.segments.push_back(Segment{});
    layout.segments.back().texts.push_back(name);
  }
  const std::vector<Sheet> sheets = PlanSheets(layout, PaperOptions{render::kLetter, Orientation::Portrait, true}, &measure);
  ASSERT_GT(sheets.size(), 3u);
  for (const Sheet& sheet : sheets) {
    for (double cut : sheet.cutsX) {
      for (const Segment& s : layout.segments) {
        const Text& t = s.texts[0];
        // The text runs up from its point, leaning right by cos(80) of its
        // width; its capitals (0.73 of the size) reach left of the point.
        const double left = t.at.x - 0.73 * t.size;
        const double right = t.at.x + measure.Width(t.text, t.size, false) * std::cos(80 * 3.14159265 / 180) + t.size;
        EXPECT_FALSE(left < cut && cut < right) << "the cut at " << cut << " crosses the name at " << t.at.x;
      }
    }
  }
}

TEST(Sheets, CutsFallInGapsWhereThereAreAny) {
  struct Case {
    double length, room;
    std::vector<std::pair<double, double>> blocked;
    std::vector<double> cuts;
  };
  const Case cases[] = {
      {500, 500, {}, {}},                            // fits
      {1000, 500, {}, {464, 892}},                   // no boxes: as far as each sheet goes
      {1000, 500, {{400, 480}}, {(232 + 400) / 2.0, 744}},  // the first cut before the box
      {1000, 500, {{0, 1000}}, {464, 892}},          // no gap: cut through
  };
  for (const Case& c : cases) {
    const std::vector<double> cuts = CutPositions(c.length, c.room, c.blocked);
    ASSERT_EQ(cuts.size(), c.cuts.size()) << c.length;
    for (std::size_t k = 0; k < cuts.size(); ++k) EXPECT_NEAR(cuts[k], c.cuts[k], 1e-9) << c.length << " cut " << k;
  }
}

TEST(PdfDrawing, PosterHasOneMarkedPageForEachSheet) {
  if (!Installed("pdftotext") || !Installed("pdfinfo")) GTEST_SKIP() << "poppler-utils is not installed";
  const Layout layout = Columns(9, {"Fiona HAYES", "Gregor MENDEL", "Hannah ARENDT"});
  PaperOptions options{render::kLetter, Orientation::Portrait, true};
  const std::size_t sheets = PlanSheets(layout, options).size();
  const std::string pdf = WriteFile("poster.pdf", Pdf(layout, options));
  const Output info = Shell("pdfinfo '" + pdf + "'");
  EXPECT_TRUE(std::regex_search(info.text, std::regex("Pages: +" + std::to_string(sheets) + "\n"))) << info.text;
  const Output text = Shell("pdftotext '" + pdf + "' -");
  for (const char* name : {"Fiona HAYES", "Gregor MENDEL", "Hannah ARENDT"})
    EXPECT_NE(text.text.find(name), std::string::npos) << name;
  EXPECT_NE(text.text.find("Sheet 2 of " + std::to_string(sheets) + ": row 1, column 2"), std::string::npos);
  std::remove(pdf.c_str());
}

// The width and height of a PNG, from its header.
std::pair<long, long> PngHeader(const std::string& png) {
  if (png.size() < 24 || png.compare(1, 3, "PNG") != 0) return {-1, -1};
  auto at = [&](std::size_t k) {
    long v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = v * 256 + static_cast<unsigned char>(png[k + i]);
    return v;
  };
  return {at(16), at(20)};
}

TEST(PngDrawing, HasTheSizeOfTheCanvasAtTheResolution) {
  Layout layout = Columns(2, {"Ida WELLS"});  // 400 by 300 points
  CairoTextMeasure fonts;
  const std::pair<double, std::pair<long, long>> cases[] = {{72, {400, 300}}, {150, {834, 625}}, {300, {1667, 1250}}};
  for (const auto& [dpi, size] : cases) {
    std::string png;
    DrawPng(layout, dpi, DrawOptions{}, fonts, [&](std::string_view b) { png.append(b); });
    EXPECT_EQ(PngHeader(png), size) << dpi;
  }
  std::string png;
  EXPECT_THROW(DrawPng(layout, 6000, DrawOptions{}, fonts, [&](std::string_view b) { png.append(b); }), DrawError);
}

TEST(PdfDrawing, ASinkThatFailsEndsTheDrawingWithItsMessage) {
  CairoTextMeasure fonts;
  const Layout layout = Columns(2, {"Jo"});
  const DrawSink failing = [](std::string_view) { throw std::runtime_error("disk full"); };
  try {
    DrawPdf(layout, PaperOptions{}, DrawOptions{}, fonts, failing);
    ADD_FAILURE() << "no DrawError";
  } catch (const DrawError& error) {
    EXPECT_STREQ(error.what(), "disk full");
  }
  EXPECT_THROW(DrawPng(layout, 72, DrawOptions{}, fonts, failing), DrawError);
}

}  // namespace
}  // namespace chart
