// Creating numbered output files.
#include "render/output_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/print_port.h"
#include "platform/whole_file.h"
#include "render/pdf_output.h"

namespace render {

namespace {

// Turns a name pattern and some bytes into a finished file. The bytes go to a part file first and
// get the real name only after a successful write and close. A pattern with "%n" tries the numbers
// upwards from 1, while one without replaces the file. A write or rename that fails removes the
// part file and throws RenderError.
constexpr int kHighestNumber = 999999;

std::string Failure(const std::string& path, int error) { return path + ": " + platform::ReasonOfErrno(error); }

// Writes `bytes` to the part file of `path`, open as `fd`, and closes it; a
// part file that cannot be written whole is removed.
void WritePart(const std::string& path, int fd, std::string_view bytes) {
  const int error = platform::WriteFully(fd, bytes);
  // Close is checked too, because some file systems report a failed write only then; errno is read
  // before unlink can change it.
  const int closed = ::close(fd);
  if (error != 0 || closed != 0) {
    const int cause = error != 0 ? error : errno;
    ::unlink(platform::PartName(path).c_str());
    throw RenderError(Failure(path, cause));
  }
}

}  // namespace

std::string ExpandPattern(std::string_view pattern, int number) {
  std::string name;
  // "a%%n%n" with 7 gives "a%n7": the pair "%%" is used up first, so the n after it is plain text.
  // A lone "%" is copied.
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
  // Must pair percent signs as ExpandPattern does; otherwise "%%n" would count as numbered and
  // every try would give the same name.
  for (std::size_t k = 0; k + 1 < pattern.size(); ++k) {
    if (pattern[k] != '%') continue;
    if (pattern[k + 1] == 'n') return true;
    ++k;  // "%%" is a percent sign, whatever follows it
  }
  return false;
}

std::string WriteOutputFile(const std::string& pattern, std::string_view bytes) {
  if (!HasNumber(pattern)) {
    const std::string path = ExpandPattern(pattern, 0);
    // A part file left from an earlier run is emptied and used again.
    const int fd = ::open(platform::PartName(path).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) throw RenderError(Failure(path, errno));
    WritePart(path, fd, bytes);
    if (std::rename(platform::PartName(path).c_str(), path.c_str()) != 0) {
      // Kept before unlink, which may set errno itself.
      const int error = errno;
      ::unlink(platform::PartName(path).c_str());
      throw RenderError(Failure(path, error));
    }
    return path;
  }
  for (int number = 1;; ++number) {
    if (number > kHighestNumber) throw RenderError(ExpandPattern(pattern, kHighestNumber) + ": no free number left");
    const std::string path = ExpandPattern(pattern, number);
    const int fd = platform::ReserveName(path);
    // A taken name only moves the search on; other errors would meet each number alike, so they
    // end it.
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) throw RenderError(Failure(path, errno));
    WritePart(path, fd, bytes);
    const int error = platform::PublishNoReplace(path);
    if (error == 0) return path;
    // A file of that name came from elsewhere meanwhile: the next number.
    ::unlink(platform::PartName(path).c_str());
    if (error != EEXIST) throw RenderError(Failure(path, error));
  }
}

}  // namespace render
