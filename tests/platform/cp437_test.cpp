// The code page 437 table: glyphs, UTF-8 both ways and the ASCII stand-ins.
#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

struct Glyph {
  int ch;
  char32_t code;
  const char* utf8;
};

// clang-format off
constexpr Glyph kGlyphs[] = {
    {0x01, 0x263A, "\u263A"},  // smiling face
    {0x0F, 0x263C, "\u263C"},  // sun
    {0x10, 0x25BA, "\u25BA"},  // right pointer
    {0x1F, 0x25BC, "\u25BC"},  // down triangle
    {0x20, 0x0020, " "},
    {0x41, 0x0041, "A"},
    {0x7F, 0x2302, "\u2302"},  // house
    {0x80, 0x00C7, "\u00C7"},  // C cedilla
    {0x9E, 0x20A7, "\u20A7"},  // peseta
    {0xB0, 0x2591, "\u2591"},  // light shade
    {0xB3, 0x2502, "\u2502"},  // single vertical
    {0xBA, 0x2551, "\u2551"},  // double vertical
    {0xC4, 0x2500, "\u2500"},  // single horizontal
    {0xC9, 0x2554, "\u2554"},  // double down and right
    {0xCD, 0x2550, "\u2550"},  // double horizontal
    {0xDB, 0x2588, "\u2588"},  // full block
    {0xDC, 0x2584, "\u2584"},  // lower half block
    {0xDF, 0x2580, "\u2580"},  // upper half block
    {0xE1, 0x00DF, "\u00DF"},  // sharp s
    {0xE6, 0x00B5, "\u00B5"},  // micro
    {0xFE, 0x25A0, "\u25A0"},  // black square
    {0xFF, 0x00A0, "\u00A0"},  // no-break space
};
// clang-format on

TEST(Cp437, KnownGlyphsInUnicodeAndUtf8) {
  for (const Glyph& glyph : kGlyphs) {
    const auto ch = static_cast<std::uint8_t>(glyph.ch);
    SCOPED_TRACE("byte " + std::to_string(glyph.ch));
    EXPECT_EQ(Cp437ToUnicode(ch), glyph.code);
    EXPECT_EQ(Cp437ToUtf8(ch), glyph.utf8);
    EXPECT_EQ(UnicodeToCp437(glyph.code), ch);
  }
  EXPECT_EQ(Cp437ToUtf8(std::string_view("\xC9\xCD\xBB x", 5)), "\u2554\u2550\u2557 x");
}

TEST(Cp437, EveryByteSurvivesUtf8AndBack) {
  std::string all;
  for (int ch = 0; ch < 256; ++ch) {
    const auto byte = static_cast<std::uint8_t>(ch);
    all.push_back(static_cast<char>(byte));
    EXPECT_EQ(Utf8ToCp437(Cp437ToUtf8(byte)), std::string(1, static_cast<char>(byte))) << "byte " << ch;
    EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(byte)), byte) << "byte " << ch;
  }
  EXPECT_EQ(Utf8ToCp437(Cp437ToUtf8(all)), all);
}

TEST(Cp437, UnknownAndMalformedUtf8BecomeQuestionMarks) {
  EXPECT_EQ(UnicodeToCp437(0x20AC), '?');  // euro sign
  EXPECT_EQ(Utf8ToCp437("price \u20AC5"), "price ?5");
  EXPECT_EQ(Utf8ToCp437("A\xFF" "B"), "A?B");
  EXPECT_EQ(Utf8ToCp437("A\xC3"), "A?");              // cut short
  EXPECT_EQ(Utf8ToCp437("\xC0\x80"), "??");            // overlong
  EXPECT_EQ(Utf8ToCp437("\xE2\x95" "A"), "??A");       // broken three-byte sequence
}

TEST(Cp437, ControlCodesAndAliasesMapBack) {
  EXPECT_EQ(UnicodeToCp437(U'\r'), 13);
  EXPECT_EQ(UnicodeToCp437(0x0000), 0);
  EXPECT_EQ(UnicodeToCp437(0x03B2), 0xE1);  // Greek beta is drawn as sharp s
  EXPECT_EQ(UnicodeToCp437(0x03BC), 0xE6);  // Greek mu as micro
  EXPECT_EQ(Utf8ToCp437("Caf\u00E9 M\u00FCller"), "Caf\x82 M\x81ller");
}

TEST(Cp437, AsciiStandInsArePrintableAscii) {
  for (int ch = 0; ch < 256; ++ch) {
    const char stand = Cp437ToAscii(static_cast<std::uint8_t>(ch));
    EXPECT_GE(stand, ' ') << "byte " << ch;
    EXPECT_LE(stand, '~') << "byte " << ch;
    if (ch >= 0x20 && ch <= 0x7E) {
      EXPECT_EQ(stand, static_cast<char>(ch)) << "byte " << ch;
    }
  }
}

TEST(Cp437, AsciiStandInsLookLikeTheGlyph) {
  struct Case {
    int ch;
    char stand;
  };
  // clang-format off
  constexpr Case kCases[] = {
      {0x00, ' '}, {0xB3, '|'}, {0xBA, '|'}, {0xC4, '-'}, {0xCD, '='}, {0xDA, '+'}, {0xC9, '+'},
      {0xC5, '+'}, {0xCE, '+'}, {0xDB, '#'}, {0xDC, '#'}, {0xDF, '#'}, {0xB1, '#'}, {0x82, 'e'},
      {0x8E, 'A'}, {0x99, 'O'}, {0xA4, 'n'}, {0xA5, 'N'}, {0x18, '^'}, {0x1A, '>'}, {0xFF, ' '},
  };
  // clang-format on
  for (const Case& c : kCases) EXPECT_EQ(Cp437ToAscii(static_cast<std::uint8_t>(c.ch)), c.stand) << "byte " << c.ch;
}

}  // namespace
}  // namespace platform
