// Character sets of GEDCOM files and the way their text becomes code page 437.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "installation/gedcom_encoding.h"
#include "installation/gedcom_letters.h"

namespace {

using installation::DecodeGedcom;
using installation::GedcomCharset;
using installation::ToCp437;

std::string Fixture(const std::string& name) {
  // Binary mode matters because lone CR line ends and bytes above 0x7F must reach the decoder as
  // stored.
  std::ifstream in(std::string(QZ7_SOURCE_DIR) + "/tests/installation/gedcom/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Utf16(const std::string& utf8, bool bigEndian, bool bom) {
  // Without the byte order mark the decoder has to tell the order from the pattern of the bytes.
  std::string out = bom ? (bigEndian ? "\xFE\xFF" : "\xFF\xFE") : "";
  auto unit = [&](char32_t u) {
    const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
    // The braces build a string of exactly two bytes, so the zero half of an ASCII letter is kept:
    // "0" becomes 00 30 in big-endian order.
    out += bigEndian ? std::string{hi, lo} : std::string{lo, hi};
  };
  for (std::size_t pos = 0; pos < utf8.size();) {
    const char32_t code = installation::NextUtf8(utf8, pos);
    // Codes above 0xFFFF need a surrogate pair. For U+1F600, 0xF600 remains after the subtraction;
    // its upper bits give 0xD83D and its lower ten bits 0xDE00.
    if (code >= 0x10000) {
      unit(0xD800 + ((code - 0x10000) >> 10));
      unit(0xDC00 + ((code - 0x10000) & 0x3FF));
    } else {
      unit(code);
    }
  }
  return out;
}

TEST(GedcomCharset, AnselMarksComeBeforeTheirLetters) {
  const installation::DecodedGedcom decoded = DecodeGedcom(Fixture("ansel.ged"));
  EXPECT_EQ(decoded.charset, GedcomCharset::Ansel);
  EXPECT_EQ(decoded.badBytes, 0);
  EXPECT_NE(decoded.Text().find("1 NAME Ren\u00e9 /M\u00fcller/\r\n"), std::string::npos) << decoded.Text();
  EXPECT_NE(decoded.Text().find("\u0141\u00f3d\u017a, Fran\u00e7ais"), std::string::npos) << decoded.Text();
  EXPECT_NE(decoded.Text().find("Gr\u00dfe /\u010capek/"), std::string::npos) << decoded.Text();
}

TEST(GedcomCharset, AnselMarksWithoutALetterAndUndefinedBytes) {
  // The counter is passed on from call to call and added to, so the caller has to start it at
  // zero.
  long bad = 0;
  // A mark before a line end stays a mark and never joins the next line's letter.
  EXPECT_EQ(installation::AnselToUtf8("a\xe2\nb", bad), "a\u0301\nb");
  // Two marks on one letter: the first joins, the second follows.
  EXPECT_EQ(installation::AnselToUtf8("\xe3\xf2o", bad), "\u00f4\u0323");
  EXPECT_EQ(bad, 0);
  // 0x90 becomes U+FFFD and counts as bad, while 0x88 is dropped without being counted.
  EXPECT_EQ(installation::AnselToUtf8("x\x90y\x88z", bad), "x\uFFFDyz");
  EXPECT_EQ(bad, 1);
}

TEST(GedcomCharset, ChosenByMarkPatternOrCharLine) {
  const std::string body = "0 HEAD\n1 CHAR UNICODE\n0 @I1@ INDI\n1 NAME J\u00fcrgen /\u0141\u00f3d\u017a/ \U0001F600\n0 TRLR\n";
  const struct {
    std::string bytes;
    GedcomCharset charset;
    std::string text;  // expected in the decoded text
  } cases[] = {
      {Utf16(body, false, true), GedcomCharset::Utf16Le, "J\u00fcrgen /\u0141\u00f3d\u017a/ \U0001F600"},
      {Utf16(body, true, false), GedcomCharset::Utf16Be, "J\u00fcrgen /\u0141\u00f3d\u017a/ \U0001F600"},
      {Utf16(body, true, true), GedcomCharset::Utf16Be, "0 HEAD\n"},
      {"\xEF\xBB\xBF" "0 HEAD\n1 CHAR ANSEL\n1 NAME \u00e9\n", GedcomCharset::Utf8, "1 NAME \u00e9"},
      {"0 HEAD\n1 CHAR ANSI\n1 NAME \x80 \xe9\x9c\n", GedcomCharset::Cp1252, "1 NAME \u20ac \u00e9\u0153"},
      {"0 HEAD\n1 CHAR IBMPC\n1 NAME \x82\x9a\n", GedcomCharset::Cp437, "1 NAME \u00e9\u00dc"},
      // A header that names the wrong character set for UTF-8 text.
      {"0 HEAD\n1 CHAR ANSEL\n1 NAME \u00e9\n", GedcomCharset::Utf8, "1 NAME \u00e9"},
      {"0 HEAD\n1 CHAR ANSI\n1 NAME \u00e9\n", GedcomCharset::Utf8, "1 NAME \u00e9"},
      {"0 HEAD\n1 CHAR ASCII\n1 NAME plain\n", GedcomCharset::Ascii, "1 NAME plain"},
      {"0 HEAD\n1 CHAR ASCII\n1 NAME \u00e9\n", GedcomCharset::Utf8, "1 NAME \u00e9"},
      {"0 HEAD\n1 NAME \xe9\n", GedcomCharset::Cp1252, "1 NAME \u00e9"},
      {"0 HEAD\n1 GEDC\n2 VERS 7.0\n1 NAME \u00e9\n", GedcomCharset::Utf8, "1 NAME \u00e9"},
      // A stray ANSI byte in a UTF-8 file is read as ANSI, the rest as UTF-8.
      {"0 HEAD\n1 CHAR UTF-8\n1 NAME \u00e9 \xe9\n", GedcomCharset::Utf8, "1 NAME \u00e9 \u00e9"},
  };
  for (const auto& c : cases) {
    const installation::DecodedGedcom decoded = DecodeGedcom(c.bytes);
    EXPECT_EQ(decoded.charset, c.charset) << c.text;
    EXPECT_NE(decoded.Text().find(c.text), std::string::npos) << decoded.Text();
    EXPECT_NE(decoded.Text().substr(0, 1), "\xEF") << "no byte order mark is left";
  }
  EXPECT_EQ(DecodeGedcom("0 HEAD\n1 CHAR UTF-8\n1 NAME \xe9\n").badBytes, 1);
  EXPECT_FALSE(DecodeGedcom("0 HEAD\n1 NAME \xe9\n").note.empty()) << "a guess is reported";
}

TEST(GedcomCharset, Cp1252FixtureWithCrLineEnds) {
  const installation::DecodedGedcom decoded = DecodeGedcom(Fixture("cp1252.ged"));
  EXPECT_EQ(decoded.charset, GedcomCharset::Cp1252);
  EXPECT_NE(decoded.Text().find("Fran\u00e7ois \u2018Frankie\u2019 /\u00c5str\u00f6m/\r"), std::string::npos);
  EXPECT_NE(decoded.Text().find("\u20ac5"), std::string::npos);
}

TEST(Cp437Text, LettersKeptJoinedOrReplaced) {
  const struct {
    const char* utf8;
    const char* cp437;
    bool transliterated;
  } cases[] = {
      {"Plain text", "Plain text", false},
      {"M\u00fcller \u00e9t\u00e9", "M\x81ller \x82t\x82", false},
      {"e\u0301", "\x82", false},                 // a letter and its mark become the code page's letter
      {"\u0141\u00f3d\u017a", "L\xa2" "dz", true},  // Ł and ź are not in it
      {"\u010capek", "Capek", true},
      {"\u2018Frankie\u2019", "'Frankie'", true},
      {"\u20ac5", "EUR5", true},
      {"\u4e2d", "zhong", true},                 // other scripts in Latin letters
      {"Angeline \u0417\u044b\u043a\u043e\u0432", "Angeline Zykov", true},
      {"\u03a4\u03c3\u03b1\u03ba\u03af\u03c1\u03b7\u03c2", "Tsakires", true},  // σ and α go with their word
      {"\u03b1 \u03c3", "\xe0 \xe5", false},    // Greek letters the code page has, alone
      {"\u738b", "wang", true},
      {"J\u00fcrgen \u041f\u0435\u0442\u0440\u043e\u0432", "J\x81rgen Petrov", true},
      {"o\u0323", "o", true},                     // a mark that joins nothing is left out
      {"a\tb", "a b", false},                     // controls never reach a record
      {"\u266a", "", true},                       // nor do the code page's glyphs for controls
      // What the transliteration leaves is never "?": the nearest ASCII letter, an apostrophe, or nothing.
      {"\u0639\u0627\u0626\u0634\u0629", "'aysht", true},  // the ʿayn
      {"\u0250\u0254", "ao", true},               // letters named after a Latin letter (turned a, open o)
      {"\u0259\u0283", "esh", true},              // and those without one (schwa, esh) from the stand-ins
      {"\u2d30\u2020", "", true},                 // a letter of a script nobody transliterates, a symbol
      // Marks of direction and joiners are left out unseen.
      {"\u200fAnna\u200d\u200e", "Anna", false},
      {"\u05d0\u200f\u05d1", "'b", true},
  };
  installation::Latinizer latin;
  for (const auto& c : cases) {
    const installation::Cp437Text text = ToCp437(c.utf8, latin);
    EXPECT_EQ(text.text, c.cp437) << c.utf8;
    EXPECT_EQ(text.transliterated, c.transliterated) << c.utf8;
  }
}

TEST(Cp437Text, TheTransliteratorIsBuiltOnlyWhenATextNeedsIt) {
  installation::Latinizer latin;
  for (const char* text : {"Plain", "M\u00fcller", "\u00c5str\u00f6m", "\u03b1 \u03c3"}) ToCp437(text, latin);
  EXPECT_FALSE(latin.Built());
  EXPECT_EQ(ToCp437("\u0141", latin).text, "L");
  EXPECT_TRUE(latin.Built());
}

TEST(Utf8, BrokenSequencesAreOneByteEach) {
  // 0xC3 needs a continuation byte, but 0x28 is a plain "(", so one byte is given up and the
  // bracket is read on its own. The next three bytes are the euro sign. The sequence cut off at
  // the end gives two replacements, one for each byte.
  const std::string text = "a\xC3\x28\xE2\x82\xAC\xF0\x9F";
  std::size_t pos = 0;
  std::u32string codes;
  while (pos < text.size()) codes.push_back(installation::NextUtf8(text, pos));
  EXPECT_EQ(codes, (std::u32string{U'a', 0xFFFD, U'(', 0x20AC, 0xFFFD, 0xFFFD}));
  EXPECT_FALSE(installation::IsValidUtf8(text));
  // A properly encoded U+FFFD is valid, so validity cannot be judged by looking for that code in
  // the decoded text.
  EXPECT_TRUE(installation::IsValidUtf8("\u00e9\uFFFD"));
  EXPECT_FALSE(installation::IsValidUtf8("\xC0\xAF")) << "an overlong form";
}

}  // namespace
