// Items of the suite's text files, read the way typed data is read from a file.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace frame {

// Where one item stands in the file: its raw bytes (quotes included) and its value.
struct TextItem {
  std::size_t begin;
  std::size_t end;
  std::string value;
};

// Which bytes end a line. PROGINFO.QZ7 and the database's description take a
// lone CR as well, as the readers of the time did; the printer-code files do
// not, since a printer code may hold a CR byte.
enum class LineEnds {
  LfOrCrLf,      // LF and CR LF; a CR elsewhere is part of the item
  LfCrLfOrCr,    // LF, CR LF and a lone CR
};
// The rule of each kind of file, for every reader of it.
constexpr LineEnds kConfigurationLineEnds = LineEnds::LfCrLfOrCr;  // PROGINFO.QZ7 and the DBI file
constexpr LineEnds kPrinterCodeLineEnds = LineEnds::LfOrCrLf;      // PTRCODE1.QZ7 and PTRCODE2.QZ7

// Leading blanks are skipped; an item ends at a comma or at the end of the line
// (see LineEnds); an item that begins with a double quote runs to the next double
// quote. An empty line is an empty item. Code 26 ends the file.
//
// Items are read one at a time from a source of bytes, so that a reader that
// needs n items reads no further than their end, whatever the file's size.
class TextItemReader {
 public:
  // Gives up to `size` more bytes; 0 at the end.
  using ReadFn = std::function<std::size_t(char* data, std::size_t size)>;
  // A value keeps at most this many characters; the rest of a longer item is
  // passed over.
  static constexpr std::size_t kValueLimit = 64 * 1024;

  explicit TextItemReader(ReadFn read, LineEnds lineEnds = LineEnds::LfOrCrLf);
  // The next item; empty at the end of the file.
  std::optional<TextItem> Next();

 private:
  static constexpr int kEnd = -1;
  int Peek(std::size_t ahead = 0);
  int Get();
  bool AtLineEnd();
  void SkipLineEnd();
  std::size_t Position() const { return consumed_ + at_; }

  ReadFn read_;
  LineEnds lineEnds_;
  std::string buffer_;
  std::size_t at_ = 0;        // next byte in buffer_
  std::size_t consumed_ = 0;  // bytes dropped from the front of buffer_
  bool exhausted_ = false;    // no more bytes to come
  bool done_ = false;
  std::optional<std::size_t> pendingEmpty_;  // an empty item after a comma at a line end
};

std::vector<TextItem> LocateTextItems(std::string_view content, LineEnds lineEnds = LineEnds::LfOrCrLf);
std::vector<std::string> ParseTextItems(std::string_view content, LineEnds lineEnds = LineEnds::LfOrCrLf);

}  // namespace frame
