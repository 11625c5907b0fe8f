// Reading and writing dates.
#include "installation/gedcom_date.h"

#include <array>
#include <cctype>
#include <vector>

namespace installation {

namespace {

// Reads a date text into day, month and year, and writes such a date in one of three layouts.
// ParseGedcomDate splits the text into upper-case words and moves one index forward over
// qualifiers, a calendar name, day, month and year. Day and month may be missing, but a result has
// a year other than 0. Of a range or period the first date is kept.
constexpr std::array<const char*, 12> kMonths = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                 "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
constexpr std::array<const char*, 12> kMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The limit of four digits also keeps std::stoi from overflowing.
bool IsNumber(const std::string& word) {
  if (word.empty() || word.size() > 4) return false;
  for (const char c : word)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// Returns 0 for a word that is no month. The match is exact, so it relies on Words having made
// upper case.
int MonthOf(const std::string& word) {
  for (std::size_t i = 0; i < kMonths.size(); ++i)
    if (word == kMonths[i]) return static_cast<int>(i) + 1;
  return 0;
}

int DaysIn(int month, int year, bool julian) {
  static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month must be 1 to 12 here. The caller asks only when a day is set, and a day is taken
  // only with a month name after it.
  if (month != 2) return kDays[month - 1];
  if (year == 0) return 29;  // an unknown year may be a leap year
  // 1900 shows the difference: 29 FEB 1900 passes as a Julian date and is refused as a Gregorian
  // one.
  const bool leap = julian ? year % 4 == 0 : (year % 4 == 0 && (year % 100 != 0 || year % 400 == 0));
  return leap ? 29 : 28;
}

// Upper-case words; "(" starts a phrase that ends the words.
std::vector<std::string> Words(std::string_view value) {
  std::vector<std::string> words;
  std::string word;
  for (const char c : value) {
    if (c == '(') break;
    if (c == ' ' || c == '\t' || c == '\n') {
      // The move leaves the content of `word` unspecified, so it is cleared before the next word
      // is built.
      if (!word.empty()) words.push_back(std::move(word)), word.clear();
    } else {
      word.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

bool IsQualifier(const std::string& word) {
  static constexpr const char* kQualifiers[] = {"ABT", "CAL", "EST", "BEF", "AFT", "INT", "FROM", "TO", "BET"};
  for (const char* q : kQualifiers)
    if (word == q) return true;
  return false;
}

}  // namespace

std::optional<GedcomDate> ParseGedcomDate(std::string_view value) {
  const std::vector<std::string> words = Words(value);
  std::size_t i = 0;
  bool julian = false;
  while (i < words.size() && IsQualifier(words[i])) ++i;
  if (i < words.size()) {
    const std::string& calendar = words[i];
    if (calendar == "@#DJULIAN@" || calendar == "JULIAN") {
      julian = true, ++i;
    } else if (calendar == "@#DGREGORIAN@" || calendar == "GREGORIAN") {
      ++i;
    } else if (calendar.starts_with("@#") || calendar == "HEBREW" || calendar == "FRENCH_R") {
      // Only Julian and Gregorian dates are read. The prefix test also catches a calendar escape
      // with a blank inside, which arrives here as two words.
      return std::nullopt;
    }
  }
  GedcomDate date;
  // A number is the day only when a month follows: "12 MAY 1850" has day 12, while "1850" alone
  // goes on to be the year.
  if (i < words.size() && IsNumber(words[i]) && i + 1 < words.size() && MonthOf(words[i + 1]) != 0) {
    date.day = std::stoi(words[i]);
    ++i;
  }
  if (i < words.size() && MonthOf(words[i]) != 0) date.month = MonthOf(words[i++]);
  // "12 MAY" ends here: without a year there is no date.
  if (i >= words.size()) return std::nullopt;
  std::string year = words[i++];
  // A double year keeps its first part: "1699/00" gives 1699, and the one or two digits after the
  // slash are checked and dropped.
  if (const auto slash = year.find('/'); slash != std::string::npos) {
    const std::string second = year.substr(slash + 1);
    year.resize(slash);
    if (!IsNumber(second) || second.size() > 2) return std::nullopt;
  }
  if (!IsNumber(year)) return std::nullopt;
  date.year = std::stoi(year);
  // What may follow the first date: the second date of a range or period.
  if (i < words.size() && words[i] != "AND" && words[i] != "TO") return std::nullopt;
  if (date.year == 0) return std::nullopt;
  if (date.day != 0 && (date.day < 1 || date.day > DaysIn(date.month, date.year, julian))) return std::nullopt;
  // "BET 1850 AND 1860" arrives here as 1850; "1850 B.C." was refused for the word after its year.
  return date;
}

// Each layout has 10 characters for a year of up to four digits. 5 March 1850 gives "05Mar1850 "
// for code "3", "05-03-1850" for "2" and "03-05-1850" for any other code. A missing day or month
// shows as zeros.
std::string FormatDate(const GedcomDate& date, std::string_view code) {
  auto two = [](int n) { return std::string{static_cast<char>('0' + n / 10 % 10), static_cast<char>('0' + n % 10)}; };
  std::string year = std::to_string(date.year);
  // Year 850 becomes "0850". The min keeps the unsigned subtraction from wrapping when a year has
  // more than four digits.
  year.insert(0, 4 - std::min<std::size_t>(year.size(), 4), '0');
  if (code == "3") {
    const std::string month = date.month >= 1 && date.month <= 12 ? kMonthNames[date.month - 1] : "000";
    return two(date.day) + month + year + " ";
  }
  if (code == "2") return two(date.day) + "-" + two(date.month) + "-" + year;
  return two(date.month) + "-" + two(date.day) + "-" + year;
}

}  // namespace installation
