// BASIC-style conversions, cut and pad, and the print-picture formatter.
#include "frame/basic_text.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <system_error>

namespace frame {

std::string Str(long n) {
  // to_string already writes the minus sign, so only zero and positive numbers need the leading
  // blank.
  const std::string digits = std::to_string(n);
  return n < 0 ? digits : " " + digits;
}

std::string NumberText(long n) { return Str(n) + " "; }

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Returns the index of the first character that is no digit, or text.size() at the end; Val gets
// the length of a digit run by subtracting the start.
std::size_t SkipDigits(std::string_view text, std::size_t i) {
  while (i < text.size() && IsDigit(text[i])) ++i;
  return i;
}

}  // namespace

double Val(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

  const std::size_t intBegin = i;
  i = SkipDigits(text, i);
  const std::string_view intDigits = text.substr(intBegin, i - intBegin);
  std::string_view fracDigits;
  if (i < text.size() && text[i] == '.') {
    const std::size_t fracBegin = i + 1;
    i = SkipDigits(text, fracBegin);
    fracDigits = text.substr(fracBegin, i - fracBegin);
  }
  // Without a digit on either side of the point the exponent is never looked at, so "E5", "-" and
  // "." all give 0.
  if (intDigits.empty() && fracDigits.empty()) return 0.0;

  // An exponent counts only with at least one digit; its size is capped, which
  // still leaves it far beyond the range of a double.
  long exponent = 0;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    // A separate index looks ahead, so "5E" or "5E+" leaves the exponent at 0 and still reads as
    // 5.
    std::size_t j = i + 1;
    bool exponentNegative = false;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) exponentNegative = text[j++] == '-';
    if (j < text.size() && IsDigit(text[j])) {
      for (; j < text.size() && IsDigit(text[j]); ++j) {
        // Tested before the multiplication, so the exponent never passes 999999 and cannot
        // overflow; the loop still steps over the remaining digits.
        if (exponent < 100000) exponent = exponent * 10 + (text[j] - '0');
      }
      if (exponentNegative) exponent = -exponent;
    }
  }

  // Rebuilt in one fixed form, read without regard to the locale.
  std::string number = intDigits.empty() ? "0" : std::string(intDigits);
  if (!fracDigits.empty()) number += "." + std::string(fracDigits);
  // from_chars knows neither a D exponent nor a leading plus, hence the rebuilt text: "12.5D2"
  // becomes "12.5e2" and gives 1250.
  number += "e" + std::to_string(exponent);
  double value = 0.0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  (void)end;
  if (error == std::errc::result_out_of_range) {
    // Too large or too small: the place of the first significant digit decides.
    const std::string digits = std::string(intDigits) + std::string(fracDigits);
    const std::size_t first = digits.find_first_not_of('0');
    // Power of ten of the first nonzero digit. "1E400" gives 1 - 1 - 0 + 400 = 400, so infinity;
    // "0.001E-400" gives 1 - 1 - 3 - 400 = -403, so 0.
    const long leadingPower = static_cast<long>(intDigits.size()) - 1 - static_cast<long>(first) + exponent;
    value = leadingPower > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  }
  return negative ? -value : value;
}

long RoundHalfEven(double x) {
  constexpr double kLimit = 9223372036854775808.0;  // 2 to the 63rd
  static_assert(std::numeric_limits<long>::digits == 63, "long is expected to hold 64 bits");
  if (std::isnan(x)) return 0;
  // The two limits differ on purpose: 2 to the 63rd does not fit a long, while its negative does.
  // Casting a double outside the range would be undefined.
  if (x >= kLimit) return std::numeric_limits<long>::max();
  if (x < -kLimit) return std::numeric_limits<long>::min();
  double whole = std::floor(x);
  const double fraction = x - whole;
  // floor goes downward for negatives too, so the fraction is never negative. 2.5 stays at 2, 3.5
  // becomes 4, and -2.5 has floor -3, which is odd, so it becomes -2.
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
  return static_cast<long>(whole);
}

// The text passes through a double, so whole numbers beyond 2 to the 53rd can lose their last
// digits.
long ToWhole(std::string_view text) { return RoundHalfEven(Val(text)); }

std::string Left(std::string_view s, std::size_t n) { return std::string(s.substr(0, n)); }

std::string Right(std::string_view s, std::size_t n) {
  // The size test comes first because s.size() - n is unsigned and would wrap for a short text.
  return n >= s.size() ? std::string(s) : std::string(s.substr(s.size() - n));
}

std::string Mid(std::string_view s, std::size_t start1, std::size_t length) {
  // Position 0 would wrap in start1 - 1, and a start far enough past the end would make substr
  // throw.
  if (start1 == 0 || start1 > s.size()) return {};
  return std::string(s.substr(start1 - 1, length));
}

std::string Pad(std::string_view s, std::size_t width) {
  std::string result(s.substr(0, width));
  result.resize(width, ' ');
  return result;
}

std::string PadLeft(std::string_view s, std::size_t width) {
  return s.size() >= width ? std::string(s.substr(s.size() - width)) : Spaces(width - s.size()) + std::string(s);
}

std::string RTrim(std::string_view s) {
  const std::size_t last = s.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string() : std::string(s.substr(0, last + 1));
}

std::string Spaces(std::size_t n) { return std::string(n, ' '); }

std::string Dashes(std::size_t n) { return std::string(n, '-'); }

std::string Upper(std::string_view s) {
  std::string result(s);
  for (char& c : result) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return result;
}

namespace {

// One field of a picture, from begin up to end (exclusive).
struct Field {
  enum class Kind { Number, Text } kind;
  // Index in the picture just after the field, where UsingValues goes on scanning.
  std::size_t end;
  std::size_t width;   // columns the field covers in the picture
  bool hasPoint;       // number: a decimal point is part of the field
  int decimals;        // number: digit positions after the point
  bool groups;         // number: commas between groups of three
};

// The field that starts at position i, if one does.
bool FieldAt(std::string_view picture, std::size_t i, Field& field) {
  const char c = picture[i];
  if (c == '!') {
    field = {Field::Kind::Text, i + 1, 1, false, 0, false};
    return true;
  }
  if (c == '\\') {
    const std::size_t close = picture.find_first_not_of(' ', i + 1);
    // Only blanks may stand between the two backslashes; otherwise the backslash is printed as an
    // ordinary character.
    if (close == std::string_view::npos || picture[close] != '\\') return false;
    field = {Field::Kind::Text, close + 1, close - i + 1, false, 0, false};
    return true;
  }
  // A point opens a field only when "#" follows, so a full stop in running text stays literal.
  const bool pointFirst = c == '.' && i + 1 < picture.size() && picture[i + 1] == '#';
  if (c != '#' && !pointFirst) return false;
  std::size_t j = i;
  bool groups = false;
  // Commas count toward the width wherever they stand after the first position: "#,###" covers
  // five columns.
  while (j < picture.size() && (picture[j] == '#' || (picture[j] == ',' && j > i))) {
    groups = groups || picture[j] == ',';
    ++j;
  }
  bool hasPoint = false;
  int decimals = 0;
  if (j < picture.size() && picture[j] == '.') {
    hasPoint = true;
    for (++j; j < picture.size() && picture[j] == '#'; ++j) ++decimals;
  }
  field = {Field::Kind::Number, j, j - i, hasPoint, decimals, groups};
  return true;
}

// The magnitude in fixed notation with the given decimals; a value exactly halfway
// rounds away from zero.
std::string FixedDigits(double magnitude, int decimals) {
  // A double lies exactly halfway at this many decimals when, times 2 to the power
  // (decimals + 1), it is an odd whole number.
  const double scaled = std::ldexp(magnitude, decimals + 1);
  // to_chars would take an exact half to the even digit. With 0.125 and two decimals, scaled is
  // 0.125 * 8 = 1, which is odd, so the next larger double is used and prints 0.13 instead of
  // 0.12.
  if (scaled < 9007199254740992.0 && scaled == std::floor(scaled) && std::fmod(scaled, 2.0) == 1.0) {
    magnitude = std::nextafter(magnitude, std::numeric_limits<double>::infinity());
  }
  // The largest double has 309 digits before the point, so 400 plus the decimals is room enough.
  std::string digits(400 + static_cast<std::size_t>(decimals), '\0');
  const auto result =
      std::to_chars(digits.data(), digits.data() + digits.size(), magnitude, std::chars_format::fixed, decimals);
  digits.resize(static_cast<std::size_t>(result.ptr - digits.data()));
  return digits;
}

std::string FormatNumber(double value, const Field& field) {
  const std::string digits = FixedDigits(std::fabs(value), field.decimals);
  const std::size_t point = digits.find('.');
  std::string whole = digits.substr(0, point);
  const std::string fraction = point == std::string::npos ? std::string() : digits.substr(point + 1);
  // Judged on the rounded digits, so -0.001 with two decimals prints as 0.00 without a minus sign.
  const bool negative = value < 0 && digits.find_first_not_of("0.") != std::string::npos;

  if (field.groups) {
    // Works from the right, so earlier insertions do not shift later positions: 1234567 becomes
    // 1234,567 and then 1,234,567.
    for (std::size_t at = whole.size(); at > 3; at -= 3) whole.insert(at - 3, ",");
  }
  std::string text = (negative ? "-" : "") + whole;
  if (field.hasPoint) text += "." + fraction;
  // The zero before the point is dropped when there is no room for it.
  if (text.size() > field.width && whole == "0" && field.hasPoint) text.erase(negative ? 1 : 0, 1);
  // Tested again after the zero was dropped: in ".##", 0.5 fits as ".50", but -0.5 is still four
  // characters and prints as "%-.50".
  if (text.size() > field.width) return "%" + text;
  return Spaces(field.width - text.size()) + text;
}

std::string FormatText(const std::string& value, const Field& field) { return Pad(value, field.width); }

template <typename Values>
std::string UsingValues(std::string_view picture, const Values& values) {
  std::string out;
  auto next = values.begin();
  while (true) {
    bool anyField = false;
    for (std::size_t i = 0; i < picture.size();) {
      Field field{};
      if (FieldAt(picture, i, field)) {
        // Literal text before the unfilled field is kept: "##-##" with the single value 5 gives "
        // 5-".
        if (next == values.end()) return out;
        anyField = true;
        if (field.kind == Field::Kind::Number) {
          const double* number = std::get_if<double>(&*next);
          if (number == nullptr) throw std::invalid_argument("text given to a number field of a picture");
          out += FormatNumber(*number, field);
        } else {
          const std::string* text = std::get_if<std::string>(&*next);
          if (text == nullptr) throw std::invalid_argument("number given to a text field of a picture");
          out += FormatText(*text, field);
        }
        ++next;
        i = field.end;
      } else if (picture[i] == '_' && i + 1 < picture.size()) {
        // An underscore at the very end of the picture has nothing to escape and prints as itself.
        out += picture[i + 1];
        i += 2;
      } else {
        out += picture[i++];
      }
    }
    // A picture without fields uses up no values, so repeating it would never end. With "## " and
    // the values 1 and 2, the second pass makes " 1  2 ".
    if (!anyField || next == values.end()) return out;
  }
}

}  // namespace

std::string Using(std::string_view picture, std::initializer_list<PictureValue> values) {
  return UsingValues(picture, values);
}

std::string Using(std::string_view picture, const std::vector<PictureValue>& values) {
  return UsingValues(picture, values);
}

}  // namespace frame
