// The module fixture: start-up, feature and whole-program runs, and the check
// that the database is never written.
#include "support/module_fixture.h"

namespace testing_support {

void ModuleFixture::WriteInstallation() {
  inst.Write();
  database_.Take(inst);
}

void ModuleFixture::StartUp() {
  WriteInstallation();
  frame.StartUp();
}

void ModuleFixture::RunItem(frame::Features& features, int item, const std::string& keys) {
  tp.keyboard.Type(keys);
  features.Run(item);
  EXPECT_TRUE(tp.keyboard.Empty()) << tp.keyboard.Remaining() << " keys left\n" << tp.Dump();
}

std::string ModuleFixture::RunProgram(frame::Features& features, const std::string& keys) {
  WriteInstallation();
  tp.keyboard.Type(keys);
  try {
    frame.Run(features);
  } catch (const frame::ProgramEnd& end) {
    EXPECT_TRUE(tp.keyboard.Empty()) << tp.keyboard.Remaining() << " keys left\n" << tp.Dump();
    return end.program;
  }
}

void ModuleFixture::TearDown() { database_.ExpectUnchanged(inst); }

}  // namespace testing_support
