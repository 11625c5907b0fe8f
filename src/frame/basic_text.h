// Text helpers in the manner of the old BASIC: numbers as text, numbers read from
// text, fixed-width cut and pad, and print pictures.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace frame {

// The number with its blank or minus sign in front: " 5", "-5", " 0".
std::string Str(long n);

// A number as it stands inside a message: sign position, digits, one blank after.
std::string NumberText(long n);

// The leading number of a text: leading blanks, an optional sign, digits, an optional
// decimal point and digits, an optional exponent (E or D). Text without one counts as 0.
double Val(std::string_view text);

// Nearest whole number, halves to the even neighbour. Values beyond the range of long
// give its limits; NaN gives 0.
long RoundHalfEven(double x);

// How configuration numbers and typed numbers are read.
long ToWhole(std::string_view text);

// Substrings counted as in BASIC; parts beyond the text give "".
std::string Left(std::string_view s, std::size_t n);
std::string Right(std::string_view s, std::size_t n);
std::string Mid(std::string_view s, std::size_t start1, std::size_t length = std::string_view::npos);

// Padded with blanks on the right or cut to exactly width.
std::string Pad(std::string_view s, std::size_t width);
// Right-aligned in width; a longer text loses its left part.
std::string PadLeft(std::string_view s, std::size_t width);
// Trailing blanks removed.
std::string RTrim(std::string_view s);

std::string Spaces(std::size_t n);
std::string Dashes(std::size_t n);

// a-z to A-Z; every other character unchanged.
std::string Upper(std::string_view s);

// Print pictures: "#" digit positions, "," grouping among them, "." with "#" decimals,
// "!" first character of a text, "\  \" a text field, "_" the next character literally.
// A number too wide for its positions prints whole after "%". With more values than
// fields the picture starts again; output stops before the first field left without a
// value. A number given to a text field or a text to a number field throws
// std::invalid_argument.
using PictureValue = std::variant<double, std::string>;
std::string Using(std::string_view picture, std::initializer_list<PictureValue> values);
std::string Using(std::string_view picture, const std::vector<PictureValue>& values);

// A value as a picture takes it: any number as a double, a char or any text as text.
template <typename T>
PictureValue ToPictureValue(const T& value) {
  if constexpr (std::is_same_v<T, PictureValue>) {
    return value;
  } else if constexpr (std::is_same_v<T, char>) {
    return std::string(1, value);
  } else if constexpr (std::is_arithmetic_v<T>) {
    return static_cast<double>(value);
  } else {
    return std::string(std::string_view(value));
  }
}

// The values as separate arguments, so that whole numbers need no cast:
// Using("####Sp# ", pedNumber, spouse).
template <typename... Values>
  requires(sizeof...(Values) > 0)
std::string Using(std::string_view picture, const Values&... values) {
  return Using(picture, std::vector<PictureValue>{ToPictureValue(values)...});
}

}  // namespace frame
