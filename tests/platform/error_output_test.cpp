// Messages on standard error never carry control characters to the terminal.
#include "platform/error_output.h"

#include <gtest/gtest.h>

namespace {

TEST(ErrorOutput, ControlCharactersAreShownEscaped) {
  struct Case {
    std::string text;
    std::string shown;
  };
  // clang-format off
  const Case cases[] = {
      {"QZ7DATAE cannot be started",            "QZ7DATAE cannot be started"},
      {"C:\\QZ7\\QZ7DATAE",                     "C:\\QZ7\\QZ7DATAE"},
      {"\x1b]0;title\x07" "QZ7DATAE",           "\\x1B]0;title\\x07QZ7DATAE"},
      {std::string("A\0B", 3),                  "A\\x00B"},
      {"line\nend\r\t\x7f",                     "line\\x0Aend\\x0D\\x09\\x7F"},
      {"\x9b" "2J \x82",                        "\\x9B2J \\x82"},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(platform::Printable(c.text), c.shown) << c.shown;
}

// The same rule for UTF-8 text: its letters stay, its controls (C1 too) and
// bytes that are not UTF-8 are shown escaped.
TEST(ErrorOutput, Utf8TextKeepsItsLettersAndEscapesItsControls) {
  struct Case {
    std::string text;
    std::string shown;
  };
  // clang-format off
  const Case cases[] = {
      {"\u00d8verlund \u0417\u044b\u043a\u043e\u0432 \u738b \U0001F600", "\u00d8verlund \u0417\u044b\u043a\u043e\u0432 \u738b \U0001F600"},
      {"\x1b]0;title\x07" "Ann",                   "\\x1B]0;title\\x07Ann"},
      {std::string("A\0B\x7f", 4),                  "A\\x00B\\x7F"},
      {"\xc2\x9b" "2J \xc2\xa0",                     "\\xC2\\x9B2J \u00a0"},
      {"\xff\xc3 \xe2\x82",                          "\\xFF\\xC3 \\xE2\\x82"},
      {"\xc0\xaf \xed\xa0\x80",                      "\\xC0\\xAF \\xED\\xA0\\x80"},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(platform::PrintableUtf8(c.text), c.shown) << c.shown;
}

}  // namespace
