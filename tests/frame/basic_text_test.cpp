// The BASIC-style text helpers: numbers as text, numbers from text, cut and pad,
// and print pictures.
#include "frame/basic_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using frame::PictureValue;

constexpr long kMax = std::numeric_limits<long>::max();
// The text expected for this value below has nineteen digits, so these tests need a long of 64
// bits.
constexpr long kMin = std::numeric_limits<long>::min();
constexpr double kInf = std::numeric_limits<double>::infinity();

// A text between bars, so that leading and trailing blanks show in a failure.
std::string Shown(std::string_view s) { return "|" + std::string(s) + "|"; }

// Str keeps a place for the sign, a blank for zero and positive numbers, and NumberText adds one
// blank at the end. The kMin row matters because its positive counterpart does not fit in a long,
// so the digits cannot come from simply negating the number.
TEST(BasicText, StrAndNumberText) {
  struct Case {
    long n;
    const char* str;
    const char* numberText;
  };
  // clang-format off
  const Case cases[] = {
      {5,      " 5",                    " 5 "},
      {-5,     "-5",                    "-5 "},
      {0,      " 0",                    " 0 "},
      {32767,  " 32767",                " 32767 "},
      {kMin,   "-9223372036854775808",  "-9223372036854775808 "},
  };
  // clang-format on
  for (const Case& c : cases) {
    EXPECT_EQ(frame::Str(c.n), c.str) << c.n;
    EXPECT_EQ(frame::NumberText(c.n), c.numberText) << c.n;
  }
}

// Reading stops at the first character that cannot continue the number, and no number at all gives
// 0. Leading blanks are skipped but a tab is not, and a blank after the sign ends the number. D
// works like E as exponent letter. An exponent without digits is dropped, so "1E+" is 1.
TEST(BasicText, ValTakesTheLeadingNumber) {
  struct Case {
    const char* text;
    // Compared exactly, without a tolerance. The range is judged on the whole value and not on the
    // exponent alone: 0.0000001e310 is 1e303 and fits, while 0.00001e320 is 1e315 and becomes
    // infinity. 10000e-330 is 1e-326, below the smallest double, and becomes 0.
    double value;
  };
  // clang-format off
  const Case cases[] = {
      {"12abc",    12},
      {"abc",      0},
      {"-3",       -3},
      {" 4.5",     4.5},
      {"",         0},
      {"+7",       7},
      {".5",       0.5},
      {"5.",       5},
      {"-.25",     -0.25},
      {"007",      7},
      {"1E3",      1000},
      {"1D2",      100},
      {"2.5e-1",   0.25},
      {"1E",       1},
      {"1E+",      1},
      {"3E2x",     300},
      {"1,234",    1},
      {"12 34",    12},
      {".",        0},
      {"-",        0},
      {"- 3",      0},
      {"\t5",      0},
      {"1e400",    kInf},
      {"-1e400",   -kInf},
      {"1e-400",   0},
      {"0.00001e320", kInf},
      {"0.0000001e310", 1e303},
      {"10000e-330", 0},
      {"1E99999999999999999999", kInf},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(frame::Val(c.text), c.value) << Shown(c.text);
}

// A tie goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Values beyond the range of long
// stop at kMax or kMin, and NaN gives 0. These cases need their own handling, because C++ leaves
// the conversion of a double that does not fit undefined. 9223372036854775808.0 is the first value
// above kMax.
TEST(BasicText, RoundHalfEven) {
  struct Case {
    double x;
    long whole;
  };
  // clang-format off
  const Case cases[] = {
      {2.5,   2},   {3.5,   4},   {-2.5, -2},   {-3.5, -4},
      {0.5,   0},   {1.5,   2},   {-0.5,  0},   {-1.5, -2},
      {2.4999999, 2}, {2.5000001, 3}, {-2.6, -3}, {0.0, 0},
      {1e300, kMax}, {-1e300, kMin}, {kInf, kMax}, {-kInf, kMin},
      {9223372036854775808.0, kMax}, {-9223372036854775808.0, kMin},
      {std::nan(""), 0},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(frame::RoundHalfEven(c.x), c.whole) << c.x;
}

// Behaves like Val followed by RoundHalfEven: "3.5abc" is read as 3.5 and becomes 4, "2.5" becomes
// 2. Text without a number gives 0, so a caller cannot tell "N" from "0" by the result.
TEST(BasicText, ToWholeReadsAndRounds) {
  struct Case {
    const char* text;
    long whole;
  };
  // clang-format off
  const Case cases[] = {
      {"2.5",     2},
      {"3.5abc",  4},
      {"  12",    12},
      {"N",       0},
      {"-0.4",    0},
      {"5000",    5000},
      {"1e30",    kMax},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(frame::ToWhole(c.text), c.whole) << Shown(c.text);
}

// A count longer than the text returns the whole text, and a count of 0 returns an empty one;
// neither is an error.
TEST(BasicText, LeftRightMid) {
  EXPECT_EQ(frame::Left("abc", 2), "ab");
  EXPECT_EQ(frame::Left("abc", 5), "abc");
  EXPECT_EQ(frame::Left("abc", 0), "");
  EXPECT_EQ(frame::Right("abc", 2), "bc");
  EXPECT_EQ(frame::Right("abc", 9), "abc");
  EXPECT_EQ(frame::Right("abc", 0), "");

  struct Case {
    // Counted from 1, so 2 with length 3 gives "bcd". A start of 0 or one past the end gives an
    // empty text and does not throw.
    std::size_t start;
    // npos means up to the end of the text, the same as leaving the length out.
    std::size_t length;
    const char* part;
  };
  // clang-format off
  const Case cases[] = {
      {1, 3,                          "abc"},
      {2, 3,                          "bcd"},
      {5, std::string_view::npos,     "ef"},
      {6, 5,                          "f"},
      {7, std::string_view::npos,     ""},
      {99, 1,                         ""},
      {0, 2,                          ""},
      {3, 0,                          ""},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(frame::Mid("abcdef", c.start, c.length), c.part) << c.start << "," << c.length;
  EXPECT_EQ(frame::Mid("abcdef", 4), "def");
  EXPECT_EQ(frame::Mid("", 1), "");
}

// Both pads also cut, but at opposite ends: for width 4, Pad keeps "abcd" of "abcdef" and PadLeft
// keeps "cdef". A text that is too long therefore never widens its column, but it loses characters
// without notice.
TEST(BasicText, PadCutAndTrim) {
  EXPECT_EQ(frame::Pad("ab", 4), "ab  ");
  EXPECT_EQ(frame::Pad("abcdef", 4), "abcd");
  EXPECT_EQ(frame::Pad("", 2), "  ");
  EXPECT_EQ(frame::Pad("ab", 0), "");
  EXPECT_EQ(frame::PadLeft("ab", 4), "  ab");
  EXPECT_EQ(frame::PadLeft("abcdef", 4), "cdef");
  EXPECT_EQ(frame::PadLeft("abcd", 4), "abcd");
  EXPECT_EQ(frame::RTrim("ab  "), "ab");
  EXPECT_EQ(frame::RTrim(" a b "), " a b");
  EXPECT_EQ(frame::RTrim("   "), "");
  // Only blanks are trimmed; a tab counts as text.
  EXPECT_EQ(frame::RTrim("ab\t"), "ab\t");
  EXPECT_EQ(frame::Spaces(3), "   ");
  EXPECT_EQ(frame::Dashes(4), "----");
  EXPECT_EQ(frame::Dashes(0), "");
  // Only a to z change. The backquote and the brace are the direct neighbours of that range and
  // catch an off-by-one, and bytes above 0x7F must pass through untouched.
  EXPECT_EQ(frame::Upper("azAZ09{`@~ m\x82\xa4"), "AZAZ09{`@~ M\x82\xa4");
}

struct PictureCase {
  const char* picture;
  std::vector<PictureValue> values;
  const char* printed;
};

// Runs each picture with its list of values and compares the whole printed text.
void CheckPictures(const std::vector<PictureCase>& cases) {
  for (const PictureCase& c : cases) {
    std::string values;
    for (const PictureValue& v : c.values) {
      // Used only in the failure message. A value holds either a number or a text, so asking for
      // the kind first keeps std::get from throwing.
      values += std::holds_alternative<double>(v) ? std::to_string(std::get<double>(v)) : Shown(std::get<std::string>(v));
      values += " ";
    }
    // The bars around both sides make missing or extra blanks visible, which is where padded
    // fields mostly go wrong.
    EXPECT_EQ(Shown(frame::Using(c.picture, c.values)), Shown(c.printed))
        << "picture " << Shown(c.picture) << " values " << values;
  }
}

TEST(BasicTextUsing, NumberFields) {
  // clang-format off
  CheckPictures({
      {"####",        {57.0},           "  57"},
      {"####",        {0.0},            "   0"},
      {"#",           {0.0},            "0"},
      {"####",        {-5.0},           "  -5"},
      {"####",        {-999.0},         "-999"},
      {"####",        {-1000.0},        "%-1000"},
      {"####",        {12345.0},        "%12345"},
      {"###",         {1000.0},         "%1000"},
      {"####",        {9999.5},         "%10000"},
      {"###",         {2.5},            "  3"},
      {"###",         {-2.5},           " -3"},
      {"###",         {3.4},            "  3"},
      {"#",           {-0.4},           "0"},
      {"#####",       {32767.0},        "32767"},
  });
  // clang-format on
}

// A comma before the decimal point asks for groups of three and counts as a place itself:
// "#########," is ten wide, so 1,234,567 gets one blank in front. The zero before the point is
// dropped when its place is needed, as in "-.13" for -0.125 in "#.##". 99.999 rounds to 100.00,
// six characters for a field of five, and gets the %.
TEST(BasicTextUsing, CommasAndDecimals) {
  // clang-format off
  CheckPictures({
      {"##,###",                       {1234.0},           " 1,234"},
      {"##,###",                       {999.0},            "   999"},
      {"##,###",                       {-1234.0},          "-1,234"},
      {"##,###",                       {1234567.0},        "%1,234,567"},
      {"#########,",                   {1234567.0},        " 1,234,567"},
      {"####################,.##",     {1234567.891},      "            1,234,567.89"},
      {"####################,.##",     {12.0},             "                   12.00"},
      {"#######################,",     {1234567.0},        "               1,234,567"},
      {"#######################,",     {1234567890123.0},  "       1,234,567,890,123"},
      {"##.##",                        {3.14159},          " 3.14"},
      {"##.##",                        {99.999},           "%100.00"},
      {"#.##",                         {0.5},              "0.50"},
      {".##",                          {0.5},              ".50"},
      {"#.##",                         {0.125},            "0.13"},
      {"#.##",                         {-0.125},           "-.13"},
      {".##",                          {1.5},              "%1.50"},
      {"#.##",                         {-0.001},           "0.00"},
  });
  // clang-format on
}

// A pair of backslashes is as wide as the pair plus the blanks between them, so two blanks make a
// field of four. Without a partner, or with something other than blanks between them, backslashes
// print as they are. An underscore makes the next character literal, and one at the very end
// prints itself. A comma in front of the first # is literal too.
TEST(BasicTextUsing, TextFieldsAndLiterals) {
  // clang-format off
  CheckPictures({
      {"!",                                   {"Male"},                 "M"},
      {"!",                                   {""},                     " "},
      {"\\  \\",                              {"abcdef"},               "abcd"},
      {"\\  \\",                              {"ab"},                   "ab  "},
      {"\\\\",                                {"xyz"},                  "xy"},
      {" \\        \\",                       {"12-25-1900"},           " 12-25-1900"},
      {"    \\                    \\",        {"JOHN HENRY"},           "    JOHN HENRY            "},
      {"   \\                     \\",        {"*MARY ANN ELIZABETH JONES"}, "   *MARY ANN ELIZABETH JON"},
      {" _B_i_r_t_h_d_a_t_e_: \\        \\",  {"01-02-1903"},           " Birthdate: 01-02-1903"},
      {" _A_g_e_: ####",                      {45.0},                   " Age:   45"},
      {"_#### _!",                            {5.0},                    "#  5 !"},
      {"_\\\\  \\",                           {"ab"},                   "\\ab  "},
      {"a\\b",                                {},                       "a\\b"},
      {"\\ x\\",                              {},                       "\\ x\\"},
      {"No. ###",                             {7.0},                    "No.   7"},
      {",##",                                 {5.0},                    ", 5"},
      {"ab_",                                 {},                       "ab_"},
  });
  // clang-format on
}

// Each field takes the next value in order, and the text between the fields is copied. An overflow
// moves the rest of the line: 12345 in "####" prints six characters, so "Sp2" starts two columns
// further right than "Sp1" does after 57.
TEST(BasicTextUsing, MixedPicturesOfThePrintouts) {
  // clang-format off
  CheckPictures({
      {"####    ",                  {57.0},                    "  57    "},
      {"####Sp# ",                  {57.0, 1.0},               "  57Sp1 "},
      {"####Ch# ",                  {0.0, 3.0},                "   0Ch3 "},
      {"####Ch##",                  {12.0, 10.0},              "  12Ch10"},
      {"####Sp# ",                  {12345.0, 2.0},            "%12345Sp2 "},
      {"  !#####",                  {"M", 42.0},               "  M   42"},
      {"S#!#####",                  {2.0, "F", 1234.0},        "S2F 1234"},
      {"##!#####",                  {14.0, "M", 5.0},          "14M    5"},
      {"##### ! \\          \\_b\\        \\ ",
                                    {7.0, "F", "MARGARET", "03-04-1850"},
                                    "    7 F MARGARET    b03-04-1850 "},
  });
  // clang-format on
}

// With values left over, the picture starts again; when they run out, printing stops at the next
// field, after the literal text in front of it. So "##-##" with 1, 2, 3 gives " 1- 2" and then "
// 3-". A picture without a field is printed once although a value is left, since repeating it
// would never use the value up.
TEST(BasicTextUsing, PictureReusedAndCutShort) {
  // clang-format off
  CheckPictures({
      {"##",          {1.0, 2.0, 3.0},           " 1 2 3"},
      {"## ",         {1.0, 2.0, 3.0},           " 1  2  3 "},
      {" #####",      {12345.0, 1.0, 22.0},      " 12345     1    22"},
      {"<!>",         {"ab", "cd"},              "<a><c>"},
      {"##-##",       {5.0},                     " 5-"},
      {"##-##",       {1.0, 2.0, 3.0},           " 1- 2 3-"},
      {"a##b",        {},                        "a"},
      {"abc",         {1.0},                     "abc"},
  });
  // clang-format on
}

// Nothing is converted between the kinds: the text "12" is refused by a number field even though
// it looks like a number.
TEST(BasicTextUsing, WrongValueKindThrows) {
  EXPECT_THROW(frame::Using("###", {PictureValue("12")}), std::invalid_argument);
  EXPECT_THROW(frame::Using("\\  \\", {PictureValue(12.0)}), std::invalid_argument);
  EXPECT_THROW(frame::Using("!", {PictureValue(1.0)}), std::invalid_argument);
}

TEST(BasicTextUsing, SeparateArgumentsTakeWholeNumbersAndChars) {
  const short pedNumber = 57;
  const long spouse = 1;
  EXPECT_EQ(frame::Using("####Sp# ", pedNumber, spouse), "  57Sp1 ");
  // A char has to arrive as text. Taken as the integer it also is in C++, 'M' would be a number,
  // which the "!" field refuses.
  EXPECT_EQ(frame::Using("  !#####", 'M', 42), "  M   42");
  EXPECT_EQ(frame::Using("\\  \\!", std::string("abcdef"), "xy"), "abcdx");
  // 0.5 is exact in a float as well, so widening it to double cannot change the printed digits.
  EXPECT_EQ(frame::Using("#.##", 0.5f), "0.50");
}

}  // namespace
