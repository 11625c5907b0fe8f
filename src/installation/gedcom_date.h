// GEDCOM dates read into day, month and year, and written in the suite's
// 10-character date forms.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace installation {

// A calendar date; 0 stands for an unknown part.
struct GedcomDate {
  int day = 0, month = 0, year = 0;
  bool operator==(const GedcomDate&) const = default;
};

// The date of a GEDCOM date value read whole: "12 MAR 1890", "MAR 1890",
// "1890", qualified ("ABT", "CAL", "EST", "BEF", "AFT", "INT ... (text)"), a
// period or range (its first date, the second one read too), with a dual year
// ("1750/51" or "1750/1751", the first year) and in the Gregorian or Julian
// calendar. Qualifiers are dropped. std::nullopt for anything else: text
// around or after a date, another calendar, a year before the common era, a
// day that its month does not have.
std::optional<GedcomDate> ParseGedcomDate(std::string_view value);

// The date in the form of date format code `code` ("1" MM-DD-YYYY, "2"
// DD-MM-YYYY, "3" DDMonYYYY and a blank), unknown parts as zeros ("000" for
// an unknown month name).
std::string FormatDate(const GedcomDate& date, std::string_view code);

}  // namespace installation
