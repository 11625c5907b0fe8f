// The birthday list's ages, markers and limits against a fixed today, and its printed line.
#include "descendant/birthday_list_age.h"

#include <gtest/gtest.h>

#include <string>

#include "frame/records.h"

namespace descendant {
namespace {

// Feeds dates to ExamineBirthday and compares the selection, age and marker it returns, then gives
// a hand-filled line to BirthdayLineText and compares the text. Today stays month first under each
// date format, as the format applies to the birth and death dates alone. A birthday still to come
// takes one year off: 12-22-1950 gives 76, but 12-23-1950 gives 75.
const std::string kToday = "12-22-2026";

struct AgeCase {
  const char* what;
  const char* format;
  const char* birth;
  const char* death;
  char mode;
  bool selected;
  long age;
  char marker;
};

// The mode in the row only labels a failure; the mode that takes effect is the one in `limits`, so
// a caller has to keep the two the same.
void Check(const AgeCase& c, const BirthdayLimits& limits) {
  const BirthdayLine line = ExamineBirthday(c.birth, c.death, c.format, kToday, limits);
  EXPECT_EQ(line.selected, c.selected) << c.what << " mode " << c.mode;
  // A person left out has no age to compare, so the 0 and the blank in such rows are mere fillers.
  if (!c.selected) return;
  EXPECT_EQ(line.age, c.age) << c.what << " mode " << c.mode;
  EXPECT_EQ(line.marker, c.marker) << c.what << " mode " << c.mode;
}

// In mode 0 a death before this year's birthday leaves the person out, while a death on the
// birthday itself still lists 76 without a marker. From 06-15-1900 to 03-01-1950, mode 1 gives 50
// less 1, or 49, and mode 2 gives 2026 less 1900, or 126. Without a birth date the year counts as
// 0, so the age is the whole year, 2026 or 1990.
TEST(BirthdayAgeTest, LivingAndDeceasedInEveryMode) {
  const std::string blank(10, ' ');
  // clang-format off
  const AgeCase cases[] = {
      {"living, birthday past",          "1", "06-15-1950", "          ", '0', true,  76, ' '},
      {"living, birthday tomorrow",      "1", "12-23-1950", "          ", '0', true,  75, ' '},
      {"living, birthday today",         "1", "12-22-1950", "          ", '0', true,  76, ' '},
      {"died long ago",                  "1", "06-15-1900", "03-01-1950", '0', false,  0, ' '},
      {"died long ago",                  "1", "06-15-1900", "03-01-1950", '1', true,  49, '*'},
      {"died long ago",                  "1", "06-15-1900", "03-01-1950", '2', true, 126, '#'},
      {"died before this birthday",      "1", "06-15-1950", "06-14-2026", '0', false,  0, ' '},
      {"died before this birthday",      "1", "06-15-1950", "06-14-2026", '1', true,  75, '*'},
      {"died before this birthday",      "1", "06-15-1950", "06-14-2026", '2', true,  76, '#'},
      {"died on this birthday",          "1", "06-15-1950", "06-15-2026", '0', true,  76, ' '},
      {"died on this birthday",          "1", "06-15-1950", "06-15-2026", '1', true,  76, '*'},
      {"died on this birthday",          "1", "06-15-1950", "06-15-2026", '2', true,  76, '#'},
      {"died after this birthday",       "1", "06-15-1950", "11-30-2026", '1', true,  76, '*'},
      {"death day 0 is unusable",        "1", "06-15-1900", "03-00-1950", '0', true, 126, ' '},
      {"death month 0 is unusable",      "1", "06-15-1900", "00-10-1950", '1', true, 126, ' '},
      {"blank death date",               "1", "06-15-1900", "          ", '2', true, 126, ' '},
      {"no birth date",                  "1", "          ", "          ", '0', true, 2026, ' '},
      {"no birth date, died",            "1", "          ", "05-05-1990", '1', true, 1990, '*'},
      {"day first",                      "2", "23-12-1950", "          ", '0', true,  75, ' '},
      {"day first, died",                "2", "15-06-1950", "14-06-2026", '1', true,  75, '*'},
      {"month name",                     "3", "23Dec1950 ", "          ", '0', true,  75, ' '},
      {"month name, upper case death",   "3", "15jun1950 ", "14JUN2026 ", '1', true,  75, '*'},
      {"unknown month name reads 0",     "3", "23Xyz1950 ", "          ", '0', true,  76, ' '},
      {"unknown death month: unusable",  "3", "15Jun1950 ", "14Jux2000 ", '1', true,  76, ' '},
      {"year first",                     "4", "19501223  ", "          ", '0', true,  75, ' '},
      {"year first, died",               "0", "19500615  ", "20260614  ", '1', true,  75, '*'},
      {"a year that is no number",       "1", "06-15-9e99", "          ", '1', true,   0, ' '},
  };
  // clang-format on
  for (const AgeCase& c : cases) {
    // The default limits let through age 2026 and the month 0 of a missing birth date, so in these
    // rows only the mode leaves anybody out.
    BirthdayLimits limits;
    limits.deceased = c.mode;
    Check(c, limits);
  }
}

TEST(BirthdayAgeTest, AgeAndMonthLimits) {
  BirthdayLimits limits;
  // The same month at both ends shows that the limits include their own values.
  limits.lowestMonth = 12;
  limits.highestMonth = 12;
  // clang-format off
  const AgeCase decemberOnly[] = {
      {"born in June",          "1", "06-15-1950", "          ", '0', false, 0, ' '},
      {"born in December",      "1", "12-01-1950", "          ", '0', true, 76, ' '},
      {"no birth date: month 0", "1", "          ", "          ", '0', false, 0, ' '},
  };
  // clang-format on
  for (const AgeCase& c : decemberOnly) Check(c, limits);

  limits = {};
  // On this today, 12-23-1956 gives 69 and 01-01-1945 gives 81, one year outside the range on
  // either side.
  limits.lowestAge = 70;
  limits.highestAge = 80;
  limits.deceased = '1';
  // clang-format off
  const AgeCase ages[] = {
      {"76 today",             "1", "06-15-1950", "          ", '1', true,  76, ' '},
      {"69 today",             "1", "12-23-1956", "          ", '1', false,  0, ' '},
      {"81 today",             "1", "01-01-1945", "          ", '1', false,  0, ' '},
      {"died at 49",           "1", "06-15-1900", "03-01-1950", '1', false,  0, ' '},
  };
  // clang-format on
  for (const AgeCase& c : ages) Check(c, limits);
  // Years since birth are what the limits see in mode 2.
  limits.deceased = '2';
  // The age at death, 49, lies outside this range, so being selected proves that 126 was the
  // number compared.
  limits.lowestAge = 120;
  limits.highestAge = 130;
  Check({"126 years since birth", "1", "06-15-1900", "03-01-1950", '2', true, 126, '#'}, limits);
}

TEST(BirthdayAgeTest, MonthNamesPrintInCapitals) {
  const BirthdayLimits limits;
  EXPECT_EQ(ExamineBirthday("05Feb1950 ", "", "3", kToday, limits).birthDate, "05FEB1950 ");
  EXPECT_EQ(ExamineBirthday("05feb1950 ", "", "3", kToday, limits).birthDate, "05FEB1950 ");
  // An unknown month name prints as three question marks; the day, the year and the closing blank
  // stay.
  EXPECT_EQ(ExamineBirthday("05Fbr1950 ", "", "3", kToday, limits).birthDate, "05???1950 ");
  EXPECT_EQ(ExamineBirthday("02-05-1950", "", "1", kToday, limits).birthDate, "02-05-1950");
}

TEST(BirthdayAgeTest, PrintedLine) {
  frame::PersonRecord person = frame::BlankPerson();
  person.firstName = "John        ";
  person.middleName = "Henry     ";
  person.lastName = "Doe           ";
  person.deathDate = "06-14-2026";
  BirthdayLine line;
  line.age = 75;
  line.marker = '*';
  line.birthDate = "06-15-1950";
  const std::string names = "John         Henry      Doe           ";
  // Mode 0 prints the birth date alone, although this person has a death date; the other modes
  // print both dates without a label.
  EXPECT_EQ(BirthdayLineText(person, line, '0'), names + " Birthdate: 06-15-1950 Age:   75*");
  EXPECT_EQ(BirthdayLineText(person, line, '1'), names + " 06-15-1950 06-14-2026 Age:   75*");
  // Four digits fill the age's whole width, and a blank marker still takes its column.
  line.age = 2026;
  line.marker = ' ';
  EXPECT_EQ(BirthdayLineText(person, line, '2'), names + " 06-15-1950 06-14-2026 Age: 2026 ");
}

}  // namespace
}  // namespace descendant
