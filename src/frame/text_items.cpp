// Splitting a text file into items.
#include "frame/text_items.h"

#include <algorithm>
#include <cstring>

namespace frame {

namespace {
constexpr std::size_t kChunk = 4096;
constexpr char kEndOfFileMark = '\x1a';
}  // namespace

TextItemReader::TextItemReader(ReadFn read, LineEnds lineEnds) : read_(std::move(read)), lineEnds_(lineEnds) {}

// Looks at the byte `ahead` places past the next one without taking it, or gives kEnd. When the
// buffer is short it drops the bytes already taken and adds their count to consumed_, so
// Position() stays an offset in the whole file.
int TextItemReader::Peek(std::size_t ahead) {
  while (at_ + ahead >= buffer_.size() && !exhausted_) {
    buffer_.erase(0, at_);
    consumed_ += at_;
    at_ = 0;
    const std::size_t had = buffer_.size();
    buffer_.resize(had + kChunk);
    const std::size_t got = read_(buffer_.data() + had, kChunk);
    buffer_.resize(had + got);
    if (got == 0) exhausted_ = true;
    // Code 26 ends the file: nothing after it is read.
    if (const auto mark = buffer_.find(kEndOfFileMark, had); mark != std::string::npos) {
      buffer_.resize(mark);
      exhausted_ = true;
    }
  }
  if (at_ + ahead >= buffer_.size()) return kEnd;
  return static_cast<unsigned char>(buffer_[at_ + ahead]);
}

int TextItemReader::Get() {
  const int c = Peek();
  if (c != kEnd) ++at_;
  return c;
}

bool TextItemReader::AtLineEnd() {
  const int c = Peek();
  if (c == '\n') return true;
  if (c != '\r') return false;
  if (lineEnds_ == LineEnds::LfCrLfOrCr) return true;
  // A CR followed by LF, or standing last in the file, ends the line; in "A\rB" it stays in the
  // value.
  const int next = Peek(1);
  return next == kEnd || next == '\n';
}

void TextItemReader::SkipLineEnd() {
  if (Peek() == '\r') Get();
  if (Peek() == '\n') Get();
}

std::optional<TextItem> TextItemReader::Next() {
  // "A,\nB" gives "A", an empty item at offset 2, then "B".
  if (pendingEmpty_) {
    const std::size_t at = *pendingEmpty_;
    pendingEmpty_.reset();
    return TextItem{at, at, {}};
  }
  // A line end at the very end of the file adds no item: "A\n" holds one.
  if (done_ || Peek() == kEnd) {
    done_ = true;
    return std::nullopt;
  }
  while (Peek() == ' ') Get();
  TextItem item{Position(), Position(), {}};
  auto keep = [&](int c) {
    // Past the limit bytes are still taken, only not stored, so the next item starts in the right
    // place.
    if (item.value.size() < kValueLimit) item.value.push_back(static_cast<char>(c));
  };
  if (Peek() == '"') {
    Get();
    // Commas and line ends inside quotes belong to the value; a missing closing quote runs the
    // item to the end of the file.
    for (int c = Get(); c != kEnd && c != '"'; c = Get()) keep(c);
    item.end = Position();
    // Whatever follows the closing quote up to the item's end is not part of it.
    while (Peek() != kEnd && Peek() != ',' && !AtLineEnd()) Get();
  } else {
    while (Peek() != kEnd && Peek() != ',' && !AtLineEnd()) keep(Get());
    item.end = Position();
  }
  if (Peek() == kEnd) {
    done_ = true;
  } else if (Peek() == ',') {
    Get();
    // A comma at the very end of a line leaves an empty item before the line end.
    if (Peek() == kEnd || AtLineEnd()) {
      pendingEmpty_ = Position();
      SkipLineEnd();
    }
  } else {
    SkipLineEnd();
  }
  return item;
}

std::vector<TextItem> LocateTextItems(std::string_view content, LineEnds lineEnds) {
  std::size_t at = 0;
  // Returning 0 once `at` reaches the content's size is what tells the reader that the source is
  // exhausted.
  TextItemReader reader([&](char* data, std::size_t size) {
    const std::size_t n = std::min(size, content.size() - at);
    if (n > 0) std::memcpy(data, content.data() + at, n);
    at += n;
    return n;
  }, lineEnds);
  std::vector<TextItem> items;
  while (auto item = reader.Next()) items.push_back(std::move(*item));
  return items;
}

std::vector<std::string> ParseTextItems(std::string_view content, LineEnds lineEnds) {
  std::vector<std::string> values;
  for (TextItem& item : LocateTextItems(content, lineEnds)) values.push_back(std::move(item.value));
  return values;
}

}  // namespace frame
