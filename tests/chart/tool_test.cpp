// qz7-chart as a user runs it: on a database made by the test, its exit
// statuses and messages, the person by number or name, a file replaced only
// whole and only with --force, and a loop in the data.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/installation.h"

namespace chart {
namespace {

// QZ7_BINARY_DIR is a macro that must be set when this test is compiled; it names the folder that
// holds the built tool.
const std::string kTool = std::string(QZ7_BINARY_DIR) + "/qz7-chart";

struct Result {
  int status = -1;
  std::string out, err;
};

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Runs the tool in the current folder (the installation's); a run that
// hangs is ended after 60 seconds and gets status 124.
Result Chart(const std::string& arguments) {
  // The arguments go through the shell as they stand, so quotes inside a test's string group words
  // as they would at a prompt.
  const int raw = std::system(("timeout 60 " + kTool + " " + arguments + " >out.txt 2>err.txt").c_str());
  // system() returns a wait status, not an exit status. A shell that did not exit normally gives
  // -1, which matches no expected status. Both outputs are read here, before the files are
  // removed.
  Result r{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Slurp("out.txt"), Slurp("err.txt")};
  std::filesystem::remove("out.txt");
  std::filesystem::remove("err.txt");
  return r;
}

// Each test gets its own small family: 1 is the child of 2 and 3, and 4 is the mother of 3. The
// names are chosen for the searches: two people are called SMITH, two JONES, and Anna and Anne
// differ only in the last letter.
class ChartTool : public testing::Test {
 protected:
  void SetUp() override {
    inst_.Person(1, "Anna", "Maria", "SMITH", "F");
    inst_.Person(2, "John", "Henry", "SMITH", "M");
    inst_.Person(3, "Mary", "", "JONES", "F");
    inst_.Person(4, "Anne", "", "JONES", "F");
    inst_.Parents(1, 2, 3);
    inst_.Parents(3, 0, 4);
    inst_.Write();
  }

  // A new one is made for each test, so the loop that one test adds does not reach the others.
  testing_support::Installation inst_;
};

TEST_F(ChartTool, ExitStatusesAndTheirMessages) {
  struct Case {
    const char* arguments;
    int status;
    const char* says;
  };
  // Status 2 is for a command line or a file that cannot be used, 1 for a person who is not found
  // or not unique. The text need only occur somewhere in the message. Numeric options are tried
  // just outside their range, as with 11 generations where 10 is the most.
  const Case cases[] = {
      {"", 2, "KIND and PERSON are needed"},
      {"pedigree 1 -o a.pdf", 2, "fan, ancestors, descendants or hourglass"},
      {"fan -o a.pdf", 2, "PERSON is needed"},
      {"fan 1", 2, "-o FILE is needed"},
      {"fan 1 -o a.txt", 2, "ends in .pdf, .svg or .png"},
      {"fan 1 -o", 2, "-o needs a value"},
      {"fan 1 --generations 11 -o a.pdf", 2, "--generations is a number from 1 to 10"},
      {"fan 1 --degrees 90 -o a.pdf", 2, "--degrees is a number from 180 to 360"},
      {"ancestors 1 --degrees 200 -o a.pdf", 2, "--degrees is for fan charts"},
      {"fan 1 --colour red -o a.pdf", 2, "--colour is sex, generation or none"},
      {"fan 1 --paper a3 -o a.pdf", 2, "--paper is letter or a4"},
      {"fan 1 --poster -o a.svg", 2, "are for PDF"},
      {"fan 1 --dpi 300 -o a.pdf", 2, "--dpi is for PNG"},
      {"fan 1 --dpi 5 -o a.png", 2, "--dpi is a number from 10 to 1200"},
      {"fan 1 --size 3 -o a.pdf", 2, "unknown option --size"},
      {"fan 1 -o . ", 2, "ends in .pdf"},
      {"fan 1 --dir nowhere -o a.pdf", 2, "no installation in nowhere"},
      {"fan 1 -o missing/a.pdf", 2, "cannot write missing/a.pdf: there is no such file\n"},
      {"fan 9 -o a.pdf", 1, "no person has PED number 9"},
      {"fan 0 -o a.pdf", 1, "no person has PED number 0"},
      {"fan zebra -o a.pdf", 1, "no one's name matches zebra"},
      {"fan smith -o a.pdf", 1, "2 people match smith; give one's PED number:"},
  };
  for (const Case& c : cases) {
    const Result r = Chart(c.arguments);
    EXPECT_EQ(r.status, c.status) << c.arguments << "\n" << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << c.arguments << " says:\n" << r.err;
    EXPECT_EQ(r.out, "") << c.arguments;
    // Checked after every case, so a run that created its output before finding the mistake is
    // caught at once.
    EXPECT_FALSE(std::filesystem::exists("a.pdf")) << c.arguments;
  }
}

TEST_F(ChartTool, ThePersonByNumberOrByOneMatchingName) {
  // Several matches are listed with their numbers, as qz7-find lists them.
  const Result several = Chart("ancestors jo -o a.pdf");
  // "jo" matches the beginning of John as well as of JONES, so three of the four people are found
  // and only Anna is left out.
  EXPECT_EQ(several.status, 1);
  EXPECT_NE(several.err.find("     4  JONES, Anne"), std::string::npos) << several.err;
  EXPECT_NE(several.err.find("     2  SMITH, John Henry"), std::string::npos) << several.err;
  EXPECT_NE(several.err.find("     3  JONES, Mary"), std::string::npos) << several.err;
  // The words of a search may be given as separate arguments.
  for (const char* arguments :
       {"ancestors 1 -o a.pdf", "ancestors anna smith -o a.pdf", "ancestors smith anna -o a.pdf",
        "ancestors 'Anna M' -o a.pdf", "ancestors -o a.pdf -- anna"}) {
    // Without --force an existing file is refused, so the last run's chart must go first. It also
    // could not then pass for the new one.
    std::filesystem::remove("a.pdf");
    // Each search must find Anna alone: the order of words is free, a quoted "Anna M" reaches into
    // the middle name, and "anna" must not match Anne. After "--" the person may follow the
    // options.
    const Result r = Chart(arguments);
    EXPECT_EQ(r.status, 0) << arguments << "\n" << r.err;
    // compare gives 0 when the first five bytes are the PDF signature; a missing or empty file
    // fails here.
    EXPECT_EQ(Slurp("a.pdf").compare(0, 5, "%PDF-"), 0) << arguments;
  }
}

TEST_F(ChartTool, AnExistingFileIsReplacedOnlyWithForceAndWhole) {
  // The temporary stream closes at the end of this statement, so the old content is on disk before
  // the tool runs.
  std::ofstream("chart.svg") << "old";
  const Result refused = Chart("fan 1 -o chart.svg");
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(refused.err.find("chart.svg exists; give --force to replace it"), std::string::npos) << refused.err;
  EXPECT_EQ(Slurp("chart.svg"), "old");
  std::filesystem::create_directory("folder.svg");
  // --force replaces files, not folders.
  EXPECT_EQ(Chart("fan 1 --force -o folder.svg").status, 2);

  const Result forced = Chart("fan 1 --force -o chart.svg");
  EXPECT_EQ(forced.status, 0) << forced.err;
  // The search below looks for names with "chart.svg." and its final dot, so the chart itself does
  // not match but a leftover named after it does.
  EXPECT_NE(Slurp("chart.svg").find("<svg"), std::string::npos);
  // Nothing is left beside it.
  for (const auto& entry : std::filesystem::directory_iterator("."))
    EXPECT_EQ(entry.path().filename().string().find("chart.svg."), std::string::npos) << entry.path();
}

TEST_F(ChartTool, ALoopInTheDataEndsWithANote) {
  // Anne is her own grandmother's mother: 1 <- 3 <- 4 <- 1.
  inst_.Parents(4, 0, 1);
  // SetUp has already written the files, so the changed parent reaches the tool only by writing
  // them again.
  inst_.Write();
  for (const char* kind : {"fan", "ancestors", "hourglass"}) {
    // All the runs share one output file, hence --force.
    const Result r = Chart(std::string(kind) + " 1 -o loop.pdf --force");
    // A chart that followed the loop for ever would be stopped by the time limit and show up here
    // as status 124.
    EXPECT_EQ(r.status, 0) << kind << "\n" << r.err;
    EXPECT_NE(r.err.find("qz7-chart: "), std::string::npos) << kind << ": no note of the loop";
    EXPECT_EQ(Slurp("loop.pdf").compare(0, 5, "%PDF-"), 0) << kind;
  }
  // Downwards the same loop runs 4, 3, 1 and back to 4. Only a normal end is asked for here, not a
  // note.
  const Result r = Chart("descendants 4 -o loop.pdf --force");
  EXPECT_EQ(r.status, 0) << r.err;
}

TEST_F(ChartTool, HelpSaysWhatItDoes) {
  const Result r = Chart("--help");
  EXPECT_EQ(r.status, 0);
  // Help that was asked for is normal output and leaves the error stream empty, unlike the
  // messages for mistakes.
  EXPECT_EQ(r.err, "");
  for (const char* text : {"usage: qz7-chart", "fan", "ancestors", "descendants", "hourglass", "--poster", "--dpi",
                           "--colour", "Exit status"})
    EXPECT_NE(r.out.find(text), std::string::npos) << text;
}

}  // namespace
}  // namespace chart
