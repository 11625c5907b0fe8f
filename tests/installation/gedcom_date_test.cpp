// GEDCOM dates, the suite's date forms and the words of dates that are not exact.
#include "installation/gedcom_date.h"

#include <gtest/gtest.h>

namespace {

using installation::Calendar;
using installation::GedcomDate;

// The date keeps what was read even when the field has no room for it. "BEF 12 MAR 1801" still
// yields day 12 and month 3, while leftOut names them, because a stored date with a word holds
// only the year. An exact date such as "12 MAR 1890" loses nothing, so its leftOut is empty. A
// dual year keeps the first of its two years: "11 FEB 1750/51" gives 1750.
TEST(GedcomDate, ReadWithTheirWordAndWhatTheFieldLeavesOut) {
  const struct {
    const char* value;
    // Day, month, year; a 0 stands for a part the text does not give, so "MAR 1890" is {0, 3,
    // 1890}.
    GedcomDate date;
    const char* word;  // "" for an exact date
    // Several losses are joined with "and" in the order of the text, and each piece is quoted as
    // it was written.
    const char* leftOut;
  } cases[] = {
      {"12 MAR 1890", {12, 3, 1890}, "", ""},
      {"12 mar 1890", {12, 3, 1890}, "", ""},
      {"MAR 1890", {0, 3, 1890}, "", ""},
      {"1890", {0, 0, 1890}, "", ""},
      {"ABT 1890", {0, 0, 1890}, "abt", ""},
      {"CAL 5 JAN 1801", {5, 1, 1801}, "cal", "the day and month \"5 JAN\""},
      {"EST 1700", {0, 0, 1700}, "est", ""},
      {"BEF 12 MAR 1801", {12, 3, 1801}, "bef", "the day and month \"12 MAR\""},
      {"AFT MAR 1900", {0, 3, 1900}, "aft", "the month \"MAR\""},
      {"BET 1752 AND 1755", {0, 0, 1752}, "bet", "the second date \"1755\""},
      {"FROM 3 JUN 1850 TO 1860", {3, 6, 1850}, "frm",
       "the day and month \"3 JUN\" and the second date \"1860\""},
      {"FROM 1800", {0, 0, 1800}, "frm", ""},
      {"TO 1860", {0, 0, 1860}, "to", ""},
      {"INT 4 JUL 1776 (Independence Day)", {4, 7, 1776}, "int",
       "the day and month \"4 JUL\" and the phrase \"(Independence Day)\""},
      {"11 FEB 1750/51", {11, 2, 1750}, "", ""},
      {"12 MAR 1637/1638", {12, 3, 1637}, "", ""},  // a dual year with four digits
      {"1708/9", {0, 0, 1708}, "", ""},             // and with one
      {"1699/00", {0, 0, 1699}, "", ""},
      {"1709/0", {0, 0, 1709}, "", ""},
      {"BET 1 JAN 1850 AND 1860", {1, 1, 1850}, "bet", "the day and month \"1 JAN\" and the second date \"1860\""},
      {"  2   DEC   1891 ", {2, 12, 1891}, "", ""},
      {"850", {0, 0, 850}, "", ""},
      // A date phrase that holds a date field's own text, as the export writes it.
      {"(bet 1752)", {0, 0, 1752}, "bet", ""},
      {"(Abt. 1750)", {0, 0, 1750}, "abt", ""},
  };
  for (const auto& c : cases) {
    const auto read = installation::ReadGedcomDate(c.value);
    // The result is dereferenced below, so an unread value has to end the test here.
    ASSERT_TRUE(read) << c.value;
    EXPECT_EQ(read->date, c.date) << c.value;
    // An exact date has a null word pointer, which the table writes as "". The std::string makes
    // this a comparison of text, not of addresses.
    EXPECT_EQ(read->word ? read->word->word : "", std::string(c.word)) << c.value;
    EXPECT_EQ(read->leftOut, c.leftOut) << c.value;
    EXPECT_EQ(read->calendar, Calendar::Gregorian) << c.value;
  }
}

// The calendar may be given as an escape or as a bare keyword, before or after the date word. In a
// range, the second date's calendar counts too: "BET 1700 AND @#DJULIAN@ 1701" is Julian as a
// whole. Calendars of kind Other are recognised and named, and do not make the read fail.
TEST(GedcomDate, CalendarsOtherThanTheGregorian) {
  const struct {
    const char* value;
    Calendar calendar;
    const char* name;
    GedcomDate date;
  } cases[] = {
      {"@#DJULIAN@ 29 FEB 1700", Calendar::Julian, "", {29, 2, 1700}},  // a leap day in the Julian calendar only
      {"JULIAN 1 JAN 1600", Calendar::Julian, "", {1, 1, 1600}},
      {"ABT @#DJULIAN@ 1700", Calendar::Julian, "", {0, 0, 1700}},
      {"@#DJULIAN@ ABT 1700", Calendar::Julian, "", {0, 0, 1700}},
      {"BET 1700 AND @#DJULIAN@ 1701", Calendar::Julian, "", {0, 0, 1700}},
      {"@#DGREGORIAN@ 29 FEB 2000", Calendar::Gregorian, "", {29, 2, 2000}},
      {"@#DHEBREW@ 1 TSH 5600", Calendar::Other, "Hebrew", {}},
      {"HEBREW 5600", Calendar::Other, "Hebrew", {}},
      {"@#DFRENCH R@ 1 VEND 10", Calendar::Other, "French Republican", {}},
      {"FRENCH_R 1 VEND 10", Calendar::Other, "French Republican", {}},
      {"ABT @#DROMAN@ 700", Calendar::Other, "Roman", {}},
  };
  for (const auto& c : cases) {
    const auto read = installation::ReadGedcomDate(c.value);
    ASSERT_TRUE(read) << c.value;
    EXPECT_EQ(read->calendar, c.calendar) << c.value;
    EXPECT_EQ(read->calendarName, c.name) << c.value;
    // Rows of kind Other carry only a placeholder {} as their date, so it is not compared.
    if (c.calendar != Calendar::Other) {
      EXPECT_EQ(read->date, c.date) << c.value;
    }
  }
}

// A refusal is an empty result, never a partly filled date. Near misses matter most here:
// "1750/51" is read, but "1750/52" and "1750/5" are not, since the second year must be the one
// that follows. "FROM 1850" may stand alone, while "BET 1850" needs its AND. An impossible day in
// the second date, as in "FROM 1850 TO 31 FEB 1851", refuses the whole range.
TEST(GedcomDate, ThatCannotBeRead) {
  for (const char* value : {"", "(unknown)", "ABT", "MAR", "12 1890", "31 FEB 1890", "29 FEB 1900", "32 JAN 1900",
                            "0 JAN 1900", "00 MAR 1850", "1890 BCE", "44 B.C.", "12345", "sometime in 1890", "0",
                            // Text after a date, or a second date without its grammar: never read in part.
                            "941 (or 926)", "1450 and 1456", "18 to 26 BC", "15 Nov 1037 (?)", "1890 or 1891",
                            "BET 1850", "BET 1850 AND", "FROM 1850 AND 1860", "ABT 1850 (about)", "1750/52",
                            "1750/5", "1750/512", "18 BC", "18 B.C.", "BET 20 BC AND 10 BC",
                            "FROM 1850 TO 31 FEB 1851", "INT 1850 (unclosed", "INT 1850 (text) more",
                            "(abt 1750 or so)", "(deceased)", "ABOUT 1750"})
    EXPECT_FALSE(installation::ReadGedcomDate(value)) << value;
}

// Code 1 puts the month first, code 2 the day first, and code 3 uses the month's name. Each
// expected text is ten characters wide, with the year padded to four digits: 850 becomes "0850".
// With a word, day and month are dropped, so {12, 3, 1801} with "bef" gives "bef   1801".
TEST(GedcomDate, WrittenInTheFormOfEachCode) {
  // Returns the address of the table's own entry, which is used after the lambda ends, so
  // DateWords() must refer to storage that outlives the call.
  const auto word = [](std::string_view w) {
    for (const auto& entry : installation::DateWords())
      if (w == entry.word) return &entry;
    // The cast gives both return statements the same type; a plain nullptr would break the
    // deduction of the lambda's return type.
    return static_cast<const installation::DateWord*>(nullptr);
  };
  const struct {
    GedcomDate date;
    const char* word;
    const char *code1, *code2, *code3;
  } cases[] = {
      {{3, 12, 1890}, nullptr, "12-03-1890", "03-12-1890", "03Dec1890 "},
      {{0, 3, 1890}, nullptr, "03-00-1890", "00-03-1890", "00Mar1890 "},
      {{0, 0, 1890}, nullptr, "00-00-1890", "00-00-1890", "000001890 "},
      {{9, 1, 850}, nullptr, "01-09-0850", "09-01-0850", "09Jan0850 "},
      {{0, 0, 1750}, "abt", "abt   1750", "abt   1750", "  abt1750 "},
      {{12, 3, 1801}, "bef", "bef   1801", "bef   1801", "  bef1801 "},
      {{0, 0, 1810}, "to", "to    1810", "to    1810", "  to 1810 "},
      {{0, 0, 850}, "frm", "frm   0850", "frm   0850", "  frm0850 "},
  };
  for (const auto& c : cases) {
    const installation::DateWord* w = c.word ? word(c.word) : nullptr;
    // Without this check, a word missing from DateWords() would become a null pointer and the row
    // would be formatted as an exact date.
    ASSERT_TRUE(!c.word || w) << c.word;
    EXPECT_EQ(installation::FormatDate(c.date, "1", w), c.code1);
    EXPECT_EQ(installation::FormatDate(c.date, "2", w), c.code2);
    EXPECT_EQ(installation::FormatDate(c.date, "3", w), c.code3);
    for (const char* code : {"1", "2", "3"}) {
      // Every form reads back as the date it was made from, as far as it holds it.
      const auto back = installation::ReadStoredDate(installation::FormatDate(c.date, code, w), code);
      ASSERT_TRUE(back) << code << " " << (c.word ? c.word : "");
      // Compares pointers: reading must return the same table entry, or null for an exact date.
      EXPECT_EQ(back->word, w);
      // Only the year is compared, because the forms with a word no longer hold the day and month.
      EXPECT_EQ(back->date.year, c.date.year);
    }
  }
}

// The code decides how digits are read: "03-12-1894" is 12 March under code 1 and gives an empty
// value under code 3. 29 February 1700 exists only in the Julian calendar, so it is written with
// that calendar's mark, while 30 February gives nothing.
TEST(GedcomDate, StoredTextsAsGedcom) {
  const struct {
    const char* stored;
    const char* code;
    const char *v551, *v70;
    // True when the value is free text and not a date in the grammar. "bet   1752" has lost its
    // second year, so it cannot be written as BET ... AND and goes out as a phrase.
    bool phrase;
  } cases[] = {
      {"03-12-1894", "1", "12 MAR 1894", "12 MAR 1894", false},
      {"12-03-1894", "2", "12 MAR 1894", "12 MAR 1894", false},
      {"12mar1894 ", "3", "12 MAR 1894", "12 MAR 1894", false},
      {"00-00-1894", "1", "1894", "1894", false},
      {"abt   1750", "1", "ABT 1750", "ABT 1750", false},
      {"  abt1750 ", "3", "ABT 1750", "ABT 1750", false},
      {"abt 1750", "2", "ABT 1750", "ABT 1750", false},  // typed by hand
      {"ABT. 1750", "1", "ABT 1750", "ABT 1750", false},
      {"circa 1750", "1", "ABT 1750", "ABT 1750", false},
      {"bef   1801", "1", "BEF 1801", "BEF 1801", false},
      {"aft   1801", "3", "AFT 1801", "AFT 1801", false},
      {"cal   1801", "1", "CAL 1801", "CAL 1801", false},
      {"est   1801", "1", "EST 1801", "EST 1801", false},
      {"frm   1800", "1", "FROM 1800", "FROM 1800", false},
      {"to    1810", "1", "TO 1810", "TO 1810", false},
      {"bet   1752", "1", "bet 1752", "bet 1752", true},
      {"int   1776", "1", "INT 1776 (int 1776)", "int 1776", false},
      {"deceased  ", "1", "deceased", "deceased", true},
      {"02-29-1700", "1", "@#DJULIAN@ 29 FEB 1700", "JULIAN 29 FEB 1700", false},
      {"29Feb1700 ", "3", "@#DJULIAN@ 29 FEB 1700", "JULIAN 29 FEB 1700", false},
      {"02-29-2000", "1", "29 FEB 2000", "29 FEB 2000", false},
      {"", "1", "", "", false},
      {"02-30-1700", "1", "", "", false},
      {"00-05-1700", "1", "", "", false},  // a day without a month
      {"abt", "1", "", "", false},
      {"about 1750 or so", "1", "", "", false},
      {"03-12-1894", "3", "", "", false},
  };
  for (const auto& c : cases) {
    const auto v551 = installation::GedcomDateOf(c.stored, c.code, false);
    const auto v70 = installation::GedcomDateOf(c.stored, c.code, true);
    EXPECT_EQ(v551.value, c.v551) << c.stored;
    EXPECT_EQ(v70.value, c.v70) << c.stored;
    EXPECT_EQ(v551.phrase, c.phrase) << c.stored;
    // The column holds for the call with false. With true, an "int" date becomes a phrase as well,
    // "int 1776", where the other call writes "INT 1776 (int 1776)".
    EXPECT_EQ(v70.phrase, c.phrase || std::string_view(c.stored).starts_with("int")) << c.stored;
  }
}

// What the export writes reads back into the same field text.
TEST(GedcomDate, RoundTrip) {
  // The stored text is what must survive, not the GEDCOM text. "FROM 1800 TO 1810" is stored under
  // code 1 as "frm   1800" and written as "FROM 1800"; the end year is gone, yet reading that
  // gives the same stored text again.
  for (const char* code : {"1", "2", "3"}) {
    for (const std::string_view gedcom : {"ABT 1750", "BEF 12 MAR 1801", "BET 1752 AND 1755", "FROM 1800 TO 1810",
                                          "TO 1810", "INT 1776 (the day)", "@#DJULIAN@ 29 FEB 1700", "3 MAR 1850"}) {
      const auto read = installation::ReadGedcomDate(gedcom);
      ASSERT_TRUE(read) << gedcom;
      const std::string stored = installation::FormatDate(read->date, code, read->word);
      for (const bool v7 : {false, true}) {
        const auto written = installation::GedcomDateOf(stored, code, v7);
        ASSERT_FALSE(written.value.empty()) << stored;
        // GedcomDateOf returns a phrase without parentheses, so they are added here; the reader
        // takes "(bet 1752)" but needs them to see a phrase.
        const auto back = installation::ReadGedcomDate(written.phrase ? "(" + written.value + ")" : written.value);
        ASSERT_TRUE(back) << written.value;
        EXPECT_EQ(installation::FormatDate(back->date, code, back->word), stored) << gedcom << " code " << code;
      }
    }
  }
}

}  // namespace
