// The fixture of a module's tests: an installation, a test platform and a
// frame for one module. The test gives the module's features, so this folder
// links no module. After every test it checks that the database files are
// byte for byte as the test wrote them: the programs never write the database.
//
//   class SheetTest : public testing_support::ModuleFixture {
//    protected:
//     SheetTest() : ModuleFixture(frame::ModuleId::Group) {}
//     group::GroupModule module{frame};
//   };
//   TEST_F(SheetTest, OneSheet) {
//     inst.Person(1, "John", "", "Doe", "M");
//     StartUp();
//     RunItem(module, 4, "1{Enter}...{Esc}");
//   }
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "frame/frame.h"
#include "support/database_snapshot.h"
#include "support/installation.h"
#include "support/test_platform.h"

namespace testing_support {

class ModuleFixture : public ::testing::Test {
 protected:
  explicit ModuleFixture(frame::ModuleId module) : frame(tp.platform, module) {}
  void TearDown() override;

  // Writes the installation, remembers the database files' bytes and runs the
  // frame's start-up.
  void StartUp();
  // Types `keys` and runs main-menu item `item`; keys left over fail the test.
  void RunItem(frame::Features& features, int item, const std::string& keys);
  // The whole program from start-up through the main menu to the end, with
  // `keys`; returns the program that would be started at the end ("" for none).
  std::string RunProgram(frame::Features& features, const std::string& keys);

  // The bytes of one port's output ("LPT1:", "LPT2:" or a print file's name).
  const std::string& Output(const std::string& port = "LPT1:") { return tp.ports.output[port]; }

  Installation inst;
  TestPlatform tp;
  frame::Frame frame;

 private:
  // Writes the installation and takes the database files' bytes.
  void WriteInstallation();
  DatabaseSnapshot database_;
};

}  // namespace testing_support
