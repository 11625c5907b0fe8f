// The GEDCOM line grammar, continuation lines and broken lines.
#include "installation/gedcom_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using installation::GedcomNode;
using installation::GedcomParser;
using installation::GedcomRecord;
using installation::ImportReport;

// Each record as "TAG(value)[children]" with its level-0 xref, for comparing trees.
std::string Shape(const GedcomRecord& record, const GedcomNode& node) {
  // Empty parts leave no brackets, so a bare "TRLR" says that the line had no xref, no value and
  // no children.
  std::string out = node.tag;
  if (!node.xref.empty()) out += " " + std::string(node.xref);
  if (!node.value.empty()) out += "(" + node.value + ")";
  std::string children;
  // The recursion visits children in file order. A line the parser dropped is simply missing from
  // the result.
  record.ForEachChild(node, [&](const GedcomNode& child) { children += (children.empty() ? "" : ",") + Shape(record, child); });
  if (!children.empty()) out += "[" + children + "]";
  return out;
}

std::vector<std::string> Parse(const std::string& text, ImportReport& report) {
  GedcomParser parser(text, report);
  // The same record object is filled again by each Next(), so its shape is turned into a string
  // before the next call.
  GedcomRecord record;
  std::vector<std::string> shapes;
  while (parser.Next(record)) shapes.push_back(Shape(record, record.Root()));
  return shapes;
}

TEST(GedcomParser, RecordsTreesAndContinuations) {
  // CONC joins its value directly. Of the two blanks after it one is the separator and the other
  // belongs to the value, giving "First half". CONT adds a line break first, so the empty one
  // leaves a break at the end of the note. A doubled @ stands for one.
  const std::string text =
      "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME John /Doe/\n2 GIVN John\n1 NOTE First\n2 CONC  half\n2 CONT second"
      " line\n2 CONT\n1 BIRT\n2 DATE 1 JAN 1900\n1 EMAIL john@@example.com\n0 TRLR\n";
  const std::vector<std::string> expected = {
      "HEAD[CHAR(UTF-8)]",
      "INDI @I1@[NAME(John /Doe/)[GIVN(John)],NOTE(First half\nsecond line\n),BIRT[DATE(1 JAN 1900)],"
      "EMAIL(john@example.com)]",
      "TRLR"};
  for (const char* end : {"\n", "\r\n", "\r"}) {
    std::string converted;
    // Each \n is replaced by the line end under test, so all three runs must give the same trees.
    for (const char c : text) converted += c == '\n' ? std::string(end) : std::string(1, c);
    ImportReport report;
    EXPECT_EQ(Parse(converted, report), expected) << "line end " << (end[0] == '\r' ? "CR" : "LF");
    EXPECT_TRUE(report.Lines().empty());
  }
}

TEST(GedcomParser, LineNumbersTagsAndPointers) {
  ImportReport report;
  // Covers an empty line, an indented line and a tag in small letters, which is found as "SOUR".
  // There is no TRLR.
  const std::string text = "0 HEAD\n\n   1 sour  x\n0 @F1@ FAM\n1 HUSB @I1@\n";
  GedcomParser parser(text, report);
  GedcomRecord record;
  ASSERT_TRUE(parser.Next(record));
  const GedcomNode* source = record.Child(record.Root(), "SOUR");
  ASSERT_TRUE(source);
  EXPECT_EQ(source->line, 3) << "blank lines are counted";
  EXPECT_EQ(source->value, " x") << "one blank separates the tag from the value";
  ASSERT_TRUE(parser.Next(record));
  EXPECT_EQ(record.Root().xref, "@F1@");
  EXPECT_TRUE(installation::IsPointer(record.ChildValue(record.Root(), "HUSB")));
  EXPECT_FALSE(parser.Next(record));
  EXPECT_FALSE(parser.SawTrailer());
  // These fail in turn for a blank inside, nothing between the marks, a calendar escape, missing
  // marks and text after the closing mark.
  for (const char* value : {"@I1 @", "@@", "@#DJULIAN@", "I1", "@I1@ x"}) EXPECT_FALSE(installation::IsPointer(value)) << value;
}

TEST(GedcomParser, BrokenLinesAreReportedAndLeftOutWithTheirSubordinates) {
  // `report` is the start of the one expected line, or empty when nothing may be reported. In the
  // CONT case the level 3 line has no node to belong to and disappears without a report.
  const struct {
    const char* text;
    std::vector<std::string> records;
    const char* report;
  } cases[] = {
      {"0 @I1@ INDI\nx NAME A\n1 SEX M\n", {"INDI @I1@[SEX(M)]"}, "line 2: no level number"},
      {"0 @I1@ INDI\n3 NAME A\n4 GIVN A\n1 SEX M\n", {"INDI @I1@[SEX(M)]"}, "line 2: level 3 follows level 0"},
      {"0 @I1@ INDI\n1\n2 GIVN A\n1 SEX M\n", {"INDI @I1@[SEX(M)]"}, "line 2: no tag"},
      {"1 NAME A\n2 GIVN A\n0 @I1@ INDI\n", {"INDI @I1@"}, "line 1: a level 1 line outside any record"},
      {"0 CONT x\n1 NAME A\n0 TRLR\n", {"TRLR"}, "line 1: CONT at level 0"},
      {"0 @I1@ INDI\n1 NAME A\n2 CONT b\n3 NAME C\n1 SEX M\n", {"INDI @I1@[NAME(A\nb),SEX(M)]"}, ""},
      {"0 @I1@ INDI\n123 NAME A\n1 SEX F\n", {"INDI @I1@[SEX(F)]"}, "line 2: no level number"},
      {"0 @I1@ INDI\n1 NAME A /B", {"INDI @I1@[NAME(A /B)]"}, ""},  // cut in the middle of a line
  };
  for (const auto& c : cases) {
    ImportReport report;
    EXPECT_EQ(Parse(c.text, report), c.records) << c.text;
    if (c.report[0] == '\0') {
      EXPECT_TRUE(report.Lines().empty()) << c.text;
    } else {
      // Exactly one line: subordinates go with their broken parent and are not reported again. The
      // assertion also guards the index below.
      ASSERT_EQ(report.Lines().size(), 1u) << c.text;
      // rfind() with position 0 can match only at the start, so this tests for a prefix.
      EXPECT_EQ(report.Lines()[0].rfind(c.report, 0), 0u) << report.Lines()[0];
    }
  }
}

}  // namespace
