// Reading and writing dates.
#include "installation/gedcom_date.h"

#include <array>
#include <cctype>
#include <vector>

namespace installation {

namespace {

constexpr std::array<const char*, 12> kMonths = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                 "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
constexpr std::array<const char*, 12> kMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

bool IsNumber(const std::string& word, std::size_t maxDigits = 4) {
  if (word.empty() || word.size() > maxDigits) return false;
  for (const char c : word)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

int MonthOf(const std::string& word) {
  for (std::size_t i = 0; i < kMonths.size(); ++i)
    if (word == kMonths[i]) return static_cast<int>(i) + 1;
  return 0;
}

int DaysIn(int month, int year, bool julian) {
  static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month != 2) return kDays[month - 1];
  if (year == 0) return 29;  // an unknown year may be a leap year
  const bool leap = julian ? year % 4 == 0 : (year % 4 == 0 && (year % 100 != 0 || year % 400 == 0));
  return leap ? 29 : 28;
}

// The upper-case words of a value, and the phrase in parentheses at its end
// (with `phrase` set), as the date grammar has them.
struct Words {
  std::vector<std::string> words;
  bool phrase = false;  // a "(...)" closes the value
  bool broken = false;  // text after the phrase, or a "(" that is not closed
};

Words Split(std::string_view value) {
  Words out;
  std::string word;
  for (std::size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    if (c == '(') {
      const auto close = value.find(')', i);
      out.phrase = true;
      out.broken = close == std::string_view::npos ||
                   value.substr(close + 1).find_first_not_of(" \t\n") != std::string_view::npos;
      break;
    }
    if (c == ' ' || c == '\t' || c == '\n') {
      if (!word.empty()) out.words.push_back(std::move(word)), word.clear();
    } else {
      word.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    }
  }
  if (!word.empty()) out.words.push_back(std::move(word));
  return out;
}

// One date of the grammar at words[i...]: [calendar] [[day] month] year
// [epoch]; i is moved past it. False when the words are no such date, or one
// that cannot be stored (another calendar, before the common era, a day its
// month does not have).
bool ReadOneDate(const std::vector<std::string>& words, std::size_t& i, GedcomDate& date) {
  bool julian = false;
  if (i < words.size()) {
    const std::string& calendar = words[i];
    if (calendar == "@#DJULIAN@" || calendar == "JULIAN") {
      julian = true, ++i;
    } else if (calendar == "@#DGREGORIAN@" || calendar == "GREGORIAN") {
      ++i;
    } else if (calendar.starts_with("@#") || calendar == "HEBREW" || calendar == "FRENCH_R") {
      return false;
    }
  }
  date = {};
  bool day = false;  // a day was written (a day 0 is none that a month has)
  if (i + 1 < words.size() && IsNumber(words[i], 2) && MonthOf(words[i + 1]) != 0)
    date.day = std::stoi(words[i++]), day = true;
  if (i < words.size() && MonthOf(words[i]) != 0) date.month = MonthOf(words[i++]);
  if (i >= words.size()) return false;
  std::string year = words[i++];
  if (const auto slash = year.find('/'); slash != std::string::npos) {
    // A dual year: the next year, by its last two digits or by all four.
    const std::string second = year.substr(slash + 1);
    year.resize(slash);
    if (!IsNumber(year) || !IsNumber(second) || (second.size() != 2 && second.size() != 4)) return false;
    const int next = std::stoi(year) + 1;
    if (std::stoi(second) != (second.size() == 2 ? next % 100 : next)) return false;
  }
  if (!IsNumber(year)) return false;
  date.year = std::stoi(year);
  if (date.year == 0) return false;
  // An epoch after the year: B.C. dates have no place in the date fields.
  if (i < words.size() && (words[i] == "BC" || words[i] == "B.C." || words[i] == "BCE" || words[i] == "B.C"))
    return false;
  if (day && (date.day < 1 || date.day > DaysIn(date.month, date.year, julian))) return false;
  return true;
}

}  // namespace

std::optional<GedcomDate> ParseGedcomDate(std::string_view value) {
  const Words split = Split(value);
  const std::vector<std::string>& words = split.words;
  if (split.broken || words.empty()) return std::nullopt;
  std::size_t i = 0;
  const std::string& first = words[0];
  // The word that must come between the two dates of a range or period.
  std::string second;
  if (first == "ABT" || first == "CAL" || first == "EST" || first == "BEF" || first == "AFT" || first == "INT" ||
      first == "TO") {
    ++i;
  } else if (first == "FROM") {
    ++i, second = "TO";
  } else if (first == "BET") {
    ++i, second = "AND";
  }
  // A phrase belongs to an interpreted date only (or stands alone, which is no date).
  if (split.phrase && first != "INT") return std::nullopt;
  GedcomDate date;
  if (!ReadOneDate(words, i, date)) return std::nullopt;
  if (i < words.size() && !second.empty() && words[i] == second) {
    ++i;
    GedcomDate end;
    if (!ReadOneDate(words, i, end)) return std::nullopt;
  } else if (first == "BET" && i == words.size()) {
    return std::nullopt;  // BET without its AND
  }
  if (i != words.size()) return std::nullopt;
  return date;
}

std::string FormatDate(const GedcomDate& date, std::string_view code) {
  auto two = [](int n) { return std::string{static_cast<char>('0' + n / 10 % 10), static_cast<char>('0' + n % 10)}; };
  std::string year = std::to_string(date.year);
  year.insert(0, 4 - std::min<std::size_t>(year.size(), 4), '0');
  if (code == "3") {
    const std::string month = date.month >= 1 && date.month <= 12 ? kMonthNames[date.month - 1] : "000";
    return two(date.day) + month + year + " ";
  }
  if (code == "2") return two(date.day) + "-" + two(date.month) + "-" + year;
  return two(date.month) + "-" + two(date.day) + "-" + year;
}

}  // namespace installation
