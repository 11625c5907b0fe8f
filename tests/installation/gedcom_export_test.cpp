// The GEDCOM export: the round trip through the importer on the sample and on
// a database the importer made, the pairing of spouse entries into families,
// the placing of children, dates, and hostile records.
#include "installation/gedcom_export.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "frame/records.h"
#include "installation/gedcom_import.h"
#include "installation/installation_writer.h"
#include "installation/sample_source.h"
#include "installation/text_file_writer.h"
#include "platform/files.h"

namespace {

using frame::AddressRecord;
using frame::GroupRecord;
using frame::PersonRecord;
using installation::ExportOptions;
using installation::ExportSummary;
using installation::GedcomVersion;

constexpr const char* kBase = "db/TEST";

// A database as the bytes of its files.
struct Database {
  std::string ped, grp, adr;
  std::array<std::string, 61> dbi{};

  static Database Of(const installation::InstallationContent& content) {
    using installation::InstallationFile;
    Database db;
    db.ped = installation::InstallationRecords(content, InstallationFile::Ped);
    db.grp = installation::InstallationRecords(content, InstallationFile::Grp);
    db.adr = installation::InstallationRecords(content, InstallationFile::Adr);
    const std::vector<std::string> items =
        installation::InstallationItems(content, InstallationFile::Dbi, "01-01-2000");
    for (std::size_t i = 0; i < 60 && i < items.size(); ++i) db.dbi[i + 1] = items[i];
    return db;
  }
  static Database Of(const installation::ImportResult& result) {
    return {result.ped, result.grp, result.adr, result.dbi};
  }

  long People() const { return static_cast<long>(ped.size()) / frame::kPedLength; }
  static std::vector<std::uint8_t> Bytes(const std::string& file, long n, int length) {
    const auto from = static_cast<std::size_t>((n - 1) * length);
    if (n < 1 || from + static_cast<std::size_t>(length) > file.size()) return {};
    return {file.begin() + static_cast<std::ptrdiff_t>(from),
            file.begin() + static_cast<std::ptrdiff_t>(from + static_cast<std::size_t>(length))};
  }
  PersonRecord Person(long n) const { return frame::DecodePerson(Bytes(ped, n, frame::kPedLength)); }
  // The person's group and address records; blank ones when there are none.
  GroupRecord GroupOf(const PersonRecord& p) const {
    const auto bytes = Bytes(grp, p.grp, frame::kGrpLength);
    if (bytes.empty()) return frame::BlankGroup();
    const frame::GroupFileRecord record = frame::DecodeGroupFile(bytes, frame::kLargestRecordNumber);
    return record.IsGroup() ? record.group : frame::BlankGroup();
  }
  bool HasGroup(const PersonRecord& p) const {
    const auto bytes = Bytes(grp, p.grp, frame::kGrpLength);
    return !bytes.empty() && frame::DecodeGroupFile(bytes, frame::kLargestRecordNumber).IsGroup();
  }
  AddressRecord AddressOf(const PersonRecord& p) const {
    const auto bytes = Bytes(adr, p.adr, frame::kAdrLength);
    return bytes.empty() ? frame::BlankAddress() : frame::DecodeAddress(bytes);
  }

  void Into(platform::MemoryFiles& files) const {
    files.files[std::string(kBase) + ".PED"] = ped;
    files.files[std::string(kBase) + ".GRP"] = grp;
    files.files[std::string(kBase) + ".ADR"] = adr;
    files.files[std::string(kBase) + ".DBI"] =
        installation::FormatTextFile(std::vector<std::string>(dbi.begin() + 1, dbi.end()));
  }
};

struct Exported {
  std::string gedcom;
  ExportSummary summary;
  std::vector<std::string> report;
};

Exported ExportFrom(platform::Files& files, const ExportOptions& options = {}) {
  Exported out;
  out.summary = installation::ExportGedcom(
      files, kBase, options, [&](std::string_view b) { out.gedcom += b; },
      [&](const std::string& line) { out.report.push_back(line); });
  EXPECT_EQ(out.summary.findings, static_cast<long>(out.report.size()));
  return out;
}

Exported Export(const Database& db, const ExportOptions& options = {}) {
  platform::MemoryFiles files;
  db.Into(files);
  return ExportFrom(files, options);
}

installation::InstallationContent Sample() {
  return installation::ReadSampleSource(std::string(QZ7_SOURCE_DIR) + "/sample");
}

std::string Trim(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// Every field that both mappings carry, person by person, for PED 1 to `people`.
void ExpectSameFields(const Database& before, const Database& after, long people, bool lds) {
  ASSERT_GE(after.People(), people);
  for (long n = 1; n <= people; ++n) {
    SCOPED_TRACE("PED " + std::to_string(n));
    const PersonRecord a = before.Person(n), b = after.Person(n);
    const std::pair<const char*, std::string PersonRecord::*> texts[] = {
        {"firstName", &PersonRecord::firstName},     {"middleName", &PersonRecord::middleName},
        {"lastName", &PersonRecord::lastName},       {"birthDate", &PersonRecord::birthDate},
        {"deathDate", &PersonRecord::deathDate},     {"birthPlace1", &PersonRecord::birthPlace1},
        {"birthPlace2", &PersonRecord::birthPlace2}, {"birthPlace3", &PersonRecord::birthPlace3},
        {"deathPlace1", &PersonRecord::deathPlace1}, {"deathPlace2", &PersonRecord::deathPlace2},
        {"deathPlace3", &PersonRecord::deathPlace3}, {"pedUserField", &PersonRecord::pedUserField},
    };
    for (const auto& [name, member] : texts) EXPECT_EQ(a.*member, b.*member) << name;
    EXPECT_EQ(Trim(a.sex), Trim(b.sex));
    EXPECT_EQ(a.father, b.father);
    EXPECT_EQ(a.mother, b.mother);
    for (int k = 1; k <= 3; ++k) {
      EXPECT_EQ(a.spouse[static_cast<std::size_t>(k - 1)], b.spouse[static_cast<std::size_t>(k - 1)]) << "spouse " << k;
      EXPECT_EQ(Trim(a.MarriageDate(k)), Trim(b.MarriageDate(k))) << "marriage date " << k;
    }
    // A person without a group record has no group fields to keep (the
    // importer gives everyone one, filled from the families).
    if (!before.HasGroup(a)) continue;
    const GroupRecord ga = before.GroupOf(a), gb = after.GroupOf(b);
    std::vector<std::pair<const char*, std::string GroupRecord::*>> groupTexts = {
        {"christeningDate", &GroupRecord::christeningDate},     {"christeningPlace1", &GroupRecord::christeningPlace1},
        {"christeningPlace2", &GroupRecord::christeningPlace2}, {"christeningPlace3", &GroupRecord::christeningPlace3},
        {"marriagePlace1", &GroupRecord::marriagePlace1},       {"marriagePlace2", &GroupRecord::marriagePlace2},
        {"marriagePlace3", &GroupRecord::marriagePlace3},       {"burialDate", &GroupRecord::burialDate},
        {"burialPlace1", &GroupRecord::burialPlace1},           {"burialPlace2", &GroupRecord::burialPlace2},
        {"burialPlace3", &GroupRecord::burialPlace3},
    };
    if (lds) {
      groupTexts.insert(groupTexts.end(), {{"relDate", &GroupRecord::relDate},
                                           {"grpDate1", &GroupRecord::grpDate1},
                                           {"grpField1", &GroupRecord::grpField1},
                                           {"grpDate2", &GroupRecord::grpDate2},
                                           {"grpField2", &GroupRecord::grpField2},
                                           {"grpDate3", &GroupRecord::grpDate3},
                                           {"grpField3", &GroupRecord::grpField3}});
    }
    for (const auto& [name, member] : groupTexts) {
      // A marriage place that one partner's record leaves blank takes the other's.
      if (std::string_view(name).starts_with("marriagePlace") && Trim(ga.*member).empty()) continue;
      EXPECT_EQ(ga.*member, gb.*member) << name;
    }
    for (int k = 1; k <= GroupRecord::kChildCount; ++k) EXPECT_EQ(ga.Child(k), gb.Child(k)) << "child " << k;
    const AddressRecord aa = before.AddressOf(a), ab = after.AddressOf(b);
    EXPECT_EQ(aa.adrText1, ab.adrText1);
    EXPECT_EQ(aa.adrText2, ab.adrText2);
    EXPECT_EQ(aa.adrText3, ab.adrText3);
    EXPECT_EQ(aa.adrText4, ab.adrText4);
    EXPECT_EQ(aa.phone, ab.phone);
  }
}

installation::ImportResult Import(const std::string& gedcom, const std::string& dateFormat, const std::string& style) {
  installation::ImportOptions options;
  options.dateFormat = dateFormat;
  options.style = style;
  return installation::ImportGedcom(gedcom, options);
}

struct RoundTrip {
  GedcomVersion version;
  const char* dateFormat;
  const char* style;
};
std::string Name(const ::testing::TestParamInfo<RoundTrip>& info) {
  return std::string(info.param.version == GedcomVersion::V551 ? "Gedcom551" : "Gedcom70") + "Format" +
         info.param.dateFormat + info.param.style;
}

class SampleRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

// The sample in its own date format and style (and made LDS, so that its
// free GRP fields become ordinances): every field comes back.
TEST_P(SampleRoundTrip, EveryFieldComesBack) {
  installation::InstallationContent content = Sample();
  content.dbi[7] = GetParam().style;
  long ordinances = 0;
  if (std::string(GetParam().style) == "LDS") {
    // The LDS fields hold dates, statuses and temple codes in place of the free fields.
    const GroupRecord blank = frame::BlankGroup();
    for (auto& record : content.groups) {
      for (std::string GroupRecord::*field :
           {&GroupRecord::relDate, &GroupRecord::grpDate1, &GroupRecord::grpField1, &GroupRecord::grpDate2,
            &GroupRecord::grpField2, &GroupRecord::grpDate3, &GroupRecord::grpField3})
        record.group.*field = blank.*field;
    }
    for (const PersonRecord& p : content.persons) {
      if (p.grp <= 1 || p.ownPedNumber == 42) continue;
      GroupRecord& g = content.groups[static_cast<std::size_t>(p.grp - 1)].group;
      g.relDate = g.christeningDate;
      ordinances += !Trim(g.relDate).empty();
      if (!Trim(g.burialDate).empty()) g.grpDate2 = g.burialDate, g.grpField2 = "SLAKE", ++ordinances;
      if (p.father > 0) g.grpDate1 = "BIC", g.grpField1 = "LOGAN", ++ordinances;
    }
  }
  const Database before = Database::Of(content);
  ExportOptions options;
  options.version = GetParam().version;
  const Exported out = Export(before, options);
  EXPECT_TRUE(installation::GedcomFormProblems(out.gedcom, options.version).empty());
  EXPECT_EQ(out.summary.people, 41);  // the caption record PED 42 is no person
  if (std::string(GetParam().style) == "LDS") {
    EXPECT_GT(ordinances, 10);
    EXPECT_EQ(out.summary.ordinances, ordinances);
  }
  const installation::ImportResult result = Import(out.gedcom, "1", GetParam().style);
  ASSERT_TRUE(result.readable);
  for (const std::string& line : result.report.Lines()) ADD_FAILURE() << "import reports: " << line;
  EXPECT_EQ(result.people, 41);
  EXPECT_EQ(result.families, out.summary.families);
  ExpectSameFields(before, Database::Of(result), 41, std::string(GetParam().style) == "LDS");
}

INSTANTIATE_TEST_SUITE_P(Versions, SampleRoundTrip,
                         ::testing::Values(RoundTrip{GedcomVersion::V551, "1", "CHR"},
                                           RoundTrip{GedcomVersion::V70, "1", "CHR"},
                                           RoundTrip{GedcomVersion::V551, "1", "LDS"}),
                         Name);

class ImportedRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

// A database the importer made from the bundled GEDCOM file, in each date
// format: its export imports into the same records, PED numbers included.
TEST_P(ImportedRoundTrip, EveryFieldComesBack) {
  std::ifstream in(std::string(QZ7_SOURCE_DIR) + "/sample/sample.ged", std::ios::binary);
  const std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const installation::ImportResult first = Import(source, GetParam().dateFormat, GetParam().style);
  ASSERT_GT(first.people, 5);
  const Database before = Database::Of(first);
  ExportOptions options;
  options.version = GetParam().version;
  const Exported out = Export(before, options);
  EXPECT_TRUE(installation::GedcomFormProblems(out.gedcom, options.version).empty());
  EXPECT_EQ(out.summary.people, first.people);
  const installation::ImportResult second = Import(out.gedcom, GetParam().dateFormat, GetParam().style);
  EXPECT_EQ(second.people, first.people);
  ExpectSameFields(before, Database::Of(second), first.people, std::string(GetParam().style) == "LDS");
}

INSTANTIATE_TEST_SUITE_P(DateFormats, ImportedRoundTrip,
                         ::testing::Values(RoundTrip{GedcomVersion::V551, "1", "CHR"},
                                           RoundTrip{GedcomVersion::V551, "2", "LDS"},
                                           RoundTrip{GedcomVersion::V70, "3", "CHR"}),
                         Name);

// ---------------------------------------------------------------------------
// A small database built by hand, and the GEDCOM records by cross-reference.

struct Builder {
  installation::InstallationContent content;
  Builder() {
    content.dbi[1] = "1";
    content.dbi[2] = "Y";
    content.dbi[7] = "CHR";
    content.dbi[8] = "Y";
    content.groups.push_back(frame::GroupFileRecord{'G', frame::BlankGroup(), {}, {}});
    // References to records stay valid while a test builds.
    content.persons.reserve(64);
    content.groups.reserve(64);
  }
  PersonRecord& Person(long n, const std::string& first, const std::string& sex) {
    while (static_cast<long>(content.persons.size()) < n) {
      PersonRecord p = frame::BlankPerson();
      p.ownPedNumber = static_cast<std::int16_t>(content.persons.size() + 1);
      content.persons.push_back(p);
    }
    PersonRecord& p = content.persons[static_cast<std::size_t>(n - 1)];
    p.inUse = true;
    p.firstName = first;
    p.sex = sex;
    return p;
  }
  // A group record for person n holding `children`.
  GroupRecord& Group(long n, std::initializer_list<std::int16_t> children = {}) {
    frame::GroupFileRecord record{'G', frame::BlankGroup(), {}, {}};
    int k = 1;
    for (const std::int16_t c : children) record.group.Child(k++) = c;
    content.groups.push_back(record);
    content.persons[static_cast<std::size_t>(n - 1)].grp = static_cast<std::int16_t>(content.groups.size());
    return content.groups.back().group;
  }
  Exported Export(const ExportOptions& options = {}) const { return ::Export(Database::Of(content), options); }
};

// The lines of each level-0 record, by its cross-reference ("@I1@", "HEAD").
std::map<std::string, std::vector<std::string>> Records(const std::string& gedcom) {
  std::map<std::string, std::vector<std::string>> records;
  std::string current;
  std::size_t at = gedcom.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  while (at < gedcom.size()) {
    const std::size_t end = gedcom.find('\n', at);
    const std::string line = gedcom.substr(at, end - at);
    at = end + 1;
    if (line.starts_with("0 ")) {
      const std::string rest = line.substr(2);
      current = rest.front() == '@' ? rest.substr(0, rest.find(' ')) : rest;
    }
    records[current].push_back(line);
  }
  return records;
}

// The families as "HUSB WIFE: MARR date; CHIL ...", in order.
std::vector<std::string> Families(const std::string& gedcom) {
  std::vector<std::string> out;
  for (const auto& [xref, lines] : Records(gedcom)) {
    if (!xref.starts_with("@F")) continue;
    std::string husband = "-", wife = "-", date, children;
    for (const std::string& line : lines) {
      if (line.starts_with("1 HUSB ")) husband = line.substr(7);
      if (line.starts_with("1 WIFE ")) wife = line.substr(7);
      if (line.starts_with("2 DATE ")) date = line.substr(7);
      if (line.starts_with("1 CHIL ")) children += " " + line.substr(7);
    }
    out.push_back(xref + " " + husband + " " + wife + ":" + (date.empty() ? "" : " " + date) + ";" + children);
  }
  std::sort(out.begin(), out.end());
  return out;
}

::testing::AssertionResult Reports(const Exported& out, const std::string& text) {
  const auto count = std::count_if(out.report.begin(), out.report.end(),
                                   [&](const std::string& line) { return line.find(text) != std::string::npos; });
  if (count == 1) return ::testing::AssertionSuccess();
  std::string all;
  for (const std::string& line : out.report) all += "\n  " + line;
  return ::testing::AssertionFailure() << count << " report lines hold \"" << text << "\":" << all;
}

// A couple who married twice gives two families, each with its own date; a
// pointer that one side holds still makes a family; a second wife's entry
// pairs with her own entry, not with the first wife's.
TEST(ExportFamilies, SpouseEntriesPairInOrder) {
  Builder b;
  PersonRecord& adam = b.Person(1, "Adam", "M");
  PersonRecord& beth = b.Person(2, "Beth", "F");
  PersonRecord& cora = b.Person(3, "Cora", "F");
  b.Person(4, "Dina", "F");
  adam.spouse = {2, 3, 2};
  adam.marriageDate1 = "01-01-1900";
  adam.marriageDate2 = "02-02-1910";
  adam.marriageDate3 = "03-03-1920";
  beth.spouse = {1, 1, 0};
  beth.marriageDate1 = "01-01-1900";
  beth.marriageDate2 = "04-04-1921";  // differs from Adam's third entry
  cora.spouse = {1, 0, 0};
  cora.marriageDate1 = "02-02-1910";
  adam.marriageDate2 = "";                  // the wife's date where the husband's entry has none
  b.content.persons[3].spouse = {1, 0, 0};  // Dina names Adam, who does not name her
  const Exported out = b.Export();
  EXPECT_EQ(Families(out.gedcom),
            (std::vector<std::string>{"@F1@ @I1@ @I2@: 1 JAN 1900;", "@F2@ @I1@ @I3@: 2 FEB 1910;",
                                      "@F3@ @I1@ @I2@: 3 MAR 1920;", "@F4@ @I1@ @I4@:;"}));
  EXPECT_TRUE(Reports(out, "PED 2: marriage date 2 \"04-04-1921\" differs"));
  EXPECT_TRUE(Reports(out, "PED 4: spouse 1, PED 1, has no spouse entry that names this person back"));
  // Each person lists his or her families in the order of the entries.
  const auto records = Records(out.gedcom);
  const auto& adamLines = records.at("@I1@");
  EXPECT_EQ(std::vector<std::string>(adamLines.end() - 4, adamLines.end()),
            (std::vector<std::string>{"1 FAMS @F1@", "1 FAMS @F2@", "1 FAMS @F3@", "1 FAMS @F4@"}));
  EXPECT_TRUE(installation::GedcomFormProblems(out.gedcom, GedcomVersion::V551).empty());
}

// A couple who married, parted and married again, with another marriage of
// hers in between: the export and its import give the same spouse entries
// and marriage dates, entry by entry.
TEST(ExportFamilies, RemarriedCoupleComesBackEntryForEntry) {
  Builder b;
  PersonRecord& adam = b.Person(1, "Adam", "M");
  PersonRecord& beth = b.Person(2, "Beth", "F");
  PersonRecord& carl = b.Person(3, "Carl", "M");
  adam.spouse = {2, 2, 0};
  adam.marriageDate1 = "05-06-1900";
  adam.marriageDate2 = "07-08-1920";
  beth.spouse = {1, 3, 1};
  beth.marriageDate1 = "05-06-1900";
  beth.marriageDate2 = "01-02-1910";
  beth.marriageDate3 = "07-08-1920";
  carl.spouse = {2, 0, 0};
  carl.marriageDate1 = "01-02-1910";
  b.Group(1);
  b.Group(2);
  b.Group(3);
  const Database before = Database::Of(b.content);
  const Exported out = b.Export();
  EXPECT_EQ(Families(out.gedcom),
            (std::vector<std::string>{"@F1@ @I1@ @I2@: 6 MAY 1900;", "@F2@ @I1@ @I2@: 8 JUL 1920;",
                                      "@F3@ @I3@ @I2@: 2 JAN 1910;"}));
  const installation::ImportResult result = Import(out.gedcom, "1", "CHR");
  ASSERT_TRUE(result.readable);
  EXPECT_EQ(result.people, 3);
  ExpectSameFields(before, Database::Of(result), 3, false);
}

// Husband and wife by sex; two of one sex or no sex: the lower PED number.
TEST(ExportFamilies, HusbandAndWifeBySex) {
  Builder b;
  b.Person(1, "Fay", "F").spouse = {2, 0, 0};
  b.Person(2, "Gil", "M").spouse = {1, 0, 0};
  b.Person(3, "Hal", "M").spouse = {4, 0, 0};
  b.Person(4, "Ian", "M").spouse = {3, 0, 0};
  b.Person(5, "Jo", " ").spouse = {6, 0, 0};
  b.Person(6, "Kim", "F").spouse = {5, 0, 0};
  const Exported out = b.Export();
  EXPECT_EQ(Families(out.gedcom),
            (std::vector<std::string>{"@F1@ @I2@ @I1@:;", "@F2@ @I3@ @I4@:;", "@F3@ @I5@ @I6@:;"}));
  EXPECT_TRUE(Reports(out, "PED 3: spouse PED 4 is of the same sex; PED 3 written as HUSB"));
  EXPECT_TRUE(Reports(out, "PED 5: spouse PED 6 or this person has no sex"));
}

// A child goes where its own pointers say; one listed by other parents is
// reported; one with a single parent pointer goes into that parent's family
// with the partner who lists it too, else into a family of the parent alone.
TEST(ExportFamilies, ChildrenGoWhereTheirPointersSay) {
  Builder b;
  b.Person(1, "Pa", "M").spouse = {2, 0, 0};
  b.Person(2, "Ma", "F").spouse = {1, 0, 0};
  b.Group(1, {3, 4, 5});
  b.Group(2, {4, 3});
  PersonRecord& both = b.Person(3, "Both", "F");
  both.father = 1;
  both.mother = 2;
  b.Person(4, "Dad", "M").father = 1;    // listed by both parents: their family
  b.Person(5, "Other", "M").father = 6;  // listed by Pa, points to Ned
  b.Person(6, "Ned", "M");
  b.Person(7, "Lone", "F").mother = 2;  // listed by nobody: Ma alone
  const Exported out = b.Export();
  EXPECT_EQ(Families(out.gedcom),
            (std::vector<std::string>{"@F1@ @I1@ @I2@:; @I3@ @I4@", "@F2@ @I6@ -:; @I5@", "@F3@ - @I2@:; @I7@"}));
  EXPECT_TRUE(Reports(out, "PED 5: listed as a child by PED 1 but its own parent pointers name other parents"));
}

// Pointers out of range, to records not in use, to the person itself or
// forming a loop of ancestors are left out and reported.
TEST(ExportFamilies, BadPointersAreLeftOut) {
  Builder b;
  PersonRecord& a = b.Person(1, "A", "M");
  a.father = 2;
  a.mother = 99;
  a.spouse = {1, 3, 0};
  b.Person(2, "B", "M").father = 1;
  b.Person(3, "C", "F").inUse = false;
  b.content.persons[2].inUseByte = 0;
  b.Group(2, {-5, 40});
  const Exported out = b.Export();
  EXPECT_TRUE(Reports(out, "PED 1: mother PED 99 lies beyond the PED file; left out"));
  EXPECT_TRUE(Reports(out, "PED 1: spouse 1 PED 1 is this person; left out"));
  EXPECT_TRUE(Reports(out, "PED 1: spouse 2 PED 3 is not in use; left out"));
  EXPECT_TRUE(Reports(out, "makes the person his or her own ancestor; left out"));
  EXPECT_TRUE(Reports(out, "PED 2: child PED 40 lies beyond the PED file"));
  EXPECT_EQ(out.summary.people, 2);
  EXPECT_EQ(Records(out.gedcom).count("@I3@"), 0u);
  EXPECT_TRUE(installation::GedcomFormProblems(out.gedcom, GedcomVersion::V551).empty());
}

// ---------------------------------------------------------------------------
// Dates, places and texts.

struct DateCase {
  const char* code;
  const char* stored;
  const char* line;  // the line under BIRT
};

TEST(ExportDates, EachFormatAndPartialDates) {
  const DateCase cases[] = {
      {"1", "03-12-1894", "2 DATE 12 MAR 1894"},  {"1", "03-00-1894", "2 DATE MAR 1894"},
      {"1", "00-00-1894", "2 DATE 1894"},         {"2", "12-03-1894", "2 DATE 12 MAR 1894"},
      {"2", "29-02-1900", "2 DATE @#DJULIAN@ 29 FEB 1900"}, {"2", "29-02-2000", "2 DATE 29 FEB 2000"},
      {"3", "12mar1894 ", "2 DATE 12 MAR 1894"},  {"3", "000001894 ", "2 DATE 1894"},
      {"3", "12Xyz1894 ", "2 DATE (12Xyz1894)"},  {"3", "00Mar1894", "2 DATE MAR 1894"},
      {"1", "about 1850", "2 DATE ABT 1850"},     {"1", "00-05-1850", "2 DATE (00-05-1850)"},
      {"1", "abt   1850", "2 DATE ABT 1850"},     {"3", "  bef1850 ", "2 DATE BEF 1850"},
      {"1", "bet   1752", "2 DATE (bet 1752)"},   {"1", "ca 1850 ?", "2 DATE (ca 1850 ?)"},
      {"1", "12-03-0000", "2 DATE (12-03-0000)"},
  };
  for (const DateCase& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " \"" + c.stored + "\"");
    Builder b;
    b.content.dbi[1] = c.code;
    b.Person(1, "A", "M").birthDate = c.stored;
    const Exported out = b.Export();
    const auto records = Records(out.gedcom);
    const auto& lines = records.at("@I1@");
    const auto birth = std::find(lines.begin(), lines.end(), "1 BIRT");
    ASSERT_NE(birth, lines.end());
    EXPECT_EQ(*(birth + 1), c.line);
    // A date phrase of the date words says all the field says: not reported.
    const bool unread = std::string(c.line).find('(') != std::string::npos && std::string(c.stored) != "bet   1752";
    EXPECT_EQ(out.report.size(), unread ? 1u : 0u);
    EXPECT_TRUE(installation::GedcomFormProblems(out.gedcom, GedcomVersion::V551).empty());
  }
  // GEDCOM 7 writes the phrase as a PHRASE, and the Julian calendar as its word.
  Builder b;
  b.Person(1, "A", "M").birthDate = "ca 1850 ?";
  b.Person(2, "B", "F").birthDate = "02-29-1700";
  b.Person(2, "B", "F").deathDate = "deceased";
  ExportOptions v7;
  v7.version = GedcomVersion::V70;
  const std::string gedcom = b.Export(v7).gedcom;
  EXPECT_NE(gedcom.find("1 BIRT\n2 DATE\n3 PHRASE ca 1850 ?\n"), std::string::npos);
  EXPECT_NE(gedcom.find("1 BIRT\n2 DATE JULIAN 29 FEB 1700\n"), std::string::npos);
  EXPECT_NE(gedcom.find("1 DEAT Y\n"), std::string::npos);
  EXPECT_TRUE(installation::GedcomFormProblems(gedcom, GedcomVersion::V70).empty());
}

// The date words, a death without its date and a day of the Julian calendar
// only come back through export and import, in each format and version.
TEST(ExportDates, WordsDeceasedAndJulianDaysComeBack) {
  const struct {
    const char* code;
    const char *word, *range, *julian;
  } formats[] = {
      {"1", "abt   1750", "bet   1752", "02-29-1700"},
      {"2", "bef   1801", "bet   1752", "29-02-1700"},
      {"3", "  aft1801 ", "  bet1752 ", "29Feb1700 "},
  };
  for (const auto& f : formats) {
    for (const GedcomVersion version : {GedcomVersion::V551, GedcomVersion::V70}) {
      SCOPED_TRACE(std::string(f.code) + (version == GedcomVersion::V70 ? " 7.0" : " 5.5.1"));
      Builder b;
      b.content.dbi[1] = f.code;
      PersonRecord& one = b.Person(1, "A", "M");
      one.birthDate = f.word;
      one.deathDate = "deceased  ";
      PersonRecord& two = b.Person(2, "B", "F");
      two.birthDate = f.range;
      two.deathDate = f.julian;
      ExportOptions options;
      options.version = version;
      const Exported out = b.Export(options);
      for (const std::string& line : out.report) ADD_FAILURE() << line;
      const installation::ImportResult back = Import(out.gedcom, f.code, "CHR");
      const Database after = Database::Of(back);
      ASSERT_EQ(back.people, 2);
      EXPECT_EQ(after.Person(1).birthDate, f.word);
      EXPECT_EQ(after.Person(1).deathDate, "deceased  ");
      EXPECT_EQ(after.Person(2).birthDate, f.range);
      EXPECT_EQ(after.Person(2).deathDate, f.julian);
    }
  }
}

// The date format and the style: DBI entries 2 and 8 first, then PROGINFO.QZ7
// beside the database, then the options over both.
TEST(ExportDates, FormatAndStyleAsTheProgramsReadThem) {
  Builder b;
  b.content.dbi[1] = "2";
  b.content.dbi[2] = "N";
  b.content.dbi[8] = "N";
  b.Person(1, "A", "M").birthDate = "03-12-1894";
  b.Group(1).relDate = "05-06-1900";
  platform::MemoryFiles files;
  Database::Of(b.content).Into(files);
  std::vector<std::string> proginfo(120);
  proginfo[12] = "1";    // entry 13
  proginfo[13] = "LDS";  // entry 14
  files.files["db/PROGINFO.QZ7"] = installation::FormatTextFile(proginfo);
  const Exported fromProginfo = ExportFrom(files);
  EXPECT_EQ(fromProginfo.summary.dateFormat, "1");
  EXPECT_EQ(fromProginfo.summary.style, "LDS");
  EXPECT_NE(fromProginfo.gedcom.find("2 DATE 12 MAR 1894"), std::string::npos);
  EXPECT_NE(fromProginfo.gedcom.find("1 BAPL\n2 DATE 6 MAY 1900\n"), std::string::npos);
  // Both files with a lone CR at each line end, as the programs take them.
  platform::MemoryFiles crOnly = files;
  for (auto& [name, bytes] : crOnly.files) {
    if (!name.ends_with(".DBI") && !name.ends_with("PROGINFO.QZ7")) continue;
    std::erase(bytes, '\n');
    ASSERT_NE(bytes.find('\r'), std::string::npos) << name;
  }
  const Exported fromCrOnly = ExportFrom(crOnly);
  EXPECT_EQ(fromCrOnly.summary.dateFormat, "1");
  EXPECT_EQ(fromCrOnly.summary.style, "LDS");
  EXPECT_EQ(fromCrOnly.gedcom, fromProginfo.gedcom);
  ExportOptions options;
  options.dateFormat = "2";
  options.style = "CHR";
  const Exported given = ExportFrom(files, options);
  EXPECT_NE(given.gedcom.find("2 DATE 3 DEC 1894"), std::string::npos);
  EXPECT_NE(given.gedcom.find("1 FACT 05-06-1900\n2 TYPE Rel. Date\n"), std::string::npos);
}

// An ordinance status in place of a date: STAT in 5.5.1; GEDCOM 7 wants the
// date the status was set, so there it is a phrase. A temple that is no
// temple code goes into a note in 5.5.1. A residence has a text in 7.0.
TEST(ExportTexts, OrdinancesAndResidenceByVersion) {
  Builder b;
  b.content.dbi[7] = "LDS";
  b.Person(1, "A", "M").adr = 2;
  GroupRecord& g = b.Group(1);
  g.relDate = "child";
  g.grpDate2 = "01-02-1990";
  g.grpField2 = "St. Alder";
  AddressRecord blank = frame::BlankAddress();
  b.content.addresses = {blank, blank};
  b.content.addresses[1].adrText1 = "1 Elm St";
  b.content.addresses[1].adrText2 = "Town";
  const Exported five = b.Export();
  EXPECT_NE(five.gedcom.find("1 BAPL\n2 STAT CHILD\n1 ENDL\n2 DATE 2 JAN 1990\n2 NOTE Temple: St. Alder\n"),
            std::string::npos);
  EXPECT_NE(five.gedcom.find("1 RESI\n2 ADDR 1 Elm St\n3 CONT Town\n"), std::string::npos);
  EXPECT_TRUE(Reports(five, "PED 1: ENDL temple \"St. Alder\" is not a temple code"));
  ExportOptions v7;
  v7.version = GedcomVersion::V70;
  const Exported seven = b.Export(v7);
  EXPECT_NE(seven.gedcom.find("1 BAPL\n2 DATE\n3 PHRASE child\n1 ENDL\n2 DATE 2 JAN 1990\n2 TEMP St. Alder\n"),
            std::string::npos);
  EXPECT_NE(seven.gedcom.find("1 RESI 1 Elm St, Town\n2 ADDR 1 Elm St\n"), std::string::npos);
  EXPECT_TRUE(Reports(seven, "PED 1: BAPL status \"child\" written as a date phrase"));
}

// Places keep their three parts; text goes from code page 437 to UTF-8 and
// at signs are doubled.
TEST(ExportTexts, PlacesNamesAndCharacters) {
  Builder b;
  PersonRecord& p = b.Person(1, "J\x82r\x93me", "M");  // Jérôme
  p.lastName = "M@ller";
  p.birthPlace2 = "Suffolk";
  p.birthPlace3 = "USA";
  p.deathPlace1 = "Boston";
  const std::string gedcom = b.Export().gedcom;
  EXPECT_NE(gedcom.find("1 NAME Jérôme /M@@ller/\n"), std::string::npos);
  EXPECT_NE(gedcom.find("1 BIRT\n2 PLAC , Suffolk, USA\n"), std::string::npos);
  EXPECT_NE(gedcom.find("1 DEAT\n2 PLAC Boston, ,\n"), std::string::npos);
  EXPECT_TRUE(
      gedcom.starts_with("\xEF\xBB\xBF"
                         "0 HEAD\n"));
  EXPECT_NE(gedcom.find("1 CHAR UTF-8\n"), std::string::npos);
  ExportOptions v7;
  v7.version = GedcomVersion::V70;
  const std::string seven = b.Export(v7).gedcom;
  EXPECT_TRUE(seven.starts_with("0 HEAD\n1 GEDC\n2 VERS 7.0\n"));
  EXPECT_NE(seven.find("1 NAME Jérôme /M@ller/\n"), std::string::npos);
}

// Name fields through export and import: the first-and-middle split comes
// back where GEDCOM can say it, a slash inside a name stays inside it, and
// what cannot come back is reported by the export.
TEST(ExportTexts, NamesComeBackOrSaySo) {
  Builder b;
  const struct {
    const char *first, *middle, *last;
    const char *backFirst, *backMiddle;
  } names[] = {
      {"Mary Ann", "Lou", "Roe", "Mary Ann", "Lou"},
      {"Anne/Marie", "", "Smith/Jones", "Anne/Marie", ""},
      {"Joseph", "\"Joe\"", "Roe", "Joseph", ""},
      {"", "Lou", "Roe", "Lou", ""},
      {"tai lang", "", "shan tian", "tai", "lang"},
  };
  long n = 0;
  for (const auto& name : names) {
    PersonRecord& p = b.Person(++n, name.first, "F");
    p.middleName = name.middle;
    p.lastName = name.last;
  }
  for (const GedcomVersion version : {GedcomVersion::V551, GedcomVersion::V70}) {
    ExportOptions options;
    options.version = version;
    const Exported out = b.Export(options);
    EXPECT_TRUE(installation::GedcomFormProblems(out.gedcom, version).empty());
    const auto records = Records(out.gedcom);
    const std::vector<std::string>& anne = records.at("@I2@");
    EXPECT_NE(std::find(anne.begin(), anne.end(), "1 NAME Anne\u2044Marie /Smith\u2044Jones/"), anne.end())
        << "a slash inside a name field is no surname's";
    const std::vector<std::string>& joseph = records.at("@I3@");
    EXPECT_NE(std::find(joseph.begin(), joseph.end(), "2 NICK Joe"), joseph.end());
    EXPECT_TRUE(Reports(out, "PED 3: nickname \"Joe\" written as NICK"));
    EXPECT_TRUE(Reports(out, "PED 4: first name \"\" and middle name \"Lou\" come back"));
    EXPECT_TRUE(Reports(out, "PED 5: first name \"tai lang\" and middle name \"\" come back from GEDCOM as first "
                             "name \"tai\" and middle name \"lang\""));
    const installation::ImportResult back = Import(out.gedcom, "1", "CHR");
    const Database db = Database::Of(back);
    n = 0;
    for (const auto& name : names) {
      const PersonRecord p = db.Person(++n);
      SCOPED_TRACE("PED " + std::to_string(n));
      EXPECT_EQ(Trim(p.firstName), name.backFirst);
      EXPECT_EQ(Trim(p.middleName), name.backMiddle);
      EXPECT_EQ(Trim(p.lastName), name.last);
    }
    // The import says only what the export said it would: the nickname left out.
    const std::vector<std::string> lines = back.report.Lines();
    ASSERT_EQ(lines.size(), 1u) << back.report.Text();
    EXPECT_TRUE(lines[0].starts_with("INDI @I3@ ")) << lines[0];
    EXPECT_TRUE(lines[0].ends_with(": name \"Joseph \"Joe\" /Roe/\": nickname \"Joe\" left out (no field)")) << lines[0];
  }
}

// Records of random bytes: the export ends, and writes well-formed GEDCOM.
TEST(ExportHostile, RandomRecordsGiveWellFormedGedcom) {
  std::mt19937 random(20);
  for (int round = 0; round < 20; ++round) {
    Database db;
    auto bytes = [&](std::size_t n) {
      std::string out(n, '\0');
      for (char& c : out) c = static_cast<char>(random() % 4 == 0 ? random() % 12 : random() % 256);
      return out;
    };
    db.ped = bytes(frame::kPedLength * 12);
    db.grp = bytes(frame::kGrpLength * 9);
    db.adr = bytes(frame::kAdrLength * 5);
    db.dbi[1] = std::to_string(1 + round % 3);
    db.dbi[2] = "Y";
    db.dbi[7] = round % 2 ? "LDS" : "CHR";
    db.dbi[8] = "Y";
    db.dbi[19] = "9";
    db.dbi[43] = std::to_string(round % 13);
    for (const GedcomVersion version : {GedcomVersion::V551, GedcomVersion::V70}) {
      ExportOptions options;
      options.version = version;
      const Exported out = Export(db, options);
      const auto problems = installation::GedcomFormProblems(out.gedcom, version);
      EXPECT_TRUE(problems.empty()) << problems.front() << "\n" << out.gedcom;
    }
  }
}

TEST(ExportFiles, MissingFilesAndTheFormCheck) {
  platform::MemoryFiles files;
  EXPECT_THROW(ExportFrom(files), installation::DatabaseUnreadable);
  Builder b;
  b.Person(1, "A", "M");
  Database::Of(b.content).Into(files);
  files.files.erase(std::string(kBase) + ".GRP");
  EXPECT_TRUE(Reports(ExportFrom(files), "db/TEST.GRP is missing"));
  files.files.erase(std::string(kBase) + ".PED");
  EXPECT_THROW(ExportFrom(files), installation::DatabaseUnreadable);
  // The form check finds what a reader would stumble over.
  const std::string bad = "0 HEAD\n2 SOUR X\n1 NOTE a@b\n1 FAMC @F9@\n0 @I1@ INDI\n0 @I1@ INDI\n1 NAME \x01\n";
  const std::vector<std::string> problems = installation::GedcomFormProblems(bad, GedcomVersion::V70);
  for (const char* expected :
       {"no byte order mark", "line 2: the level steps up", "@F9@ is not defined",
        "line 6: a cross-reference defined twice", "line 7: a control character", "does not end with 0 TRLR"}) {
    const bool found = std::any_of(problems.begin(), problems.end(),
                                   [&](const std::string& p) { return p.find(expected) != std::string::npos; });
    EXPECT_EQ(found, std::string(expected) != "no byte order mark") << expected;
  }
  EXPECT_FALSE(installation::GedcomFormProblems(bad, GedcomVersion::V551).empty());
}

// ---------------------------------------------------------------------------
// A record file that is there but cannot be read fails the export; only a
// missing GRP or ADR file is left out with a finding.

// Files in memory of which one cannot be opened, as a directory or a file
// without read permission cannot.
struct UnreadableFiles : platform::MemoryFiles {
  std::string unreadable;
  std::unique_ptr<platform::ReadFile> OpenRead(const std::string& path) override {
    if (path == unreadable) throw platform::IoError{platform::IoFault::Other, path + ": permission denied"};
    return MemoryFiles::OpenRead(path);
  }
};

TEST(ExportFiles, AnUnreadableRecordFileFailsTheExport) {
  Builder b;
  b.Person(1, "A", "M");
  b.Group(1).christeningDate = "01-02-1900";
  for (const char* suffix : {".PED", ".GRP", ".ADR", ".DBI"}) {
    SCOPED_TRACE(suffix);
    UnreadableFiles files;
    Database::Of(b.content).Into(files);
    files.unreadable = std::string(kBase) + suffix;
    try {
      ExportFrom(files);
      ADD_FAILURE() << "the export ended without a failure";
    } catch (const installation::DatabaseUnreadable& e) {
      EXPECT_NE(std::string(e.what()).find(files.unreadable + " cannot be read: "), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("permission denied"), std::string::npos) << e.what();
    }
  }
}

// ---------------------------------------------------------------------------
// Loops of ancestors that child lists close: the link that closes the loop
// is left out and reported, and nobody is written as his or her own ancestor.

// A person of `gedcom` who is his or her own ancestor through FAMC, HUSB and
// WIFE; empty when there is none.
std::string OwnAncestor(const std::string& gedcom) {
  std::map<std::string, std::vector<std::string>> parents;  // person -> parents
  std::map<std::string, std::string> childFamily;
  std::map<std::string, std::vector<std::string>> partners;  // family -> husband and wife
  for (const auto& [xref, lines] : Records(gedcom)) {
    for (const std::string& line : lines) {
      if (xref.starts_with("@I") && line.starts_with("1 FAMC ")) childFamily[xref] = line.substr(7);
      if (xref.starts_with("@F") && (line.starts_with("1 HUSB ") || line.starts_with("1 WIFE ")))
        partners[xref].push_back(line.substr(7));
    }
  }
  for (const auto& [person, family] : childFamily) parents[person] = partners[family];
  std::map<std::string, int> state;  // 1 on the path, 2 done
  std::function<bool(const std::string&)> loops = [&](const std::string& person) {
    state[person] = 1;
    for (const std::string& parent : parents[person]) {
      if (state[parent] == 1 || (state[parent] == 0 && loops(parent))) return true;
    }
    state[person] = 2;
    return false;
  };
  for (const auto& [person, family] : childFamily)
    if (state[person] == 0 && loops(person)) return person;
  return {};
}

TEST(ExportFamilies, ChildListsThatCloseALoopAreLeftOut) {
  Builder b;
  // Adam points to Ben as his father; Ben, without parent pointers, is in Adam's child list.
  b.Person(1, "Adam", "M").father = 2;
  b.Person(2, "Ben", "M");
  b.Group(1, {2});
  // Carl's father is Dan, whose wife Eve lists Carl; Eve's own father is Carl.
  b.Person(3, "Carl", "M").father = 4;
  b.Person(4, "Dan", "M").spouse = {5, 0, 0};
  PersonRecord& eve = b.Person(5, "Eve", "F");
  eve.spouse = {4, 0, 0};
  eve.father = 3;
  b.Group(5, {3});
  const Exported out = b.Export();
  EXPECT_TRUE(Reports(out, "PED 2: listed as a child by PED 1, who would make the person his or her own ancestor"));
  EXPECT_TRUE(Reports(out, "PED 3: listed as a child by PED 5, who would make the person his or her own ancestor"));
  // Ben has no parents; Carl is Dan's child alone.
  EXPECT_EQ(Families(out.gedcom), (std::vector<std::string>{"@F1@ @I4@ @I5@:;", "@F2@ @I2@ -:; @I1@",
                                                             "@F3@ @I4@ -:; @I3@", "@F4@ @I3@ -:; @I5@"}));
  EXPECT_EQ(OwnAncestor(out.gedcom), "");
}

// Random links among a few people, so that child lists and pointers meet.
TEST(ExportFamilies, RandomLinksMakeNobodyHisOrHerOwnAncestor) {
  std::mt19937 random(45);
  int loops = 0;
  for (int round = 0; round < 200; ++round) {
    Builder b;
    constexpr int kPeople = 10;
    auto someone = [&] { return static_cast<std::int16_t>(random() % 3 == 0 ? 0 : 1 + random() % kPeople); };
    for (int n = 1; n <= kPeople; ++n) {
      PersonRecord& p = b.Person(n, "P" + std::to_string(n), random() % 2 ? "M" : "F");
      p.father = someone();
      p.mother = someone();
      p.spouse = {someone(), someone(), 0};
    }
    for (int n = 1; n <= kPeople; ++n) b.Group(n, {someone(), someone(), someone()});
    const Exported out = b.Export();
    SCOPED_TRACE("round " + std::to_string(round));
    EXPECT_EQ(OwnAncestor(out.gedcom), "");
    loops += std::any_of(out.report.begin(), out.report.end(),
                         [](const std::string& line) { return line.find("own ancestor") != std::string::npos; });
  }
  EXPECT_GT(loops, 100);  // the rounds do meet loops
}

// ---------------------------------------------------------------------------
// Temples: 5.5.1 writes TEMP only for a code of the temple list, the rest as a
// note of the ordinance; 7.0 takes any text.

TEST(ExportTexts, TempleCodesOfTheList) {
  struct Case {
    const char* stored;
    const char* line;  // in 5.5.1
  };
  const Case cases[] = {
      {"SLAKE", "2 TEMP SLAKE"},     {"logan", "2 TEMP LOGAN"},         {"AP", "2 TEMP AP"},
      {"BIC", "2 NOTE Temple: BIC"}, {"ABCDE", "2 NOTE Temple: ABCDE"}, {"SLAKE CITY", "2 NOTE Temple: SLAKE CITY"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    Builder b;
    b.content.dbi[7] = "LDS";
    b.Person(1, "A", "M");
    GroupRecord& g = b.Group(1);
    g.grpDate2 = "01-02-1990";
    g.grpField2 = c.stored;
    const Exported five = b.Export();
    EXPECT_NE(five.gedcom.find("1 ENDL\n2 DATE 2 JAN 1990\n" + std::string(c.line) + "\n"), std::string::npos)
        << five.gedcom;
    EXPECT_EQ(five.report.size(), std::string(c.line).find("NOTE") != std::string::npos ? 1u : 0u);
    ExportOptions v7;
    v7.version = GedcomVersion::V70;
    EXPECT_NE(b.Export(v7).gedcom.find("2 TEMP " + std::string(c.stored) + "\n"), std::string::npos);
  }
}

}  // namespace
