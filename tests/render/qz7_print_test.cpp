// The qz7-print tool as users and the printer ports run it: on a print file,
// on standard input as a port command, with the installation's codes file.
#include <gtest/gtest.h>
#include <unistd.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/print_port.h"
#include "render/render_support.h"
#include "support/installation.h"

namespace render {
namespace {

using render_test::RunCommand;

// Runs the built qz7-print through the shell and judges it by its output, its exit status and the
// PDFs it leaves. The fixture first writes the installation and two further inputs into the
// current directory, and the tests then name these files by relative paths. One test goes through
// SystemPrintPorts instead of calling the tool itself, so the command line is started by the port.
const std::string kTool = std::string(QZ7_BINARY_DIR) + "/qz7-print";

// The number of pages of a PDF as cairo writes them: one page object each.
int PdfPages(const std::string& pdf) {
  int pages = 0;
  // The search text is also the start of "/Type /Pages", the node of the page tree, so twelve
  // characters are compared to leave that one out. A PDF with one tree node and two pages gives
  // three hits and counts 2.
  for (std::size_t at = pdf.find("/Type /Page"); at != std::string::npos; at = pdf.find("/Type /Page", at + 1))
    pages += pdf.compare(at, 12, "/Type /Pages") != 0;
  return pages;
}

class Qz7Print : public testing::Test {
 protected:
  void SetUp() override {
    // Must come first among the fixture's files only in the sense that the tests without --codes
    // rely on it: they read their codes from here.
    inst_.Write();  // PTRCODE1.QZ7 with visible markers, in the current directory
    std::ofstream("ESCP.QZ7", std::ios::binary) << render_test::SampleCodesFile();
    std::ofstream("six.prn", std::ios::binary) << render_test::SampleJob("six_33_copies");
  }

  testing_support::Installation inst_;
};

TEST_F(Qz7Print, TextOfAJobInTheInstallationsCodes) {
  // The markers end in 1 like those of PTRCODE1.QZ7, and no --codes is given below. The two \xc4
  // bytes are code page 437 line drawing and have to come out as U+2500.
  std::ofstream("job.prn", std::ios::binary)
      << "<CMP-OFF1><M2-OFF1><M3-OFF1><66L1>First\r\n<TITLE-ON1>TITLE<TITLE-OFF1> \xc4\xc4\r\n<EJECT1>Second\r\n<EJECT1>";
  const auto fromFile = RunCommand(kTool + " --text job.prn");
  EXPECT_EQ(fromFile.status, 0);
  EXPECT_EQ(fromFile.output, "First\nTITLE \u2500\u2500\n\fSecond\n\f");
  const auto fromInput = RunCommand(kTool + " --text < job.prn");
  EXPECT_EQ(fromInput.output, fromFile.output);
}

TEST_F(Qz7Print, NumberedPdfsAsAPortCommand) {
  std::filesystem::create_directory("charts");
  const std::string command = kTool + " --codes ESCP.QZ7 --pdf charts/chart-%n.pdf < six.prn";
  EXPECT_EQ(RunCommand(command).status, 0);
  // The same command again: %n takes the lowest free number, so the second run writes chart-2 and
  // leaves chart-1 alone.
  EXPECT_EQ(RunCommand(command).status, 0);
  EXPECT_EQ(PdfPages(render_test::ReadFile("charts/chart-1.pdf")), 2);
  EXPECT_EQ(PdfPages(render_test::ReadFile("charts/chart-2.pdf")), 2);
  EXPECT_FALSE(std::filesystem::exists("charts/chart-3.pdf"));
}

TEST_F(Qz7Print, ThroughThePrinterPort) {
  std::filesystem::create_directory("charts");
  const char* oldPath = std::getenv("PATH");
  // Copied into a string because the setenv below may invalidate the pointer from getenv. The
  // build directory goes in front of PATH so that the port command finds the tool by its bare
  // name.
  const std::string savedPath = oldPath != nullptr ? oldPath : "";
  ::setenv("PATH", (std::string(QZ7_BINARY_DIR) + ":" + savedPath).c_str(), 1);
  ::setenv("QZ7_LPT1", "|qz7-print --codes ESCP.QZ7 --paper a4 --pdf charts/chart-%n.pdf", 1);
  platform::SystemPrintPorts ports;
  for (int job = 0; job < 2; ++job) {
    auto channel = ports.Open("LPT1:");
    channel->Write(render_test::SampleJob(job == 0 ? "four_35_spouse" : "six_33_copies"));
    // Close must not throw, but it does not show that the PDF is there yet; the loop below waits
    // for that.
    EXPECT_NO_THROW(channel->Close());
  }
  // The commands run on their own: wait until both have written their PDF.
  while (ports.CommandsRunning() > 0) ::usleep(10000);
  EXPECT_TRUE(ports.CollectCommands().empty()) << "a print command failed";
  ::unsetenv("QZ7_LPT1");
  ::setenv("PATH", savedPath.c_str(), 1);
  EXPECT_EQ(PdfPages(render_test::ReadFile("charts/chart-1.pdf")), 1);
  EXPECT_EQ(PdfPages(render_test::ReadFile("charts/chart-2.pdf")), 2);
}

TEST_F(Qz7Print, FailuresAreReportedByTheExitStatus) {
  struct Case {
    const char* arguments;
    // 1 when a file cannot be read, used or written, 2 when the command line itself is wrong.
    int status;
    const char* message;  // on standard error
  };
  // Two lines where eleven are needed, which the message below counts.
  std::ofstream("SHORT.QZ7") << "\x0c\r\n\x0f\r\n";
  // clang-format off
  const Case cases[] = {
      {"--text six.prn --codes NONE.QZ7",  1, "NONE.QZ7: cannot be read"},
      {"--text six.prn --codes SHORT.QZ7", 1, "SHORT.QZ7: the printer-code file has 2 of its 11 lines"},
      {"--text missing.prn",               1, "missing.prn: cannot be read"},
      {"--pdf nowhere/x.pdf six.prn",      1, "nowhere/x.pdf"},
      {"six.prn",                          2, "say --pdf FILE or --text"},
      {"--text --paper legal six.prn",     2, "unknown paper legal"},
      {"--text --pdf",                     2, "--pdf needs a value"},
      {"--text --bold six.prn",            2, "unknown option --bold"},
      {"--text a.prn b.prn",               2, "one print job at a time"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    // The order of the redirections matters: standard error goes to the pipe first, and only then
    // is standard output dropped. The other way round both would be lost.
    const auto run = RunCommand(kTool + " " + c.arguments + " 2>&1 >/dev/null");
    EXPECT_EQ(run.status, c.status);
    EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
  }
}

TEST_F(Qz7Print, AnEmptyJobMakesNoFile) {
  std::filesystem::create_directory("charts");
  const auto run = RunCommand(kTool + " --codes ESCP.QZ7 --pdf charts/chart-%n.pdf < /dev/null 2>&1");
  // Nothing to print counts as success; the user is told by a message instead.
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.output.find("no PDF written"), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_empty("charts"));
}

}  // namespace
}  // namespace render
