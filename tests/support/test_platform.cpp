// Screen reading helpers of the test platform.
#include "support/test_platform.h"

#include "platform/cp437.h"

namespace testing_support {

// Reads the emulated screen back as UTF-8 text for tests to compare, and logs row 25 at a flush
// only when its text differs from the last one logged.
void FlushLog::Flush(const platform::Screen& screen) {
  std::string row = platform::Cp437ToUtf8(screen.RowText(25));
  // For a blank row the search gives npos, and npos + 1 wraps to 0, so the whole row is erased.
  row.erase(row.find_last_not_of(' ') + 1);
  if (row25.empty() || row25.back() != row) {
    row25.push_back(row);
    row25First.push_back(screen.At(25, 1));
  }
}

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
  // Rows count from 1, which leaves 0 free to mean not found.
  for (int row = 1; row <= platform::kRows; ++row)
    if (Text(row, 1, platform::kCols).find(text) != std::string::npos) return row;
  return 0;
}

std::string TestPlatform::ScreenText() const {
  std::string text;
  for (int row = 1; row <= 25; ++row) text += Text(row, 1, 80);
  return text;
}

}  // namespace testing_support
