// The text-file writer, the test installation builder and the bundled sample.
#include "installation/installation_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "frame/frame.h"
#include "frame/run_first.h"
#include "frame/text_items.h"
#include "installation/sample_source.h"
#include "installation/text_file_writer.h"
#include "support/installation.h"
#include "support/test_platform.h"

namespace {

using frame::AddressRecord;
using frame::GroupFileRecord;
using frame::PersonRecord;

using testing_support::Installation;
using testing_support::TestPlatform;

using Bytes = std::vector<std::uint8_t>;

TEST(TextFileWriter, ItemsAreQuotedWhereTheReaderNeedsIt) {
  // A comma, a leading blank or a line break makes quotes necessary. A trailing blank, a quote
  // inside the item or a control character such as ESC does not.
  const struct {
    const char* item;
    const char* written;
  } cases[] = {
      {"SAMPLE", "SAMPLE"},
      {"", ""},
      {"a,b", "\"a,b\""},
      {" lead", "\" lead\""},
      {"trail ", "trail "},
      {"say \"hi\"", "say \"hi\""},
      {"\x1b"
       "E",
       "\x1b"
       "E"},
      {"two\nlines", "\"two\nlines\""},
  };
  for (const auto& c : cases) EXPECT_EQ(installation::FormatTextItem(c.item), c.written) << c.item;
  // These cannot be written in either form: an item that starts with a quote, one that needs
  // quotes but contains one, and one with 0x1A, the end-of-file character of DOS text files.
  for (const char* bad : {"\"quoted", "a,\"b\"", "end\x1a"})
    EXPECT_THROW(installation::FormatTextItem(bad), std::invalid_argument) << bad;
}

TEST(TextFileWriter, TheReaderGivesEveryItemBack) {
  // The empty items in the middle check that nothing between two separators is lost, and the
  // blanks check that no trimming takes place.
  const std::vector<std::string> items = {"SAMPLE", "", "a,b", "  two blanks", "trail  ", "x\"y", "\x0f", "", "last"};
  for (const installation::LineEnd end : {installation::LineEnd::CrLf, installation::LineEnd::Lf}) {
    const std::string file = installation::FormatTextFile(items, end);
    // No item contains a CR, so one can only come from the line ends.
    EXPECT_EQ(file.find('\r') != std::string::npos, end == installation::LineEnd::CrLf);
    EXPECT_EQ(frame::ParseTextItems(file), items);
  }
}

// ---------------------------------------------------------------- the test installation

std::vector<std::string> Items(const Installation& inst, const std::filesystem::path& name) {
  return frame::ParseTextItems(inst.ReadBytes(name));
}

Bytes Record(const Installation& inst, Installation::File file, long n, int length) {
  const std::string bytes = inst.ReadBytes(inst.FileName(file));
  const auto from = static_cast<std::size_t>((n - 1) * length);
  // A record that is not wholly in the file gives no bytes instead of an exception. `n` counts
  // from 1.
  if (bytes.size() < from + static_cast<std::size_t>(length)) return {};
  return Bytes(bytes.begin() + static_cast<long>(from), bytes.begin() + static_cast<long>(from) + length);
}

TEST(TestInstallation, WritesEveryFileReadably) {
  Installation inst;
  // Number 2 is left out on purpose: the file has no gaps, so the builder has to fill in a record
  // there.
  inst.Person(1, "Ann", "", "Example", "F");
  inst.Person(3, "Bob", "Lee", "Example", "M");
  inst.Marry(1, 3, "06-01-1900");
  // Group record 2 belongs to person 1 and lists person 3 as a child. Person 3 is the spouse as
  // well, which is enough to check the pointers.
  inst.Family(2, 1, {3});
  inst.Comments(4).row1Sources = "Bible";
  inst.Address(2).phone = "555-0101";
  inst.NotInUse(3);
  // `proginfo` is addressed by entry number from 1, but the items read back count from 0, so entry
  // 120 is item 119. The leading blank and the comma make this an item that needs quotes.
  inst.proginfo[120] = " options, with a comma";
  inst.Write();

  const std::vector<std::string> proginfo = Items(inst, "PROGINFO.QZ7");
  ASSERT_EQ(proginfo.size(), 120u);
  EXPECT_EQ(proginfo[0], "TESTDB");
  EXPECT_EQ(proginfo[1], "");
  EXPECT_EQ(proginfo[81], "");
  EXPECT_EQ(proginfo[99], "491") << "the run-first sum of 12-22-2026";
  EXPECT_EQ(proginfo[119], " options, with a comma");
  const std::vector<std::string> dbi = Items(inst, "TESTDB.DBI");
  ASSERT_EQ(dbi.size(), 60u);
  EXPECT_EQ(dbi[17], "3");
  // Items 17 and 18 are entries 18 and 19, the highest PED and GRP numbers. The GRP count comes
  // from the comments record 4.
  EXPECT_EQ(dbi[18], "4");
  const std::vector<std::string> codes1 = Items(inst, "PTRCODE1.QZ7"), codes2 = Items(inst, "PTRCODE2.QZ7");
  ASSERT_EQ(codes1.size(), 11u);
  ASSERT_EQ(codes2.size(), 11u);
  EXPECT_EQ(codes1[0], "<EJECT1>");
  EXPECT_EQ(codes1[10], "<TITLE-OFF1>");
  EXPECT_EQ(codes2[1], "<CMP-ON2>");

  EXPECT_EQ(inst.ReadBytes("TESTDB.PED").size(), 3u * frame::kPedLength);
  const PersonRecord ann = frame::DecodePerson(Record(inst, Installation::File::Ped, 1, frame::kPedLength));
  EXPECT_TRUE(ann.inUse);
  EXPECT_EQ(ann.firstName, "Ann         ");
  EXPECT_EQ(ann.spouse[0], 3);
  EXPECT_EQ(ann.marriageDate1, "06-01-1900");
  EXPECT_EQ(ann.grp, 2);
  // The filler counts as in use and carries its own number, but its name is blank.
  const PersonRecord filler = frame::DecodePerson(Record(inst, Installation::File::Ped, 2, frame::kPedLength));
  EXPECT_TRUE(filler.inUse);
  EXPECT_EQ(filler.ownPedNumber, 2);
  EXPECT_EQ(filler.lastName, std::string(14, ' '));
  const PersonRecord bob = frame::DecodePerson(Record(inst, Installation::File::Ped, 3, frame::kPedLength));
  EXPECT_FALSE(bob.inUse);
  EXPECT_EQ(bob.lastName, "Example       ") << "a record not in use keeps its contents";
  // Marrying two people sets the pointer on both sides.
  EXPECT_EQ(bob.spouse[0], 1);

  const GroupFileRecord group = frame::DecodeGroupFile(Record(inst, Installation::File::Grp, 2, frame::kGrpLength), 4);
  EXPECT_TRUE(group.IsGroup());
  EXPECT_EQ(group.group.Child(1), 3);
  EXPECT_EQ(group.group.Child(2), 0);
  EXPECT_TRUE(frame::DecodeGroupFile(Record(inst, Installation::File::Grp, 4, frame::kGrpLength), 4).IsComments());
  EXPECT_EQ(frame::DecodeAddress(Record(inst, Installation::File::Adr, 2, frame::kAdrLength)).phone, "555-0101      ");
}

TEST(TestInstallation, TheFrameStartsOnIt) {
  Installation inst;
  inst.Person(1, "Ann", "", "Example", "F");
  TestPlatform tp;
  // Stamped with the date of the same clock that the frame is given, so the run-first sum fits the
  // day on which it starts.
  inst.Write(tp.clock.Date());
  frame::Frame module(tp.platform, frame::ModuleId::Group);
  // StartUp() has to come before the reads below, since it is what opens the database named in
  // PROGINFO.QZ7.
  module.StartUp();
  EXPECT_EQ(module.DatabaseName(), "TESTDB");
  EXPECT_EQ(module.PedMaximum(), 1);
  EXPECT_EQ(module.ReadPerson(1).firstName, "Ann         ");
}

TEST(TestInstallation, FileOptions) {
  // Declared outside the block so that the path is still known after the installation has been
  // destroyed.
  std::filesystem::path dir;
  const std::filesystem::path before = std::filesystem::current_path();
  {
    Installation inst;
    dir = inst.Dir();
    // The constructor makes the temporary directory the current one, so relative names in the
    // tests resolve there.
    EXPECT_EQ(std::filesystem::current_path(), dir);
    inst.Person(2, "Ann", "", "Example");
    inst.Group(3);
    // The slash belongs to the entry: it is the prefix of the database's file names.
    inst.proginfo[82] = "data/";
    inst.proginfo[100] = "17";
    // A value set by the test goes before the computed count, which would be 2 here.
    inst.dbi[18] = "100";
    inst.lineEnd = installation::LineEnd::Lf;
    inst.Write();
    EXPECT_TRUE(inst.Exists("data/TESTDB.ADR"));
    EXPECT_EQ(inst.ReadBytes("PROGINFO.QZ7").find('\r'), std::string::npos);
    EXPECT_EQ(Items(inst, "PROGINFO.QZ7")[99], "17") << "a stamp set by the test is kept";
    EXPECT_EQ(Items(inst, "data/TESTDB.DBI")[17], "100");

    // The second Write() goes into the same directory, so it has to remove what the first one left
    // and not merely skip it.
    inst.Omit(Installation::File::Adr);
    // Truncate() counts in the file's own units, items for a text file and records for a record
    // file. TruncateBytes() can end in the middle of a record.
    inst.Truncate(Installation::File::Proginfo, 50);
    inst.Truncate(Installation::File::Ped, 1);
    inst.TruncateBytes(Installation::File::Grp, 300);
    inst.Write();
    EXPECT_FALSE(inst.Exists("data/TESTDB.ADR")) << "an omitted file is removed";
    EXPECT_EQ(Items(inst, "PROGINFO.QZ7").size(), 50u);
    EXPECT_EQ(inst.ReadBytes("data/TESTDB.PED").size(), static_cast<std::size_t>(frame::kPedLength));
    EXPECT_EQ(inst.ReadBytes("data/TESTDB.GRP").size(), 300u);
  }
  // Leaving the block restores the former current directory and deletes the temporary one.
  EXPECT_EQ(std::filesystem::current_path(), before);
  EXPECT_FALSE(std::filesystem::exists(dir));
}

// ---------------------------------------------------------------- the sample

const std::string kSampleDir = std::string(QZ7_SOURCE_DIR) + "/sample";

// Generations from `n` up its longest line of ancestors, `n` included.
int Generations(const installation::InstallationContent& sample, long n, int depth = 0) {
  // A pointer of 0 or outside the list ends a line and adds nothing. The depth limit ends the
  // recursion should the data contain a cycle.
  if (n < 1 || n > static_cast<long>(sample.persons.size()) || depth > 50) return 0;
  const PersonRecord& p = sample.persons[static_cast<std::size_t>(n - 1)];
  // A person without parents gives 1, and one with a single known parent who has none gives 2.
  return 1 + std::max(Generations(sample, p.father, depth + 1), Generations(sample, p.mother, depth + 1));
}

TEST(Sample, HoldsTheFamilyTheReadmePromises) {
  const installation::InstallationContent sample = installation::ReadSampleSource(kSampleDir);
  EXPECT_EQ(sample.proginfo[1], "SAMPLE");
  EXPECT_EQ(sample.proginfo[2], "");
  EXPECT_EQ(sample.proginfo[82], "data/");
  EXPECT_EQ(sample.proginfo[100], "") << "stamped when written";

  // at() throws for a pointer of 0 or past the end, so a dangling link in the sample stops the
  // test.
  auto person = [&](long n) -> const PersonRecord& { return sample.persons.at(static_cast<std::size_t>(n - 1)); };
  // Checks the form and not the calendar: 00 is accepted for month and day, so partly known dates
  // pass.
  const std::regex date("[01][0-9]-[0-3][0-9]-[12][0-9]{3}");
  int inUse = 0, threeSpouses = 0, twoSpouses = 0, charts = 0, crossRefs = 0, generations = 0;
  for (long n = 1; n <= static_cast<long>(sample.persons.size()); ++n) {
    const PersonRecord& p = person(n);
    if (!p.inUse) continue;
    ++inUse;
    generations = std::max(generations, Generations(sample, n));
    int spouses = 0;
    for (int k = 1; k <= 3; ++k) {
      const long s = p.spouse[static_cast<std::size_t>(k - 1)];
      if (s < 1) continue;
      ++spouses;
      EXPECT_TRUE(std::regex_match(p.MarriageDate(k), date)) << n << " marriage " << k;
      // Marriages must be linked from both sides, though the spouse may have this person in any of
      // the three slots.
      const auto& back = person(s).spouse;
      EXPECT_NE(std::find(back.begin(), back.end(), n), back.end()) << n << " and spouse " << s;
    }
    // The comparison adds 1 or 0, so each person counts in at most one of these two totals.
    threeSpouses += spouses == 3;
    twoSpouses += spouses == 2;
    charts += p.chartNumber > 0;
    crossRefs += p.crossRefChart > 0;
    for (const std::string* d : {&p.birthDate, &p.deathDate}) {
      // A blank date is allowed; just those filled in have to match.
      if (d->find_first_not_of(' ') != std::string::npos) {
        EXPECT_TRUE(std::regex_match(*d, date)) << n << " " << *d;
      }
    }
  }
  EXPECT_GE(inUse, 38);
  EXPECT_LE(inUse, 45);
  EXPECT_GE(threeSpouses, 1);
  EXPECT_GE(twoSpouses, 1);
  EXPECT_GE(charts, 3);
  EXPECT_GE(crossRefs, 2);
  EXPECT_EQ(generations, 6);

  // The person with six generations of ancestors, No. 1 of chart 1, has a
  // spouse to print at the foot of the chart.
  long chartOne = 0;
  for (long n = 1; n <= static_cast<long>(sample.persons.size()); ++n)
    if (person(n).inUse && person(n).chartNumber == 1) chartOne = n;
  ASSERT_GT(chartOne, 0);
  EXPECT_EQ(Generations(sample, chartOne), 6);
  EXPECT_GT(person(chartOne).spouse[0], 0);

  // A cross reference names the chart and the position where No. 1 of this
  // chart really stands: from the other chart's No. 1, the bits of the
  // position after the leading one lead to the father (0) or the mother (1).
  for (long n = 1; n <= static_cast<long>(sample.persons.size()); ++n) {
    const PersonRecord& p = person(n);
    if (!p.inUse || p.crossRefPosition < 1) continue;
    // First finds No. 1 of the chart referred to, from which the path starts.
    long at = 0;
    for (long r = 1; r <= static_cast<long>(sample.persons.size()); ++r)
      if (person(r).inUse && person(r).chartNumber == p.crossRefChart) at = r;
    ASSERT_GT(at, 0) << "no chart " << p.crossRefChart << " for the cross reference of " << n;
    // Finds the highest set bit. Position 6 is binary 110, so `bit` ends at 2.
    int bit = 0;
    while ((p.crossRefPosition >> (bit + 1)) != 0) ++bit;
    // Starts below the leading bit. For position 6 the bits left are 1 and 0, so the path goes to
    // the mother and then to her father. Position 1 has no bits left and stays at No. 1. The test
    // of `at` stops at an unknown ancestor before person() is asked for number 0.
    for (--bit; bit >= 0 && at > 0; --bit)
      at = ((p.crossRefPosition >> bit) & 1) != 0 ? person(at).mother : person(at).father;
    EXPECT_EQ(at, n) << "cross reference of " << n << ": No. " << p.crossRefPosition << " on chart "
                     << p.crossRefChart;
  }

  // Group records: every child listed points back to the record's owner; one couple has twenty children.
  int twenty = 0, preparers = 0, comments = 0;
  for (long n = 1; n <= static_cast<long>(sample.persons.size()); ++n) {
    const PersonRecord& owner = person(n);
    // People without a group record of their own have pointer 0.
    if (owner.grp < 1) continue;
    const GroupFileRecord& record = sample.groups.at(static_cast<std::size_t>(owner.grp - 1));
    ASSERT_TRUE(record.IsGroup()) << "GRP pointer of " << n;
    int children = 0;
    for (int k = 1; k <= 20; ++k) {
      const long child = record.group.Child(k);
      if (child < 1) continue;
      ++children;
      // The owner may be either parent, so one of the two links is enough.
      EXPECT_TRUE(person(child).father == n || person(child).mother == n) << "child " << child << " of " << n;
    }
    twenty += children == 20;
    const long preparer = record.group.PreparerPointer();
    // Counts just those pointers that lead to a record of the right kind; the comments below are
    // counted in the same way.
    if (preparer > 0) preparers += sample.groups.at(static_cast<std::size_t>(preparer - 1)).IsPreparer();
    for (int k = 1; k <= 3; ++k) {
      const long c = record.group.CommentsPointer(k);
      if (c > 0) comments += sample.groups.at(static_cast<std::size_t>(c - 1)).IsComments();
    }
  }
  EXPECT_GE(twenty, 1);
  EXPECT_GE(preparers, 1);
  EXPECT_GE(comments, 1);
  // The phone field has a fixed width, so a missing number is all blanks and not empty.
  EXPECT_GE(std::count_if(
                sample.addresses.begin(), sample.addresses.end(),
                [](const AddressRecord& a) { return a.inUse && a.phone.find_first_not_of(' ') != std::string::npos; }),
            3);
}

TEST(Sample, BuildsAnInstallationTheModulesStart) {
  // Remembers the names in the source directory, to be compared after the installation has been
  // written and started.
  std::set<std::string> sourceFiles;
  for (const auto& entry : std::filesystem::directory_iterator(kSampleDir)) sourceFiles.insert(entry.path().filename());

  Installation place;  // only its temporary directory
  TestPlatform tp;
  // The sample is written into the temporary directory, which is also the current one, so the
  // frame finds its files by relative name.
  installation::WriteInstallation(installation::ReadSampleSource(kSampleDir), place.Dir().string(), tp.clock.Date());
  EXPECT_EQ(Items(place, "PROGINFO.QZ7")[99], std::to_string(frame::RunFirstSum(tp.clock.Date())));
  for (const std::string& code : Items(place, "PTRCODE1.QZ7"))
    EXPECT_EQ(code.find_first_of(",\r\n"), std::string::npos);

  frame::Frame module(tp.platform, frame::ModuleId::Group);
  module.StartUp();
  EXPECT_EQ(module.PedFileName(), "data/SAMPLE.PED");
  // Both this number and those below depend on the sample's contents and have to be changed along
  // with them.
  EXPECT_EQ(module.PedMaximum(), 42);
  EXPECT_EQ(module.ReadPerson(35).firstName, "Percival    ");
  EXPECT_EQ(module.ReadGroup(6).group.Child(20), 31);
  EXPECT_EQ(module.printer().Switch(1), "1") << "compressed print by default, for the wide pages";
  EXPECT_EQ(module.printer().ModeName3(), "Letter Quality");

  std::set<std::string> after;
  for (const auto& entry : std::filesystem::directory_iterator(kSampleDir)) after.insert(entry.path().filename());
  EXPECT_EQ(after, sourceFiles) << "the bundled sample is never modified";
}

TEST(Sample, TheToolNeverWritesIntoTheSource) {
  Installation place;  // only its temporary directory, the current one
  std::filesystem::create_directories("src");
  std::filesystem::create_directories("data");
  // With entry 82 set to "data/", writing to "." also puts files into ./data, which is why that
  // case counts as writing into the source "data".
  installation::InstallationContent content;
  content.proginfo[1] = "DB";
  content.proginfo[82] = "data/";
  // Paths are compared by directory and not as text: "srcx" begins with "src" but lies outside it,
  // "src/../out" leads out again, and a slash at the end makes no difference.
  const struct {
    const char* destination;
    const char* source;
    bool into;
  } cases[] = {
      {"out", "src", false},
      {"src", "src", true},
      {"src/out", "src", true},
      {".", "data", true},  // the database's own directory is the source
      {".", "src", false},
      {"src/../out", "src", false},
      {"srcx", "src", false},
      {"out", "src/", false},
      {"src/out", "src/", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(installation::WritesInto(content, c.destination, c.source), c.into) << c.destination << " from " << c.source;
}

TEST(Sample, SourceFaultsNameTheFileAndLine) {
  // `message` is the part of the error that must appear. Most cases expect file and line; faults
  // found when entries are checked as a whole name the entry or the output file.
  const struct {
    const char* file;
    const char* text;
    const char* message;
  } cases[] = {
      {installation::kSourcePeople, "[1]\nnickname = Al\n", "people.txt:2: no field \"nickname\""},
      {installation::kSourcePeople, "# comment\n[1]\nfirstName = Bartholomew-Ignatius\n",
       "people.txt:3: \"Bartholomew-Ignatius\" is longer"},
      {installation::kSourcePeople, "firstName = Al\n", "people.txt:1: a record header"},
      {installation::kSourcePeople, "[1]\n[1]\n", "people.txt:2: record 1 given twice"},
      {installation::kSourceFamilies, "[2 family]\n", "families.txt:1: record kind"},
      {installation::kSourceFamilies, "[2 group]\nchildren = 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21\n",
       "families.txt:2: at most 20"},
      {installation::kSourceProginfo, "100 = 491\n", "entry 100"},
      {installation::kSourcePtrcode1, "1 = \\x1\n", "ptrcode1.txt:1: a backslash"},
      {installation::kSourcePtrcode1, "1 = \"a,\\x22\"\n", "PTRCODE1.QZ7: a quoted text item"},
  };
  for (const auto& c : cases) {
    Installation place;
    // All seven source files are created, empty except for the one under test, so the fault found
    // is not a missing file. The names are relative and land in the temporary directory.
    for (const char* name : {installation::kSourceProginfo, installation::kSourceDbi, installation::kSourcePtrcode1, installation::kSourcePtrcode2,
                             installation::kSourcePeople, installation::kSourceFamilies, installation::kSourceAddresses})
      std::ofstream(name) << (std::string(name) == c.file ? c.text : "");
    // The text writer throws std::invalid_argument, which is not a std::runtime_error. The last
    // case thus also checks that such a fault arrives as a source error with the file's name.
    try {
      installation::ReadSampleSource(".");
      // Reached only if the reader accepted the faulty text.
      ADD_FAILURE() << "no fault found in " << c.text;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
  // Blanks outside the quotes are dropped and those inside are kept. A doubled backslash gives
  // one, and \x takes two hex digits in either case.
  EXPECT_EQ(installation::SourceValue("  \" two \\\\ \\x1b\\x0F\"  "), " two \\ \x1b\x0f");
}

}  // namespace
