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

}  // namespace
