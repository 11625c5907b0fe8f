// The qz7-print tool as users and the printer ports run it: on a print file,
// on standard input as a port command, with the installation's codes file.
#include <gtest/gtest.h>
#include <locale.h>
#include <unistd.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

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

// An unset port is the PDF printer: each job becomes print/LPT1-N.pdf (the
// folder made when first needed, N the lowest free number, reserved at the
// open), rendered by qz7-print with the port's own codes and paper.
struct PdfPrinter : Qz7Print {
  void SetUp() override {
    Qz7Print::SetUp();
    std::filesystem::copy_file("ESCP.QZ7", "PTRCODE1.QZ7", std::filesystem::copy_options::overwrite_existing);
    for (const char* name : {"QZ7_LPT1", "QZ7_LPT2", "QZ7_PAPER", "LC_ALL", "LC_PAPER", "LANG"}) {
      if (const char* value = std::getenv(name)) saved_.emplace_back(name, value);
      ::unsetenv(name);
    }
    ::setenv("QZ7_LPT2", "", 1);  // empty counts as unset
  }
  void TearDown() override {
    for (const char* name : {"QZ7_LPT1", "QZ7_LPT2", "QZ7_PAPER", "LC_ALL", "LC_PAPER", "LANG"}) ::unsetenv(name);
    for (const auto& [name, value] : saved_) ::setenv(name.c_str(), value.c_str(), 1);
  }
  // Waits for the renderers; their failures.
  std::vector<platform::CommandFailure> Await() {
    while (ports.CommandsRunning() > 0) ::usleep(10000);
    return ports.CollectCommands();
  }
  platform::SystemPrintPorts ports;
  std::vector<std::pair<std::string, std::string>> saved_;
};

TEST_F(PdfPrinter, EachJobIsTheNextNumberedPdf) {
  ::setenv("QZ7_PAPER", "A4", 1);
  auto first = ports.Open("LPT1:");
  EXPECT_EQ(first->Where().kind, platform::JobTarget::Kind::Pdf);
  EXPECT_EQ(first->Where().name, "print/LPT1-1.pdf");
  // Reserved at the open by its part file: no file of that name until the
  // PDF is whole.
  EXPECT_TRUE(std::filesystem::exists("print/.LPT1-1.pdf.part"));
  EXPECT_FALSE(std::filesystem::exists("print/LPT1-1.pdf"));
  // Another program's job at the same time takes the next number.
  auto second = ports.Open("LPT1:");
  EXPECT_EQ(second->Where().name, "print/LPT1-2.pdf");
  first->Write(render_test::SampleJob("six_33_copies"));
  first->Close();
  second->Close();  // nothing printed: no file, and the number is free again
  EXPECT_FALSE(std::filesystem::exists("print/LPT1-2.pdf"));
  auto third = ports.Open("LPT1:");
  EXPECT_EQ(third->Where().name, "print/LPT1-2.pdf");
  third->Write("\x1b" "E");  // codes only: no page, so no PDF
  third->Close();
  auto other = ports.Open("LPT2:");
  EXPECT_EQ(other->Where().name, "print/LPT2-1.pdf");
  other->Write("LPT2 page\r\n\f");
  other->Close();

  EXPECT_TRUE(Await().empty()) << "qz7-print failed";
  for (const char* part : {"print/.LPT1-1.pdf.part", "print/.LPT1-2.pdf.part", "print/.LPT2-1.pdf.part"})
    EXPECT_FALSE(std::filesystem::exists(part)) << part << " left behind";
  const std::string pdf = render_test::ReadFile("print/LPT1-1.pdf");
  EXPECT_EQ(PdfPages(pdf), 2);
  EXPECT_NE(pdf.find("/MediaBox [ 0 0 595"), std::string::npos) << "A4 by QZ7_PAPER";
  EXPECT_FALSE(std::filesystem::exists("print/LPT1-2.pdf"));
  EXPECT_EQ(PdfPages(render_test::ReadFile("print/LPT2-1.pdf")), 1);
}

TEST_F(PdfPrinter, PaperOfTheLocaleElseLetter) {
  struct Case {
    const char* variable;
    const char* locale;
    const char* mediaBox;
  };
  // clang-format off
  const Case cases[] = {
      {"LANG",     "C.UTF-8",     "/MediaBox [ 0 0 612 792 ]"},
      {"LC_PAPER", "en_US.UTF-8", "/MediaBox [ 0 0 612 792 ]"},
      {"LC_ALL",   "de_DE.UTF-8", "/MediaBox [ 0 0 595"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    if (std::string(c.locale) == "de_DE.UTF-8") {
      locale_t probe = ::newlocale(LC_PAPER_MASK, c.locale, static_cast<locale_t>(nullptr));
      if (probe == static_cast<locale_t>(nullptr)) continue;  // the locale is not installed here
      ::freelocale(probe);
    }
    ::setenv(c.variable, c.locale, 1);
    auto job = ports.Open("LPT1:");
    const std::string name = job->Where().name;
    job->Write("page\r\n\f");
    job->Close();
    EXPECT_TRUE(Await().empty());
    EXPECT_NE(render_test::ReadFile(name).find(c.mediaBox), std::string::npos);
    ::unsetenv(c.variable);
  }
}

// A folder that cannot be made is a printer that cannot be opened; a PDF
// that qz7-print cannot write is a print command that failed, named with the
// file and the reason.
TEST_F(PdfPrinter, FailuresNameTheFileAndTheReason) {
  std::ofstream("print") << "a file where the folder should be";
  try {
    ports.Open("LPT1:");
    ADD_FAILURE() << "opened";
  } catch (const platform::IoError& error) {
    EXPECT_NE(error.what.find("print/LPT1-1.pdf cannot be made"), std::string::npos) << error.what;
  }
  std::filesystem::remove("print");
  ::setenv("QZ7_PAPER", "legal", 1);
  EXPECT_THROW(ports.Open("LPT1:"), platform::IoError);
  ::unsetenv("QZ7_PAPER");

  std::filesystem::remove("PTRCODE1.QZ7");
  auto job = ports.Open("LPT1:");
  job->Write("page\r\n\f");
  job->Close();
  const std::vector<platform::CommandFailure> failures = Await();
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].error.fault, platform::IoFault::DeviceFault);
  EXPECT_EQ(failures[0].error.what,
            "LPT1: (print/LPT1-1.pdf): the PDF printer ended with status 1: "
            "qz7-print: PTRCODE1.QZ7: cannot be read: there is no such file");
  EXPECT_EQ(failures[0].reason, "PTRCODE1.QZ7: cannot be read: there is no such file");
  EXPECT_FALSE(std::filesystem::exists("print/.LPT1-1.pdf.part")) << "the number is free again";
}

TEST_F(Qz7Print, FailuresAreReportedByTheExitStatus) {
  struct Case {
    const char* arguments;
    int status;
    const char* message;  // on standard error
  };
  std::ofstream("SHORT.QZ7") << "\x0c\r\n\x0f\r\n";
  // clang-format off
  const Case cases[] = {
      {"--text six.prn --codes NONE.QZ7",  1, "NONE.QZ7: cannot be read"},
      {"--text six.prn --codes SHORT.QZ7", 1, "SHORT.QZ7: the printer-code file has 2 of its 11 lines"},
      {"--text missing.prn",               1, "missing.prn: cannot be read: there is no such file"},
      {"--text --codes NONE.QZ7 missing.prn", 1, "missing.prn: cannot be read: there is no such file"},
      {"--codes . --text six.prn",         1, ".: cannot be read: it is a directory"},
      {"--text .",                         1, ".: cannot be read: it is a directory"},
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
    const auto run = RunCommand(kTool + " " + c.arguments + " 2>&1 >/dev/null");
    EXPECT_EQ(run.status, c.status);
    EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
  }
}

// Without --codes the codes file is PTRCODE1.QZ7 of the current folder, else
// beside the job, else in the job's parent folder (the installation of a
// print file in its database folder).
TEST_F(Qz7Print, CodesFileWhereAUserExpectsIt) {
  std::filesystem::create_directories("inst/data");
  const std::string job = "inst/data/PRINTPED.1";
  std::ofstream(job, std::ios::binary) << "page\r\n\f";
  const std::string shortCodes = "\x0c\r\n\x0f\r\n";
  std::ofstream("inst/PTRCODE1.QZ7", std::ios::binary) << shortCodes;
  std::filesystem::copy_file("ESCP.QZ7", "inst/data/PTRCODE1.QZ7");
  std::ofstream("PTRCODE1.QZ7", std::ios::binary) << shortCodes;
  struct Step {
    const char* remove;  // before the run
    int status;
    const char* said;    // on standard error
  };
  // clang-format off
  const Step steps[] = {
      {"",                      1, "qz7-print: PTRCODE1.QZ7: the printer-code file has 2 of its 11 lines"},
      {"PTRCODE1.QZ7",          0, ""},
      {"inst/data/PTRCODE1.QZ7", 1, "qz7-print: inst/PTRCODE1.QZ7: the printer-code file has 2 of its 11 lines"},
      {"inst/PTRCODE1.QZ7",     1, "qz7-print: no PTRCODE1.QZ7 in the current folder, beside inst/data/PRINTPED.1 "
                                   "or in its parent folder: give --codes FILE"},
  };
  // clang-format on
  for (const Step& step : steps) {
    SCOPED_TRACE(step.remove);
    if (*step.remove != '\0') std::filesystem::remove(step.remove);
    const auto run = RunCommand(kTool + " --text " + job + " 2>&1");
    EXPECT_EQ(run.status, step.status);
    EXPECT_EQ(run.output, step.status == 0 ? std::string("page\n\f") : std::string(step.said) + "\n") << run.output;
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
