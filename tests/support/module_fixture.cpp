// The module fixture: start-up, feature and whole-program runs, and the check
// that the database is never written.
#include "support/module_fixture.h"

namespace testing_support {

namespace {
constexpr Installation::File kDatabaseFiles[] = {Installation::File::Ped, Installation::File::Grp,
                                                 Installation::File::Adr, Installation::File::Dbi};
}  // namespace

void ModuleFixture::RememberDatabase() {
  database_.clear();
  for (Installation::File file : kDatabaseFiles) {
    const std::string name = inst.FileName(file);
    database_[name] = inst.ReadBytes(name);
  }
}

void ModuleFixture::StartUp() {
  inst.Write();
  RememberDatabase();
  frame.StartUp();
}

void ModuleFixture::RunItem(frame::Features& features, int item, const std::string& keys) {
  tp.keyboard.Type(keys);
  features.Run(item);
  EXPECT_TRUE(tp.keyboard.Empty()) << tp.keyboard.Remaining() << " keys left\n" << tp.Dump();
}

std::string ModuleFixture::RunProgram(frame::Features& features, const std::string& keys) {
  inst.Write();
  RememberDatabase();
  tp.keyboard.Type(keys);
  try {
    frame.Run(features);
  } catch (const frame::ProgramEnd& end) {
    EXPECT_TRUE(tp.keyboard.Empty()) << tp.keyboard.Remaining() << " keys left\n" << tp.Dump();
    return end.program;
  }
}

void ModuleFixture::TearDown() {
  for (const auto& [name, bytes] : database_) {
    EXPECT_EQ(inst.ReadBytes(name), bytes) << name << " was changed";
  }
}

}  // namespace testing_support
