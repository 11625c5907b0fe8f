// Ages for the four date layouts, and the birthday list's printed line.
#include "descendant/birthday_list_age.h"

#include <cmath>
#include <string_view>

#include "frame/basic_text.h"
#include "frame/records.h"

namespace descendant {

namespace {

// Works out what the birthday list prints for one person. ExamineBirthday splits the birth date,
// the death date and today's date into numbers with PartsOf, gets two ages from AgeOn, one for
// today and one for the day of death, and compares them to choose the marker, the age shown and
// whether the person is selected. BirthdayLineText then turns that result into a printed line.
struct MonthName {
  const char* lower;
  const char* capital;
  const char* upper;
  int number;
};

constexpr MonthName kMonths[] = {
    {"jan", "Jan", "JAN", 1}, {"feb", "Feb", "FEB", 2},  {"mar", "Mar", "MAR", 3},  {"apr", "Apr", "APR", 4},
    {"may", "May", "MAY", 5}, {"jun", "Jun", "JUN", 6},  {"jul", "Jul", "JUL", 7},  {"aug", "Aug", "AUG", 8},
    {"sep", "Sep", "SEP", 9}, {"oct", "Oct", "OCT", 10}, {"nov", "Nov", "NOV", 11}, {"dec", "Dec", "DEC", 12},
};

// The month of a layout-"3" date: its upper-case spelling and number; "???"
// and 0 when the name is not in the table.
MonthName MonthOf(std::string_view name) {
  for (const MonthName& month : kMonths) {
    if (name == month.lower || name == month.capital || name == month.upper) return month;
  }
  return {"???", "???", "???", 0};
}

struct DateParts {
  double day = 0, month = 0, year = 0;
};

// The numeric parts of a date as stored in `layout`; blank parts are 0.
DateParts PartsOf(const std::string& date, const std::string& layout) {
  // Positions count from 1. The 15th of March 1980 is, for example, "03-15-1980" in layout 1,
  // "15-03-1980" in 2, "15Mar1980" in 3 and "19800315" in the remaining one.
  auto part = [&](std::size_t start, std::size_t length) { return frame::Val(frame::Mid(date, start, length)); };
  if (layout == "1") return {part(4, 2), part(1, 2), part(7, 4)};
  if (layout == "2") return {part(1, 2), part(4, 2), part(7, 4)};
  if (layout == "3") return {part(1, 2), static_cast<double>(MonthOf(frame::Mid(date, 3, 3)).number), part(6, 4)};
  return {part(7, 2), part(5, 2), part(1, 4)};
}

// The age on `reference` of someone born on `birth`. A year difference that
// cannot be a whole number leaves the age at 0, as a failed conversion does.
long AgeOn(const DateParts& reference, const DateParts& birth) {
  const double years = reference.year - birth.year;
  if (!std::isfinite(years) || std::fabs(years) > 32767) return 0;
  long age = frame::RoundHalfEven(years);
  // The birthday has not come yet in the reference year: for a birth on 03-15-1980 the age on
  // 03-14-2024 is 44 less 1, so 43. An unknown birth month is 0 and takes nothing off.
  if (reference.month < birth.month) {
    --age;
  } else if (reference.month == birth.month && reference.day < birth.day) {
    --age;
  }
  return age;
}

}  // namespace

BirthdayLine ExamineBirthday(const std::string& birthDate, const std::string& deathDate, const std::string& dateFormat,
                             const std::string& today, const BirthdayLimits& limits) {
  BirthdayLine line;
  line.birthDate = birthDate;
  if (dateFormat == "3") {
    const MonthName month = MonthOf(frame::Mid(birthDate, 3, 3));
    line.birthDate = frame::Pad(frame::Left(birthDate, 2) + month.upper + frame::Mid(birthDate, 6), birthDate.size());
  }
  const DateParts birth = PartsOf(birthDate, dateFormat);
  const DateParts now = PartsOf(today, "1");
  // An unknown birth month is 0, so it passes while the lowest month is 0 and drops out once that
  // is 1 or more.
  const bool outsideMonths = birth.month < limits.lowestMonth || birth.month > limits.highestMonth;

  const long ageToday = AgeOn(now, birth);
  DateParts death = PartsOf(deathDate, dateFormat);
  // Unless year, month and day of death are all known, today takes their place and both ages come
  // out equal.
  const bool deathUsable = death.year >= 1 && death.month >= 1 && death.day >= 1;
  if (!deathUsable) death = now;
  line.age = AgeOn(death, birth);
  if (outsideMonths) line.selected = false;

  const char mode = limits.deceased;
  // A birthday has passed since the death: born in 1900 and dead in 1970, a person has a far lower
  // age at death than today.
  if (line.age < ageToday) {
    line.marker = '*';
    if (mode == '0') {
      line.selected = false;
      return line;
    }
  }
  if (line.age == ageToday && mode == '1' && deathUsable) line.marker = '*';
  if (mode == '2' && (line.age < ageToday || (line.age == ageToday && deathUsable))) line.marker = '#';
  // Has to follow the comparisons above, which need the age at death, and precede the limits, so
  // that the range is tested on the age printed.
  if (mode == '2') line.age = ageToday;
  if (line.age < limits.lowestAge || line.age > limits.highestAge) line.selected = false;
  return line;
}

std::string BirthdayLineText(const frame::PersonRecord& person, const BirthdayLine& line, char deceased) {
  std::string text = frame::Pad(person.firstName, 12) + " " + frame::Pad(person.middleName, 10) + " " +
                     frame::Pad(person.lastName, 14);
  if (deceased == '0') {
    text += frame::Using(" _B_i_r_t_h_d_a_t_e_: \\        \\", line.birthDate);
  } else {
    text += frame::Using(" \\        \\ \\        \\", line.birthDate, person.deathDate);
  }
  text += frame::Using(" _A_g_e_: ####", line.age);
  text += line.marker;
  return text;
}

}  // namespace descendant
