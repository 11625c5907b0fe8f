// Small helpers of the descendant chart tests: expected lines built column by
// column, and the keys that lead to a chart.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace descendant::testing {

// Blanks up to each column (from 1), then the text.
inline std::string At(const std::vector<std::pair<int, std::string>>& puts) {
  std::string line;
  for (const auto& [col, text] : puts) {
    if (line.size() > static_cast<std::size_t>(col - 1)) ADD_FAILURE() << "overlap at column " << col << ": " << line;
    line.resize(static_cast<std::size_t>(col - 1), ' ');
    line += text;
  }
  return line;
}

// `text` cut or padded with blanks to `width`.
inline std::string Field(const std::string& text, std::size_t width) {
  std::string field = text.substr(0, width);
  field.resize(width, ' ');
  return field;
}

// A number right-aligned in `width`.
inline std::string Number(long n, std::size_t width = 5) {
  const std::string digits = std::to_string(n);
  return std::string(width > digits.size() ? width - digits.size() : 0, ' ') + digits;
}

// The PED numbers of a saved number list's bytes, two to a number.
inline std::vector<long> SavedNumbers(const std::string& bytes) {
  std::vector<long> numbers;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    numbers.push_back(static_cast<std::int16_t>(static_cast<unsigned char>(bytes[i]) |
                                                (static_cast<unsigned char>(bytes[i + 1]) << 8)));
  }
  return numbers;
}

// Leave the printer setup, no list saved, a single root, then its number.
inline std::string SingleRoot(long root) { return "{Enter}{Enter}{Enter}" + std::to_string(root) + "{Enter}"; }

}  // namespace descendant::testing
