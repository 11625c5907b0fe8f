// The birthday list: its pages and headings, page breaks, the deceased modes,
// the menu and its limits, and Esc in single and selection runs.
#include "descendant/birthday_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "descendant/chart_test_support.h"
#include "descendant/descendant_search.h"
#include "frame/frame.h"
#include "support/module_fixture.h"
#include "support/printed_job.h"

namespace descendant {
namespace {

using testing::At;
using testing::Field;
using testing::Number;
using testing_support::PrintedJob;

const std::string kCodes = "<CMP-OFF1><M2-OFF1><M3-OFF1><66L1>";

std::string Names(const std::string& first, const std::string& middle, const std::string& last) {
  return Field(first, 12) + " " + Field(middle, 10) + " " + Field(last, 14);
}

class BirthdayListTest : public testing_support::ModuleFixture {
 protected:
  BirthdayListTest() : ModuleFixture(frame::ModuleId::Descendant) {}

  // 1 and 2 are married; their children 3 and 4; 3 married 5; 3's child 6.
  void SetUp() override {
    inst.proginfo[99] = "N";
    Born(inst.Person(1, "Adam", "Kent", "Root", "M"), "06-15-1950");
    Born(inst.Person(2, "Eve", "", "Root", "F"), "12-23-1952");
    Born(inst.Person(3, "Cain", "", "Root", "M"), "01-01-1980");
    Born(inst.Person(4, "Abel", "", "Root", "M"), "07-01-1985", "03-01-2000");
    Born(inst.Person(5, "Ada", "", "Nod", "F"), "02-02-1981");
    Born(inst.Person(6, "Enoch", "", "Root", "M"), "");
    inst.Marry(1, 2);
    inst.Marry(3, 5);
    inst.Family(1, 1, {3, 4});
    inst.Family(2, 3, {6});
  }
  static void Born(frame::PersonRecord& person, const std::string& birth, const std::string& death = "") {
    person.birthDate = birth;
    person.deathDate = death;
  }
  // Item 4 for the single root 1: setup, selection, root, then the menu keys.
  void RunSingle(const std::string& menuKeys, const std::string& setup = "{Enter}") {
    RunItem(features, kBirthdayList, setup + "{Enter}1{Enter}" + menuKeys);
  }
  std::string Line(const std::string& names, const std::string& birth, long age, char marker = ' ') {
    return names + " Birthdate: " + Field(birth, 10) + " Age: " + Number(age, 4) + marker;
  }

  struct Item4 : frame::Features {
    explicit Item4(BirthdayList& list) : list(list) {}
    void Run(int) override { list.Run(); }
    BirthdayList& list;
  };
  DescendantSearch search{frame};
  BirthdayList list{frame, search};
  Item4 features{list};
};

TEST_F(BirthdayListTest, PageOfTheStartSettings) {
  StartUp();
  // Begin with the deceased excluded; the menu again, then Esc.
  RunSingle("3{Enter}{Enter}{Esc}");
  PrintedJob job(Output());
  ASSERT_EQ(job.pages.size(), 1u);
  const std::vector<std::string> expected = {
      kCodes,
      "",
      At({{1, "Descendants of " + Names("Adam", "Kent", "Root")}, {63, " Page: 1 "}}),
      At({{1, "Database: TESTDB"}, {54, " as of 12-22-2026"}}),
      "Deceased Excluded if death date known",
      "Selected for ages:           0 to: 9999    for months:      0 to:   12",
      std::string(70, '-'),
      Line(Names("Adam", "Kent", "Root"), "06-15-1950", 76),
      Line(Names("Eve", "", "Root"), "12-23-1952", 73),
      Line(Names("Cain", "", "Root"), "01-01-1980", 46),
      Line(Names("Ada", "", "Nod"), "02-02-1981", 45),
      // Abel died at 14: left out. Enoch has no birth date: his age is the year.
      Line(Names("Enoch", "", "Root"), "", 2026),
  };
  EXPECT_EQ(job.pages[0].lines, expected);
}

TEST_F(BirthdayListTest, DeceasedIncludedShowTheirMarkers) {
  const struct {
    const char* keys;
    const char* mode;
    long abelAge;
    char marker;
  } cases[] = {
      {"3D{Enter}{Enter}{Esc}", "Deceased Included (* = Age at death)", 14, '*'},
      {"3DB{Enter}{Esc}", "Deceased Included (# = Years since birth)", 41, '#'},
  };
  for (const auto& c : cases) {
    StartUp();
    tp.ports.output.clear();
    RunSingle(c.keys);
    PrintedJob job(Output());
    ASSERT_EQ(job.pages.size(), 1u) << c.keys;
    const std::vector<std::string>& lines = job.pages[0].lines;
    ASSERT_EQ(lines.size(), 14u) << c.keys;
    EXPECT_EQ(lines[4], c.mode);
    EXPECT_EQ(lines[7], std::string(39, ' ') + "Birthdate  Deathdate ");
    EXPECT_EQ(lines[12], Names("Abel", "", "Root") + " 07-01-1985 03-01-2000 Age: " + Number(c.abelAge, 4) + c.marker);
  }
}

TEST_F(BirthdayListTest, PagesBreakAtThePageEjectLine) {
  // The root, its spouse, twenty children with a spouse each, and twenty
  // grandchildren through the first child: 62 lines.
  std::vector<long> children;
  for (long c = 0; c < 20; ++c) {
    const long child = 10 + 2 * c;
    inst.Person(child, "Child", "", "Root", "M");
    inst.Person(child + 1, "Wife", "", "Other", "F");
    inst.Marry(child, child + 1);
    children.push_back(child);
  }
  auto& family = inst.Family(1, 1, {});
  for (int c = 0; c < 20; ++c) family.Child(c + 1) = static_cast<std::int16_t>(children[static_cast<std::size_t>(c)]);
  auto& grandchildren = inst.Family(3, 10, {});
  for (int g = 0; g < 20; ++g) {
    inst.Person(60 + g, "Grand", "", "Root", "F");
    grandchildren.Child(g + 1) = static_cast<std::int16_t>(60 + g);
  }
  inst.Person(10).grp = 3;
  const struct {
    const char* setup;
    std::vector<std::size_t> pageLines;
  } cases[] = {
      {"{Enter}", {63, 7 + 6}}, {"47{Enter}", {7 + 62}},  // 88 lines and the eject after 85
  };
  for (const auto& c : cases) {
    StartUp();
    tp.ports.output.clear();
    RunSingle("3{Enter}{Enter}{Esc}", c.setup);
    PrintedJob job(Output());
    ASSERT_EQ(job.pages.size(), c.pageLines.size()) << c.setup;
    for (std::size_t p = 0; p < job.pages.size(); ++p) EXPECT_EQ(job.pages[p].lines.size(), c.pageLines[p]) << c.setup;
  }
  PrintedJob job(Output());
  EXPECT_EQ(job.pages[0].lines[0], "<CMP-OFF1><M2-OFF1><M3-OFF1><88L1>");
  // The second heading of the 63-line case was checked by its line count; its
  // page number is the next one.
  StartUp();
  tp.ports.output.clear();
  RunSingle("3{Enter}{Enter}{Esc}");
  PrintedJob twoPages(Output());
  ASSERT_EQ(twoPages.pages.size(), 2u);
  EXPECT_EQ(twoPages.pages[1].lines[0], "");
  EXPECT_EQ(twoPages.pages[1].lines[2].substr(62), " Page: 2 ");
}

TEST_F(BirthdayListTest, MenuAndLimits) {
  StartUp();
  // Ages 70 to 80 (Esc at the high limit goes back to the low one); months:
  // 13 refused, 12, then 5 refused, 12; a refused menu key; Esc leaves.
  RunSingle("170{Enter}{Esc}70{Enter}80{Enter}213125{Enter}129{Esc}");
  EXPECT_EQ(tp.beeper.Count(), 3);
  EXPECT_EQ(list.limits.lowestAge, 70);
  EXPECT_EQ(list.limits.highestAge, 80);
  EXPECT_EQ(list.limits.lowestMonth, 12);
  EXPECT_EQ(list.limits.highestMonth, 12);
  EXPECT_EQ(tp.Text(1, 56, 21), "Lowest age     =   70");
  EXPECT_EQ(tp.Text(2, 56, 21), "Highest age    =   80");
  EXPECT_EQ(tp.Text(4, 56, 21), "Lowest month   =   12");
  EXPECT_EQ(tp.Text(5, 56, 21), "Highest month  =   12");
  EXPECT_EQ(tp.Text(7, 1, 49), "    Today`s date will be used to calculate ages: ");
  EXPECT_EQ(tp.Text(7, 67, 10), "12-22-2026");
  EXPECT_EQ(tp.Text(9, 5, 35), "Birthday List Routine for Number 1 ");
  EXPECT_EQ(tp.Text(13, 5, 39), "3.......To BEGIN PRINTING birthday list");
  EXPECT_EQ(tp.Text(16, 5, 29), "  <-----Enter Your Selection ");
  EXPECT_TRUE(Output().empty());

  // The limits last: with all months again, Adam (76) and Eve (73) are between 70 and 80.
  tp.ports.output.clear();
  list.limits.lowestMonth = 0;
  RunSingle("3{Enter}{Enter}{Esc}");
  PrintedJob job(Output());
  ASSERT_EQ(job.pages.size(), 1u);
  EXPECT_EQ(job.pages[0].lines[5], "Selected for ages:          70 to:   80    for months:      0 to:   12");
  ASSERT_EQ(job.pages[0].lines.size(), 9u);
  EXPECT_EQ(job.pages[0].lines[7], Line(Names("Adam", "Kent", "Root"), "06-15-1950", 76));
  EXPECT_EQ(job.pages[0].lines[8], Line(Names("Eve", "", "Root"), "12-23-1952", 73));
}

TEST_F(BirthdayListTest, EscAtTheBeginQuestions) {
  StartUp();
  // Esc at the mode question of age at death goes back to the deceased
  // question; Esc there returns to the menu; Esc at the begin question too.
  RunSingle("3D{Esc}{Esc}3{Enter}{Esc}{Esc}");
  EXPECT_TRUE(Output().empty());
  EXPECT_EQ(list.limits.deceased, '0');
}

TEST_F(BirthdayListTest, EscWhilePrintingTheSingleRootGoesBackToTheMenu) {
  StartUp();
  RunSingle("3{Enter}{Enter}{busy}{Esc}{Esc}");
  PrintedJob job(Output());
  ASSERT_EQ(job.pages.size(), 1u);
  EXPECT_EQ(job.pages[0].lines.size(), 8u) << "the list stops after its first person, without a page eject";
  EXPECT_EQ(PrintedJob::Count(Output(), "<EJECT1>"), 0);
}

TEST_F(BirthdayListTest, EscWhileALaterRootPrintsEndsTheRun) {
  for (long root : {7, 8, 9}) {
    inst.Person(root, "R" + std::to_string(root), "", "Range", "M");
    inst.Person(root + 10, "S" + std::to_string(root), "", "Range", "F");
    inst.Marry(root, root + 10);
  }
  StartUp();
  // Range 7 to 9: the menu for 7 only; 7 and its spouse print, then Esc
  // while 8 prints; 9 is never printed and no menu follows.
  RunItem(features, kBirthdayList, "{Enter}27{Enter}9{Enter}3{Enter}{Enter}{busy 2}{Esc}");
  const std::string& out = Output();
  EXPECT_NE(out.find("Descendants of R7"), std::string::npos);
  EXPECT_NE(out.find("Descendants of R8"), std::string::npos);
  EXPECT_EQ(out.find("R9"), std::string::npos);
  EXPECT_EQ(PrintedJob::Count(out, "<EJECT1>"), 1) << "only the completed list of 7 is ejected";
  EXPECT_EQ(PrintedJob::Count(out, kCodes), 2) << "the codes go once per root";
}

TEST_F(BirthdayListTest, DescendantLoopEnds) {
  // 3's children list his own father: the search runs its twelve generations and ends.
  inst.Family(2, 3, {6, 1});
  StartUp();
  RunSingle("3{Enter}{Enter}{Esc}");
  EXPECT_EQ(PrintedJob::Count(Output(), "<EJECT1>"), 1);
  EXPECT_GT(PrintedJob::Count(Output(), Names("Adam", "Kent", "Root")), 2);
}

// On a printer port each begin of the list is a job of its own.
TEST_F(BirthdayListTest, EachBeginIsAJobOfItsOwnOnAPort) {
  tp.ports.commandPorts = {"LPT1:"};
  StartUp();
  RunSingle("3{Enter}{Enter}3{Enter}{Enter}{Esc}");
  const std::vector<std::string>& jobs = tp.ports.jobs["LPT1:"];
  ASSERT_EQ(jobs.size(), 2u);
  EXPECT_EQ(jobs[0], jobs[1]);
}

}  // namespace
}  // namespace descendant
