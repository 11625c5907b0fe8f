// The chart run: spouse setting, copies, range and vector runs, the abort that
// ends a run, the pauses on the screen device, printing from the display, and
// the module's list offered at exit.
#include "pedigree/chart_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/frame.h"
#include "pedigree/pedigree_module.h"
#include "pedigree/pedigree_table.h"
#include "support/installation.h"
#include "support/module_fixture.h"
#include "support/printed_job.h"
#include "support/test_platform.h"

namespace pedigree {
namespace {

using testing_support::Installation;
using testing_support::PrintedJob;
using testing_support::TestPlatform;

class ChartRunTest : public testing_support::ModuleFixture {
 protected:
  ChartRunTest() : ModuleFixture(frame::ModuleId::Pedigree) {}
  void SetUp() override { inst.FullPedigree(40); }
  // Main-menu item `feature` with the keys; the script must end in the
  // selection menu's Esc.
  void Run(int feature, const std::string& keys) {
    StartUp();
    tp.keyboard.Type(keys);
    run.Run(feature);
    EXPECT_TRUE(tp.keyboard.Empty()) << tp.keyboard.Remaining() << " keys left";
  }
  int Pages() { return PrintedJob::Count(Output("LPT1:"), "<EJECT1>"); }

  PedigreeTable table{frame};
  ChartRun run{frame, table};
};

TEST_F(ChartRunTest, CopyCountIsCheckedAndConfirmed) {
  // 33, 0 and a letter are refused; 2 is taken back with N; 32 is confirmed
  // after a refused key.
  Run(kFourGeneration, "{Enter}1{Enter}33{Enter}0{Enter}X{Enter}2{Enter}N32{Enter}Q{Enter}5{Enter}{Esc}");
  EXPECT_EQ(Pages(), 32);
  EXPECT_EQ(tp.beeper.Count(), 4);
  EXPECT_EQ(run.state().copyCount, 32);
}

TEST_F(ChartRunTest, EnterAloneIsOneCopy) {
  Run(kFourGeneration, "{Enter}1{Enter}{Enter}5{Enter}{Esc}");
  EXPECT_EQ(Pages(), 1);
}

TEST_F(ChartRunTest, EscAtAQuestionReturnsToTheSelectionMenu) {
  for (const std::string questions : {"{Esc}", "{Enter}{Esc}", "{Enter}3{Enter}{Esc}", "{Enter}{Enter}{Esc}"}) {
    tp.ports.output.clear();
    // Then the selection menu's Esc.
    Run(kFourGeneration, "{Enter}1" + questions + "{Esc}");
    EXPECT_EQ(Pages(), 0) << questions;
  }
}

TEST_F(ChartRunTest, ConfigurationAnswersTheQuestions) {
  const struct {
    const char* entry98;
    const char* marker;
  } cases[] = {{"Y", ". "}, {"N", "  "}};
  for (const auto& c : cases) {
    inst.proginfo[97] = "N";
    inst.proginfo[98] = c.entry98;
    Run(kFourGeneration, "{Enter}15{Enter}{Esc}");
    EXPECT_EQ(run.assembly().lines.spouseMarker, c.marker);
    EXPECT_EQ(run.assembly().spouseWanted, std::string(c.entry98) == "Y");
  }
  EXPECT_EQ(Pages(), 2);
}

TEST_F(ChartRunTest, RangeToTheScreenPausesAfterEveryChart) {
  // Switch 8 sends the charts to the screen; each of the five waits for Enter.
  Run(kFourGeneration, "8{Enter}2{Enter}1{Enter}5{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Esc}");
  EXPECT_EQ(Pages(), 0) << "nothing went to the printer";
  EXPECT_EQ(run.state().rangePosition, 6);
}

TEST_F(ChartRunTest, VectorToTheScreenDoesNotPause) {
  Run(kFourGeneration, "8{Enter}3{Enter}1{Enter}2{Enter}{Esc}4{Enter}{Esc}");
  EXPECT_TRUE(run.state().vector.empty()) << "the vector is cleared after its run";
  // A vector of one chart pauses like a single chart.
  Run(kFourGeneration, "8{Enter}3{Enter}7{Enter}{Esc}4{Enter}{Enter}{Esc}");
}

TEST_F(ChartRunTest, SingleChartToTheScreenWaitsAtPressEnter) {
  inst.proginfo[97] = "N";
  inst.proginfo[98] = "Y";
  StartUp();
  tp.keyboard.Type("8{Enter}13{Enter}");
  try {
    run.Run(kFourGeneration);
    FAIL() << "the run went on without a key";
  } catch (const platform::ScriptExhausted&) {
  }
  EXPECT_EQ(tp.Text(24, 1, 13), "Press <Enter>") << tp.Dump();
}

TEST_F(ChartRunTest, VectorRunPrintsEveryEntry) {
  Run(kSixGeneration, "{Enter}3{Enter}4{Enter}9{Enter}4{Enter}{Esc}4{Enter}{Esc}");
  EXPECT_EQ(Pages(), 3);
  const std::string& out = Output("LPT1:");
  const std::string title = "P E D I G R E E   O F    ";
  const std::size_t first = out.find(title + "F4 L4");
  const std::size_t second = out.find(title + "F9 L9", first);
  const std::size_t third = out.find(title + "F4 L4", second);
  EXPECT_LT(first, second);
  EXPECT_NE(third, std::string::npos) << "charts of 4, 9 and 4 in this order";
}

// Esc during a load ends the chart and every later chart of the range.
TEST_F(ChartRunTest, EscDuringARangeLoadEndsTheRun) {
  inst.FullPedigree(127);
  const struct {
    int pollsBefore;
    int pages;
  } cases[] = {
      {15, 0},   // the second person of block 9 of the first chart
      {190, 2},  // inside the load of the third chart
  };
  for (const auto& c : cases) {
    tp.ports.output.clear();
    Run(kFourGeneration, "{Enter}2{Enter}1{Enter}5{Enter}{busy " + std::to_string(c.pollsBefore) + "}{Esc}{Esc}");
    EXPECT_EQ(Pages(), c.pages) << c.pollsBefore;
    EXPECT_EQ(table.people[1].name, " ") << "the abort marker is cleared";
  }
}

TEST_F(ChartRunTest, PrintFromTheDisplay) {
  StartUp();
  table.feature = kDisplay;
  // Setup, spouse, record number; then the selection menu until Esc.
  tp.keyboard.Type("{Enter}{Enter}3{Enter}{Esc}");
  run.PrintFromDisplay(kSixGeneration);
  EXPECT_TRUE(tp.keyboard.Empty());
  EXPECT_EQ(Pages(), 1);
  EXPECT_NE(Output("LPT1:").find("<88L1>"), std::string::npos) << "the 6-generation switches";
  EXPECT_EQ(PrintedJob::Count(Output("LPT1:"), "\r\n"), 83);
  EXPECT_EQ(table.feature, kDisplay);
}

TEST_F(ChartRunTest, PrintFileDestination) {
  Run(kFourGeneration, "5{Enter}1{Enter}{Enter}2{Enter}{Esc}");
  frame.printer().Close();
  const std::string file = inst.ReadBytes("PRINTPED.1");
  EXPECT_EQ(PrintedJob::Count(file, "\r\n"), 64);
  EXPECT_EQ(file.substr(file.size() - 8), "<EJECT1>");
}

class ModuleListTest : public ChartRunTest {
 protected:
  std::vector<long> SavedList() {
    const std::string bytes = inst.ReadBytes("TESTDB.ARR");
    std::vector<long> numbers;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
      numbers.push_back(static_cast<std::int16_t>(static_cast<unsigned char>(bytes[i]) |
                                                  static_cast<unsigned char>(bytes[i + 1]) << 8));
    }
    return numbers;
  }
  PedigreeModule module{frame};
};

TEST_F(ModuleListTest, ChartListIsOfferedAtExit) {
  inst.Person(2).father = 3000;  // above the PED maximum
  inst.NotInUse(5);
  StartUp();
  tp.keyboard.Type("{Enter}1{Enter}{Enter}1{Enter}{Esc}");
  module.Run(kFourGeneration);
  tp.keyboard.Type("Y");
  module.OfferListSave();
  EXPECT_TRUE(tp.keyboard.Empty());
  // 4 is above the maximum; 5 is not in use, so its parents 10 and 11 are unknown.
  EXPECT_EQ(SavedList(), (std::vector<long>{1, 2, 3, 6, 7, 12, 13, 14, 15}));
}

TEST_F(ModuleListTest, NothingIsOfferedWithoutAChart) {
  StartUp();
  tp.keyboard.Type("{Enter}1{Enter}{Enter}W{Enter}{Esc}");
  module.Run(kFourGeneration);
  module.OfferListSave();  // asks nothing: the script is empty
  EXPECT_FALSE(inst.Exists("TESTDB.ARR"));
}

// On a printer port each choice of the selection menu is a job of its own,
// handed over whole while the menu waits, and every job begins with the
// chart's codes; a print file takes every chart of the setup.
TEST_F(ChartRunTest, EachChoiceOfTheMenuIsAJobOfItsOwnOnAPort) {
  tp.ports.commandPorts = {"LPT1:"};
  StartUp();
  tp.keyboard.Type("{Enter}1{Enter}{Enter}5{Enter}");
  EXPECT_THROW(run.Run(kFourGeneration), platform::ScriptExhausted);
  ASSERT_EQ(tp.ports.jobs["LPT1:"].size(), 1u) << "the chart waits for the menu's Esc";

  tp.ports.jobs.clear();
  Run(kFourGeneration, "{Enter}1{Enter}{Enter}5{Enter}2{Enter}6{Enter}7{Enter}{Esc}");
  const std::vector<std::string>& jobs = tp.ports.jobs["LPT1:"];
  ASSERT_EQ(jobs.size(), 2u) << "one chart, then a range of two";
  const std::string codes = "<CMP-OFF1><M2-OFF1><M3-OFF1><66L1>";
  for (const std::string& job : jobs) {
    EXPECT_EQ(job.substr(0, codes.size()), codes);
    EXPECT_EQ(job.substr(job.size() - codes.size()), codes) << "the plain codes at its end";
  }
  EXPECT_EQ(PrintedJob::Count(jobs[0], "<EJECT1>"), 1);
  EXPECT_EQ(PrintedJob::Count(jobs[1], "<EJECT1>"), 2);

  // A device on the port is opened again for each job.
  tp.ports.commandPorts.clear();
  const int opens = tp.ports.opens;
  Run(kFourGeneration, "{Enter}1{Enter}{Enter}5{Enter}1{Enter}{Enter}6{Enter}{Esc}");
  EXPECT_EQ(tp.ports.opens - opens, 2);

  Run(kFourGeneration, "5{Enter}1{Enter}{Enter}5{Enter}1{Enter}{Enter}6{Enter}{Esc}");
  EXPECT_EQ(PrintedJob::Count(inst.ReadBytes("PRINTPED.1"), "<EJECT1>"), 2);
  EXPECT_FALSE(inst.Exists("PRINTPED.2"));
}

}  // namespace
}  // namespace pedigree
