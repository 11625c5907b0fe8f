// The Descendant Print root and end-descendant prompts take the person chosen
// in the name finder; the direct line's child prompt does not open it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "descendant/descendant_search.h"
#include "descendant/direct_line.h"
#include "support/module_fixture.h"
#include "support/printed_job.h"

namespace descendant {
namespace {

class FindByNameTest : public testing_support::ModuleFixture {
 protected:
  FindByNameTest() : ModuleFixture(frame::ModuleId::Descendant) {}

  // 1 has the children 2, 3, 4 (GRP 1); 3 has 5 and 6 (GRP 2); 6 has 7 (GRP 3).
  void SetUp() override {
    inst.proginfo[99] = "N";
    inst.Person(1, "Adam", "Kent", "Root", "M");
    for (long n = 2; n <= 7; ++n) inst.Person(n, "P" + std::to_string(n), "", "Line", "F");
    inst.Family(1, 1, {2, 3, 4});
    inst.Family(2, 3, {5, 6});
    inst.Family(3, 6, {7});
  }
  // The chart printed by a fresh direct line from the printer setup on.
  std::vector<std::string> Lines(const std::string& keys) {
    tp.ports.output.clear();
    DescendantSearch search{frame};
    DirectLine line{frame, search};
    Item7 features{line};
    RunItem(features, kDirectLine, "{Enter}" + keys + "{Esc}");
    testing_support::PrintedJob job(Output());
    return job.pages.empty() ? std::vector<std::string>{} : job.pages[0].lines;
  }

  struct Item7 : frame::Features {
    explicit Item7(DirectLine& line) : line(line) {}
    void Run(int) override { line.Run(); }
    DirectLine& line;
  };
};

TEST_F(FindByNameTest, RootAndEndDescendantByName) {
  StartUp();
  const int before = tp.beeper.Count();
  const std::vector<std::string> byNumber = Lines("1{Enter}7{Enter}3{Enter}6{Enter}7{Enter}{Enter}{Enter}");
  ASSERT_FALSE(byNumber.empty());
  // Root: "ro" finds Adam Root. End descendant: "li" lists P2 to P7 Line, End
  // is P7. At the child prompt two letters are no search: "AB" is refused.
  const int beeps = tp.beeper.Count();
  const int numberBeeps = beeps - before;
  const std::vector<std::string> byName = Lines("ro{Enter}li{End}{Enter}ab{Enter}3{Enter}6{Enter}7{Enter}{Enter}{Enter}");
  EXPECT_EQ(byName, byNumber);
  EXPECT_EQ(tp.beeper.Count() - beeps, numberBeeps + 1);
}

}  // namespace
}  // namespace descendant
