// Splitting printed output into pages and lines.
#include "support/printed_job.h"

namespace testing_support {

// Cuts printed output at each eject code into pages, and each page at CR LF into lines, keeping
// note of whether the last line and the job were properly ended. "a\r\nb" gives the lines a and b,
// and "a\r\n" gives only a.
std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end = text.find("\r\n"); end != std::string_view::npos; end = text.find("\r\n", start)) {
    lines.emplace_back(text.substr(start, end - start));
    start = end + 2;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

namespace {

PrintedPage Page(std::string_view text) {
  // An empty page counts as ended, since it has no line that lacks a CR LF.
  return {SplitLines(text), text.empty() || (text.size() >= 2 && text.substr(text.size() - 2) == "\r\n")};
}

}  // namespace

PrintedJob::PrintedJob(std::string_view output, std::string_view eject) {
  std::size_t start = 0;
  for (std::size_t at = output.find(eject); at != std::string_view::npos; at = output.find(eject, start)) {
    pages.push_back(Page(output.substr(start, at - start)));
    start = at + eject.size();
  }
  // True only when nothing follows the last eject code found.
  ejectAtEnd = !pages.empty() && start == output.size();
  if (start < output.size()) pages.push_back(Page(output.substr(start)));
}

bool PrintedJob::TakeCodes(std::string_view codes) {
  // Without a first line there is nothing to take, so only empty codes succeed.
  if (pages.empty() || pages[0].lines.empty()) return codes.empty();
  std::string& first = pages[0].lines[0];
  if (first.compare(0, codes.size(), codes) != 0) return false;
  first.erase(0, codes.size());
  return true;
}

std::vector<std::vector<std::string>> PrintedJob::PageLines() const {
  std::vector<std::vector<std::string>> all;
  for (const PrintedPage& page : pages) all.push_back(page.lines);
  return all;
}

int PrintedJob::Count(std::string_view output, std::string_view what) {
  int n = 0;
  // Matches do not overlap: "aa" stands once in "aaa".
  for (std::size_t at = output.find(what); at != std::string_view::npos; at = output.find(what, at + what.size())) ++n;
  return n;
}

}  // namespace testing_support
