// GEDCOM dates and the suite's date forms.
#include "installation/gedcom_date.h"

#include <gtest/gtest.h>

namespace {

using installation::GedcomDate;

TEST(GedcomDate, ReadWithQualifiersDropped) {
  const struct {
    const char* value;
    GedcomDate date;
  } cases[] = {
      {"12 MAR 1890", {12, 3, 1890}},
      {"12 mar 1890", {12, 3, 1890}},
      {"MAR 1890", {0, 3, 1890}},
      {"1890", {0, 0, 1890}},
      {"ABT 1890", {0, 0, 1890}},
      {"CAL 5 JAN 1801", {5, 1, 1801}},
      {"EST 1700", {0, 0, 1700}},
      {"BEF 1 FEB 1900", {1, 2, 1900}},
      {"AFT 1900", {0, 0, 1900}},
      {"BET 1850 AND 1860", {0, 0, 1850}},
      {"FROM 3 JUN 1850 TO 1860", {3, 6, 1850}},
      {"TO 1860", {0, 0, 1860}},
      {"INT 4 JUL 1776 (Independence Day)", {4, 7, 1776}},
      {"11 FEB 1750/51", {11, 2, 1750}},
      {"12 MAR 1637/1638", {12, 3, 1637}},  // a dual year with four digits
      {"1699/00", {0, 0, 1699}},
      {"1890/1891", {0, 0, 1890}},
      {"BET 1 JAN 1850 AND 1860", {1, 1, 1850}},
      {"ABT JULIAN 1700", {0, 0, 1700}},
      {"@#DJULIAN@ 29 FEB 1700", {29, 2, 1700}},  // a leap day in the Julian calendar only
      {"JULIAN 1 JAN 1600", {1, 1, 1600}},
      {"@#DGREGORIAN@ 29 FEB 2000", {29, 2, 2000}},
      {"  2   DEC   1891 ", {2, 12, 1891}},
      {"850", {0, 0, 850}},
  };
  for (const auto& c : cases) {
    const auto date = installation::ParseGedcomDate(c.value);
    ASSERT_TRUE(date) << c.value;
    EXPECT_EQ(*date, c.date) << c.value;
  }
}

TEST(GedcomDate, ThatCannotBeRead) {
  for (const char* value : {"", "(unknown)", "ABT", "MAR", "12 1890", "31 FEB 1890", "29 FEB 1900", "32 JAN 1900",
                            "0 JAN 1900", "00 MAR 1850",
                            "1890 BCE", "44 B.C.", "@#DHEBREW@ 1 TSH 5600", "FRENCH_R 1 VEND 10", "12345",
                            "sometime in 1890", "0",
                            // Text after a date, or a second date without its grammar: never read in part.
                            "941 (or 926)", "1450 and 1456", "18 to 26 BC", "15 Nov 1037 (?)", "1890 or 1891",
                            "BET 1850", "BET 1850 AND", "FROM 1850 AND 1860", "ABT 1850 (about)", "1750/52",
                            "1750/5", "18 BC", "18 B.C.", "BET 20 BC AND 10 BC", "FROM 1850 TO 31 FEB 1851",
                            "INT 1850 (unclosed", "INT 1850 (text) more"})
    EXPECT_FALSE(installation::ParseGedcomDate(value)) << value;
}

TEST(GedcomDate, WrittenInTheFormOfEachCode) {
  const struct {
    GedcomDate date;
    const char *code1, *code2, *code3;
  } cases[] = {
      {{3, 12, 1890}, "12-03-1890", "03-12-1890", "03Dec1890 "},
      {{0, 3, 1890}, "03-00-1890", "00-03-1890", "00Mar1890 "},
      {{0, 0, 1890}, "00-00-1890", "00-00-1890", "000001890 "},
      {{9, 1, 850}, "01-09-0850", "09-01-0850", "09Jan0850 "},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(installation::FormatDate(c.date, "1"), c.code1);
    EXPECT_EQ(installation::FormatDate(c.date, "2"), c.code2);
    EXPECT_EQ(installation::FormatDate(c.date, "3"), c.code3);
  }
}

}  // namespace
