// The Group Print main menu's items and the list offered when the module ends.
#include "group/group_module.h"

#include <gtest/gtest.h>

#include <string>

#include "support/module_fixture.h"

namespace group {
namespace {

// Runs the Group module from its main menu to its exit on scripted keys, then checks the returned
// program name, the screens passed on the way and the TESTDB.ARR list.
class GroupModuleTest : public testing_support::ModuleFixture {
 protected:
  GroupModuleTest() : ModuleFixture(frame::ModuleId::Group) {
    inst.Person(1, "John", "", "Doe", "M");
    inst.Person(2, "Mary", "", "Roe", "F");
    inst.Marry(1, 2);
    inst.Person(3, "Tom", "", "Doe", "M");
    inst.Family(1, 1, {3});
    inst.Family(2, 2, {3});
    // Dumps the screen at each key read, so messages already overwritten can still be searched
    // after the run.
    tp.keyboard.onKey = [this](const std::string&) { screens += tp.Dump(); };
  }
  GroupModule module{frame};
  std::string screens;
};

TEST_F(GroupModuleTest, DisplayedFamiliesAreNotOffered) {
  const std::string next = RunProgram(module, "1" "1{Enter}{Enter}{Esc}" "{Esc}{Enter}");
  EXPECT_EQ(next, "QZ7MMENU");
  EXPECT_NE(screens.find("Children of pedigree record number 1 and spouse 2 , Press <Enter>"), std::string::npos);
  EXPECT_EQ(screens.find(".ARR ?"), std::string::npos);
  EXPECT_FALSE(inst.Exists("TESTDB.ARR"));
}

TEST_F(GroupModuleTest, TreeFamilyIsSavedAtExit) {
  // The first Esc leaves the tree, the second the menu; only then does "Y" answer the save
  // question.
  const std::string next = RunProgram(module, "2" "1{Enter}{Enter}{Esc}" "{Esc}" "Y" "{Enter}");
  EXPECT_EQ(next, "QZ7MMENU");
  EXPECT_NE(screens.find("Save TESTDB.ARR ? (<Enter>=No, Y=Yes)"), std::string::npos);
  // Two bytes per PED number, low byte first: 1, 2, 3. The explicit length 6 keeps the zero bytes.
  EXPECT_EQ(inst.ReadBytes("TESTDB.ARR"), std::string("\x01\x00\x02\x00\x03\x00", 6));
}

TEST_F(GroupModuleTest, ChildBeyondThePedFileGoesToTheErrorHandler) {
  // Child 900 lies beyond the three persons on file.
  inst.Family(1, 1, {3, 900});
  const std::string next = RunProgram(module, "1" "1{Enter}" "{Enter}" "{Esc}{Enter}");
  EXPECT_EQ(next, "QZ7MMENU");
  EXPECT_NE(screens.find("TRYING TO LOAD BAD RECORD NUMBER, Press <Enter>"), std::string::npos);
}

}  // namespace
}  // namespace group
