// The charts of the bundled sample, byte for byte as the suite has always
// printed them: a change anywhere on the print path that moves a byte shows
// here. The expected files hold the printer's own bytes (ESC/P codes, CR LF).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "installation/installation_writer.h"
#include "installation/sample_source.h"
#include "pedigree/pedigree_module.h"
#include "support/module_fixture.h"

namespace pedigree {
namespace {

struct SampleChart {
  const char* name;  // the expected file, tests/pedigree/expected/<name>.prn
  int item;
  const char* keys;
};
// clang-format off
constexpr SampleChart kSampleCharts[] = {
    {"four_35_spouse",  3, "{Enter}1{Enter}{Enter}35{Enter}{Esc}"},
    {"four_worksheet",  3, "{Enter}1{Enter}{Enter}W{Enter}{Esc}"},
    {"six_35_spouse",   4, "{Enter}1{Enter}{Enter}35{Enter}{Esc}"},
    {"six_35_alone",    4, "{Enter}1N{Enter}35{Enter}{Esc}"},
    {"six_33_copies",   4, "{Enter}1{Enter}2{Enter}{Enter}33{Enter}{Esc}"},
};
// clang-format on

std::string Expected(const std::string& name) {
  std::ifstream in(std::string(QZ7_SOURCE_DIR) + "/tests/pedigree/expected/" + name + ".prn", std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

class SampleChartTest : public testing_support::ModuleFixture,
                        public ::testing::WithParamInterface<SampleChart> {
 protected:
  SampleChartTest() : ModuleFixture(frame::ModuleId::Pedigree) {}
};

TEST_P(SampleChartTest, PrintsAsItAlwaysHas) {
  const SampleChart& c = GetParam();
  installation::WriteInstallation(installation::ReadSampleSource(std::string(QZ7_SOURCE_DIR) + "/sample"),
                                  inst.Dir().string(), tp.clock.Date());
  frame.StartUp();
  PedigreeModule module(frame);
  tp.keyboard.Type(c.keys);
  module.Run(c.item);
  EXPECT_TRUE(tp.keyboard.Empty()) << c.name;
  const std::string expected = Expected(c.name);
  ASSERT_FALSE(expected.empty()) << "no expected file for " << c.name;
  EXPECT_EQ(Output("LPT1:"), expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Sample, SampleChartTest, ::testing::ValuesIn(kSampleCharts),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pedigree
