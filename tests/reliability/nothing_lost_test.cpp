// Nothing is lost: a program killed (SIGKILL, at many moments) while it saves
// a record-number list leaves the old list or a whole new one (an appended
// list keeps whole records only); two programs saving the same list leave one whole list; two
// programs printing to print files in one folder never share a number.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "frame/frame.h"
#include "reliability/child.h"
#include "reliability/scenario.h"
#include "support/installation.h"
#include "support/test_platform.h"


namespace reliability {
namespace {

using frame::ModuleId;

constexpr const char* kArr = "TESTDB.ARR";

// The numbers as the list file holds them.
std::string ListBytes(const std::vector<long>& numbers) {
  std::string bytes;
  for (const long n : numbers) {
    bytes += static_cast<char>(n & 0xFF);
    bytes += static_cast<char>((n >> 8) & 0xFF);
  }
  return bytes;
}

std::string ReadAll(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<long> Numbers(long first, long last) {
  std::vector<long> numbers;
  for (long n = first; n <= last; ++n) numbers.push_back(n);
  return numbers;
}

// Temporary list files left beside the list.
int LeftoverTemps() {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator("."))
    if (entry.path().filename().string().rfind("TESTDB.ARR.", 0) == 0) ++count;
  return count;
}

// A child that saves lists again and again until it is killed with SIGKILL,
// `delay` after it has started up; `body` runs the saves on its frame.
ChildResult KilledAfter(std::chrono::microseconds delay, ModuleId module,
                        const std::function<void(frame::Frame&)>& body) {
  int ready[2];
  if (::pipe(ready) != 0) return {true, -1, "pipe"};
  const int pid = StartChild([&] {
    ::close(ready[0]);
    testing_support::TestPlatform tp;
    frame::Frame frame(tp.platform, module);
    frame.StartUp();
    const char byte = 1;
    if (::write(ready[1], &byte, 1) != 1) return;
    for (;;) body(frame);
  });
  ::close(ready[1]);
  char byte = 0;
  const bool started = ::read(ready[0], &byte, 1) == 1;
  ::close(ready[0]);
  if (started) std::this_thread::sleep_for(delay);
  ::kill(pid, SIGKILL);
  return WaitChild(pid);
}

// The delays of the kills, spread over 300 ms: a save of 2,000 numbers with
// its progress on the screen takes some tens of milliseconds.
std::chrono::microseconds Delay(int i) { return std::chrono::microseconds(i * 7507 % 300000); }

constexpr int kKills = 40;

class KillTest : public ::testing::TestWithParam<ModuleId> {
 protected:
  void SetUp() override {
    for (long n = 1; n <= 4000; ++n) inst.Person(n);
    inst.Write();
  }
  testing_support::Installation inst;
};

TEST_P(KillTest, KilledWhileSavingLeavesTheOldListOrAWholeNewOne) {
  const std::string old = ListBytes({9, 9, 9});
  const std::string first = ListBytes(Numbers(1, 2000)), second = ListBytes(Numbers(2001, 4000));
  int stale = 0, kept = 0, replaced = 0;
  for (int i = 0; i < kKills; ++i) {
    std::ofstream(kArr, std::ios::binary | std::ios::trunc) << old;
    const ChildResult result = KilledAfter(Delay(i), GetParam(), [](frame::Frame& frame) {
      frame.selection().SaveNumberList(Numbers(1, 2000));
      frame.selection().SaveNumberList(Numbers(2001, 4000));
    });
    ASSERT_FALSE(result.exited) << i;
    const std::string left = ReadAll(kArr);
    EXPECT_TRUE(left == old || left == first || left == second)
        << "after a kill at " << Delay(i).count() << " us: " << left.size() << " bytes";
    (left == old ? kept : replaced) += 1;
    stale += LeftoverTemps();
    for (const auto& entry : std::filesystem::directory_iterator("."))
      if (entry.path().filename().string().rfind("TESTDB.ARR.", 0) == 0) std::filesystem::remove(entry.path());
  }
  // A kill between the temporary file's creation and its rename leaves it behind.
  RecordProperty("stale_temporary_files", stale);
  RecordProperty("old_list_kept", kept);
  RecordProperty("new_list_whole", replaced);
}

INSTANTIATE_TEST_SUITE_P(ListSavers, KillTest, ::testing::Values(ModuleId::Group, ModuleId::Pedigree));

class AppendKillTest : public KillTest {};

TEST_P(AppendKillTest, KilledWhileAppendingKeepsWholeRecords) {
  const std::string whole = ListBytes(Numbers(1, 4000));
  for (int i = 0; i < kKills; ++i) {
    std::ofstream(kArr, std::ios::binary | std::ios::trunc) << whole;
    const ChildResult result = KilledAfter(Delay(i), GetParam(), [](frame::Frame& frame) {
      frame.selection().SaveNumberList({1, 2});
      frame.selection().AppendNumberList(Numbers(3, 1000));
      frame.selection().AppendNumberList(Numbers(1001, 4000));
    });
    ASSERT_FALSE(result.exited) << i;
    // The first save and whole records appended after it, in order.
    const std::string left = ReadAll(kArr);
    EXPECT_EQ(left.size() % 2, 0u) << "after a kill at " << Delay(i).count() << " us";
    EXPECT_GE(left.size(), 4u);
    EXPECT_EQ(left, whole.substr(0, left.size())) << "after a kill at " << Delay(i).count() << " us";
    for (const auto& entry : std::filesystem::directory_iterator("."))
      if (entry.path().filename().string().rfind("TESTDB.ARR.", 0) == 0) std::filesystem::remove(entry.path());
  }
}

INSTANTIATE_TEST_SUITE_P(Appender, AppendKillTest, ::testing::Values(ModuleId::Descendant));

// Two programs save lists of their own into one <base>.ARR again and again; a
// reader meanwhile, and the file at the end, see one whole list each time.
TEST(TwoPrograms, SavingTheSameListLeavesOneWholeList) {
  testing_support::Installation inst;
  for (long n = 1; n <= 60; ++n) inst.Person(n, "P", "", "Example");
  inst.Write();
  const std::string first = ListBytes(Numbers(1, 40));
  const std::string second = ListBytes(Numbers(21, 60));
  std::ofstream(kArr, std::ios::binary) << first;
  auto saver = [](long from, long to) {
    return [from, to] {
      testing_support::TestPlatform tp;
      frame::Frame frame(tp.platform, ModuleId::Group);
      frame.StartUp();
      for (int i = 0; i < 150; ++i) frame.selection().SaveNumberList(Numbers(from, to));
    };
  };
  const int a = StartChild(saver(1, 40));
  const int b = StartChild(saver(21, 60));
  int reads = 0, torn = 0;
  for (; reads < 400; ++reads) {
    const std::string seen = ReadAll(kArr);
    if (seen != first && seen != second) ++torn;
  }
  const ChildResult ra = WaitChild(a), rb = WaitChild(b);
  EXPECT_TRUE(ra.exited && ra.status == 0);
  EXPECT_TRUE(rb.exited && rb.status == 0);
  EXPECT_EQ(torn, 0) << "of " << reads << " reads";
  const std::string last = ReadAll(kArr);
  EXPECT_TRUE(last == first || last == second);
  EXPECT_EQ(LeftoverTemps(), 0);
}

// Two programs print jobs to print files in one folder at the same time: every
// job gets a file of its own, whole.
TEST(TwoPrograms, PrintingToPrintFilesNeverShareANumber) {
  constexpr int kJobs = 15;
  testing_support::Installation inst;
  inst.Person(1, "P", "", "Example");
  inst.Write();
  auto printer = [](char tag) {
    return [tag] {
      testing_support::TestPlatform tp;
      frame::Frame frame(tp.platform, ModuleId::Pedigree);
      frame.StartUp();
      for (int job = 0; job < kJobs; ++job) {
        frame.printer().Switch(5) = "1";  // print file
        tp.keyboard.Type("{Enter}");
        frame.printer().Setup();
        frame.printer().StartPrintJob();
        for (int line = 1; line <= 200; ++line) frame.printer().PrintLine(std::string(1, tag) + std::to_string(line));
        frame.printer().Close();
      }
    };
  };
  const int a = StartChild(printer('A'));
  const int b = StartChild(printer('B'));
  EXPECT_EQ(WaitChild(a).status, 0);
  EXPECT_EQ(WaitChild(b).status, 0);
  std::map<char, int> jobs;
  for (int n = 1; n <= 2 * kJobs; ++n) {
    const std::string out = ReadAll("PRINTPED." + std::to_string(n));
    ASSERT_FALSE(out.empty()) << n;
    const char tag = out[out.find_first_of("AB")];
    // One job only, whole: its last line, and no line of the other program.
    EXPECT_NE(out.find(std::string(1, tag) + "200\r\n"), std::string::npos) << n;
    EXPECT_EQ(out.find(tag == 'A' ? 'B' : 'A'), std::string::npos) << n;
    ++jobs[tag];
  }
  EXPECT_FALSE(std::filesystem::exists("PRINTPED." + std::to_string(2 * kJobs + 1)));
  EXPECT_EQ(jobs['A'], kJobs);
  EXPECT_EQ(jobs['B'], kJobs);
}

}  // namespace
}  // namespace reliability
