// The text-file reader of the configuration, the printer codes and the
// database's description.
#include "frame/text_file_reader.h"

#include <memory>
#include <optional>

#include "frame/console.h"
#include "frame/errors.h"
#include "frame/failure.h"
#include "frame/text_items.h"

namespace frame {

std::vector<std::string> TextFileReader::Read(const std::string& name, int n, LineEnds lineEnds) {
  console_.ClearRow(25);
  ++textReads_;
  if (textReads_ >= 2) {
    console_.Locate(25, 1);
    console_.Reverse();
    console_.Print("READING " + name + " ");
    console_.Normal();
  }
  // Only the n items wanted are read: the rest of the file is never touched.
  std::vector<std::string> items;
  try {
    const std::unique_ptr<platform::ReadFile> file = files_.OpenRead(name);
    std::uint64_t offset = 0;
    TextItemReader reader([&](char* data, std::size_t size) {
      const std::size_t got = file->ReadAt(offset, data, size);
      offset += got;
      return got;
    }, lineEnds);
    while (static_cast<int>(items.size()) < n) {
      std::optional<TextItem> item = reader.Next();
      if (!item) break;
      items.push_back(std::move(item->value));
    }
  } catch (const platform::IoError& error) {
    if (error.fault == platform::IoFault::NotFound) throw Failure(FailureKind::FileNotFound, name);
    // A file that exists but cannot be read (a directory, a FIFO) is not readable.
    items.clear();
  }
  if (static_cast<int>(items.size()) < n) {
    errors_.Handle(At(Step::TextFileRead, Failure(FailureKind::EndOfFile, name)));
  }
  items.resize(static_cast<std::size_t>(n));
  if (textReads_ >= 2) {
    console_.PauseSeconds(1);
    console_.Cls();
  }
  return items;
}

}  // namespace frame
