// The chart's tree read from a database: people with trimmed texts, parents
// and marriages as far as the records hold them, read only when asked for.
#include "chart/database_tree.h"
#include "chart/layouts.h"

#include <gtest/gtest.h>

#include <string>

#include "support/installation.h"

namespace chart {
namespace {

using testing_support::Installation;

// The path is given without an extension. The tree finds its files from it and takes its last part
// as Name(), which is why the first test expects "TESTDB".
std::string Base(const Installation& inst) { return (inst.Dir() / "TESTDB").string(); }

TEST(DatabaseTree, PeopleWithTrimmedTextsInUtf8) {
  Installation inst;
  // The byte 0x82 is é in the DOS code page, so the name must come out both converted to UTF-8 and
  // rid of its leading blanks. The lower-case "m" must count as male just as "M" does.
  frame::PersonRecord& p = inst.Person(1, "  Jos\x82", "Maria", "de la Cruz", "m");
  p.birthDate = "ABT 1850";
  p.deathDate = "12-01-1920";
  p.birthPlace1 = "Springfield";
  // The second part of the place is not set here. The expected "Springfield, Illinois" shows that
  // an empty part brings no comma of its own.
  p.birthPlace3 = "Illinois";
  inst.Person(2, "Ann", "", "Roe", "F");
  inst.Person(3, "Kit", "", "Doe", "X");
  inst.Write();
  const DatabaseTree tree(platform::MachineFiles(), Base(inst));
  const Person* jose = tree.Find(1);
  ASSERT_NE(jose, nullptr);
  EXPECT_EQ(jose->ped, 1);
  EXPECT_EQ(jose->first, "Jos\u00e9");
  EXPECT_EQ(jose->middle, "Maria");
  EXPECT_EQ(jose->last, "de la Cruz");
  EXPECT_EQ(jose->birth, "ABT 1850");
  EXPECT_EQ(jose->death, "12-01-1920");
  EXPECT_EQ(jose->birthPlace, "Springfield, Illinois");
  EXPECT_EQ(jose->sex, Sex::Male);
  EXPECT_EQ(tree.Find(2)->sex, Sex::Female);
  EXPECT_EQ(tree.Find(3)->sex, Sex::Unknown);
  EXPECT_EQ(tree.Find(2)->birthPlace, "");
  EXPECT_EQ(tree.Name(), "TESTDB");
  EXPECT_TRUE(tree.HasGroups());
}

TEST(DatabaseTree, RecordsOutOfRangeOrNotInUseAreNobody) {
  Installation inst;
  for (long k = 1; k <= 6; ++k) inst.Person(k, "P" + std::to_string(k), "", "X");
  inst.Parents(1, 2, 3);  // 3 is not in use
  inst.NotInUse(3);
  inst.Parents(2, 6,
               2);  // 6 lies beyond the PED maximum; 2 is not her own mother
  inst.Parents(4, -5, 0);
  // This entry is the PED maximum. Six people are written but the limit is 5, so person 6 is
  // nobody although there is a record for that number.
  inst.dbi[18] = "5";
  inst.Write();
  const DatabaseTree tree(platform::MachineFiles(), Base(inst));
  EXPECT_EQ(tree.PedLimit(), 5);
  EXPECT_EQ(tree.Father(1), 2);
  EXPECT_EQ(tree.Mother(1), 0);
  EXPECT_EQ(tree.Father(2), 0);
  EXPECT_EQ(tree.Mother(2), 0);
  EXPECT_EQ(tree.Father(4), 0);
  for (const long nobody : {-1L, 0L, 3L, 6L, 99999L}) EXPECT_EQ(tree.Find(nobody), nullptr) << nobody;
  // Father and Marriages may be asked about numbers that Find refuses: they answer 0 and an empty
  // list, so a caller need not check first.
  EXPECT_EQ(tree.Father(99999), 0);
  EXPECT_TRUE(tree.Marriages(3).empty());
}

TEST(DatabaseTree, EachChildGoesToTheMarriageWithItsOtherParent) {
  Installation inst;
  for (long k = 1; k <= 9; ++k) inst.Person(k, "P" + std::to_string(k), "", "X");
  inst.Marry(1, 2, "06-01-1900");
  inst.Marry(1, 3, "ABT 1910");
  inst.Marry(1, 9);
  inst.NotInUse(9);  // a spouse not in use is no marriage
  inst.Parents(4, 1, 2);
  inst.Parents(5, 0, 3);
  inst.NotInUse(8);
  // 6 names no parents but is in 3's own list; 7 is in no spouse's list.
  inst.Family(1, 1, {4, 5, 0, 6, 7, 8, 4, 1});
  inst.Family(2, 3, {5, 6});
  inst.Write();
  const DatabaseTree tree(platform::MachineFiles(), Base(inst));
  const std::vector<Marriage> marriages = tree.Marriages(1);
  // Two spouses in use and one entry for the children whose other parent is unknown; the marriage
  // to 9 is gone.
  ASSERT_EQ(marriages.size(), 3u);
  // Child 4 names 1 and 2 as parents and so belongs here. It stands twice in the list but must
  // appear once. The 0, the unused 8 and person 1 in the person's own list are dropped.
  EXPECT_EQ(marriages[0].spouse, 2);
  EXPECT_EQ(marriages[0].date, "06-01-1900");
  EXPECT_EQ(marriages[0].children, std::vector<long>{4});
  // Child 5 is placed by its own record, which names 3 as mother, and 6 by the list of 3, since
  // its record names no parents.
  EXPECT_EQ(marriages[1].spouse, 3);
  EXPECT_EQ(marriages[1].date, "ABT 1910");
  EXPECT_EQ(marriages[1].children, (std::vector<long>{5, 6}));
  // Spouse 0 stands for an unknown one. Child 7 lands here because neither its record nor a
  // spouse's list ties it to 2 or 3.
  EXPECT_EQ(marriages[2].spouse, 0);
  EXPECT_EQ(marriages[2].children, std::vector<long>{7});
  // With one spouse every child is of that marriage.
  const std::vector<Marriage> hers = tree.Marriages(3);
  ASSERT_EQ(hers.size(), 1u);
  EXPECT_EQ(hers[0].spouse, 1);
  EXPECT_EQ(hers[0].children, (std::vector<long>{5, 6}));
}

TEST(DatabaseTree, GroupPointersToOtherKindsOrBeyondTheMaximumGiveNoChildren) {
  Installation inst;
  for (long k = 1; k <= 4; ++k) inst.Person(k, "P" + std::to_string(k), "", "X");
  inst.Family(1, 1, {3});
  inst.Preparer(2);
  // Group 2 was filled by Preparer, so this pointer is within range but leads to a record that is
  // no family.
  inst.Person(2).grp = 2;
  inst.Family(3, 4, {3});
  // This entry is the group maximum. Group 3 is a proper family of person 4 but lies beyond it, so
  // it must be ignored.
  inst.dbi[19] = "2";
  inst.Write();
  const DatabaseTree tree(platform::MachineFiles(), Base(inst));
  // Person 1 has no spouse here, so the child list alone is enough to make a marriage.
  ASSERT_EQ(tree.Marriages(1).size(), 1u);
  EXPECT_EQ(tree.Marriages(1)[0].children, std::vector<long>{3});
  EXPECT_TRUE(tree.Marriages(2).empty());
  EXPECT_TRUE(tree.Marriages(4).empty());
}

TEST(DatabaseTree, ReadsOnlyThePeopleAskedFor) {
  Installation inst;
  inst.FullPedigree(200);
  inst.Write();
  const DatabaseTree tree(platform::MachineFiles(), Base(inst));
  // Opening the tree must not read any person; the count starts with the first question.
  EXPECT_EQ(tree.RecordsRead(), 0);
  EXPECT_EQ(tree.Father(1), 2);
  EXPECT_EQ(tree.Find(2)->first, "F2");
  // Only people 1 and 2 were asked about, and neither may be counted twice.
  EXPECT_EQ(tree.RecordsRead(), 2);
}

// Every character 0.6 of the size wide.
class FixedMeasure : public TextMeasure {
 public:
  // The width counts bytes and ignores bold, so "F2" at size 10 is 12 wide. This keeps the layout
  // independent of installed fonts.
  double Width(std::string_view utf8, double size, bool) const override {
    return static_cast<double>(utf8.size()) * size * 0.6;
  }
};

TEST(DatabaseTree, AChartReadsOnlyThePeopleItShows) {
  Installation inst;
  inst.FullPedigree(2000);
  inst.Write();
  const DatabaseTree tree(platform::MachineFiles(), Base(inst));
  const Layout fan = FanChart(tree, 1, ChartOptions{}, FixedMeasure());
  // Six full generations make 1 + 2 + 4 + 8 + 16 + 32 = 63 segments, far fewer than the 2000
  // people on file.
  EXPECT_EQ(fan.segments.size(), 63u);
  EXPECT_EQ(tree.RecordsRead(), 63);
}

TEST(DatabaseTree, MissingFilesAreNamed) {
  Installation inst;
  inst.Person(1, "A", "", "B");
  // The group file may be missing: the tree still opens, but without marriages. The loop below
  // shows that the other two files are required.
  inst.Omit(Installation::File::Grp);
  inst.Write();
  const DatabaseTree tree(platform::MachineFiles(), Base(inst));
  EXPECT_FALSE(tree.HasGroups());
  EXPECT_TRUE(tree.Marriages(1).empty());
  for (const auto file : {Installation::File::Ped, Installation::File::Dbi}) {
    Installation broken;
    broken.Person(1, "A", "", "B");
    broken.Omit(file);
    broken.Write();
    try {
      DatabaseTree missing(platform::MachineFiles(), Base(broken));
      ADD_FAILURE() << "opened without " << broken.FileName(file);
    } catch (const DatabaseError& error) {
      // The message must name the missing file, so that the user knows which one to look for.
      EXPECT_NE(std::string(error.what()).find(broken.FileName(file)), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace chart
