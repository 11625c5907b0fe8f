// The mapping of GEDCOM individuals and families onto the database's records.
#include "installation/gedcom_import.h"

#include <gtest/gtest.h>

#include "installation/gedcom_files.h"
#include "installation/gedcom_place_form.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>

namespace {

using frame::GroupRecord;
using frame::PersonRecord;
using installation::ImportGedcom;
using installation::ImportResult;

// Binary mode matters here: the ANSEL, UTF-16 and code page 1252 fixtures must reach the import
// byte for byte. A missing fixture gives an empty string, which the import calls unreadable.
std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(QZ7_SOURCE_DIR) + "/tests/installation/gedcom/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Needs a text no longer than `width`, since the subtraction is unsigned. It counts bytes, which
// are characters in code page 437: "Ren\x82" padded to 12 gets 8 blanks.
std::string Pad(const std::string& text, std::size_t width) { return text + std::string(width - text.size(), ' '); }

// The one report line that contains `text`; fails when there is not exactly one.
::testing::AssertionResult Reports(const ImportResult& result, const std::string& text) {
  const auto& lines = result.report.Lines();
  const auto count = std::count_if(lines.begin(), lines.end(),
                                   [&](const std::string& line) { return line.find(text) != std::string::npos; });
  // Two matches fail as much as none, so a finding that is reported twice by mistake is caught as
  // well. Pass a text specific enough to fit a single line.
  if (count == 1) return ::testing::AssertionSuccess();
  std::string all;
  for (const std::string& line : lines) all += "\n  " + line;
  return ::testing::AssertionFailure() << count << " report lines hold \"" << text << "\":" << all;
}

// Record n of a record file's bytes.
std::vector<std::uint8_t> RecordBytes(const std::string& file, int n, int length) {
  // Records count from 1: record 1 starts at byte 0, record 2 at `length`.
  const auto from = static_cast<std::size_t>((n - 1) * length);
  // For n below 1 the cast above has wrapped round to a huge value. That does no harm because n is
  // tested first and the sum is then not evaluated. A record that would run past the end of the
  // file throws, too.
  if (n < 1 || from + static_cast<std::size_t>(length) > file.size()) throw std::out_of_range("no record");
  return {file.begin() + static_cast<std::ptrdiff_t>(from), file.begin() + static_cast<std::ptrdiff_t>(from) + length};
}

// Records as the programs read them.
PersonRecord Person(const ImportResult& result, int ped) {
  // Going through the frame's decoder checks the bytes the import produced, not the values it held
  // while working. A field written at a wrong offset fails here.
  return frame::DecodePerson(RecordBytes(result.ped, ped, frame::kPedLength));
}
frame::GroupFileRecord GroupFile(const ImportResult& result, int grp) {
  // The decoder is given the number of GRP records along with the bytes of the one to decode.
  return frame::DecodeGroupFile(RecordBytes(result.grp, grp, frame::kGrpLength), result.grpRecords);
}
GroupRecord Group(const ImportResult& result, int grp) { return GroupFile(result, grp).group; }
frame::AddressRecord Address(const ImportResult& result, int adr) {
  return frame::DecodeAddress(RecordBytes(result.adr, adr, frame::kAdrLength));
}

// The test framework builds a new fixture object for each test, so every test below imports
// mapping.ged afresh and cannot disturb the others.
struct MappingFixture : ::testing::Test {
  ImportResult result = ImportGedcom(Fixture("mapping.ged"));
};

TEST_F(MappingFixture, PersonRecordFields) {
  ASSERT_TRUE(result.readable);
  // ASSERT, not EXPECT: the reads below would throw from RecordBytes if there were fewer records.
  ASSERT_EQ(result.pedRecords, 6);
  const PersonRecord p = Person(result, 1);
  EXPECT_TRUE(p.inUse);
  EXPECT_EQ(p.ownPedNumber, 1);
  EXPECT_EQ(p.sex, "F");
  EXPECT_EQ(p.firstName, Pad("Wilhelmina", 12));
  EXPECT_EQ(p.middleName, "Augusta Th");
  // Texts are cut to the width of their field: 12 characters for the first name, 10 for the middle
  // name, 14 for the last name and for the user field. "Featherstonehaugh-Pym" keeps its first 14.
  EXPECT_EQ(p.lastName, "Featherstoneha");
  EXPECT_EQ(p.pedUserField, "WFP-0001-EXTRA");
  // A date takes ten characters with the year in the last four: "abt", three blanks, "1850". There
  // is no room for a qualifier and a day and month together, so the latter go, and the report says
  // which.
  EXPECT_EQ(p.birthDate, "abt   1850") << "the qualifier stays, in place of the day and month";
  EXPECT_TRUE(Reports(result, "INDI @P1@ (line 10): birth date \"ABT 3 MAR 1850\" written as \"abt   1850\": "
                              "the day and month \"3 MAR\" left out"));
  // England, named first of the two countries named most, is the home country.
  EXPECT_EQ(p.birthPlace1, Pad("Little Snoring", 18));
  EXPECT_EQ(p.birthPlace2, Pad("", 10));
  EXPECT_EQ(p.birthPlace3, Pad("Norfolk", 14)) << "the home country is left out";
  EXPECT_TRUE(Reports(result, "England left out of 2 places: the file's home country"));
  EXPECT_EQ(p.deathDate, Pad("", 10)) << "a date that cannot be read is left blank";
  // The place has a city, a county, a state and a country, but there are three fields. The country
  // takes the third, so "Massachusetts" is the part reported as left out at the end of this test.
  EXPECT_EQ(p.deathPlace1, Pad("Boston", 18));
  EXPECT_EQ(p.deathPlace2, Pad("Suffolk", 10)) << "the part after the city is the county";
  EXPECT_EQ(p.deathPlace3, Pad("USA", 14)) << "a country abroad is kept";
  EXPECT_EQ(Person(result, 2).sex, "M");
  EXPECT_EQ(Person(result, 6).sex, " ");

  EXPECT_TRUE(Reports(result, "INDI @P1@ (line 6): middle name \"Augusta Theresia\" cut to \"Augusta Th\""));
  EXPECT_TRUE(Reports(result, "last name \"Featherstonehaugh-Pym\" cut to \"Featherstoneha\""));
  EXPECT_TRUE(Reports(result, "name suffix \"Jr\" left out"));
  EXPECT_TRUE(Reports(result, "INDI @P1@ (line 8): REFN \"WFP-0001-EXTRA-LONG\" cut to \"WFP-0001-EXTRA\""));
  EXPECT_TRUE(Reports(result, "INDI @P1@ (line 16): death date \"12 DECEMBER 1920\" could not be read"));
  EXPECT_TRUE(Reports(result, "part \"Massachusetts\" left out"));
}

TEST_F(MappingFixture, SpousesParentsAndChildren) {
  const PersonRecord p = Person(result, 1);
  // A person record has three spouse slots, each holding a PED number. @P1@ has four marriages, so
  // @P5@ does not fit and is reported.
  EXPECT_EQ(p.spouse, (std::array<std::int16_t, 3>{2, 3, 4}));
  EXPECT_EQ(p.marriageDate1, "06-01-1870");
  // Parts of a date that the file does not give are written as 00: a month and a year give
  // "06-00-1880", a year alone gives "00-00-1890".
  EXPECT_EQ(p.marriageDate2, "06-00-1880");
  EXPECT_EQ(p.marriageDate3, "00-00-1890");
  EXPECT_TRUE(Reports(result, "INDI @P1@ (line 5): spouse @P5@ of family @M4@ is a fourth or later spouse"));
  EXPECT_FALSE(Reports(result, "FAM @M4@ (line 80): marriage date \"(sometime)\" could not be read"))
      << "the date of a marriage left out is not read";
  EXPECT_EQ(Person(result, 2).spouse[0], 1);
  EXPECT_EQ(Person(result, 2).marriageDate1, "06-01-1870");
  // The link is one-sided: person 5 has a free slot for her although she has none left for him.
  EXPECT_EQ(Person(result, 5).spouse[0], 1) << "the fourth husband still points to her";

  // The birth family, though the adoptive one is named first.
  EXPECT_EQ(Person(result, 6).father, 2);
  EXPECT_EQ(Person(result, 6).mother, 1);
  EXPECT_EQ(Person(result, 1).father, 0);

  // Every person's children over all of his or her families.
  EXPECT_EQ(Group(result, Person(result, 1).grp).Child(1), 6);
  EXPECT_EQ(Group(result, Person(result, 1).grp).Child(2), 0);
  // Person 6 stands in this list although the father field above points to person 2: a child list
  // takes in the children of every family of the parent, while the parents come from the birth
  // family alone.
  EXPECT_EQ(Group(result, Person(result, 4).grp).Child(1), 6) << "the child of his family without a wife";
  EXPECT_EQ(Person(result, 4).spouse, (std::array<std::int16_t, 3>{1, 0, 0}));
}

TEST_F(MappingFixture, GroupAddressAndLdsFields) {
  // Six people make seven records because the blank first one counts too. Person n therefore owns
  // GRP record n + 1, as the loop below checks.
  ASSERT_EQ(result.grpRecords, 7);
  EXPECT_TRUE(GroupFile(result, 1).IsGroup()) << "GRP record 1 is a blank one that is never read";
  for (int ped = 1; ped <= 6; ++ped) EXPECT_EQ(Person(result, ped).grp, ped + 1);
  const GroupRecord g = Group(result, 2);
  EXPECT_EQ(g.christeningDate, "03-10-1850");
  EXPECT_EQ(g.christeningPlace1, Pad("Great Yarmouth", 18));
  EXPECT_EQ(g.christeningPlace3, Pad("", 14));
  // The same ten-character form as "abt   1850": of a range, the qualifier and the first year are
  // kept, and the second date goes to the report.
  EXPECT_EQ(g.burialDate, "bet   1920");
  EXPECT_TRUE(Reports(result, "burial date \"BET 1920 AND 1921\" written as \"bet   1920\": the second date"));
  EXPECT_EQ(g.burialPlace1, Pad("Boston", 18));
  EXPECT_EQ(g.burialPlace2, Pad("", 10)) << "two parts are the city and the state or country";
  EXPECT_EQ(g.burialPlace3, Pad("USA", 14));
  EXPECT_EQ(g.marriagePlace1, Pad("Norwich", 18)) << "the first marriage's place";
  EXPECT_EQ(g.marriagePlace3, Pad("Norfolk", 14));
  // Baptism, endowment, sealing to parents and to the spouse where the LDS sheet reads them.
  EXPECT_EQ(g.relDate, "04-04-1900");
  // The numbers of the fields do not follow the order of the ordinances: the endowment uses pair
  // 2, the sealing to parents pair 1 and the sealing to the spouse pair 3. The baptism date goes
  // into relDate.
  EXPECT_EQ(g.grpDate2, "05-05-1901");
  EXPECT_EQ(g.grpField2, Pad("LOGAN", 10));
  EXPECT_EQ(g.grpDate1, Pad("BIC", 10)) << "a status stands where no date is given";
  EXPECT_EQ(g.grpDate3, "06-02-1871");
  EXPECT_EQ(g.grpField3, Pad("SLAKE", 10));
  EXPECT_EQ(Group(result, Person(result, 2).grp).grpDate3, "06-02-1871") << "both spouses of the sealing";

  ASSERT_EQ(result.adrRecords, 2);
  // There is one address in the file, and it gets number 2. A person without an address has 0 in
  // this field, as person 2 shows.
  EXPECT_EQ(Person(result, 1).adr, 2) << "ADR records are numbered from 2";
  EXPECT_EQ(Person(result, 2).adr, 0);
  const frame::AddressRecord a = Address(result, 2);
  EXPECT_EQ(a.adrText1, Pad("1 Long Road", 30));
  EXPECT_EQ(a.adrText2, Pad("Townsville", 30));
  EXPECT_EQ(a.adrText4, Pad("Country, Planet", 30)) << "lines beyond four join the fourth";
  EXPECT_EQ(a.phone, "+44 1234 56789");
  EXPECT_TRUE(Reports(result, "phone \"+44 1234 567890 ext 9\" cut to \"+44 1234 56789\""));
}

TEST_F(MappingFixture, DatabaseInformationAndNameIndex) {
  const auto& dbi = result.dbi;
  // dbi counts from 1, so these indexes are one higher than the positions of the same items once
  // the DBI file is parsed. Without options the date format is "1" and the style "CHR".
  EXPECT_EQ(dbi[1], "1");
  EXPECT_EQ(dbi[2], "Y");
  EXPECT_EQ(dbi[7], "CHR");
  EXPECT_EQ(dbi[8], "Y");
  EXPECT_EQ(dbi[18], "6");
  EXPECT_EQ(dbi[19], "7");
  ASSERT_EQ(result.names.size(), 6u);
  // The index is built from the GEDCOM's own text, not from the records: the surname is longer
  // than the 14 characters that the record keeps, and the birth date still has its day and month.
  EXPECT_EQ(result.names[0].Surname(), "Featherstonehaugh-Pym") << "names as the GEDCOM wrote them, by surname";
  EXPECT_EQ(result.names[0].Birth(), "ABT 3 MAR 1850");
  EXPECT_EQ(result.names[1].Surname(), "First");
  EXPECT_EQ(result.names[5].Surname(), "Third");
  const std::string index = installation::FormatNameIndex(result.names);
  // The PED number is right-aligned in five columns and followed by two blanks. The name stands
  // whole, with the suffix that no record field takes.
  EXPECT_NE(index.find("    1  Featherstonehaugh-Pym, Wilhelmina Augusta Theresia Jr ABT 3 MAR 1850"),
            std::string::npos)
      << index;
  EXPECT_NE(index.find("@P6@\n"), std::string::npos);

  installation::ImportOptions options;
  options.dateFormat = "3";
  options.style = "LDS";
  const ImportResult lds = ImportGedcom(Fixture("mapping.ged"), options);
  EXPECT_EQ(lds.dbi[1], "3");
  EXPECT_EQ(lds.dbi[7], "LDS");
  // Still ten characters, but arranged differently: two blanks, "abt", "1850" and one blank. The
  // qualifier's position depends on the date format chosen for the import.
  EXPECT_EQ(Person(lds, 1).birthDate, "  abt1850 ") << "in code 3 the word stands where the month does";
}

TEST(GedcomMapping, SecondImportGivesTheSameRecords) {
  // The same bytes must give the same records and the same report lines in the same order, so
  // nothing in the import may depend on addresses, hash order or the time of the run.
  const std::string text = Fixture("mapping.ged");
  const ImportResult a = ImportGedcom(text), b = ImportGedcom(text);
  EXPECT_EQ(a.ped, b.ped);
  EXPECT_EQ(a.grp, b.grp);
  EXPECT_EQ(a.adr, b.adr);
  EXPECT_EQ(a.report.Lines(), b.report.Lines());
}

TEST(GedcomMapping, EncodingsReachTheRecordsInCodePage437) {
  const ImportResult ansel = ImportGedcom(Fixture("ansel.ged"));
  EXPECT_EQ(ansel.charset, "ANSEL");
  EXPECT_EQ(Person(ansel, 1).firstName, Pad("Ren\x82", 12));
  EXPECT_EQ(Person(ansel, 1).lastName, Pad("M\x81ller", 14));
  // The literal is split because a hex escape takes every hex digit that follows it: without the
  // break, the "d" of "dz" would become part of the escape. The same goes for the "a" and the "e"
  // in the two literals below.
  EXPECT_EQ(Person(ansel, 1).birthPlace1, Pad("L\xa2" "dz", 18));
  EXPECT_EQ(Person(ansel, 1).birthPlace3, Pad("Fran\x87" "ais", 14));
  EXPECT_EQ(Person(ansel, 2).firstName, Pad("Gr\xe1" "e", 12));
  EXPECT_TRUE(Reports(ansel, "INDI @I1@ (line 6): birth place \"\u0141\u00f3d\u017a, Fran\u00e7ais\": city "
                             "\"\u0141\u00f3d\u017a\" written as \"L\u00f3dz\" (characters code page 437 lacks replaced)"));
  EXPECT_TRUE(Reports(ansel, "last name \"\u010capek\" written as \"Capek\""));

  const ImportResult utf16 = ImportGedcom(Fixture("utf16.ged"));
  EXPECT_EQ(utf16.charset, "UTF-16 (little-endian)");
  EXPECT_EQ(Person(utf16, 1).firstName, Pad("Zo\x89", 12));
  EXPECT_EQ(Person(utf16, 1).lastName, Pad("Stefanescu", 14));
  EXPECT_EQ(Person(utf16, 1).birthDate, "05-01-1901");
  EXPECT_EQ(Person(utf16, 1).birthPlace3, Pad("Transilvania", 14)) << "the home country is left out";
  EXPECT_EQ(Person(utf16, 2).lastName, Pad("Dvor\xa0k", 14));
  EXPECT_TRUE(Reports(utf16, "INDI @I1@ (line 6): last name \"\u0218tef\u0103nescu\" written as \"Stefanescu\""));

  const ImportResult ansi = ImportGedcom(Fixture("cp1252.ged"));
  // A byte of code page 1252 is translated, not copied. The first and middle name are written out
  // with their blanks to show the widths of 12 and 10.
  EXPECT_EQ(Person(ansi, 1).firstName, "Fran\x87ois    ");
  EXPECT_EQ(Person(ansi, 1).middleName, "'Frankie' ");
  EXPECT_EQ(Person(ansi, 1).lastName, Pad("\x8fstr\x94m", 14));
}

TEST(GedcomMapping, GedcomSeven) {
  const ImportResult result = ImportGedcom(
      "0 HEAD\n1 GEDC\n2 VERS 7.0\n"
      "0 @I1@ INDI\n1 NAME Ana /L\u00f3pez/\n1 SEX X\n1 BIRT\n2 DATE JULIAN 3 FEB 1700\n3 PHRASE Candlemas\n"
      "1 FAMC @F2@\n2 PEDI FOSTER\n1 FAMC @F1@\n2 PEDI BIRTH\n"
      "0 @I2@ INDI\n1 NAME Jo /L\u00f3pez/\n"
      "0 @F1@ FAM\n1 HUSB @VOID@\n1 WIFE @I2@\n1 CHIL @I1@\n"
      "0 @F2@ FAM\n1 HUSB @I2@\n1 CHIL @I1@\n0 TRLR\n");
  // The header has no CHAR line, so the charset is not taken from a declaration.
  EXPECT_EQ(result.charset, "UTF-8");
  // A single line in the whole report means that SEX X and the @VOID@ husband pass without a
  // finding of their own.
  ASSERT_EQ(result.report.Lines().size(), 1u);
  EXPECT_EQ(result.report.Lines().front(),
            "1 date in the Julian calendar kept as written (not converted to the Gregorian calendar)");
  EXPECT_EQ(Person(result, 1).lastName, Pad("L\xa2pez", 14));
  EXPECT_EQ(Person(result, 1).sex, " ");
  // The day is the Julian one as written. Converted, it would be ten days later, 13 February.
  EXPECT_EQ(Person(result, 1).birthDate, "02-03-1700");
  // The foster family @F2@ is named first and has person 2 as husband, so taking the first FAMC
  // line would give father 2. The PEDI value decides, and a @VOID@ pointer leaves the field at 0.
  EXPECT_EQ(Person(result, 1).father, 0) << "the birth family, whose husband is @VOID@";
  EXPECT_EQ(Person(result, 1).mother, 2);
}

std::string Individuals(int count, const std::string& extra = "") {
  std::string text = "0 HEAD\n1 CHAR ASCII\n";
  for (int i = 1; i <= count; ++i) text += "0 @I" + std::to_string(i) + "@ INDI\n1 NAME P" + std::to_string(i) + " /X/\n";
  return text + extra;
}

TEST(GedcomMapping, TwentyChildrenFit) {
  std::string family = "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n";
  // 22 children, @I3@ to @I24@, for a list of 20: child 20 is person 22, and @I23@ and @I24@ are
  // left over.
  for (int c = 3; c <= 24; ++c) family += "1 CHIL @I" + std::to_string(c) + "@\n";
  const ImportResult result = ImportGedcom(Individuals(24, family + "0 TRLR\n"));
  for (const int parent : {1, 2}) {
    const GroupRecord group = Group(result, Person(result, parent).grp);
    EXPECT_EQ(group.Child(1), 3);
    EXPECT_EQ(group.Child(20), 22);
  }
  // Each parent has a child list of his or her own, so a child that does not fit is reported once
  // for the father and once for the mother.
  EXPECT_TRUE(Reports(result, "INDI @I1@ (line 3): child @I23@ is a 21st or later child"));
  EXPECT_TRUE(Reports(result, "INDI @I2@ (line 5): child @I24@ is a 21st or later child"));
  EXPECT_EQ(Person(result, 24).father, 1) << "the child still has its parents";
}

// Three generations and an outsider, in this order: grandparents @I1@ and
// @I2@, their son @I3@, his wife @I4@, their children @I5@ and @I6@, the
// stranger @I7@, @I5@'s wife @I8@ and their child @I9@; the home person @I5@.
std::string Kin(bool home = true) {
  // Without the _HOME line the import has to choose a person to start from by itself.
  std::string text = std::string("0 HEAD\n") + (home ? "1 _HOME @I5@\n" : "");
  for (int i = 1; i <= 9; ++i) text += "0 @I" + std::to_string(i) + "@ INDI\n1 NAME P" + std::to_string(i) + " /Kin/\n";
  return text +
         "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I3@\n"
         "0 @F2@ FAM\n1 HUSB @I3@\n1 WIFE @I4@\n1 CHIL @I5@\n1 CHIL @I6@\n"
         "0 @F3@ FAM\n1 HUSB @I5@\n1 WIFE @I8@\n1 CHIL @I9@\n0 TRLR\n";
}

// The cross-references of the people imported, in PED order.
std::vector<std::string> Imported(const ImportResult& result) {
  std::vector<std::pair<long, std::string>> byPed;
  // result.names is ordered by surname, and here all surnames are alike. Sorting the pairs by PED
  // number gives the order of the records.
  for (const auto& entry : result.names) byPed.emplace_back(entry.Ped(), std::string(entry.Xref()));
  std::sort(byPed.begin(), byPed.end());
  std::vector<std::string> xrefs;
  for (const auto& [ped, xref] : byPed) xrefs.push_back(xref);
  return xrefs;
}

TEST(GedcomMapping, TreesLargerThanADatabaseComeInAroundOnePerson) {
  // One import of the Kin file and what it should bring in. An empty `around` leaves the choice of
  // the person to the import, and -1 for `generations` sets no limit on the steps.
  struct Case {
    const char* what;
    bool home;
    // 32767 in the cases below is the largest number that the 16-bit spouse links can hold, and
    // far more than the nine people here.
    long maxPeople;
    const char* around;
    int generations;
    std::vector<std::string> imported;  // in the order of the file
    const char* said;
  };
  // Steps go along parents, spouses and children. Around @I5@ the parents @I3@ and @I4@ and the
  // wife @I8@ fill a limit of 4; a limit of 5 also lets in the child @I9@, but not the brother or
  // sister @I6@. From @I1@, two steps reach @I5@ and @I6@ by way of @I3@, while @I8@ is a third
  // step away. The pointer may be given without its @ signs, as "I1" is.
  const Case cases[] = {
      {"around the home person, until the database is full", true, 4, "", -1,
       {"@I3@", "@I4@", "@I5@", "@I8@"},
       "4 of 9 people imported: those nearest INDI @I5@ (the file's home person), as many as a database holds (4); "
       "5 left out"},
      {"a family that does not fit whole fills what is left", true, 5, "", -1,
       {"@I3@", "@I4@", "@I5@", "@I8@", "@I9@"}, "4 left out"},
      {"without a home pointer, around the first INDI", false, 3, "", -1, {"@I1@", "@I2@", "@I3@"},
       "those nearest INDI @I1@ (the first INDI)"},
      {"one step: parents, spouses and children", true, 32767, "@I3@", 1,
       {"@I1@", "@I2@", "@I3@", "@I4@", "@I5@", "@I6@"},
       "6 of 9 people imported: those within 1 step of INDI @I3@ (given with --around); 3 left out"},
      {"two steps reach the grandchild", true, 32767, "I1", 2, {"@I1@", "@I2@", "@I3@", "@I4@", "@I5@", "@I6@"},
       "within 2 steps"},
      {"no limit: the relatives, never a stranger", true, 32767, "@I1@", -1,
       {"@I1@", "@I2@", "@I3@", "@I4@", "@I5@", "@I6@", "@I8@", "@I9@"}, "1 left out"},
      {"the stranger alone", true, 32767, "@I7@", -1, {"@I7@"}, "8 left out"},
  };
  for (const Case& c : cases) {
    installation::ImportOptions options;
    options.maxPeople = c.maxPeople;
    options.around = c.around;
    options.generations = c.generations;
    const ImportResult result = ImportGedcom(Kin(c.home), options);
    EXPECT_EQ(Imported(result), c.imported) << c.what;
    EXPECT_EQ(result.pedRecords, static_cast<long>(c.imported.size())) << c.what;
    EXPECT_NE(result.selection.find(c.said), std::string::npos) << c.what << ": " << result.selection;
    // The sentence kept in `selection` must also be a line of the report, and stand there once.
    EXPECT_TRUE(Reports(result, result.selection)) << c.what;
  }
  // Links among the people imported are kept by their new numbers; a link to
  // one left out is reported.
  installation::ImportOptions options;
  options.maxPeople = 4;
  const ImportResult result = ImportGedcom(Kin(), options);
  // PED numbers are given to the chosen people in the order of the file: @I3@, @I4@, @I5@ and @I8@
  // become 1 to 4, so @I5@ is person 3 and his wife person 4.
  const PersonRecord son = Person(result, 3);  // @I5@
  EXPECT_EQ(son.father, 1);
  EXPECT_EQ(son.mother, 2);
  EXPECT_EQ(son.spouse[0], 4);
  EXPECT_EQ(Group(result, son.grp).Child(1), 0);
  EXPECT_EQ(Group(result, Person(result, 1).grp).Child(1), 3) << "the father keeps the son";
  // Both parents of @I9@ were imported, and so were both parents of @I6@, yet Reports asks for one
  // line: a lost child is reported once for the family, not once for each parent.
  EXPECT_TRUE(Reports(result, "child @I9@ was not imported; link left out"));
  EXPECT_TRUE(Reports(result, "child @I6@ was not imported; link left out"));
  // @F1@ counts although its couple was left out, because its child @I3@ is in.
  EXPECT_EQ(result.families, 3) << "the families with someone imported";
  // The stranger belongs to no family, so none is left to count.
  options.around = "@I7@";
  EXPECT_EQ(ImportGedcom(Kin(), options).families, 0);
  // A file that fits comes in whole, without a word; an unknown person is an error.
  const ImportResult whole = ImportGedcom(Kin());
  // With the default limit nine people fit, and then the home pointer does not start a selection.
  EXPECT_EQ(whole.pedRecords, 9);
  EXPECT_TRUE(whole.selection.empty());
  options.around = "@I99@";
  EXPECT_THROW(ImportGedcom(Kin(), options), std::invalid_argument);
}

TEST(GedcomMapping, PeopleBeyondTheRecordNumbersWhenNoneCanBeChosen) {
  // INDI records without cross-references are not counted ahead: those
  // beyond the record numbers are left out in the order of the file.
  installation::ImportOptions options;
  options.maxPeople = 2;
  const ImportResult result = ImportGedcom("0 HEAD\n0 INDI\n1 NAME A /B/\n0 INDI\n0 INDI\n0 TRLR\n", options);
  EXPECT_EQ(result.pedRecords, 2);
  EXPECT_EQ(result.dbi[18], "2");
  EXPECT_TRUE(Reports(result, "INDI (line 5): beyond the 2 people that a record number allows; not imported"));
}

TEST(GedcomMapping, BrokenLinksAreReported) {
  const ImportResult result = ImportGedcom(Individuals(2,
                                                       "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I9@\n1 CHIL @I2@\n1 CHIL @I2@\n"
                                                       "0 @I3@ INDI\n1 FAMS @F7@\n1 FAMC @F1@\n"
                                                       "0 INDI\n1 NAME No /Xref/\n"
                                                       "0 @I1@ INDI\n1 NAME Again /X/\n0 TRLR\n"));
  EXPECT_TRUE(Reports(result, "FAM @F1@ (line 9): WIFE @I9@: no such individual"));
  EXPECT_TRUE(Reports(result, "FAM @F1@ (line 11): CHIL @I2@ given twice"));
  EXPECT_TRUE(Reports(result, "INDI @I3@ (line 13): FAMS @F7@: no such family"));
  EXPECT_TRUE(Reports(result, "INDI @I3@ (line 14): FAMC @F1@: the family does not name this person as CHIL"));
  EXPECT_TRUE(Reports(result, "INDI (line 15): no cross-reference"));
  EXPECT_TRUE(Reports(result, "INDI @I1@ (line 17): cross-reference @I1@ given twice"));
  // The five are @I1@, @I2@, @I3@, the one without a cross-reference and the second @I1@. A faulty
  // or repeated cross-reference costs a person the links, not the record.
  ASSERT_EQ(result.pedRecords, 5) << "every individual is a person, in file order";
  EXPECT_EQ(Person(result, 4).firstName, Pad("No", 12));
  EXPECT_EQ(Person(result, 2).father, 1) << "links go to the first @I1@";
  EXPECT_EQ(Person(result, 2).mother, 0);
  // A FAMC line alone makes nobody a child: the family has to name the person with CHIL as well.
  EXPECT_EQ(Person(result, 3).father, 0);
}

// A field holds one event: further events of its kind that say something are
// reported, not dropped without a word; events that say nothing are not.
TEST(GedcomMapping, FurtherEventsOfAKindAreReported) {
  const ImportResult result = ImportGedcom(
      "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME A /B/\n1 BIRT Y\n1 BIRT\n2 DATE 1850\n1 BIRT\n2 PLAC Salem\n"
      "1 CHR\n1 BAPM\n2 DATE 1851\n1 DEAT\n2 DATE 1900\n1 FAMS @F1@\n"
      "0 @I2@ INDI\n1 NAME C /D/\n1 BIRT\n2 DATE 1852\n1 BIRT Y\n1 FAMS @F1@\n"
      "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 MARR\n2 DATE 1870\n1 MARR\n2 PLAC Lyon\n0 TRLR\n");
  EXPECT_EQ(Person(result, 1).birthDate, "00-00-1850");
  EXPECT_TRUE(Reports(result, "INDI @I1@ (line 3): birth of line 8 and baptism of line 11 left out: a field holds "
                              "one event, the first that gives a date or place"));
  EXPECT_TRUE(Reports(result, "FAM @F1@ (line 22): marriage of line 27 left out"));
  // Here the empty BIRT Y follows the dated one instead of coming before it, and it must stay
  // silent in that order too.
  EXPECT_FALSE(Reports(result, "INDI @I2@")) << "a BIRT that says nothing is not a further event";
}

// A person has one father and one mother: a second family that names the
// person as a child keeps the link in its child lists only, and says so.
TEST(GedcomMapping, AChildOfTwoFamiliesIsReported) {
  const ImportResult result = ImportGedcom(
      "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME A /One/\n0 @I2@ INDI\n1 NAME B /Two/\n"
      "0 @I3@ INDI\n1 NAME K /One/\n1 FAMC @F2@\n2 PEDI adopted\n1 FAMC @F1@\n"
      "0 @F1@ FAM\n1 HUSB @I1@\n1 CHIL @I3@\n0 @F2@ FAM\n1 HUSB @I2@\n1 CHIL @I3@\n0 TRLR\n");
  // The adoptive family @F2@ is named first and marked by its PEDI; the FAMC of @F1@ has no PEDI
  // and is taken as the birth family.
  EXPECT_EQ(Person(result, 3).father, 1) << "the birth family gives the parents";
  EXPECT_TRUE(Reports(result, "INDI @I3@ (line 7): a child of several families: father and mother from family @F1@; "
                              "@F2@ keeps the person in the parents' child lists only"));
}

// The GRP record holds the first marriage's sealing to spouse: a couple's
// second sealing is reported, for each of the two.
TEST(GedcomMapping, ASecondMarriagesSealingIsReported) {
  const ImportResult result = ImportGedcom(
      "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME H /One/\n1 SEX M\n0 @I2@ INDI\n1 NAME W /Two/\n1 SEX F\n"
      "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 SLGS\n2 DATE 3 MAR 1955\n"
      "0 @F2@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 SLGS\n2 DATE 4 APR 1965\n2 TEMP MANTI\n0 TRLR\n");
  // GRP record 2 is that of person 1, since record 1 is the blank one.
  EXPECT_EQ(Group(result, 2).grpDate3, "03-03-1955");
  // who[7] is the digit in "INDI @I1@", which picks the line where that person's record starts: 3
  // for the husband, 6 for the wife. "spouse 2" is the second marriage, though to the same
  // partner.
  for (const char* who : {"INDI @I1@", "INDI @I2@"})
    EXPECT_TRUE(Reports(result, std::string(who) + " (line " + (who[7] == '1' ? "3" : "6") +
                                    "): sealing to spouse (SLGS) of family @F2@ (spouse 2) left out: the GRP record "
                                    "holds the first marriage's only"));
}

TEST(GedcomMapping, AncestorCyclesAreBroken) {
  // I1 is the father of I2, who is the father of I3, who is the father of I1.
  const ImportResult result = ImportGedcom(Individuals(3,
                                                       "0 @F1@ FAM\n1 HUSB @I1@\n1 CHIL @I2@\n"
                                                       "0 @F2@ FAM\n1 HUSB @I2@\n1 CHIL @I3@\n"
                                                       "0 @F3@ FAM\n1 HUSB @I3@\n1 CHIL @I1@\n"
                                                       "0 @F4@ FAM\n1 HUSB @I3@\n1 CHIL @I3@\n0 TRLR\n"));
  // One link is enough to break a circle of three. The father of @I2@ is dropped, and the other
  // two links stay, so going up from person 1 leads to 3, then 2, then 0.
  EXPECT_TRUE(Reports(result, "INDI @I2@ (line 5): is his or her own ancestor through @I1@"));
  EXPECT_EQ(Person(result, 2).father, 0);
  EXPECT_EQ(Person(result, 3).father, 2);
  EXPECT_EQ(Person(result, 1).father, 3);
  EXPECT_EQ(Group(result, Person(result, 1).grp).Child(1), 0) << "the broken link leaves the child list too";
  // @F4@ is a circle of one person and is reported in words of its own. It leaves no trace in the
  // child list of @I3@, whose first entry is the child from @F3@.
  EXPECT_TRUE(Reports(result, "INDI @I3@ (line 7): named as his or her own child in family @F4@; left out"));
  EXPECT_EQ(Group(result, Person(result, 3).grp).Child(1), 1);
  EXPECT_EQ(Group(result, Person(result, 3).grp).Child(2), 0);
  // Walking up from anybody ends.
  for (int start = 1; start <= 3; ++start) {
    int steps = 0;
    // The chain holds three people, so a walk takes at most three steps. The limit of 10 keeps
    // this test from running forever if a circle is left in the links.
    for (int p = start; p > 0 && steps < 10; ++steps) p = Person(result, p).father;
    EXPECT_LT(steps, 10);
  }
}

TEST(GedcomMapping, CutAndUnreadableFiles) {
  // The text stops in the middle of a tag, with no line end. The person read up to there is kept,
  // and the loss shows in the report.
  const ImportResult cut = ImportGedcom("0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME Ann /Cut/\n1 BIR");
  EXPECT_TRUE(cut.readable);
  EXPECT_EQ(cut.pedRecords, 1);
  EXPECT_TRUE(Reports(cut, "the file ends without its TRLR line"));
  // Nothing at all, the start of a PNG image, and text that is no GEDCOM. The image's length of 16
  // must be given because its bytes hold zeros: without it the string would end after the first 8.
  for (const std::string& bytes : {std::string(), std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), std::string("hello\nworld\n")}) {
    const ImportResult none = ImportGedcom(bytes);
    EXPECT_FALSE(none.readable);
    EXPECT_TRUE(none.ped.empty());
  }
  EXPECT_TRUE(Reports(ImportGedcom("0 @I1@ INDI\n0 TRLR\n"), "line 1: the file does not start with a HEAD record"));
}

}  // namespace

namespace {

// What exports of other programs hold: a couple married twice with another
// marriage between, dates that the grammar does not hold whole, the header's
// place form, a name with its parts, and lines that break the grammar.
struct RealFiles : ::testing::Test {
  ImportResult result = ImportGedcom(Fixture("real_files.ged"));
};

TEST_F(RealFiles, EveryFamilyIsASpouseEntryOfItsOwn) {
  const PersonRecord joseph = Person(result, 1), anne = Person(result, 2);
  // A slot stands for a family, not for a person: the couple married each other twice, so the same
  // PED number fills two slots, each with its own date.
  EXPECT_EQ(joseph.spouse, (std::array<std::int16_t, 3>{2, 2, 0}));
  EXPECT_EQ(joseph.marriageDate1, "05-03-1850");
  EXPECT_EQ(joseph.marriageDate2, "09-09-1860");
  // Person 1 comes back after the marriage to person 3, so the slots do not have to be in the
  // order in which the file lists the families.
  EXPECT_EQ(anne.spouse, (std::array<std::int16_t, 3>{1, 3, 1})) << "in the order of her own FAMS lines";
  EXPECT_EQ(anne.marriageDate1, "05-03-1850");
  EXPECT_EQ(anne.marriageDate2, "00-00-1855");
  EXPECT_EQ(anne.marriageDate3, "09-09-1860");
  // The GRP record has fields for one marriage place, and the first marriage gets them. The places
  // of the later ones are reported for each spouse, numbered by that person's own slots: @F2@ is
  // spouse 3 for Anne but spouse 2 for Joseph.
  EXPECT_EQ(Group(result, anne.grp).marriagePlace1, Pad("Paris", 18));
  EXPECT_TRUE(Reports(result, "FAM @F2@ (line 48): the same couple as family @F1@"));
  EXPECT_TRUE(Reports(result, "INDI @I2@ (line 21): marriage place \", Nantes, , , ,\" of family @F3@ (spouse 2) left out"));
  EXPECT_TRUE(Reports(result, "INDI @I2@ (line 21): marriage place \", Lyon, , , ,\" of family @F2@ (spouse 3) left out"));
  EXPECT_TRUE(Reports(result, "INDI @I1@ (line 7): marriage place \", Lyon, , , ,\" of family @F2@ (spouse 2)"));
  EXPECT_FALSE(Reports(result, "Everything fitted"));
}

TEST_F(RealFiles, DatesAreReadWholeOrReportedWithTheirText) {
  EXPECT_EQ(Person(result, 1).birthDate, Pad("", 10));
  EXPECT_EQ(Person(result, 1).deathDate, "03-12-1637") << "a dual year with four digits";
  EXPECT_EQ(Person(result, 2).birthDate, Pad("", 10));
  // Picking out the part that can be read would turn "18 to 26 BC" into the year 26. A text that
  // is not understood as a whole therefore leaves the field blank and is quoted in the report.
  EXPECT_EQ(Person(result, 2).deathDate, Pad("", 10)) << "never a year of the common era";
  EXPECT_EQ(Person(result, 3).birthDate, Pad("", 10));
  EXPECT_TRUE(Reports(result, "INDI @I1@ (line 14): birth date \"941 (or 926)\" could not be read; left blank"));
  EXPECT_TRUE(Reports(result, "INDI @I2@ (line 25): birth date \"1450 and 1456\" could not be read"));
  EXPECT_TRUE(Reports(result, "INDI @I2@ (line 28): death date \"18 to 26 BC\" could not be read"));
  EXPECT_TRUE(Reports(result, "INDI @I3@ (line 38): birth date \"15 Nov 1037 (?)\" could not be read"));
}

TEST_F(RealFiles, PlacesFollowTheirForm) {
  const PersonRecord joseph = Person(result, 1), anne = Person(result, 2);
  // The header's form names what each comma-separated part is. Commune goes to the first field,
  // Departement to the second, and the third is shared by Region and Pays.
  EXPECT_EQ(joseph.birthPlace1, Pad("Versailles", 18));
  EXPECT_EQ(joseph.birthPlace2, Pad("Yvelines", 10)) << "the department, not the postal code";
  EXPECT_EQ(joseph.birthPlace3, Pad("Ile-de-France", 14)) << "the region, in the file's home country";
  EXPECT_EQ(joseph.deathPlace1, Pad("Chemille", 18));
  // This place fills only the Commune part. The form keeps its position meaningful, so the empty
  // parts after it do not push the town into another field.
  EXPECT_EQ(joseph.deathPlace3, Pad("", 14)) << "never the town in the part the charts print";
  EXPECT_EQ(anne.birthPlace1, Pad("Chemille", 18)) << "the hamlet is left out";
  // "Maine-et-Loire" is cut to the ten characters of the county field.
  EXPECT_EQ(anne.birthPlace2, Pad("Maine-et-L", 10));
  EXPECT_EQ(anne.birthPlace3, Pad("", 14));
  // A place's own form wins; runs of blanks stay.
  EXPECT_EQ(anne.deathPlace1, Pad("Boston", 18));
  EXPECT_EQ(anne.deathPlace2, Pad("Suffolk", 10));
  EXPECT_EQ(anne.deathPlace3, Pad("USA", 14));
  EXPECT_TRUE(Reports(result, "place form \"Lieudit, Commune, Code_INSEE, Departement, Region, Pays\": the parts "
                              "\"Lieudit\" and \"Code_INSEE\" of every place left out (no field)"));
  EXPECT_TRUE(Reports(result, "place form \"Lieudit, Commune, Code_INSEE, Departement, Region, Pays\": the part "
                              "\"Region\" is kept only where \"Pays\" is empty"));
  // Kept in a variable so that begin and end below come from the same vector.
  const std::vector<std::string> lines = result.report.Lines();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& line) { return line.find("place form") != std::string::npos; }),
            3)
      << "once per form, not per place: two of the header's, one of the place's own";

  // Without a form, empty leading parts are dropped before the parts are counted.
  const ImportResult bare = ImportGedcom(
      "0 HEAD\n0 @I1@ INDI\n1 BIRT\n2 PLAC , Chemille, , , ,\n1 DEAT\n2 PLAC ,,Kestle,  Ardmark\n0 TRLR\n");
  // The empty part in front is dropped, so Chemille counts as the first part and is the city. In
  // ",,Kestle,  Ardmark" two empty parts go, and of the two left the first is the city and the
  // second fills the third field, without its leading blanks.
  EXPECT_EQ(Person(bare, 1).birthPlace1, Pad("Chemille", 18));
  EXPECT_EQ(Person(bare, 1).birthPlace3, Pad("", 14));
  EXPECT_EQ(Person(bare, 1).deathPlace1, Pad("Kestle", 18));
  EXPECT_EQ(Person(bare, 1).deathPlace3, Pad("Ardmark", 14));
}

TEST(PlaceForm, WordsInEveryLanguageIgnoringCaseAccentsAndUnderscores) {
  using installation::PartNamed;
  using installation::PlacePart;
  // The word has to match as a whole: "Land" is a country, "Landkreis" a county and "Bundes_land"
  // a state. None marks a part that no field takes, such as a postal code.
  const struct {
    const char* word;
    PlacePart part;
  } cases[] = {
      {"Town", PlacePart::City},          {"COMMUNE", PlacePart::City},      {"Gemeinde", PlacePart::City},
      {"Plaats", PlacePart::City},        {"Parroquia", PlacePart::City},    {"Socken", PlacePart::City},
      {"F\u00f6rsamling", PlacePart::City}, {"Sogn", PlacePart::City},
      {"D\u00e9partement", PlacePart::County}, {"Landkreis", PlacePart::County}, {"L\u00e4n", PlacePart::County},
      {"Fylke", PlacePart::County},       {"District", PlacePart::County},
      {"R\u00e9gion", PlacePart::State},  {"Provincie", PlacePart::State},   {"Bundes_land", PlacePart::State},
      {"Estado", PlacePart::State},
      {"Pays", PlacePart::Country},       {"Pa\u00eds", PlacePart::Country}, {"Land", PlacePart::Country},
      {"Code_INSEE", PlacePart::None},    {"Lieudit", PlacePart::None},      {"Postal Code", PlacePart::None},
  };
  for (const auto& c : cases) EXPECT_EQ(PartNamed(c.word), c.part) << c.word;
}

TEST_F(RealFiles, NamesFromTheirParts) {
  const PersonRecord joseph = Person(result, 1);
  EXPECT_EQ(joseph.firstName, Pad("Joseph", 12));
  EXPECT_EQ(joseph.middleName, Pad("", 10));
  // The particle "de" belongs to the surname because it stands between the slashes of the NAME
  // text.
  EXPECT_EQ(joseph.lastName, Pad("de Allen", 14));
  EXPECT_TRUE(Reports(result, "INDI @I1@ (line 8): name \"Lt. Cmndr. Joseph \"John\" /de Allen/ jr.\": name prefix "
                              "\"Lt. Cmndr.\", nickname \"John\" and name suffix \"jr.\" left out (no field)"));
  EXPECT_EQ(Person(result, 2).middleName, Pad("Marie", 10));
  EXPECT_EQ(Person(result, 2).firstName, Pad("Anne", 12));
  // Without the parts: the quoted nickname and the prefix are no given names; runs of blanks are kept.
  const ImportResult plain = ImportGedcom(
      "0 HEAD\n0 @I1@ INDI\n1 NAME Dr. Mary \"Polly\" Ann /Van  Dyke/\n2 NPFX Dr.\n0 TRLR\n");
  // The prefix is recognised by its NPFX line and the nickname by its quotes, which leaves "Mary"
  // and "Ann" as the given names. The two blanks inside "Van  Dyke" are kept.
  EXPECT_EQ(Person(plain, 1).firstName, Pad("Mary", 12));
  EXPECT_EQ(Person(plain, 1).middleName, Pad("Ann", 10));
  EXPECT_EQ(Person(plain, 1).lastName, Pad("Van  Dyke", 14));
  EXPECT_TRUE(Reports(plain, "name prefix \"Dr.\" and nickname \"Polly\" left out (no field)"));
  // GIVN replaces the NAME text's given names and says so; the NAME text's surname, holding SPFX, stays.
  const ImportResult parts = ImportGedcom(
      "0 HEAD\n0 @I1@ INDI\n1 NAME Jo Bob /de Allen/\n2 GIVN Joseph\n2 SURN Allen\n2 SPFX de\n0 TRLR\n");
  EXPECT_EQ(Person(parts, 1).firstName, Pad("Joseph", 12));
  EXPECT_EQ(Person(parts, 1).lastName, Pad("de Allen", 14));
  // Compared as a whole line: it names the text that was dropped and the one that replaced it. The
  // surname is not mentioned, because SURN and SPFX agree with what the slashes hold.
  EXPECT_EQ(parts.report.Lines().back(),
            "INDI @I1@ (line 3): name \"Jo Bob /de Allen/\": the given names \"Jo Bob\" give way to GIVN \"Joseph\"");
}

TEST_F(RealFiles, BrokenLinesAreReported) {
  EXPECT_TRUE(Reports(result, "FAM @F2@ (line 51): CHIL without a cross-reference; left out"));
  EXPECT_TRUE(Reports(result, "line 40: cross-reference \"@I4\" is not closed by @"));
  // The faulty cross-reference "@I4" costs its line a finding, but the record still takes its
  // place as the fourth in the file.
  EXPECT_EQ(Person(result, 4).firstName, Pad("Unclosed", 12)) << "the person is still imported";
  // A text of a megabyte is quoted in part.
  const std::string longName(1 << 20, 'x');
  // 1 << 20 is 1,048,576 characters, used both as a cross-reference and as a name, so that each
  // kind of quotation in the report has to shorten it.
  const ImportResult huge = ImportGedcom("0 HEAD\n1 CHAR ASCII\n0 @" + longName + "@ INDI\n1 NAME " + longName + " /Y/\n0 TRLR\n");
  for (const std::string& line : huge.report.Lines()) {
    EXPECT_LT(line.size(), 300u);
    // A long text is quoted by its first 80 characters and three dots, which keeps the whole line
    // below 300 bytes.
    EXPECT_NE(line.find(std::string(80, 'x') + "..."), std::string::npos) << line.substr(0, 200);
  }
}

TEST(GedcomMapping, OtherScriptsInLatinLetters) {
  const ImportResult result = ImportGedcom(
      "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME Angeline /\u0417\u044b\u043a\u043e\u0432/\n"
      "1 BIRT\n2 PLAC \u0391\u03b8\u03ae\u03bd\u03b1, \u0395\u03bb\u03bb\u03ac\u03b4\u03b1\n0 TRLR\n");
  // Cyrillic and Greek have no place in the record as they stand, so the letters are rewritten in
  // Latin ones. The report gives both spellings.
  EXPECT_EQ(Person(result, 1).lastName, Pad("Zykov", 14));
  EXPECT_EQ(Person(result, 1).birthPlace1, Pad("Athena", 18));
  // One place is enough to make its country the home country, which is then left out and reported
  // with a count of 1.
  EXPECT_EQ(Person(result, 1).birthPlace3, Pad("", 14)) << "Greece, the file's home country, is left out";
  EXPECT_TRUE(Reports(result, "\u0395\u03bb\u03bb\u03ac\u03b4\u03b1 left out of 1 place: the file's home country"));
  EXPECT_TRUE(Reports(result, "INDI @I1@ (line 4): last name \"\u0417\u044b\u043a\u043e\u0432\" written as "
                              "\"Zykov\" (characters code page 437 lacks replaced)"));
  EXPECT_EQ(result.names[0].Surname(), "\u0417\u044b\u043a\u043e\u0432") << "the name index keeps the GEDCOM's text";
}

TEST(GedcomCharset, IbmWindowsIsTheWindowsCodePage) {
  const ImportResult result = ImportGedcom("0 HEAD\n1 CHAR IBM WINDOWS\n0 @I1@ INDI\n1 NAME Fran\xe7ois /\x8a/\n0 TRLR\n");
  EXPECT_EQ(result.charset, "ANSI (code page 1252)");
  EXPECT_EQ(Person(result, 1).firstName, Pad("Fran\x87ois", 12));
  EXPECT_EQ(ImportGedcom("0 HEAD\n1 CHAR IBM WINDOWS\n0 @I1@ INDI\n1 NAME Fran\u00e7ois\n0 TRLR\n").charset, "UTF-8");
}

}  // namespace

namespace {

// A large file: a report of megabytes gives every line back in order, and the
// caller hears how much of the input the import has done with.
TEST(GedcomMapping, LargeFilesKeepEveryReportLineAndReleaseTheirInput) {
  std::string text = "0 HEAD\n1 CHAR ASCII\n";
  // Each surname is too long and gives one finding. Persons 5000, 10000 and 15000 also have a date
  // that cannot be read, which makes 15003 lines in all.
  for (int i = 1; i <= 15000; ++i)
    text += "0 @I" + std::to_string(i) + "@ INDI\n1 NAME Ann /Featherstonehaugh-Pym-" + std::to_string(i) + "/\n1 NOTE " +
            std::string(60, 'n') + "\n" + (i % 5000 == 0 ? "1 BIRT\n2 DATE sometime\n" : "");
  text += "0 TRLR\n";
  std::vector<std::size_t> released;
  installation::ImportOptions options;
  // The callback receives a number of bytes counted from the start of the input. It holds
  // `released` by reference, so the vector has to outlive the import.
  options.release = [&released](std::size_t done) { released.push_back(done); };
  const ImportResult result = ImportGedcom(text, options);
  const std::vector<std::string> lines = result.report.Lines();
  ASSERT_EQ(lines.size(), 15003u);
  EXPECT_EQ(result.report.Count(), 15003u);
  // Each date finding puts one more line into the list, hence i / 5000. For 9000 that is index
  // 8999 + 1, behind the date of person 5000; for 15000 it is 14999 + 3, the last line.
  for (const int i : {1, 9000, 15000})
    EXPECT_EQ(lines[static_cast<std::size_t>(i - 1 + i / 5000)].find("INDI @I" + std::to_string(i) + "@ "), 0u) << i;
  const std::string report = result.report.Text();
  EXPECT_GT(report.size(), 1u << 20) << "beyond what the report keeps in memory";
  // Grouped by kind across what waited on the disk: the dates, then the cut names.
  const std::size_t dates = report.find("\nDates (3)\n"), cut = report.find("\nTexts cut or written in other letters (15000)\n");
  ASSERT_NE(dates, std::string::npos);
  ASSERT_NE(cut, std::string::npos);
  EXPECT_LT(dates, cut);
  EXPECT_LT(report.find("INDI @I15000@ (line"), cut) << "the last date line stands with the dates";
  // The second search starts at the heading, so it finds the other line of the same person, the
  // one about the cut surname.
  EXPECT_GT(report.find("INDI @I15000@ (line", cut), cut);
  EXPECT_EQ(report.size(), std::string(report).size());
  std::size_t total = 0;
  // One more for the line end. Together with the two headings, each with an empty line before it,
  // this must match the size of the report exactly, so a lost or doubled line shows.
  for (const std::string& line : lines) total += line.size() + 1;
  EXPECT_EQ(report.size(), total + std::string("\nDates (3)\n\nTexts cut or written in other letters (15000)\n").size())
      << "every line once, under its heading";
  // The report is taken out of a temporary result that is gone after this statement, so the new
  // object must have taken over the findings that waited on the disk as well.
  EXPECT_EQ(installation::ImportReport(ImportGedcom(text).report).Text(), result.report.Text()) << "a moved report";
  // At least two calls, so the caller hears something before the end. The numbers may not go down,
  // and the last one covers the whole input.
  ASSERT_GE(released.size(), 2u);
  EXPECT_TRUE(std::is_sorted(released.begin(), released.end()));
  EXPECT_EQ(released.back(), text.size());
}

}  // namespace

namespace {

// The report keeps each finding's kind: the file lists them by kind under
// headings with counts, and the summary counts them, and what no field takes.
TEST(GedcomReport, FindingsByKindAndWhatTheDatabaseHasNoPlaceFor) {
  const ImportResult result = ImportGedcom(
      "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME Ann /Featherstonehaugh-Pym/\n1 NAME Anna /Pym/\n1 BIRT\n2 DATE sometime\n"
      "2 SOUR @S1@\n3 PAGE 4\n1 EVEN\n2 TYPE Milestone\n1 EVEN\n1 ADOP\n1 OCCU Miller\n1 ASSO @I2@\n"
      "1 NOTE A note\n1 NOTE @N1@\n1 OBJE\n2 FILE a.jpg\n1 FAMS @F9@\n"
      "0 @I2@ INDI\n1 NAME Bob /Pym/\n1 BIRT\n2 DATE never\n"
      "0 @F1@ FAM\n1 HUSB @I2@\n1 DIV Y\n2 SOUR @S1@\n"
      "0 @S1@ SOUR\n1 REPO @R1@\n0 @R1@ REPO\n0 @N1@ NOTE Shared\n0 @O1@ OBJE\n0 TRLR\n");
  using installation::Finding;
  EXPECT_EQ(result.report.Count(Finding::Dates), 2u);
  // The surname that was cut. With the two dates and the link to the unknown family @F9@ it makes
  // the four findings of the summary below.
  EXPECT_EQ(result.report.Count(Finding::Fields), 1u);
  EXPECT_EQ(result.report.Count(Finding::Families), 1u);
  const std::string text = result.report.Text();
  // Found at 0, so the text begins with the empty line and the heading of the first kind.
  EXPECT_EQ(text.find("\nDates (2)\nINDI @I1@ (line 7): birth date \"sometime\""), 0u) << text;
  // The last date line is followed by an empty line and the next heading, which shows that the
  // dates of both people stand together.
  EXPECT_NE(text.find("\nINDI @I2@ (line 24): birth date \"never\" could not be read; left blank\n\nLinks between"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("\nLinks between people and families (1)\nINDI @I1@ (line 20): FAMS @F9@: no such family\n"),
            std::string::npos)
      << text;
  const installation::NotKept& unkept = result.report.Unkept();
  EXPECT_EQ(unkept.sources, 1);
  // The SOUR lines under BIRT and under DIV are citations. The record @S1@ itself is the one
  // source.
  EXPECT_EQ(unkept.citations, 2);
  EXPECT_EQ(unkept.notes, 2) << "a note of its own and a NOTE record; the pointer to it is not a second";
  // The OBJE inside the person and the OBJE record each count once.
  EXPECT_EQ(unkept.media, 2);
  EXPECT_EQ(unkept.repositories, 1);
  EXPECT_EQ(unkept.associations, 1);
  EXPECT_EQ(unkept.secondNames, 1);
  // Counted by tag over people and families together: DIV comes from the family, the others from
  // @I1@. The BIRT events are missing here because the database has fields for them.
  EXPECT_EQ(unkept.events, (std::map<std::string, long>{{"ADOP", 1}, {"DIV", 1}, {"EVEN", 2}, {"OCCU", 1}}));
  // The summary, as standard output and the report file begin.
  const std::string head = installation::ImportReportHead(result, "x.ged", installation::ParseImportTarget("d/N"));
  std::string joined = head;  // the lines as one, wherever they wrap
  // A wrapped line goes on with two blanks after the line end. Replacing the three characters by
  // one blank restores the sentence, so the checks do not depend on where it was broken.
  for (std::size_t at; (at = joined.find("\n  ")) != std::string::npos;) joined.replace(at, 3, " ");
  EXPECT_NE(joined.find("\n4 findings: 2 dates, 1 family links, 1 texts cut or rewritten\n"), std::string::npos)
      << head;
  // The words follow the counts, "1 source" but "2 notes", and the events appear under their
  // GEDCOM tags.
  EXPECT_NE(joined.find("\nNot kept (the database has no place for them): 1 source, 2 source citations, 2 notes, "
                        "2 media objects, 1 repository, 1 ADOP, 1 DIV, 2 EVEN, 1 OCCU, 1 association (ASSO), "
                        "1 second NAME\n"),
            std::string::npos)
      << head;
  EXPECT_NE(head.find("The full report: d/N-import.txt\n"), std::string::npos) << head;
  // The lists wrap within 79 columns.
  for (std::size_t from = head.find("\n4 findings"), end; (end = head.find('\n', from + 1)) != std::string::npos;
       from = end)
    EXPECT_LE(end - from - 1, 79u) << head.substr(from + 1, end - from - 1);
}

// A text of the file reaches the report with its control characters escaped.
TEST(GedcomReport, ControlCharactersOfTheFileAreShownEscaped) {
  const ImportResult result = ImportGedcom("0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 BIRT\n2 DATE 1 \x1b[2J\x07JAN\n0 TRLR\n");
  ASSERT_EQ(result.report.Lines().size(), 1u);
  // The escape character and the bell are shown as \x1B and \x07, with capital hex digits. The
  // printable "[2J" after the first stays as it is, so a terminal that shows the report prints the
  // text and does not obey it.
  EXPECT_NE(result.report.Lines()[0].find("\"1 \\x1B[2J\\x07JAN\""), std::string::npos) << result.report.Lines()[0];
}

}  // namespace
