// Helpers of the renderer's tests.
#include "render/render_support.h"

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "installation/sample_source.h"
#include "installation/text_file_writer.h"
#include "platform/cp437.h"

namespace render_test {

// Gives the renderer's tests their inputs and a plain way to check results. The sample
// installation's source supplies the printer codes, formatted as a codes file here and parsed by
// SampleCodes, while SampleJob takes print jobs from the pedigree tests' expected output.
// PlainText reduces a job to text by simple replacement, and RunCommand and ReadFile fetch what a
// program printed or wrote.
std::string SampleCodesFile() {
  const installation::InstallationContent sample =
      installation::ReadSampleSource(std::string(QZ7_SOURCE_DIR) + "/sample");
  return installation::FormatTextFile(std::vector<std::string>(sample.ptrcode1.begin() + 1, sample.ptrcode1.end()));
}

render::PrinterCodes SampleCodes() { return render::ParsePrinterCodes(SampleCodesFile()); }

std::string SampleJob(const std::string& name) {
  return ReadFile(std::string(QZ7_SOURCE_DIR) + "/tests/pedigree/expected/" + name + ".prn");
}

std::string PlainText(std::string job, const render::PrinterCodes& codes) {
  auto replaceAll = [](std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
      text.replace(at, from.size(), to);
  };
  std::vector<std::string> longestFirst(codes.codes.begin() + 1, codes.codes.end());
  // Longest first, since one code can begin another: with Esc E removed before Esc E Esc W1, the
  // Esc W1 would stay in the text.
  std::sort(longestFirst.begin(), longestFirst.end(),
            [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  const std::string& eject = codes[render::PrinterCode::PageEject];
  std::string text;
  std::size_t begin = 0;
  while (begin < job.size()) {
    // Without a further eject the page runs to the end of the job, and the step past it ends the
    // loop. The eject code must not be empty, or begin would never move on.
    const std::size_t end = std::min(job.find(eject, begin), job.size());
    std::string page = job.substr(begin, end - begin);
    for (const std::string& code : longestFirst)
      if (!code.empty()) replaceAll(page, code, "");
    replaceAll(page, "\r\n", "\n");
    for (char c : page) text += c == '\n' ? std::string(1, c) : platform::Cp437ToUtf8(static_cast<std::uint8_t>(c));
    text += '\f';
    begin = end + eject.size();
  }
  return text;
}

CommandResult RunCommand(const std::string& command) {
  CommandResult result;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return result;
  char buffer[4096];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, got);
  const int status = ::pclose(pipe);
  // A command killed by a signal has no exit status, so the result keeps its initial one.
  if (status != -1 && WIFEXITED(status)) result.status = WEXITSTATUS(status);
  return result;
}

bool ProgramInstalled(const std::string& name) { return RunCommand("command -v " + name + " >/dev/null 2>&1").status == 0; }

std::string ReadFile(const std::string& path) {
  // Binary keeps each CR LF and control byte as stored. A file that cannot be opened reads as an
  // empty string.
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace render_test
