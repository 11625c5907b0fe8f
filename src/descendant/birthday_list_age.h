// The birthday list's reading of one person: the date layouts, the age today
// and at death, the deceased marker and the age and month limits.
#pragma once

#include <string>

namespace frame {
struct PersonRecord;
}

namespace descendant {

// The settings of the birthday list, kept for the whole run of the module.
struct BirthdayLimits {
  long lowestAge = 0, highestAge = 9999;
  long lowestMonth = 0, highestMonth = 12;
  // '0' deceased left out when the death date is known, '1' included with the
  // age at death, '2' included with the years since birth.
  char deceased = '0';
};

// What the list prints for one person.
struct BirthdayLine {
  bool selected = true;
  long age = 0;
  char marker = ' ';      // ' ', '*' (age at death) or '#' (years since birth)
  std::string birthDate;  // as printed: month names in capitals, "???" when unknown
};

// Examines a person born on `birthDate` who died on `deathDate` (both as
// stored, in the layout of `dateFormat`), against `today` ("MM-DD-YYYY").
BirthdayLine ExamineBirthday(const std::string& birthDate, const std::string& deathDate, const std::string& dateFormat,
                             const std::string& today, const BirthdayLimits& limits);

// The printed line of a selected person.
std::string BirthdayLineText(const frame::PersonRecord& person, const BirthdayLine& line, char deceased);

}  // namespace descendant
