// GEDCOM dates read into day, month and year, written in the suite's
// 10-character date forms, and read back from them: one table of the words
// that a date field holds for a date that is not exact.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace installation {

// A calendar date; 0 stands for an unknown part.
struct GedcomDate {
  int day = 0, month = 0, year = 0;
  bool operator==(const GedcomDate&) const = default;
};

// A word of a date field: a qualifier, a period or a range, stored in place
// of the day and month before the year.
struct DateWord {
  const char* word;     // as stored, at most three letters: "abt"
  const char* keyword;  // the GEDCOM word it stands for: "ABT"
  const char* others;   // further spellings read (typed by hand), blank-separated
};
std::span<const DateWord> DateWords();

// The text of a known death whose date is not known (GEDCOM "DEAT Y").
inline constexpr std::string_view kDeceased = "deceased";

enum class Calendar { Gregorian, Julian, Other };

// A GEDCOM date value as read.
struct ReadDate {
  GedcomDate date;                 // the first date
  const DateWord* word = nullptr;  // the qualifier, period or range; none for an exact date
  Calendar calendar = Calendar::Gregorian;
  std::string calendarName;  // of another calendar: "Hebrew", "French Republican"
  std::string leftOut;       // what the date field cannot hold, for the report; empty when nothing
};

// A GEDCOM date value read whole: "12 MAR 1890", "MAR 1890", "1890";
// qualified ("ABT", "CAL", "EST", "BEF", "AFT", "INT ... (text)"); a period
// or range (its first date, the second one read too); with a dual year
// ("1750/51", "1750/1751" or "1750/1", the first year); in the Gregorian or
// Julian calendar; or a date phrase that holds a date field's own text
// ("(bet 1752)"). A date of another calendar is returned unread, with its
// calendar named. std::nullopt for anything else: text around or after a
// date, a year before the common era, a day that its month does not have.
std::optional<ReadDate> ReadGedcomDate(std::string_view value);

// The date in the form of date format code `code` ("1" MM-DD-YYYY, "2"
// DD-MM-YYYY, "3" DDMonYYYY and a blank), unknown parts as zeros ("000" for
// an unknown month name). With a word, the word stands before the year in
// place of the day and month: "abt   1750" (code 3: "  abt1750 ").
std::string FormatDate(const GedcomDate& date, std::string_view code, const DateWord* word = nullptr);

// What a stored date text says, read by the date format and the word table,
// whoever typed it ("abt 1750", "ABT. 1750", "  abt1750 ").
struct StoredDate {
  enum Kind { Date, Deceased } kind = Date;
  GedcomDate date;
  const DateWord* word = nullptr;
  bool julian = false;  // a day that only the Julian calendar has (29 FEB 1700)
};
std::optional<StoredDate> ReadStoredDate(std::string_view stored, std::string_view code);

// The GEDCOM form of a stored date text that says no more than the text:
// "12 MAR 1894", "ABT 1750", "@#DJULIAN@ 29 FEB 1700" (7.0: "JULIAN ..."),
// or a date phrase's text ("bet 1752": a range whose second date was not
// kept). Empty when the text does not read.
struct GedcomDateText {
  std::string value;
  bool phrase = false;  // `value` is the text of a date phrase
};
GedcomDateText GedcomDateOf(std::string_view stored, std::string_view code, bool v7 = false);

}  // namespace installation
