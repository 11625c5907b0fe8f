// Items read from a source that gives its bytes in pieces of any size: the
// same items as from the whole text, and no more bytes than the items need.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "frame/text_items.h"

namespace {

// A reader over `content` that gives at most `piece` bytes a call.
struct PieceSource {
  std::string content;
  std::size_t piece;
  std::size_t at = 0;
  std::size_t Read(char* data, std::size_t size) {
    const std::size_t n = std::min({size, piece, content.size() - at});
    std::memcpy(data, content.data() + at, n);
    at += n;
    return n;
  }
};

std::vector<frame::TextItem> ReadAll(PieceSource& source) {
  frame::TextItemReader reader([&](char* data, std::size_t size) { return source.Read(data, size); });
  std::vector<frame::TextItem> items;
  while (auto item = reader.Next()) items.push_back(std::move(*item));
  return items;
}

TEST(TextItemReader, PiecesGiveTheItemsOfTheWholeText) {
  const std::string contents[] = {
      "one\r\ntwo,three\r\n\"four, five\"junk,six\r\n\r\n  seven,\r\n",
      "a\rb\r\nc\r",
      "\"open quote\nover lines",
      "x,\ny\x1aignored",
  };
  for (const std::string& content : contents) {
    const std::vector<frame::TextItem> whole = frame::LocateTextItems(content);
    for (std::size_t piece : {1u, 2u, 3u, 7u}) {
      PieceSource source{content, piece};
      const std::vector<frame::TextItem> items = ReadAll(source);
      ASSERT_EQ(items.size(), whole.size()) << content << " / " << piece;
      for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].value, whole[i].value) << content << " / " << piece << " item " << i;
        EXPECT_EQ(items[i].begin, whole[i].begin) << content << " / " << piece << " item " << i;
        EXPECT_EQ(items[i].end, whole[i].end) << content << " / " << piece << " item " << i;
      }
    }
  }
}

TEST(TextItemReader, ReadsNoFurtherThanTheItemsTaken) {
  std::string content;
  for (int i = 0; i < 100000; ++i) content += "item " + std::to_string(i) + "\r\n";
  PieceSource source{content, 1 << 20};
  frame::TextItemReader reader([&](char* data, std::size_t size) { return source.Read(data, size); });
  for (int i = 0; i < 120; ++i) ASSERT_EQ(reader.Next()->value, "item " + std::to_string(i));
  EXPECT_LE(source.at, 8192u);
}

// A line longer than any item keeps its first characters; the next item is
// read as usual.
TEST(TextItemReader, OverlongItemIsCut) {
  const std::string content = std::string(frame::TextItemReader::kValueLimit + 5000, 'x') + "\nnext\n";
  const std::vector<std::string> items = frame::ParseTextItems(content);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0], std::string(frame::TextItemReader::kValueLimit, 'x'));
  EXPECT_EQ(items[1], "next");
}

}  // namespace
