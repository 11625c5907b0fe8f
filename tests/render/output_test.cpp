// Reading printer-code files, fitting pages on paper, the font, PDF writing
// failures and numbered output files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/cp437.h"
#include "render/output_file.h"
#include "render/paper.h"
#include "render/pdf_output.h"
#include "render/printer_codes.h"
#include "render/render_support.h"
#include "support/installation.h"

namespace render {
namespace {

TEST(PrinterCodesFile, EachLineIsTheCodeOfItsPosition) {
  const PrinterCodes codes = render_test::SampleCodes();
  EXPECT_EQ(codes[PrinterCode::PageEject], "\x0c");
  EXPECT_EQ(codes[PrinterCode::CompressedOn], "\x0f");
  EXPECT_EQ(codes[PrinterCode::Lines88], "\x1b" "0\x1b" "CX");
  EXPECT_EQ(codes[PrinterCode::Mode3Off], "\x1bx0");
  EXPECT_EQ(codes[PrinterCode::TitleOff], "\x1bW0");
}

TEST(PrinterCodesFile, ShortMissingAndLongFiles) {
  EXPECT_THROW(ParsePrinterCodes("a\r\nb\r\nc\r\n"), PrinterCodesError);
  EXPECT_THROW(ParsePrinterCodes(""), PrinterCodesError);
  // Items past the eleventh are not codes; the suite's reader ends at code 26.
  const PrinterCodes codes = ParsePrinterCodes("1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11\r\n12\r\n\x1a junk");
  EXPECT_EQ(codes[PrinterCode::PageEject], "1");
  EXPECT_EQ(codes[PrinterCode::TitleOff], "11");
  // Empty lines are empty codes, kept in their places.
  const PrinterCodes sparse = ParsePrinterCodes("\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\nOFF\r\n");
  EXPECT_EQ(sparse[PrinterCode::PageEject], "");
  EXPECT_EQ(sparse[PrinterCode::TitleOff], "OFF");
  try {
    ReadPrinterCodes("/nonexistent/PTRCODE9.QZ7");
    ADD_FAILURE() << "a missing file was read";
  } catch (const PrinterCodesError& error) {
    EXPECT_NE(std::string(error.what()).find("/nonexistent/PTRCODE9.QZ7"), std::string::npos);
  }
}

TEST(Paper, NamesInAnyCase) {
  EXPECT_EQ(PaperNamed("A4")->width, kA4.width);
  EXPECT_EQ(PaperNamed("Letter")->height, kLetter.height);
  EXPECT_FALSE(PaperNamed("legal").has_value());
}

TEST(Paper, EveryPageFitsAndIsNeverEnlarged) {
  struct Case {
    double width;  // of the printed part of the form
    bool byWidth;  // the width, not the form's length, sets the scale
  };
  // clang-format off
  const Case cases[] = {
      {13.2,          true},   // 132 pica columns
      {132.0 / 17,    false},  // 132 compressed columns
      {8.0,           false},  // 80 pica columns
      {0.0,           false},  // nothing but blank lines
  };
  // clang-format on
  for (const Paper& paper : {kLetter, kA4}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(paper.name) + " " + std::to_string(c.width));
      Page page;
      page.width = c.width;
      const Placement place = PlacePage(page, paper);
      const double roomWide = paper.width - 2 * kMargin;
      const double roomHigh = paper.height - 2 * kMargin;
      EXPECT_LE(place.scale, 1.0);
      EXPECT_LE(c.width * place.scale, roomWide + 1e-9);
      EXPECT_LE(kFormLength * place.scale, roomHigh + 1e-9);
      // As large as it can be: one of the limits is reached.
      const double tight = std::min({1.0, roomHigh / kFormLength, c.width > 0 ? roomWide / c.width : 1.0});
      EXPECT_DOUBLE_EQ(place.scale, tight);
      if (c.byWidth) {
        EXPECT_DOUBLE_EQ(c.width * place.scale, roomWide);
      }
      EXPECT_DOUBLE_EQ(place.left, kMargin);
      EXPECT_DOUBLE_EQ(place.top, kMargin);
    }
  }
}

TEST(Font, HasEveryCodePage437Glyph) {
  const MonospaceFont font = FindMonospaceFont();
  EXPECT_TRUE(font.missing.empty());
  EXPECT_FALSE(font.file.empty());
  if (DescribeFont("DejaVu Sans Mono").family == "DejaVu Sans Mono") {
    EXPECT_EQ(font.family, "DejaVu Sans Mono");
  }
}

Document OnePage() {
  Document document;
  document.pages.emplace_back();
  document.pages[0].lines.push_back(Line{0, {Glyph{0xc9, 0, 0, kPica, kSixLines, true, false}}});
  document.pages[0].width = kPica;
  return document;
}

TEST(Pdf, WritesAPageAndReportsFailures) {
  const MonospaceFont font = FindMonospaceFont();
  std::string pdf;
  WritePdf(OnePage(), kLetter, font, [&](std::string_view bytes) { pdf.append(bytes); });
  EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
  EXPECT_NE(pdf.find("%%EOF"), std::string::npos);

  EXPECT_THROW(WritePdf(Document{}, kLetter, font, [](std::string_view) {}), RenderError);
  try {
    WritePdf(OnePage(), kLetter, font, [](std::string_view) { throw std::runtime_error("disk full"); });
    ADD_FAILURE() << "a failing output was not reported";
  } catch (const RenderError& error) {
    EXPECT_STREQ(error.what(), "disk full");
  }
}

TEST(OutputFile, PatternNumbers) {
  EXPECT_EQ(ExpandPattern("chart-%n.pdf", 12), "chart-12.pdf");
  EXPECT_EQ(ExpandPattern("100%%-%n%", 3), "100%-3%");
  EXPECT_TRUE(HasNumber("a/%n.pdf"));
  EXPECT_FALSE(HasNumber("a%%n.pdf"));  // a percent sign and an n
  EXPECT_FALSE(HasNumber("plain.pdf"));
  EXPECT_FALSE(HasNumber("end%"));
}

TEST(OutputFile, TheLowestFreeNumberAndReplacement) {
  testing_support::Installation dir;  // a fresh current directory
  std::filesystem::create_directory("charts");
  std::ofstream("charts/chart-1.pdf") << "old";
  std::ofstream("charts/chart-3.pdf") << "old";
  EXPECT_EQ(WriteOutputFile("charts/chart-%n.pdf", "two"), "charts/chart-2.pdf");
  EXPECT_EQ(WriteOutputFile("charts/chart-%n.pdf", "four"), "charts/chart-4.pdf");
  EXPECT_EQ(render_test::ReadFile("charts/chart-1.pdf"), "old");
  EXPECT_EQ(render_test::ReadFile("charts/chart-2.pdf"), "two");
  EXPECT_EQ(render_test::ReadFile("charts/chart-4.pdf"), "four");
  // Without a number the file is replaced.
  EXPECT_EQ(WriteOutputFile("charts/chart-1.pdf", "new"), "charts/chart-1.pdf");
  EXPECT_EQ(render_test::ReadFile("charts/chart-1.pdf"), "new");
  // A number reserved by the part file of a PDF being written is taken too,
  // and a PDF leaves no part file behind.
  std::ofstream("charts/.chart-5.pdf.part") << "";
  EXPECT_EQ(WriteOutputFile("charts/chart-%n.pdf", "six"), "charts/chart-6.pdf");
  EXPECT_FALSE(std::filesystem::exists("charts/.chart-6.pdf.part"));
  EXPECT_FALSE(std::filesystem::exists("charts/.chart-1.pdf.part"));
  // A folder that is not there is a failure, not an endless search.
  EXPECT_THROW(WriteOutputFile("missing/chart-%n.pdf", "x"), RenderError);
  EXPECT_FALSE(std::filesystem::exists("missing"));
}

}  // namespace
}  // namespace render
