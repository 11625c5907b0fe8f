// F1 at the prompts of Descendant Print: each opens its own help, and the run
// goes on as if F1 had never been pressed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "descendant/descendant_module.h"
#include "frame/help_texts.h"
#include "support/help_probe.h"
#include "support/module_fixture.h"
#include "support/printed_job.h"

namespace descendant {
namespace {

using frame::HelpId;
using testing_support::HelpProbe;
using testing_support::HelpTitles;
using testing_support::PrintedJob;


using testing_support::kHelp;

class DescendantHelpTest : public testing_support::ModuleFixture {
 protected:
  DescendantHelpTest() : ModuleFixture(frame::ModuleId::Descendant) {
    inst.Person(1, "Root", "", "Tree", "M");
    inst.Person(2, "Wife", "", "Tree", "F");
    inst.Person(3, "Son", "", "Tree", "M");
    inst.Marry(1, 2);
    inst.Family(1, 1, {3});
  }
  DescendantModule module{frame};
};

// A 4 generation chart, F1 at every question on the way; at the begin prompt,
// where any key begins, F1 opens the help instead.
TEST_F(DescendantHelpTest, EveryQuestionOfAChart) {
  StartUp();
  HelpProbe probe(tp);
  std::string keys;
  for (const char* key : {"{Enter}", "{Enter}", "{Enter}", "1{Enter}", "{Enter}", "Y", "{Enter}"}) keys += kHelp + std::string(key);
  RunItem(module, kFourGeneration, keys);
  EXPECT_TRUE(probe.AllRestored()) << probe.Faults();
  EXPECT_EQ(probe.Titles(), HelpTitles({HelpId::PrinterSetup, HelpId::SaveDescendants, HelpId::SelectionMenu,
                                    HelpId::DescendantRoot, HelpId::ChartBegin, HelpId::FourGenerationSpouses,
                                    HelpId::FourGenerationSpacing}));
  EXPECT_EQ(PrintedJob::Count(Output(), "<EJECT1>"), 1);
  EXPECT_NE(Output().find("Wife"), std::string::npos) << "the spouses were asked for";
  EXPECT_EQ(tp.beeper.Count(), 0);
}

// The extended family's paging keys and the posterity figures.
TEST_F(DescendantHelpTest, DisplaysAndCalculations) {
  StartUp();
  HelpProbe probe(tp);
  RunItem(module, kExtendedFamily, std::string("1{Enter}") + kHelp + "{Esc}{Esc}");
  RunItem(module, kPosterity, std::string(kHelp) + "1" + kHelp + "5{Enter}{Esc}");
  EXPECT_TRUE(probe.AllRestored()) << probe.Faults();
  EXPECT_EQ(probe.Titles(), HelpTitles({HelpId::ExtendedFamily, HelpId::PosterityMenu, HelpId::PosterityFigure}));
  EXPECT_EQ(tp.beeper.Count(), 0);
}

}  // namespace
}  // namespace descendant
