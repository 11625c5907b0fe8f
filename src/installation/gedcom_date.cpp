// Reading and writing dates.
#include "installation/gedcom_date.h"

#include <algorithm>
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

// The words of dates that are not exact. At most three letters, so that in
// code 3 the word stands where the month name does.
// clang-format off
constexpr DateWord kWords[] = {
    {"abt", "ABT", "about circa ca c"},
    {"cal", "CAL", "calculated"},
    {"est", "EST", "estimated"},
    {"bef", "BEF", "before"},
    {"aft", "AFT", "after"},
    {"int", "INT", "interpreted"},
    {"bet", "BET", "between"},
    {"frm", "FROM", "from"},
    {"to", "TO", ""},
};
// clang-format on

// Calendars other than the Gregorian and Julian ones, by their GEDCOM names.
struct CalendarName {
  const char* gedcom;  // as the 7.0 word or inside "@#D...@", upper case
  const char* name;
};
constexpr CalendarName kCalendars[] = {
    {"HEBREW", "Hebrew"}, {"FRENCH R", "French Republican"}, {"FRENCH_R", "French Republican"},
    {"ROMAN", "Roman"},   {"UNKNOWN", "unknown"},
};

bool IsNumber(std::string_view word, std::size_t maxDigits = 4) {
  if (word.empty() || word.size() > maxDigits) return false;
  for (const char c : word)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

int Number(std::string_view digits) {
  int n = 0;
  for (const char c : digits) n = n * 10 + (c - '0');
  return n;
}

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

int MonthOf(std::string_view word) {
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

// The word of the table that `text` spells (any case, a dot after it allowed).
const DateWord* WordOf(std::string_view text) {
  if (text.ends_with('.')) text.remove_suffix(1);
  if (text.empty()) return nullptr;
  const std::string lower = Lower(text);
  for (const DateWord& word : kWords) {
    if (lower == word.word) return &word;
    for (std::string_view others = word.others; !others.empty();) {
      const auto blank = std::min(others.find(' '), others.size());
      if (lower == others.substr(0, blank)) return &word;
      others.remove_prefix(std::min(blank + 1, others.size()));
    }
  }
  return nullptr;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\0' || static_cast<unsigned char>(c) == 0xFF; }

std::string_view Stripped(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// A date field's word text: a word of the table, blanks or none, a year
// ("abt   1750", "  abt1750", "Bef. 1801").
std::optional<StoredDate> ReadWordDate(std::string_view text) {
  text = Stripped(text);
  std::size_t i = 0;
  while (i < text.size() && (std::isalpha(static_cast<unsigned char>(text[i])) || text[i] == '.')) ++i;
  const DateWord* word = WordOf(text.substr(0, i));
  if (!word) return std::nullopt;
  while (i < text.size() && IsBlank(text[i])) ++i;
  const std::string_view year = text.substr(i);
  if (!IsNumber(year) || Number(year) == 0) return std::nullopt;
  StoredDate out;
  out.word = word;
  out.date.year = Number(year);
  return out;
}

// The upper-case words of a value, and the phrase in parentheses at its end,
// as the date grammar has them.
struct Words {
  std::string upper;                    // the words, one blank between each two
  std::vector<std::string_view> words;  // into `upper`
  bool phrase = false;     // a "(...)" closes the value
  bool broken = false;     // text after the phrase, or a "(" that is not closed
  std::string phraseText;  // with its parentheses
};

void Split(std::string_view value, Words& out) {
  std::vector<std::pair<std::size_t, std::size_t>> spans;  // of each word in `upper`
  bool inWord = false;
  for (std::size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    if (c == '(') {
      const auto close = value.find(')', i);
      out.phrase = true;
      out.broken = close == std::string_view::npos ||
                   value.substr(close + 1).find_first_not_of(" \t\n") != std::string_view::npos;
      if (!out.broken) out.phraseText = std::string(value.substr(i, close - i + 1));
      break;
    }
    if (c == ' ' || c == '\t' || c == '\n') {
      inWord = false;
      continue;
    }
    if (!inWord) {
      if (!spans.empty()) out.upper.push_back(' ');
      spans.emplace_back(out.upper.size(), 0);
      inWord = true;
    }
    out.upper.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    ++spans.back().second;
  }
  // "@#DFRENCH R@" is one calendar escape, though it holds a blank: the words
  // stand one blank apart, so the escape takes in the next word by its length.
  const std::string_view upper = out.upper;
  auto word = [&](std::size_t k) { return upper.substr(spans[k].first, spans[k].second); };
  for (std::size_t k = 0; k + 1 < spans.size(); ++k) {
    while (word(k).starts_with("@#D") && !word(k).ends_with('@') && k + 1 < spans.size()) {
      spans[k].second += 1 + spans[k + 1].second;
      spans.erase(spans.begin() + static_cast<std::ptrdiff_t>(k) + 1);
    }
  }
  out.words.reserve(spans.size());
  for (std::size_t k = 0; k < spans.size(); ++k) out.words.push_back(word(k));
}

std::string Joined(const std::vector<std::string_view>& words, std::size_t from, std::size_t to) {
  std::string out;
  for (std::size_t k = from; k < to; ++k) {
    if (k > from) out += ' ';
    out += words[k];
  }
  return out;
}

enum class One { Date, NoDate, OtherCalendar };

// One date of the grammar at words[i...]: [calendar] [[day] month] year
// [epoch]; i is moved past it. `dayMonth` gets the words of the day and month.
One ReadOneDate(const std::vector<std::string_view>& words, std::size_t& i, GedcomDate& date, bool& julian,
                std::string& calendarName, std::string& dayMonth) {
  if (i < words.size()) {
    std::string_view name = words[i];
    const bool escape = name.starts_with("@#D") && name.ends_with('@') && name.size() > 4;
    if (escape) name = name.substr(3, name.size() - 4);
    if (name == "JULIAN") {
      julian = true, ++i;
    } else if (name == "GREGORIAN") {
      ++i;
    } else if (escape || name.starts_with('_') ||
               std::any_of(std::begin(kCalendars), std::end(kCalendars),
                           [&](const CalendarName& c) { return name == c.gedcom; })) {
      calendarName = std::string(name);
      for (const CalendarName& c : kCalendars)
        if (name == c.gedcom) calendarName = c.name;
      return One::OtherCalendar;
    }
  }
  date = {};
  const std::size_t begin = i;
  bool day = false;  // a day was written (a day 0 is none that a month has)
  if (i + 1 < words.size() && IsNumber(words[i], 2) && MonthOf(words[i + 1]) != 0)
    date.day = Number(words[i++]), day = true;
  if (i < words.size() && MonthOf(words[i]) != 0) date.month = MonthOf(words[i++]);
  dayMonth = Joined(words, begin, i);
  if (i >= words.size()) return One::NoDate;
  std::string_view year = words[i++];
  if (const auto slash = year.find('/'); slash != std::string_view::npos) {
    // A dual year: the next year, by its last one or two digits or by all four.
    const std::string_view second = year.substr(slash + 1);
    year = year.substr(0, slash);
    if (!IsNumber(year) || !IsNumber(second) || second.size() == 3) return One::NoDate;
    const int next = Number(year) + 1;
    const int modulus = second.size() == 1 ? 10 : second.size() == 2 ? 100 : 100000;
    if (Number(second) != next % modulus) return One::NoDate;
  }
  if (!IsNumber(year)) return One::NoDate;
  date.year = Number(year);
  if (date.year == 0) return One::NoDate;
  // An epoch after the year: B.C. dates have no place in the date fields.
  if (i < words.size() && (words[i] == "BC" || words[i] == "B.C." || words[i] == "BCE" || words[i] == "B.C"))
    return One::NoDate;
  if (day && (date.day < 1 || date.day > DaysIn(date.month, date.year, julian))) return One::NoDate;
  return One::Date;
}

std::string Quote(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace

std::span<const DateWord> DateWords() { return kWords; }

std::optional<ReadDate> ReadGedcomDate(std::string_view value) {
  Words split;
  Split(value, split);
  std::vector<std::string_view>& words = split.words;
  if (split.broken) return std::nullopt;
  // A date phrase alone: a date field's own text comes back ("(bet 1752)").
  if (words.empty()) {
    if (!split.phrase) return std::nullopt;
    const auto stored = ReadWordDate(std::string_view(split.phraseText).substr(1, split.phraseText.size() - 2));
    if (!stored) return std::nullopt;
    ReadDate out;
    out.date = stored->date;
    out.word = stored->word;
    return out;
  }
  auto keyword = [](std::string_view w) {
    for (const DateWord& word : kWords)
      if (w == word.keyword) return true;
    return false;
  };
  // A calendar written before the qualifier ("@#DJULIAN@ ABT 1700") belongs to the date after it.
  if (words.size() >= 2 && keyword(words[1]) &&
      (words[0].starts_with("@#D") || words[0].starts_with('_') || words[0] == "JULIAN" ||
       words[0] == "GREGORIAN" ||
       std::any_of(std::begin(kCalendars), std::end(kCalendars), [&](const CalendarName& c) { return words[0] == c.gedcom; })))
    std::swap(words[0], words[1]);
  std::size_t i = 0;
  const std::string_view first = words[0];
  ReadDate out;
  // The word that must come between the two dates of a range or period.
  std::string_view second;
  if (keyword(first)) {
    ++i;
    out.word = WordOf(first);
    if (first == "FROM") second = "TO";
    if (first == "BET") second = "AND";
  }
  // A phrase belongs to an interpreted date only (or stands alone, which is no date).
  if (split.phrase && first != "INT") return std::nullopt;
  bool julian = false;
  std::string dayMonth;
  const One one = ReadOneDate(words, i, out.date, julian, out.calendarName, dayMonth);
  if (one == One::OtherCalendar) {
    out.calendar = Calendar::Other;
    out.word = nullptr;
    return out;
  }
  if (one == One::NoDate) return std::nullopt;
  std::vector<std::string> leftOut;
  if (out.word && !dayMonth.empty())
    leftOut.push_back((out.date.day ? "the day and month " : "the month ") + Quote(dayMonth));
  if (i < words.size() && !second.empty() && words[i] == second) {
    const std::size_t from = ++i;
    GedcomDate end;
    bool endJulian = julian;
    std::string endCalendar, endDayMonth;
    if (ReadOneDate(words, i, end, endJulian, endCalendar, endDayMonth) != One::Date) return std::nullopt;
    julian = julian || endJulian;
    leftOut.push_back("the second date " + Quote(Joined(words, from, i)));
  } else if (first == "BET" && i == words.size()) {
    return std::nullopt;  // BET without its AND
  }
  if (i != words.size()) return std::nullopt;
  if (split.phrase) leftOut.push_back("the phrase " + Quote(split.phraseText));
  out.calendar = julian ? Calendar::Julian : Calendar::Gregorian;
  for (std::size_t k = 0; k < leftOut.size(); ++k) out.leftOut += (k == 0 ? "" : " and ") + leftOut[k];
  return out;
}

std::string FormatDate(const GedcomDate& date, std::string_view code, const DateWord* word) {
  auto two = [](int n) { return std::string{static_cast<char>('0' + n / 10 % 10), static_cast<char>('0' + n % 10)}; };
  std::string year = std::to_string(date.year);
  year.insert(0, 4 - std::min<std::size_t>(year.size(), 4), '0');
  if (word) {
    std::string text = word->word;
    if (code == "3") return "  " + text + std::string(3 - text.size(), ' ') + year + " ";
    return text + std::string(6 - text.size(), ' ') + year;
  }
  if (code == "3") {
    const std::string month = date.month >= 1 && date.month <= 12 ? kMonthNames[date.month - 1] : "000";
    return two(date.day) + month + year + " ";
  }
  if (code == "2") return two(date.day) + "-" + two(date.month) + "-" + year;
  return two(date.month) + "-" + two(date.day) + "-" + year;
}

std::optional<StoredDate> ReadStoredDate(std::string_view stored, std::string_view code) {
  const std::string_view text = Stripped(stored);
  if (Lower(text) == kDeceased) return StoredDate{StoredDate::Deceased, {}, nullptr, false};
  if (auto word = ReadWordDate(text)) return word;
  auto digits = [&](std::size_t at, std::size_t n) { return IsNumber(text.substr(at, n), n); };
  int day = -1, month = -1, year = -1;
  if ((code == "1" || code == "2") && text.size() == 10 && text[2] == '-' && text[5] == '-' && digits(0, 2) &&
      digits(3, 2) && digits(6, 4)) {
    const int first = Number(text.substr(0, 2)), second = Number(text.substr(3, 2));
    month = code == "1" ? first : second;
    day = code == "1" ? second : first;
    year = Number(text.substr(6, 4));
  } else if (code == "3" && text.size() == 9 && digits(0, 2) && digits(5, 4)) {
    day = Number(text.substr(0, 2));
    year = Number(text.substr(5, 4));
    std::string name(text.substr(2, 3));
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (name == "000") month = 0;
    if (const int m = MonthOf(name)) month = m;
  }
  if (year < 1 || month < 0 || month > 12 || day < 0) return std::nullopt;
  if (month == 0 && day != 0) return std::nullopt;
  StoredDate out;
  out.date = {day, month, year};
  if (month != 0 && day > DaysIn(month, year, false)) {
    if (day > DaysIn(month, year, true)) return std::nullopt;
    out.julian = true;
  }
  return out;
}

GedcomDateText GedcomDateOf(std::string_view stored, std::string_view code, bool v7) {
  const auto read = ReadStoredDate(stored, code);
  if (!read) return {};
  if (read->kind == StoredDate::Deceased) return {std::string(kDeceased), true};
  const std::string year = std::to_string(read->date.year);
  if (const DateWord* word = read->word) {
    const std::string phrase = std::string(word->word) + " " + year;
    const std::string_view keyword = word->keyword;
    // A range needs its second date, which the field did not keep.
    if (keyword == "BET") return {phrase, true};
    // An interpreted date needs its phrase, which 7.0 no longer writes after the date.
    if (keyword == "INT") return v7 ? GedcomDateText{phrase, true} : GedcomDateText{"INT " + year + " (" + phrase + ")"};
    return {std::string(keyword) + " " + year};
  }
  const GedcomDate& d = read->date;
  std::string out = d.month == 0 ? year : std::string(kMonths[d.month - 1]) + " " + year;
  if (d.day != 0) out = std::to_string(d.day) + " " + out;
  if (read->julian) out = (v7 ? "JULIAN " : "@#DJULIAN@ ") + out;
  return {out};
}

}  // namespace installation
