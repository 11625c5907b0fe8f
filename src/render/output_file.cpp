// Creating numbered output files.
#include "render/output_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/print_port.h"
#include "render/pdf_output.h"

namespace render {

namespace {

constexpr int kHighestNumber = 999999;

std::string Failure(const std::string& path, int error) { return path + ": " + std::strerror(error); }

}  // namespace

// Reads left to right and takes "%%" as a pair, so "%%n" comes out as the text "%n" and not as a
// number. A "%" at the end or before any other character is copied. With 7, "a%n%%.pdf" becomes
// "a7%.pdf".
std::string ExpandPattern(std::string_view pattern, int number) {
  std::string name;
  for (std::size_t k = 0; k < pattern.size(); ++k) {
    if (pattern[k] == '%' && k + 1 < pattern.size() && (pattern[k + 1] == 'n' || pattern[k + 1] == '%')) {
      name += pattern[k + 1] == 'n' ? std::to_string(number) : "%";
      ++k;
    } else {
      name += pattern[k];
    }
  }
  return name;
}

bool HasNumber(std::string_view pattern) {
  for (std::size_t k = 0; k + 1 < pattern.size(); ++k) {
    if (pattern[k] != '%') continue;
    if (pattern[k + 1] == 'n') return true;
    ++k;  // "%%" is a percent sign, whatever follows it
  }
  return false;
}

std::string WriteOutputFile(const std::string& pattern, std::string_view bytes) {
  std::string path;
  int fd = -1;
  if (!HasNumber(pattern)) {
    path = ExpandPattern(pattern, 0);
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) throw RenderError(Failure(path, errno));
  } else {
    // O_EXCL makes the test for a free name and the creation one step. Only EEXIST moves on to the
    // next number; any other error, such as a missing directory, would meet every number alike and
    // ends the search at once.
    for (int number = 1; fd < 0; ++number) {
      if (number > kHighestNumber) throw RenderError(ExpandPattern(pattern, kHighestNumber) + ": no free number left");
      path = ExpandPattern(pattern, number);
      fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd < 0 && errno != EEXIST) throw RenderError(Failure(path, errno));
    }
  }
  const int error = platform::WriteFully(fd, bytes);
  const int closed = ::close(fd);
  if (error != 0 || closed != 0) {
    // Saved before the unlink, which may change errno. A failed write takes precedence over a
    // failed close.
    const int cause = error != 0 ? error : errno;
    ::unlink(path.c_str());
    throw RenderError(Failure(path, cause));
  }
  return path;
}

}  // namespace render
