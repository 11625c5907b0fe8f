// F1 at the prompts and waiting messages of Group Print: each opens its own
// help, and the run goes on as if F1 had never been pressed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/help_texts.h"
#include "group/group_module.h"
#include "support/help_probe.h"
#include "support/module_fixture.h"

namespace group {
namespace {

using frame::HelpId;
using testing_support::HelpProbe;
using testing_support::HelpTitles;


using testing_support::kHelp;

class GroupHelpTest : public testing_support::ModuleFixture {
 protected:
  GroupHelpTest() : ModuleFixture(frame::ModuleId::Group) {
    inst.Person(1, "John", "", "Doe", "M");
    inst.Person(2, "Mary", "", "Roe", "F");
    inst.Marry(1, 2);
    inst.Person(3, "Tom", "", "Doe", "M");
    inst.Family(1, 1, {3});
    inst.Family(2, 2, {3});
  }
  GroupModule module{frame};
};

// From the main menu through a family on the screen to the exit prompt.
TEST_F(GroupHelpTest, MenuFamilyAndExit) {
  HelpProbe probe(tp);
  std::string keys;
  for (const char* key : {"1", "1{Enter}", "{Enter}", "{Esc}", "{Esc}", "{Enter}"}) keys += kHelp + std::string(key);
  EXPECT_EQ(RunProgram(module, keys), "QZ7MMENU");
  EXPECT_TRUE(probe.AllRestored()) << probe.Faults();
  EXPECT_EQ(probe.Titles(), HelpTitles({HelpId::GroupMainMenu, HelpId::FamilyDisplayPerson, HelpId::FamilyDisplayWait,
                                    HelpId::FamilyDisplayPerson, HelpId::GroupMainMenu, HelpId::ExitPrompt}));
  EXPECT_EQ(tp.beeper.Count(), 0);
}

// The waiting message of a person without a family record has the help of
// what is wrong in the data.
TEST_F(GroupHelpTest, WaitingMessageOfAMissingFamilyRecord) {
  StartUp();
  HelpProbe probe(tp);
  tp.keyboard.Type(std::string(kHelp) + "{Enter}" + kHelp + "3{Enter}" + kHelp + "{Esc}");
  EXPECT_THROW(module.Run(2), platform::ScriptExhausted);
  EXPECT_TRUE(probe.AllRestored()) << probe.Faults();
  EXPECT_EQ(probe.Titles(), HelpTitles({HelpId::FruitsStart, HelpId::FruitsTrunk, HelpId::GrpPointerZero}));
}

}  // namespace
}  // namespace group
