// Screen reading helpers of the test platform.
#include "support/test_platform.h"

#include "platform/cp437.h"

namespace testing_support {

std::string TestPlatform::Text(int row, int col, int length) const {
  std::string text;
  for (int c = col; c < col + length && c <= platform::kCols; ++c) text += platform::Cp437ToUtf8(screen.At(row, c).ch);
  return text;
}

std::string TestPlatform::Row(int row) const {
  std::string raw = screen.RowText(row);
  raw.erase(raw.find_last_not_of(' ') + 1);
  return platform::Cp437ToUtf8(raw);
}

int TestPlatform::FindRow(const std::string& text) const {
  for (int row = 1; row <= platform::kRows; ++row)
    if (Text(row, 1, platform::kCols).find(text) != std::string::npos) return row;
  return 0;
}

}  // namespace testing_support
