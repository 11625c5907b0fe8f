// Places onto the three place fields: the home country, countries abroad,
// places taken from an address; and the dates of the same fixture that the
// date fields keep with their words.
#include "installation/gedcom_places.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include "installation/gedcom_import.h"

namespace {

using installation::CountryKey;
using installation::ImportResult;

std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(QZ7_SOURCE_DIR) + "/tests/installation/gedcom/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Pad(const std::string& text, std::size_t width) { return text + std::string(width - text.size(), ' '); }

// How many report lines hold `text`.
long Count(const ImportResult& result, const std::string& text) {
  const auto lines = result.report.Lines();
  return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

frame::PersonRecord Person(const ImportResult& result, int ped) {
  const auto from = result.ped.begin() + static_cast<std::ptrdiff_t>((ped - 1) * frame::kPedLength);
  return frame::DecodePerson({from, from + frame::kPedLength});
}
frame::GroupRecord Group(const ImportResult& result, int grp) {
  const auto from = result.grp.begin() + static_cast<std::ptrdiff_t>((grp - 1) * frame::kGrpLength);
  return frame::DecodeGroupFile({from, from + frame::kGrpLength}, result.grpRecords).group;
}

TEST(Countries, KnownByAnyOfTheirNames) {
  const struct {
    const char* name;
    const char* key;
  } cases[] = {
      {"USA", "US"},         {"U.S.A.", "US"},        {"United States", "US"},  {"united states of america", "US"},
      {"Vereinigte Staaten", "US"}, {"États-Unis", "US"}, {"Norway", "NO"}, {"Norge", "NO"},
      {"NORWEGEN", "NO"},    {"Kanada", "CA"},        {"Deutschland", "DE"},    {"Česko", "CZ"},
      {"Россия", "RU"},      {"England", "GB-ENG"},   {"Prussia", "Prussia"},   {"DEU", "DE"},
      {"Łotwa", "LV"},       {"ŁOTWA", "LV"},         {"łotwa", "LV"},
      // No country: a state, a state's code (also a country's code), a town.
      {"Texas", ""},         {"TX", ""},              {"CA", ""},               {"Georgia", ""},
      {"Chemille", ""},      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(CountryKey(c.name), c.key) << c.name;
}

TEST(Countries, TheHomeCountryIsTheLastPartMostPlacesName) {
  EXPECT_EQ(installation::FindHomeCountry("0 HEAD\n2 PLAC Oslo, Norway\n2 PLAC Austin, TX, USA\n"
                                          "2 PLAC Dallas, Texas, United States\n2 PLAC Bergen, Norway\n"
                                          "2 PLAC , , , USA\n")
                .name,
            "USA")
      << "three for the United States by their names; its spelling found first of those as often";
  // The last part most places name is a state: there is no home country.
  EXPECT_EQ(installation::FindHomeCountry("2 PLAC Austin, Texas\n2 PLAC Dallas, Texas\n2 PLAC Oslo, Norway\n").key, "");
  // Lone towns say nothing, nor do lines that are no PLAC line.
  EXPECT_EQ(installation::FindHomeCountry("2 PLAC Paris\n2 PLAC Lyon\n1 NOTE PLAC Norway\n2 PLAC Oslo, Norway\n").key,
            "NO");
}

struct PlacesFixture : ::testing::Test {
  ImportResult result = installation::ImportGedcom(Fixture("places.ged"));
};

TEST_F(PlacesFixture, HomeCountryLeftOutCountriesAbroadKept) {
  const frame::PersonRecord ann = Person(result, 1), ole = Person(result, 2), jo = Person(result, 3);
  const struct {
    const std::string &city, &county, &state;
    const char *wantCity, *wantCounty, *wantState;
  } cases[] = {
      // In the home country: the state stays, the country goes.
      {ann.birthPlace1, ann.birthPlace2, ann.birthPlace3, "Gainesville", "Llano", "TX"},
      {ole.deathPlace1, ole.deathPlace2, ole.deathPlace3, "Austin", "Travis", "Texas"},
      {jo.deathPlace1, jo.deathPlace2, jo.deathPlace3, "Austin", "", "TX"},
      // Abroad: the country stays in the last part.
      {ole.birthPlace1, ole.birthPlace2, ole.birthPlace3, "Oslo", "Akershus", "Norway"},
      // A lone town is a city.
      {jo.birthPlace1, jo.birthPlace2, jo.birthPlace3, "Chemille", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.city, Pad(c.wantCity, 18));
    EXPECT_EQ(c.county, Pad(c.wantCounty, 10)) << c.wantCity;
    EXPECT_EQ(c.state, Pad(c.wantState, 14)) << c.wantCity;
  }
  // A place that is only a country, and a country named in another language.
  const frame::GroupRecord annGroup = Group(result, ann.grp), joGroup = Group(result, jo.grp);
  EXPECT_EQ(annGroup.burialPlace1, Pad("", 18));
  EXPECT_EQ(annGroup.burialPlace3, Pad("Norway", 14));
  EXPECT_EQ(joGroup.burialPlace3, Pad("Kanada", 14));
  // Once for the file, with the count: four places, one of them from an address.
  EXPECT_EQ(Count(result, "USA left out of 4 places: the file's home country"), 1);
  EXPECT_EQ(Count(result, "left out of"), 1);
  EXPECT_EQ(Count(result, "birth place \"Oslo, Akershus, Viken, Norway\": part \"Viken\" left out"), 1);
}

TEST_F(PlacesFixture, AnEventWithoutPlaceTakesTheAddress) {
  const frame::GroupRecord ole = Group(result, Person(result, 2).grp);
  EXPECT_EQ(ole.christeningPlace1, Pad("Springfield", 18));
  EXPECT_EQ(ole.christeningPlace2, Pad("", 10));
  EXPECT_EQ(ole.christeningPlace3, Pad("IL", 14)) << "USA, the home country, is left out";
  EXPECT_EQ(Count(result, "INDI @I2@ (line 22): christening place \"Springfield, IL, USA\" taken from the address"), 1);
  // An address of lines: those after the street.
  EXPECT_EQ(ole.burialPlace1, Pad("Bergen", 18));
  EXPECT_EQ(ole.burialPlace3, Pad("Norway", 14));
  EXPECT_EQ(Count(result, "burial place \"Bergen, Norway\" taken from the address (no PLAC)"), 1);
}

TEST_F(PlacesFixture, DatesKeepTheirWordAndCalendar) {
  const frame::PersonRecord ann = Person(result, 1), ole = Person(result, 2), jo = Person(result, 3);
  EXPECT_EQ(ann.birthDate, "bef   1801");
  EXPECT_EQ(Count(result, "INDI @I1@ (line 8): birth date \"BEF 12 MAR 1801\" written as \"bef   1801\": the day "
                          "and month \"12 MAR\" left out (a date field holds a word and the year)"),
            1);
  EXPECT_EQ(ann.deathDate, "deceased  ") << "DEAT Y";
  EXPECT_EQ(ole.birthDate, "02-29-1700") << "a Julian date kept as written";
  EXPECT_EQ(jo.deathDate, "01-01-1750");
  EXPECT_EQ(Count(result, "2 dates in the Julian calendar kept as written (not converted to the Gregorian calendar)"),
            1);
  EXPECT_EQ(ole.deathDate, Pad("", 10));
  EXPECT_EQ(Count(result, "INDI @I2@ (line 19): death date \"@#DHEBREW@ 1 TSH 5600\" is in the Hebrew calendar, which "
                          "the date fields do not hold; left blank"),
            1);
  EXPECT_EQ(Group(result, ole.grp).burialDate, "abt   1790");
  EXPECT_EQ(jo.birthDate, "00-00-1708") << "1708/9 is 1708/09";
  // A word beside a year alone leaves nothing out: nothing to report.
  EXPECT_EQ(Count(result, "ABT 1790"), 0);
}

}  // namespace
