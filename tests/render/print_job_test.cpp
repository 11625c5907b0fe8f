// The printer model: named codes by their line, the carriage and the form,
// and the printer language's own codes kept off the page.
#include "render/print_job.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/cp437.h"
#include "render/text_output.h"

namespace render {
namespace {

// Visible markers like the test installation's, so a job reads plainly.
PrinterCodes Markers() {
  return PrinterCodes{{"<EJECT>", "<CMP-ON>", "<CMP-OFF>", "<88L>", "<66L>", "<M3-ON>", "<M3-OFF>", "<M2-ON>",
                       "<M2-OFF>", "<TITLE-ON>", "<TITLE-OFF>"}};
}

// The glyph printed at `column` of row `row` of page `page`.
const Glyph& At(const Document& document, std::size_t page, std::size_t row, int column) {
  for (const Glyph& glyph : document.pages.at(page).lines.at(row).glyphs)
    if (glyph.column == column) return glyph;
  throw std::out_of_range("no glyph at column " + std::to_string(column));
}

TEST(PrintJob, EachNamedCodeActsByItsLine) {
  struct Case {
    const char* job;  // "x" is the character looked at
    double width;
    bool bold;
    bool doubleWidth;
  };
  // clang-format off
  const Case cases[] = {
      {"x",                              kPica,           false, false},
      {"<CMP-ON>x",                      kCompressed,     false, false},
      {"<CMP-ON><CMP-OFF>x",             kPica,           false, false},
      {"<M2-ON>x",                       kPica,           true,  false},
      {"<M2-ON><M2-OFF>x",               kPica,           false, false},
      {"<M3-ON>x",                       kPica,           true,  false},
      {"<M3-ON><M3-OFF>x",               kPica,           false, false},
      {"<M2-ON><M3-ON><M3-OFF>x",        kPica,           true,  false},
      {"<TITLE-ON>x",                    2 * kPica,       false, true},
      {"<TITLE-ON><TITLE-OFF>x",         kPica,           false, false},
      {"<CMP-ON><TITLE-ON>x",            2 * kCompressed, false, true},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.job);
    const Document document = ReadPrintJob(c.job, Markers());
    ASSERT_EQ(document.pages.size(), 1u);
    const Glyph& glyph = At(document, 0, 0, 0);
    EXPECT_EQ(glyph.ch, 'x');
    EXPECT_DOUBLE_EQ(glyph.width, c.width);
    EXPECT_EQ(glyph.bold, c.bold);
    EXPECT_EQ(glyph.doubleWidth, c.doubleWidth);
    EXPECT_EQ(RenderText(document), "x\n\f");
  }
}

TEST(PrintJob, LineSpacingFollowsTheLinesCodes) {
  const Document document = ReadPrintJob("a\r\nb\r\n<88L>c\r\nd\r\n<66L>e\r\nf", Markers());
  ASSERT_EQ(document.pages.size(), 1u);
  const auto& lines = document.pages[0].lines;
  ASSERT_EQ(lines.size(), 6u);
  // A line feed moves by the spacing in force when it is sent.
  const double tops[] = {0, 1.0 / 6, 2.0 / 6, 2.0 / 6 + 1.0 / 8, 2.0 / 6 + 2.0 / 8, 3.0 / 6 + 2.0 / 8};
  for (std::size_t k = 0; k < lines.size(); ++k) EXPECT_NEAR(lines[k].top, tops[k], 1e-12) << "line " << k;
  EXPECT_DOUBLE_EQ(At(document, 0, 2, 0).height, kEightLines);
  EXPECT_DOUBLE_EQ(At(document, 0, 5, 0).height, kSixLines);
}

TEST(PrintJob, TheLongestNamedCodeWins) {
  PrinterCodes codes = Markers();
  codes[PrinterCode::Mode2On] = "\x1b" "E";
  codes[PrinterCode::TitleOn] = "\x1b" "E\x1bW1";  // emphasized double width, as some titles are
  const Document document = ReadPrintJob("\x1b" "E\x1bW1T\x1b" "Ex", codes);
  EXPECT_TRUE(At(document, 0, 0, 0).doubleWidth);
  EXPECT_FALSE(At(document, 0, 0, 0).bold);
  EXPECT_TRUE(At(document, 0, 0, 1).bold);
  EXPECT_EQ(RenderText(document), "Tx\n\f");
}

TEST(PrintJob, NamedCodesWinOverThePrinterLanguage) {
  // An installation whose title is SO and DC4, and whose eject is a marker:
  // the bytes mean what the codes file says, the form feed still ejects.
  PrinterCodes codes = Markers();
  codes[PrinterCode::TitleOn] = "\x0e";
  codes[PrinterCode::TitleOff] = "\x14";
  codes[PrinterCode::CompressedOn] = "\x1b" "E";
  const Document document = ReadPrintJob("\x0eT\x14\x1b" "Ec<EJECT>d\fe", codes);
  ASSERT_EQ(document.pages.size(), 3u);
  EXPECT_TRUE(At(document, 0, 0, 0).doubleWidth);
  EXPECT_FALSE(At(document, 0, 0, 1).doubleWidth);
  EXPECT_DOUBLE_EQ(At(document, 0, 0, 1).width, kCompressed);
  EXPECT_FALSE(At(document, 0, 0, 1).bold);
}

TEST(PrintJob, EmptyCodesNeverMatch) {
  PrinterCodes codes;  // a printer without codes: every line empty
  EXPECT_EQ(RenderText(ReadPrintJob("ab\r\n", codes)), "ab\n\f");
}

TEST(PrintJob, PagesEndAtTheEjectCodeAndAtTheFormsEnd) {
  struct Case {
    std::string job;
    std::size_t pages;
    std::size_t firstPageLines;
  };
  std::string sixtySeven, eightyEight, eightyNine;
  for (int k = 0; k < 67; ++k) sixtySeven += "x\r\n";
  for (int k = 0; k < 88; ++k) eightyEight += "x\r\n";
  eightyNine = eightyEight + "x\r\n";
  const Case cases[] = {
      {"", 0, 0},
      {"<EJECT>", 0, 0},                          // nothing printed, no sheet
      {"a\r\n<EJECT>", 1, 1},                     // the eject at the end leaves no empty page
      {"a\r\n<EJECT>b\r\n<EJECT>", 2, 1},
      {"a<EJECT><EJECT>b", 2, 1},                 // an eject on an untouched page feeds no sheet
      {"a\r\n\fb", 2, 1},                         // a form feed ejects under any codes
      {"\r\n\r\n<EJECT>", 1, 2},                  // fed lines alone make a page
      {sixtySeven, 2, 66},                        // 66 lines of 1/6 inch fill the form
      {"<88L>" + eightyEight, 1, 88},
      {"<88L>" + eightyNine, 2, 88},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.job.substr(0, 40));
    const Document document = ReadPrintJob(c.job, Markers());
    ASSERT_EQ(document.pages.size(), c.pages);
    if (c.pages > 0) {
      EXPECT_EQ(document.pages[0].lines.size(), c.firstPageLines);
    }
  }
}

TEST(PrintJob, AnEjectReturnsTheCarriage) {
  const Document document = ReadPrintJob("abc<EJECT>d", Markers());
  ASSERT_EQ(document.pages.size(), 2u);
  EXPECT_EQ(At(document, 1, 0, 0).ch, 'd');
  EXPECT_DOUBLE_EQ(At(document, 1, 0, 0).x, 0);
}

TEST(PrintJob, CarriageMovesAsOnThePrinter) {
  struct Case {
    const char* job;
    const char* text;
  };
  // clang-format off
  const Case cases[] = {
      {"abc\rX",         "Xbc\n\f"},     // CR alone overprints the line
      {"abc\r  ",        "abc\n\f"},     // blanks leave the ink below them
      {"ab\bX",          "aX\n\f"},      // backspace steps one character back
      {"\bX",            "X\n\f"},       // and never before the margin
      {"a\tb",           "a       b\n\f"},
      {"abcdefgh\tc",    "abcdefgh        c\n\f"},
      {"a\nb",           "a\nb\n\f"},    // LF alone returns the carriage too
      {"a\x0b" "b",      "a\nb\n\f"},    // VT without tab stops feeds a line
      {"a\r\n\r\nb",     "a\n\nb\n\f"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.job);
    EXPECT_EQ(RenderText(ReadPrintJob(c.job, Markers())), c.text);
  }
}

TEST(PrintJob, LongLinesWrapAtTheCarriagesEnd) {
  // 132 pica characters fill the carriage; the 133rd begins the next line.
  const Document pica = ReadPrintJob(std::string(132, 'a') + "b", Markers());
  ASSERT_EQ(pica.pages[0].lines.size(), 2u);
  EXPECT_EQ(pica.pages[0].lines[0].glyphs.size(), 132u);
  EXPECT_EQ(At(pica, 0, 1, 0).ch, 'b');
  EXPECT_NEAR(pica.pages[0].width, kCarriageWidth, 1e-9);
  // Compressed, 224 characters fit.
  const Document compressed = ReadPrintJob("<CMP-ON>" + std::string(224, 'a') + "b", Markers());
  ASSERT_EQ(compressed.pages[0].lines.size(), 2u);
  EXPECT_EQ(compressed.pages[0].lines[0].glyphs.size(), 224u);
  // Double width halves the count.
  const Document wide = ReadPrintJob("<TITLE-ON>" + std::string(67, 'a'), Markers());
  ASSERT_EQ(wide.pages[0].lines.size(), 2u);
  EXPECT_EQ(wide.pages[0].lines[0].glyphs.size(), 66u);
}

TEST(PrintJob, MixedPitchesStandSideBySide) {
  const Document document = ReadPrintJob("ab<CMP-ON>cd<TITLE-ON>e<CMP-OFF>f", Markers());
  const double x[] = {0, kPica, 2 * kPica, 2 * kPica + kCompressed, 2 * kPica + 2 * kCompressed,
                      2 * kPica + 4 * kCompressed};
  for (int k = 0; k < 6; ++k) EXPECT_NEAR(At(document, 0, 0, k).x, x[k], 1e-12) << "column " << k;
  EXPECT_NEAR(document.pages[0].width, x[5] + 2 * kPica, 1e-12);
  // Blanks leave no ink, so a line's padding does not shrink its page.
  EXPECT_NEAR(ReadPrintJob("ab" + std::string(100, ' ') + "\r\n", Markers()).pages[0].width, 2 * kPica, 1e-12);
}

TEST(PrintJob, UnnamedPrinterCodesDoNotPrint) {
  using namespace std::string_literals;
  using platform::Cp437ToUtf8;
  struct Case {
    const char* name;
    std::string job;
    std::string text;
  };
  // clang-format off
  const Case cases[] = {
      {"mode switches",       "a\x1b" "Eb\x1b" "Fc\x1bG\x1bHd",            "abcd\n\f"},
      {"one parameter",       "a\x1bW1b\x1bx0c\x1b!\x08" "d\x1b-1e",       "abcde\n\f"},
      {"page length",         "a\x1b" "CBb\x1b" "C\0\x0b" "c"s,            "abc\n\f"},
      {"bit image",           "a\x1bK\x03\0xyzb"s,                        "ab\n\f"},
      {"bit image, 24 pins",  "a\x1b*\x27\x02\0uvwxyzb"s,                 "ab\n\f"},
      {"extended command",    "a\x1b(s\x02\0xyb"s,                         "ab\n\f"},
      {"tab stops",           "a\x1b" "D\x08\x10\0b"s,                     "ab\n\f"},
      {"control bytes",       "a\x0f" "b\x12" "c\x0e" "d\x14" "e\x07" "f\x18" "g\x7f" "h\0i"s, "abcdefghi\n\f"},
      // Unknown commands: only the Esc goes, since their length is not known.
      {"unknown command",     "a\x1bzb",                                  "azb\n\f"},
      {"unknown density",     "a\x1b*\x63\x01\0b"s,                        "a*c" + Cp437ToUtf8("\x01") + "b\n\f"},
      {"tab list never ends", "a\x1b" "D" + std::string(40, '\x05'),      "aD" + Cp437ToUtf8(std::string(40, '\x05')) + "\n\f"},
      {"cut off at the end",  "a\x1bK\x10",                               "a\n\f"},
      {"lone Esc at the end", "a\x1b",                                    "a\n\f"},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(RenderText(ReadPrintJob(c.job, Markers())), c.text) << c.name;
}

TEST(PrintJob, EveryOtherByteIsItsCodePage437Glyph) {
  // The controls that move the carriage or paper, switch the printer or are
  // dropped by it; every other byte, box drawing included, prints.
  const std::string controls("\0\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f\x11\x12\x13\x14\x18\x1b\x7f", 17);
  std::string printable;
  for (int ch = 1; ch < 256; ++ch)
    if (controls.find(static_cast<char>(ch)) == std::string::npos) printable += static_cast<char>(ch);
  ASSERT_EQ(printable.size(), 256u - controls.size());
  const Document document = ReadPrintJob("<CMP-ON>" + printable, Markers());
  ASSERT_EQ(document.pages.size(), 1u);
  ASSERT_EQ(document.pages[0].lines.size(), 2u);  // 239 compressed characters wrap after 224
  std::string printed;
  for (const Line& line : document.pages[0].lines)
    for (const Glyph& glyph : line.glyphs) printed += static_cast<char>(glyph.ch);
  EXPECT_EQ(printed, printable);
  EXPECT_EQ(RenderText(document), platform::Cp437ToUtf8(printable.substr(0, 224)) + "\n" +
                                      platform::Cp437ToUtf8(printable.substr(224)) + "\n\f");
}

TEST(EscapeSequenceLength, KnownLengthsAndUnknownOnes) {
  using namespace std::string_literals;
  struct Case {
    std::string rest;
    std::size_t length;
  };
  const Case cases[] = {
      {"\x1b" "E", 2},          {"\x1bW1", 3},          {"\x1b" "C\0\x0b"s, 4},     {"\x1b" "CB", 3},
      {"\x1bK\x02\0ab"s, 6},    {"\x1bK\x00\x01"s + std::string(256, 'x'), 260},
      {"\x1b*\x00\x02\0ab"s, 7}, {"\x1b*\x48\x01\0"s + std::string(6, 'x'), 11},
      {"\x1b^\x00\x02\0abcd"s, 9}, {"\x1b(C\x02\0\x10\x00"s, 7}, {"\x1b" "B\x02\x04\0"s, 5},
      {"\x1b" "b\x01\x02\0"s, 5}, {"\x1b" "D"s + std::string(33, '\x01') + '\0', 0},
      {"\x1bz", 0},             {"\x1b", 0},            {"x", 0},
      {"\x1bK\xff\xff"s, 4},    // cut off: the rest of the job
  };
  for (const Case& c : cases) EXPECT_EQ(EscapeSequenceLength(c.rest), c.length) << testing::PrintToString(c.rest);
}

}  // namespace
}  // namespace render
