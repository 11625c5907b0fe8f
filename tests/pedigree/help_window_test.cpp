// F1 at the prompts of Pedigree Print: each opens its own help, and the run
// goes on as if F1 had never been pressed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/help_texts.h"
#include "pedigree/pedigree_module.h"
#include "support/help_probe.h"
#include "support/module_fixture.h"
#include "support/printed_job.h"

namespace pedigree {
namespace {

using frame::HelpId;
using testing_support::HelpProbe;
using testing_support::HelpTitles;
using testing_support::PrintedJob;

class PedigreeHelpTest : public testing_support::ModuleFixture {
 protected:
  PedigreeHelpTest() : ModuleFixture(frame::ModuleId::Pedigree) { inst.FullPedigree(40); }
  // The titles of the windows of `ids`, in order.
  PedigreeModule module{frame};
};

using testing_support::kHelp;

// A 4 generation chart from the main menu to the exit prompt, with F1 at
// every prompt on the way.
TEST_F(PedigreeHelpTest, EveryPromptOfAChartRun) {
  HelpProbe probe(tp);
  const std::string keys = std::string(kHelp) + "3" + kHelp + "{Enter}" + kHelp + "1" + kHelp + "{Enter}" + kHelp +
                           "{Enter}" + kHelp + "5{Enter}" + kHelp + "{Esc}" + "{Esc}" + kHelp + "{Enter}" + kHelp +
                           "{Enter}";
  EXPECT_EQ(RunProgram(module, keys), "QZ7MMENU");
  EXPECT_TRUE(probe.AllRestored()) << probe.Faults();
  EXPECT_EQ(probe.Titles(), HelpTitles({HelpId::PedigreeMainMenu, HelpId::PrinterSetup, HelpId::SelectionMenu,
                                    HelpId::ChartSpouse, HelpId::Copies, HelpId::ChartFirstPerson,
                                    HelpId::SelectionMenu, HelpId::SaveList, HelpId::ExitPrompt}));
  // One chart, printed as without F1, and nothing refused.
  EXPECT_EQ(PrintedJob::Count(Output(), "<EJECT1>"), 1);
  EXPECT_EQ(tp.beeper.Count(), 0);
}

// The display's prompts; at the chart choice, where any key takes the first
// chart, F1 opens the help instead.
TEST_F(PedigreeHelpTest, DisplayAndTheChartChoice) {
  StartUp();
  HelpProbe probe(tp);
  tp.keyboard.Type(std::string(kHelp) + "1{Enter}" + kHelp + "P{Enter}" + kHelp + "{Esc}");
  module.Run(kDisplay);
  EXPECT_TRUE(tp.keyboard.Empty());
  EXPECT_TRUE(probe.AllRestored()) << probe.Faults();
  EXPECT_EQ(probe.Titles(), HelpTitles({HelpId::PedigreeFirst, HelpId::PedigreeNext, HelpId::PedigreePrintChart}));
  EXPECT_TRUE(Output().empty());
}

}  // namespace
}  // namespace pedigree
