// The sample's own print jobs (ESC/P codes, CR LF) laid out, written as text
// and as PDF, and read back from the PDF.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "render/paper.h"
#include "render/pdf_output.h"
#include "render/print_job.h"
#include "render/render_support.h"
#include "render/text_output.h"

namespace render {
namespace {

using render_test::SampleCodes;
using render_test::SampleJob;

// Runs each bundled job through ReadPrintJob and checks the resulting Document as text, glyph by
// glyph, and as a PDF that outside tools read back. A table of cases carries the page count, pitch
// and line spacing each job must give, and every test but the one on paper size loops over it. The
// PDF tests share a fixture that owns a temporary directory; they need the poppler tools and skip
// themselves where these are not installed.
struct SampleJobCase {
  const char* name;
  std::size_t pages;
  bool compressed;  // the chart's body
  double spacing;
};
// clang-format off
constexpr SampleJobCase kSampleJobs[] = {
    {"four_35_spouse", 1, false, kSixLines},
    {"four_worksheet", 1, false, kSixLines},
    {"six_35_alone",   1, true,  kEightLines},
    {"six_35_spouse",  1, true,  kEightLines},
    {"six_33_copies",  2, true,  kEightLines},
};
// clang-format on

TEST(SampleJobs, PagesAndTextAsPrinted) {
  const PrinterCodes codes = SampleCodes();
  for (const SampleJobCase& sample : kSampleJobs) {
    SCOPED_TRACE(sample.name);
    const std::string job = SampleJob(sample.name);
    // An empty job would leave nothing to compare, so the test ends here and does not go on to the
    // later jobs.
    ASSERT_FALSE(job.empty());
    const Document document = ReadPrintJob(job, codes);
    EXPECT_EQ(document.pages.size(), sample.pages);
    EXPECT_EQ(RenderText(document), render_test::PlainText(job, codes));
  }
}

TEST(SampleJobs, PitchSpacingAndTitleComeFromTheCodes) {
  const PrinterCodes codes = SampleCodes();
  for (const SampleJobCase& sample : kSampleJobs) {
    SCOPED_TRACE(sample.name);
    const Document document = ReadPrintJob(SampleJob(sample.name), codes);
    for (const Page& page : document.pages) {
      // Starts again on each page, so both pages of six_33_copies must carry a double-width title
      // of their own.
      bool titleSeen = false;
      for (const Line& line : page.lines) {
        for (const Glyph& glyph : line.glyphs) {
          EXPECT_DOUBLE_EQ(glyph.height, sample.spacing);
          EXPECT_FALSE(glyph.bold);  // the charts print with both modes off
          // A double-width glyph skips the pitch check below, but its height and bold flag have
          // been checked by now.
          if (glyph.doubleWidth) {
            titleSeen = true;
            continue;
          }
          EXPECT_DOUBLE_EQ(glyph.width, sample.compressed ? kCompressed : kPica);
        }
      }
      // Only the 6-generation chart has a title in double width.
      EXPECT_EQ(titleSeen, sample.compressed);
      EXPECT_LE(page.width, kCarriageWidth);
      // The small tolerance absorbs floating-point rounding, so a last line that ends exactly at
      // the foot of the form still passes.
      EXPECT_LE(page.lines.back().top + sample.spacing, kFormLength + 1e-9);
    }
  }
}

// The words of each page, in order: how text read back from a PDF compares,
// since the reader's spacing between words is its own.
std::vector<std::vector<std::string>> WordsByPage(const std::string& text) {
  // One page is open from the start, so the first word has a place to go: "A B\fC" gives the pages
  // {A, B} and {C}.
  std::vector<std::vector<std::string>> pages(1);
  std::string word;
  for (char c : text) {
    if (c == ' ' || c == '\n' || c == '\f' || c == '\r') {
      // Several separators in a row, such as CR LF or a run of spaces, add no empty words.
      if (!word.empty()) pages.back().push_back(word);
      word.clear();
      // A form feed opens the next page even when the current one has no words, so a blank page in
      // the middle still counts.
      if (c == '\f') pages.emplace_back();
    } else {
      word += c;
    }
  }
  if (!word.empty()) pages.back().push_back(word);
  // Drops the page that a final form feed opened: "A\f" gives one page, and an empty text gives
  // none.
  if (pages.back().empty()) pages.pop_back();
  return pages;
}

class SamplePdf : public testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's directory.
    dir_ = std::filesystem::temp_directory_path() / ("qz7-render-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string WriteSamplePdf(const std::string& name, const Paper& paper) {
    const Document document = ReadPrintJob(SampleJob(name), SampleCodes());
    std::string pdf;
    WritePdf(document, paper, FindMonospaceFont(), [&](std::string_view bytes) { pdf.append(bytes); });
    // The file is named after the job alone, so the A4 copy replaces the Letter one; a test must
    // read each PDF before it writes the next.
    const std::string path = (dir_ / (name + ".pdf")).string();
    std::FILE* out = std::fopen(path.c_str(), "wb");
    EXPECT_NE(out, nullptr);
    std::fwrite(pdf.data(), 1, pdf.size(), out);
    std::fclose(out);
    return path;
  }

  std::filesystem::path dir_;
};

TEST_F(SamplePdf, ReadsBackAsThePrintedText) {
  if (!render_test::ProgramInstalled("pdftotext")) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  const PrinterCodes codes = SampleCodes();
  for (const SampleJobCase& sample : kSampleJobs) {
    for (const Paper& paper : {kLetter, kA4}) {
      SCOPED_TRACE(std::string(sample.name) + " on " + paper.name);
      const std::string pdf = WriteSamplePdf(sample.name, paper);
      // In the order drawn: line by line, left to right, as the job printed them.
      const render_test::CommandResult read = render_test::RunCommand("pdftotext -raw '" + pdf + "' -");
      ASSERT_EQ(read.status, 0);
      // The expected words come from the job's bytes and not from the Document, so a layout error
      // cannot show up on both sides and cancel out.
      const auto expected = WordsByPage(render_test::PlainText(SampleJob(sample.name), codes));
      const auto got = WordsByPage(read.output);
      ASSERT_EQ(got.size(), sample.pages);
      EXPECT_EQ(got, expected);
    }
  }
}

TEST_F(SamplePdf, OneSheetOfThePaperPerPage) {
  if (!render_test::ProgramInstalled("pdfinfo")) GTEST_SKIP() << "pdfinfo (poppler-utils) is not installed";
  struct Case {
    const char* job;
    const Paper& paper;
    const char* pages;
    const char* size;
  };
  // Sizes are in points, 72 to the inch: Letter is 8.5 x 72 = 612 wide, and A4 is 210 / 25.4 x 72
  // = 595.276. The texts must match pdfinfo's output to the space.
  const Case cases[] = {
      {"six_33_copies", kLetter, "Pages:           2", "612 x 792 pts (letter)"},
      {"four_35_spouse", kA4, "Pages:           1", "595.276 x 841.89 pts (A4)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.job);
    const render_test::CommandResult info = render_test::RunCommand("pdfinfo '" + WriteSamplePdf(c.job, c.paper) + "'");
    ASSERT_EQ(info.status, 0);
    EXPECT_NE(info.output.find(c.pages), std::string::npos) << info.output;
    EXPECT_NE(info.output.find(c.size), std::string::npos) << info.output;
  }
}

}  // namespace
}  // namespace render
