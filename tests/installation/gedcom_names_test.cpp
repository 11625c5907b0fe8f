// Names: NAME and its parts into the first, middle and last name, and the
// three fields written back so that an import reads them into the same fields.
#include "installation/gedcom_names.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "installation/gedcom_import.h"

namespace {

using installation::ImportedName;

ImportedName Read(const std::string& lines) {
  const std::string text = "0 @I1@ INDI\n" + lines + "0 TRLR\n";
  installation::ImportReport report;
  installation::GedcomParser parser(text, report);
  installation::GedcomRecord record;
  EXPECT_TRUE(parser.Next(record));
  const installation::GedcomNode* name = record.Child(record.Root(), "NAME");
  EXPECT_NE(name, nullptr) << lines;
  return name ? installation::ReadGedcomName(record, *name) : ImportedName{};
}

TEST(GedcomNames, FromNameAndItsParts) {
  const struct {
    const char* lines;
    const char* first;
    const char* middle;
    const char* surname;
    const char* leftOut;  // the report line after "name "...": ", or "" for none
  } cases[] = {
      // The surname between the slashes is the last name; SURN's pieces agree with it.
      {"1 NAME Lewis Anderson /Garner von Zieli\u0144ski/ Sr\n2 SURN Garner, Zieli\u0144ski\n", "Lewis", "Anderson",
       "Garner von Zieli\u0144ski", "name suffix \"Sr\" left out (no field)"},
      {"1 NAME Ann /Smith/\n2 SURN Jones\n", "Ann", "", "Smith", "SURN \"Jones\" gives way to the surname \"Smith\""},
      // SURN decides where the NAME has no surname; its pieces are joined, not the list.
      {"1 NAME Ann\n2 SURN Garner, Zieli\u0144ski\n", "Ann", "", "Garner Zieli\u0144ski", ""},
      {"1 NAME Ann //\n2 SURN Smith\n", "Ann", "", "Smith", ""},
      // SPFX belongs to the last name unless the NAME text holds it.
      {"1 NAME Jeanne /Fontaine/\n2 SPFX Le\n", "Jeanne", "", "Le Fontaine", ""},
      {"1 NAME Jeanne /le Fontaine/\n2 SPFX Le\n", "Jeanne", "", "le Fontaine", ""},
      {"1 NAME Ludwig van /Beethoven/\n2 GIVN Ludwig\n2 SPFX van\n2 SURN Beethoven\n", "Ludwig", "",
       "van Beethoven", ""},
      {"1 NAME Ludwig van /Beethoven/\n2 SPFX van\n", "Ludwig", "", "van Beethoven", ""},
      {"1 NAME Jan\n2 SPFX van, der\n2 SURN Berg\n", "Jan", "", "van der Berg", ""},
      {"1 NAME Jan\n2 SPFX von\n", "Jan", "", "", "surname prefix \"von\" left out (no field)"},
      // A quoted nickname is no given name, in the NAME text nor in GIVN; NICK names it too.
      {"1 NAME Alecia \"Allie\" Clare /Brandt/\n2 GIVN Alecia \"Allie\" Clare\n", "Alecia", "Clare", "Brandt",
       "nickname \"Allie\" left out (no field)"},
      {"1 NAME Joseph \u201cJoe\u201d /Roe/\n2 NICK Joe\n", "Joseph", "", "Roe", "nickname \"Joe\" left out (no field)"},
      // GIVN decides; its pieces, where it has commas, are the first name and the others.
      {"1 NAME Jo Bob /Roe/\n2 GIVN Joseph\n", "Joseph", "", "Roe",
       "the given names \"Jo Bob\" give way to GIVN \"Joseph\""},
      {"1 NAME Mary Ann Lou /Roe/\n2 GIVN Mary Ann, Lou\n", "Mary Ann", "Lou", "Roe", ""},
      {"1 NAME Mary Ann Lou /Roe/\n2 GIVN Mary Ann Lou\n", "Mary", "Ann Lou", "Roe", ""},
      {"1 NAME John Paul George /Roe/\n2 GIVN John, Paul, George\n", "John", "Paul George", "Roe", ""},
      // The fraction slash the export writes for a slash inside a name.
      {"1 NAME Anne\u2044Marie /Smith\u2044Jones/\n2 GIVN Anne/Marie\n", "Anne/Marie", "", "Smith/Jones", ""},
  };
  for (const auto& c : cases) {
    const ImportedName name = Read(c.lines);
    EXPECT_EQ(name.first, c.first) << c.lines;
    EXPECT_EQ(name.middle, c.middle) << c.lines;
    EXPECT_EQ(name.surname, c.surname) << c.lines;
    const std::size_t colon = name.leftOut.find("\": ");
    EXPECT_EQ(colon == std::string::npos ? name.leftOut : name.leftOut.substr(colon + 3), c.leftOut) << c.lines;
  }
}

std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(QZ7_SOURCE_DIR) + "/tests/installation/gedcom/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The issue's names through the whole import, into the records.
TEST(GedcomNames, IntoTheRecords) {
  const installation::ImportResult result = installation::ImportGedcom(Fixture("names.ged"));
  ASSERT_EQ(result.people, 6);
  auto person = [&](int ped) {
    const auto from = static_cast<std::ptrdiff_t>((ped - 1) * frame::kPedLength);
    return frame::DecodePerson({result.ped.begin() + from, result.ped.begin() + from + frame::kPedLength});
  };
  auto fields = [&](int ped) {
    const frame::PersonRecord p = person(ped);
    return p.firstName + "|" + p.middleName + "|" + p.lastName;
  };
  EXPECT_EQ(fields(1), "Lewis       |Anderson  |Garner von Zie");
  EXPECT_EQ(fields(2), "Alecia      |Clare     |Brandt        ");
  EXPECT_EQ(fields(3), "'aysht      |          |alhsn         ");
  EXPECT_EQ(fields(4), "tai lang    |          |shan tian     ") << "one word stays the first name";
  EXPECT_EQ(fields(5), "Sara        |          |Levi          ");
  EXPECT_EQ(fields(6), "Jeanne      |          |Le Fontaine   ");
  const std::string report = result.report.Text();
  EXPECT_EQ(report.find('?'), std::string::npos) << report;
  EXPECT_EQ(report.find("INDI @I5@"), std::string::npos) << "marks of direction go unseen: " << report;
  EXPECT_EQ(report.find("SURN"), std::string::npos) << "SURN agrees with the NAME text: " << report;
}

TEST(GedcomNames, WrittenSoThatTheImportReadsThemBack) {
  const struct {
    const char *first, *middle, *last;
    const char *name, *givn, *nick;
    std::size_t changes;  // what would not come back
  } cases[] = {
      {"Mary Ann", "Lou", "Roe", "Mary Ann Lou /Roe/", "Mary Ann, Lou", "", 0},
      {"Mary", "Ann Lou", "Roe", "Mary Ann Lou /Roe/", "Mary Ann Lou", "", 0},
      {"", "", "Roe", "/Roe/", "", "", 0},
      {"Ann", "", "", "Ann //", "Ann", "", 0},
      {"Joseph", "\"Joe\"", "Roe", "Joseph \"Joe\" /Roe/", "Joseph", "Joe", 1},
      {"Anne/Marie", "", "Smith/Jones", "Anne\u2044Marie /Smith\u2044Jones/", "Anne/Marie", "", 0},
      {"", "Lou", "Roe", "Lou /Roe/", "Lou", "", 1},            // comes back as the first name
      {"Mary Ann", "", "Roe", "Mary Ann /Roe/", "Mary Ann", "", 1},  // comes back as first and middle
  };
  for (const auto& c : cases) {
    const installation::ExportedName name = installation::GedcomNameOf(c.first, c.middle, c.last);
    SCOPED_TRACE(std::string(c.first) + "|" + c.middle + "|" + c.last);
    EXPECT_EQ(name.name, c.name);
    EXPECT_EQ(name.givn, c.givn);
    EXPECT_EQ(name.surn, c.last);
    EXPECT_EQ(name.nick, c.nick);
    EXPECT_EQ(name.changes.size(), c.changes);
    // The import of what was written gives the fields back, unless a change says otherwise.
    std::string lines = "1 NAME " + name.name + "\n";
    if (!name.givn.empty()) lines += "2 GIVN " + name.givn + "\n";
    if (!name.surn.empty()) lines += "2 SURN " + name.surn + "\n";
    if (!name.nick.empty()) lines += "2 NICK " + name.nick + "\n";
    const ImportedName back = Read(lines);
    EXPECT_EQ(back.surname, c.last);
    if (c.changes == 0) {
      EXPECT_EQ(back.first, c.first);
      EXPECT_EQ(back.middle, c.middle);
      EXPECT_EQ(back.leftOut, "");
    }
  }
  EXPECT_EQ(installation::GedcomNameOf("", "Lou", "Roe").changes.front(),
            "first name \"\" and middle name \"Lou\" come back from GEDCOM as first name \"Lou\" and middle name \"\"");
}

}  // namespace
