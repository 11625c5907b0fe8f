// The item rules of the suite's text files.
#include "frame/text_items.h"

#include <gtest/gtest.h>

namespace {

// Tables of raw text and expected items drive the first two tests, which compare whole item
// vectors, so a missing or extra empty item fails too. The last test checks the byte offsets kept
// with each item instead of its value.
struct ItemsCase {
  const char* content;
  std::vector<std::string> items;
};

// Leading blanks go but trailing ones stay, unless quotes keep both. Text between a closing quote
// and the next comma is dropped, and byte 0x1A ends the input. "\x1b" "E" is split because E would
// otherwise be read as another hex digit.
TEST(TextItems, ItemRules) {
  // clang-format off
  const ItemsCase cases[] = {
      {"one\ntwo\n",                 {"one", "two"}},
      {"one\r\ntwo\r\n",             {"one", "two"}},
      {"   lead\n",                  {"lead"}},
      {"trail  \n",                  {"trail  "}},
      {"a,b,c\n",                    {"a", "b", "c"}},
      {"\"a, b\"\n",                 {"a, b"}},
      {"\" kept \"\n",               {" kept "}},
      {"\"q\"junk,next\n",           {"q", "next"}},
      {"\n\nthird\n",                {"", "", "third"}},
      {"last line without end",      {"last line without end"}},
      {"a,\nb\n",                    {"a", "", "b"}},
      {"x\n\x1a" "ignored\n",        {"x"}},
      {"\x1b" "E\n\x0f\n",           {"\x1b" "E", "\x0f"}},
  };
  // clang-format on
  for (const ItemsCase& c : cases) EXPECT_EQ(frame::ParseTextItems(c.content), c.items) << c.content;
}

// A lone CR ends a line only where the file takes it; elsewhere it is part of
// the item (a printer code may hold one).
TEST(TextItems, LoneCarriageReturn) {
  using frame::LineEnds;
  // In "x\r\r\ny\r" the first CR ends x and the following CR LF is one end, giving a single empty
  // item. Under LfOrCrLf a CR closing the whole text is still dropped.
  const struct {
    const char* content;
    LineEnds lineEnds;
    std::vector<std::string> items;
  } cases[] = {
      {"one\rtwo\r",        LineEnds::LfCrLfOrCr, {"one", "two"}},
      {"a\r\nb\rc\nd",    LineEnds::LfCrLfOrCr, {"a", "b", "c", "d"}},
      {"a,\rb\r",           LineEnds::LfCrLfOrCr, {"a", "", "b"}},
      {"x\r\r\ny\r",      LineEnds::LfCrLfOrCr, {"x", "", "y"}},
      {"\"q\rr\"\rs\r",  LineEnds::LfCrLfOrCr, {"q\rr", "s"}},
      {"one\rtwo\r",        LineEnds::LfOrCrLf,   {"one\rtwo"}},
      {"\x1b\r\n\r\x0c\n", LineEnds::LfOrCrLf, {"\x1b", "\r\x0c"}},
  };
  for (const auto& c : cases) EXPECT_EQ(frame::ParseTextItems(c.content, c.lineEnds), c.items) << c.content;
}

// Spans are half-open and include the quotes but not skipped blanks: here [2, 7) and [10, 12).
TEST(TextItems, SpansCoverTheRawBytes) {
  const std::string content = "a\n\"b,c\"\n  42\n";
  const auto items = frame::LocateTextItems(content);
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(content.substr(items[1].begin, items[1].end - items[1].begin), "\"b,c\"");
  EXPECT_EQ(content.substr(items[2].begin, items[2].end - items[2].begin), "42");
}

}  // namespace
