// A port's output read back: pages split at the page-eject code, lines split
// at CR LF. The test installation's printer codes are visible markers such as
// "<EJECT1>" and "<CMP-ON1>", so a line shows where codes were sent.
//
//   PrintedJob job(Output("LPT1:"));
//   ASSERT_EQ(job.pages.size(), 2u);
//   EXPECT_EQ(job.pages[0].lines[2], "<CMP-OFF1>...");
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

struct PrintedPage {
  std::vector<std::string> lines;  // without their CR LF; a last part without one is a line too
  bool lineEndAtEnd = true;        // the page's last line has its CR LF
};

class PrintedJob {
 public:
  // The output up to each eject code is a page; output after the last eject
  // code is a page only when it is not empty.
  explicit PrintedJob(std::string_view output, std::string_view eject = "<EJECT1>");

  // True when the job begins with `codes`; they are taken off its first line.
  bool TakeCodes(std::string_view codes);
  // Every page's lines, for comparing whole pages.
  std::vector<std::vector<std::string>> PageLines() const;

  std::vector<PrintedPage> pages;
  bool ejectAtEnd = false;  // the job ends with the eject code

  // How often `what` stands in the whole output.
  static int Count(std::string_view output, std::string_view what);
};

// The lines of `text` split at CR LF.
std::vector<std::string> SplitLines(std::string_view text);

}  // namespace testing_support
