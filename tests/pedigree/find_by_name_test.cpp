// The Pedigree Print prompts that open the name finder take the chosen person.
#include <gtest/gtest.h>

#include <string>

#include "pedigree/pedigree_module.h"
#include "pedigree/pedigree_table.h"
#include "support/module_fixture.h"

namespace pedigree {
namespace {

class FindByNameTest : public testing_support::ModuleFixture {
 protected:
  FindByNameTest() : ModuleFixture(frame::ModuleId::Pedigree) {
    // Sorted by name: JONES, Mary (2); SMITH, Ann (3); SMITH, John (1).
    inst.Person(1, "John", "", "Smith", "M");
    inst.Person(2, "Mary", "", "Jones", "F");
    inst.Person(3, "Ann", "", "Smith", "F");
    tp.keyboard.onKey = [this](const std::string&) { heads += tp.Row(2) + "\n"; };
  }
  PedigreeModule module{frame};
  std::string heads;  // row 2 before every key
};

TEST_F(FindByNameTest, DisplayPromptsTakeTheChosenPerson) {
  StartUp();
  // "jo" lists Mary Jones and John Smith; then F3 at the next-number prompt, End: John Smith.
  RunItem(module, kDisplay, "jo{Enter}" "{F3}{End}{Enter}" "{Esc}");
  EXPECT_NE(heads.find(" PEDIGREE OF Mary Jones"), std::string::npos) << heads;
  EXPECT_NE(heads.find(" PEDIGREE OF John Smith"), std::string::npos) << heads;
  EXPECT_EQ(tp.beeper.Count(), 0);
}

TEST_F(FindByNameTest, RootsTrunkPromptTakesTheChosenPerson) {
  StartUp();
  // Enter for the number prompt; "sm" lists Ann and John Smith.
  tp.keyboard.Type("{Enter}sm{Down}{Enter}");
  EXPECT_THROW(module.Run(kRoots), platform::ScriptExhausted);
  EXPECT_NE(tp.ScreenText().find("John Smith"), std::string::npos) << tp.Dump();
  EXPECT_EQ(tp.ScreenText().find("Ann Smith"), std::string::npos) << tp.Dump();
  EXPECT_EQ(tp.beeper.Count(), 0);
}

TEST_F(FindByNameTest, ChartPromptTakesTheChosenPerson) {
  StartUp();
  tp.keyboard.Type("{Enter}1{Enter}{Enter}" "sm{Down}{Enter}" "{Esc}");
  module.Run(kSixGeneration);
  EXPECT_TRUE(tp.keyboard.Empty());
  EXPECT_NE(Output().find("John Smith"), std::string::npos) << Output();
  EXPECT_EQ(Output().find("Ann Smith"), std::string::npos);
}

}  // namespace
}  // namespace pedigree
