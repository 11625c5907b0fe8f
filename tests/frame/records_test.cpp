// The record layouts, the comments cleaning, the PED-number prefix, the
// run-first sum, the text-file writer, the test installation builder and the
// bundled sample.
#include "frame/records.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "frame/frame.h"
#include "frame/installation_writer.h"
#include "frame/run_first.h"
#include "frame/sample_source.h"
#include "frame/text_file_writer.h"
#include "frame/text_items.h"
#include "support/installation.h"
#include "support/test_platform.h"

namespace {

using frame::AddressRecord;
using frame::CommentsRecord;
using frame::GroupFileRecord;
using frame::GroupRecord;
using frame::PersonRecord;
using frame::PreparerRecord;

using testing_support::Installation;
using testing_support::TestPlatform;

using Bytes = std::vector<std::uint8_t>;

// A record of `length` bytes of 0xEE, so reserved bytes hold something a
// decoder must not take for data.
Bytes Garbage(int length) { return Bytes(static_cast<std::size_t>(length), 0xEE); }

void PutText(Bytes& bytes, int offset, const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i)
    bytes[static_cast<std::size_t>(offset) + i] = static_cast<std::uint8_t>(text[i]);
}

void PutInt(Bytes& bytes, int offset, std::uint8_t low, std::uint8_t high) {
  bytes[static_cast<std::size_t>(offset)] = low;
  bytes[static_cast<std::size_t>(offset) + 1] = high;
}

// Bytes [offset, offset + width) of two records are equal.
::testing::AssertionResult SameBytes(const Bytes& expected, const Bytes& actual, int offset, int width) {
  for (int i = offset; i < offset + width; ++i)
    if (expected[static_cast<std::size_t>(i)] != actual[static_cast<std::size_t>(i)])
      return ::testing::AssertionFailure()
             << "byte " << i << ": expected " << int(expected[static_cast<std::size_t>(i)]) << ", got "
             << int(actual[static_cast<std::size_t>(i)]);
  return ::testing::AssertionSuccess();
}

template <class R>
struct TextField {
  int offset;
  const char* stored;  // exactly the field's width
  const std::string& (*get)(const R&);
};

template <class R>
struct IntField {
  int offset;
  std::uint8_t low, high;
  int value;
  std::int16_t (*get)(const R&);
};

// Writes each field's bytes by hand, decodes, checks every field, and checks
// that encoding the decoded record gives those bytes back.
template <class R, class Decode, class Encode>
void CheckLayout(int length, std::uint8_t firstByte, std::span<const TextField<R>> texts,
                 std::span<const IntField<R>> ints, Decode decode, Encode encode) {
  Bytes bytes = Garbage(length);
  bytes[0] = firstByte;
  for (const auto& f : texts) PutText(bytes, f.offset, f.stored);
  for (const auto& f : ints) PutInt(bytes, f.offset, f.low, f.high);
  const R record = decode(bytes);
  for (const auto& f : texts) EXPECT_EQ(f.get(record), f.stored) << "text at offset " << f.offset;
  for (const auto& f : ints) EXPECT_EQ(f.get(record), f.value) << "integer at offset " << f.offset;

  const Bytes again = encode(record);
  ASSERT_EQ(again.size(), static_cast<std::size_t>(length));
  EXPECT_EQ(again[0], firstByte);
  for (const auto& f : texts)
    EXPECT_TRUE(SameBytes(bytes, again, f.offset, static_cast<int>(std::string(f.stored).size())));
  for (const auto& f : ints) EXPECT_TRUE(SameBytes(bytes, again, f.offset, 2));
}

// clang-format off
const TextField<PersonRecord> kPersonTexts[] = {
  {  7, "F",                  [](const PersonRecord& r) -> const std::string& { return r.sex; }},
  {  8, "Bartholomew ",       [](const PersonRecord& r) -> const std::string& { return r.firstName; }},
  { 20, "Ignatius  ",         [](const PersonRecord& r) -> const std::string& { return r.middleName; }},
  { 30, "Featherstonhau",     [](const PersonRecord& r) -> const std::string& { return r.lastName; }},
  { 44, "01-02-1850",         [](const PersonRecord& r) -> const std::string& { return r.birthDate; }},
  { 54, "03-04-1871",         [](const PersonRecord& r) -> const std::string& { return r.marriageDate1; }},
  { 64, "05-06-1920",         [](const PersonRecord& r) -> const std::string& { return r.deathDate; }},
  { 74, "Birthtown         ", [](const PersonRecord& r) -> const std::string& { return r.birthPlace1; }},
  { 92, "Bcounty   ",         [](const PersonRecord& r) -> const std::string& { return r.birthPlace2; }},
  {102, "Bstate        ",     [](const PersonRecord& r) -> const std::string& { return r.birthPlace3; }},
  {116, "Deathville        ", [](const PersonRecord& r) -> const std::string& { return r.deathPlace1; }},
  {134, "Dcounty   ",         [](const PersonRecord& r) -> const std::string& { return r.deathPlace2; }},
  {144, "Dstate        ",     [](const PersonRecord& r) -> const std::string& { return r.deathPlace3; }},
  {158, "USER-FIELD-14x",     [](const PersonRecord& r) -> const std::string& { return r.pedUserField; }},
  {180, "07-08-1880",         [](const PersonRecord& r) -> const std::string& { return r.marriageDate2; }},
  {190, "09-10-1890",         [](const PersonRecord& r) -> const std::string& { return r.marriageDate3; }},
};
const IntField<PersonRecord> kPersonInts[] = {
  {  5, 0x39, 0x00,     57, [](const PersonRecord& r) { return r.ownPedNumber; }},
  {172, 0x34, 0x12,   4660, [](const PersonRecord& r) { return r.father; }},
  {174, 0xFF, 0xFF,     -1, [](const PersonRecord& r) { return r.mother; }},
  {176, 0xFF, 0x7F,  32767, [](const PersonRecord& r) { return r.grp; }},
  {178, 0x00, 0x80, -32768, [](const PersonRecord& r) { return r.adr; }},
  {200, 0x0B, 0x00,     11, [](const PersonRecord& r) { return r.spouse[0]; }},
  {202, 0x0C, 0x01,    268, [](const PersonRecord& r) { return r.spouse[1]; }},
  {204, 0xFE, 0xFF,     -2, [](const PersonRecord& r) { return r.spouse[2]; }},
  {206, 0x07, 0x00,      7, [](const PersonRecord& r) { return r.chartNumber; }},
  {208, 0x08, 0x00,      8, [](const PersonRecord& r) { return r.crossRefPosition; }},
  {210, 0x03, 0x00,      3, [](const PersonRecord& r) { return r.crossRefChart; }},
};

const TextField<GroupRecord> kGroupTexts[] = {
  {  7, "RELDATE-10",         [](const GroupRecord& r) -> const std::string& { return r.relDate; }},
  { 17, "11-12-1850",         [](const GroupRecord& r) -> const std::string& { return r.christeningDate; }},
  { 27, "Chrtown           ", [](const GroupRecord& r) -> const std::string& { return r.christeningPlace1; }},
  { 45, "Ccounty   ",         [](const GroupRecord& r) -> const std::string& { return r.christeningPlace2; }},
  { 55, "Cstate        ",     [](const GroupRecord& r) -> const std::string& { return r.christeningPlace3; }},
  { 69, "Marrytown         ", [](const GroupRecord& r) -> const std::string& { return r.marriagePlace1; }},
  { 87, "Mcounty   ",         [](const GroupRecord& r) -> const std::string& { return r.marriagePlace2; }},
  { 97, "Mstate        ",     [](const GroupRecord& r) -> const std::string& { return r.marriagePlace3; }},
  {111, "01-01-1921",         [](const GroupRecord& r) -> const std::string& { return r.burialDate; }},
  {121, "Burytown          ", [](const GroupRecord& r) -> const std::string& { return r.burialPlace1; }},
  {139, "Ucounty   ",         [](const GroupRecord& r) -> const std::string& { return r.burialPlace2; }},
  {149, "Ustate        ",     [](const GroupRecord& r) -> const std::string& { return r.burialPlace3; }},
  {163, "GRPDATE1xx",         [](const GroupRecord& r) -> const std::string& { return r.grpDate1; }},
  {173, "GRPFIELD1x",         [](const GroupRecord& r) -> const std::string& { return r.grpField1; }},
  {183, "GRPDATE2xx",         [](const GroupRecord& r) -> const std::string& { return r.grpDate2; }},
  {193, "GRPFIELD2x",         [](const GroupRecord& r) -> const std::string& { return r.grpField2; }},
  {203, "GRPDATE3xx",         [](const GroupRecord& r) -> const std::string& { return r.grpDate3; }},
  {213, "GRPFIELD3x",         [](const GroupRecord& r) -> const std::string& { return r.grpField3; }},
};

const TextField<PreparerRecord> kPreparerTexts[] = {
  {  7, "Left line one, thirty chars  1", [](const PreparerRecord& r) -> const std::string& { return r.left[0]; }},
  { 37, "Left line two, thirty chars  2", [](const PreparerRecord& r) -> const std::string& { return r.left[1]; }},
  { 67, "Left line three, thirty chars3", [](const PreparerRecord& r) -> const std::string& { return r.left[2]; }},
  { 97, "Left four, 18 ch 4",             [](const PreparerRecord& r) -> const std::string& { return r.left[3]; }},
  {115, "Right line one, thirty chars 1", [](const PreparerRecord& r) -> const std::string& { return r.right[0]; }},
  {145, "Right line two, thirty chars 2", [](const PreparerRecord& r) -> const std::string& { return r.right[1]; }},
  {175, "Right line three, thirty chrs3", [](const PreparerRecord& r) -> const std::string& { return r.right[2]; }},
  {205, "Right four, 18 ch4",             [](const PreparerRecord& r) -> const std::string& { return r.right[3]; }},
};

const TextField<CommentsRecord> kCommentsTexts[] = {
  {  7, "Row one sources, fifty-five characters long............", [](const CommentsRecord& r) -> const std::string& { return r.row1Sources; }},
  { 62, "Row one other marriages, forty chars....",                [](const CommentsRecord& r) -> const std::string& { return r.row1OtherMarriages; }},
  {102, "Row one explanations, thirty..",                          [](const CommentsRecord& r) -> const std::string& { return r.row1Explanations; }},
  {132, "Row two sources, fifty-five characters long............", [](const CommentsRecord& r) -> const std::string& { return r.row2Sources; }},
  {187, "Row two explanations, thirty..",                          [](const CommentsRecord& r) -> const std::string& { return r.row2Explanations; }},
  {217, "Row two other marriages, forty chars....",                [](const CommentsRecord& r) -> const std::string& { return r.row2OtherMarriages; }},
};

const TextField<AddressRecord> kAddressTexts[] = {
  {  7, "Address text one, thirty chars", [](const AddressRecord& r) -> const std::string& { return r.adrText1; }},
  { 37, "Address text two, thirty chars", [](const AddressRecord& r) -> const std::string& { return r.adrText2; }},
  { 67, "Address text three, thirty ch.", [](const AddressRecord& r) -> const std::string& { return r.adrText3; }},
  { 97, "Address text four, thirty chr.", [](const AddressRecord& r) -> const std::string& { return r.adrText4; }},
  {127, "(555) 123-4567",                 [](const AddressRecord& r) -> const std::string& { return r.phone; }},
  {141, "ADR field one.",                 [](const AddressRecord& r) -> const std::string& { return r.fields[0]; }},
  {155, "ADR field two.",                 [](const AddressRecord& r) -> const std::string& { return r.fields[1]; }},
  {169, "ADR field 3...",              [](const AddressRecord& r) -> const std::string& { return r.fields[2]; }},
  {183, "ADR field four",                 [](const AddressRecord& r) -> const std::string& { return r.fields[3]; }},
  {197, "ADR field five",                 [](const AddressRecord& r) -> const std::string& { return r.fields[4]; }},
  {211, "ADR field six.",                 [](const AddressRecord& r) -> const std::string& { return r.fields[5]; }},
};
// clang-format on

TEST(RecordLayout, PersonFieldsSitAtTheirOffsets) {
  CheckLayout<PersonRecord>(frame::kPedLength, 'U', kPersonTexts, kPersonInts, frame::DecodePerson,
                            frame::EncodePerson);
}

TEST(RecordLayout, GroupFieldsAndPointerBlockSitAtTheirOffsets) {
  Bytes bytes = Garbage(frame::kGrpLength);
  bytes[0] = 'G';
  for (const auto& f : kGroupTexts) PutText(bytes, f.offset, f.stored);
  // Pointer entry i holds 100 * i - 1000 (entry 0 is -1000, entry 28 is 1800).
  for (int i = 0; i < 29; ++i) {
    const auto raw = static_cast<std::uint16_t>(static_cast<std::int16_t>(100 * i - 1000));
    PutInt(bytes, 223 + 2 * i, static_cast<std::uint8_t>(raw & 0xFF), static_cast<std::uint8_t>(raw >> 8));
  }
  const GroupFileRecord file = frame::DecodeGroupFile(bytes, 32767);
  ASSERT_TRUE(file.IsGroup());
  const GroupRecord& group = file.group;
  for (const auto& f : kGroupTexts) EXPECT_EQ(f.get(group), f.stored) << "text at offset " << f.offset;
  for (int i = 0; i < 29; ++i) EXPECT_EQ(group.pointers[static_cast<std::size_t>(i)], 100 * i - 1000) << "entry " << i;
  EXPECT_EQ(group.Child(1), -500);   // entry 5 at offset 233
  EXPECT_EQ(group.Child(20), 1400);  // entry 24 at offset 271
  EXPECT_EQ(group.PreparerPointer(), 1500);
  EXPECT_EQ(group.CommentsPointer(1), 1600);
  EXPECT_EQ(group.CommentsPointer(3), 1800);

  const Bytes again = frame::EncodeGroup(group, 'G');
  EXPECT_EQ(again[0], 'G');
  for (const auto& f : kGroupTexts) EXPECT_TRUE(SameBytes(bytes, again, f.offset, 10));
  EXPECT_TRUE(SameBytes(bytes, again, 223, 58));
}

TEST(RecordLayout, PreparerCommentsAndAddressFieldsSitAtTheirOffsets) {
  CheckLayout<PreparerRecord>(
      frame::kGrpLength, 'P', kPreparerTexts, {}, [](const Bytes& b) { return frame::DecodeGroupFile(b, 0).preparer; },
      frame::EncodePreparer);
  CheckLayout<CommentsRecord>(
      frame::kGrpLength, 'C', kCommentsTexts, {}, [](const Bytes& b) { return frame::DecodeGroupFile(b, 0).comments; },
      frame::EncodeComments);
  CheckLayout<AddressRecord>(frame::kAdrLength, 'A', kAddressTexts, {}, frame::DecodeAddress, frame::EncodeAddress);
}

TEST(RecordLayout, InUseByteAndGroupRecordKinds) {
  Bytes person = Garbage(frame::kPedLength);
  PutText(person, 8, "Textual     ");
  person[0] = 0;
  EXPECT_FALSE(frame::DecodePerson(person).inUse) << "first byte 0 with text behind it";
  person[0] = 0xEE;
  EXPECT_TRUE(frame::DecodePerson(person).inUse);
  EXPECT_EQ(frame::DecodePerson(person).inUseByte, 0xEE);

  Bytes address = Garbage(frame::kAdrLength);
  address[0] = 0;
  EXPECT_FALSE(frame::DecodeAddress(address).inUse);

  const struct {
    std::uint8_t kind;
    bool inUse, preparer, comments, group;
  } kinds[] = {
      {0, false, false, false, false}, {'P', true, true, false, false}, {'C', true, false, true, false},
      {'G', true, false, false, true}, {'p', true, false, false, true}, {1, true, false, false, true},
  };
  for (const auto& k : kinds) {
    Bytes bytes = frame::EncodeGroup(frame::BlankGroup(), k.kind);
    PutText(bytes, 7, "SOMETEXT  ");
    const GroupFileRecord record = frame::DecodeGroupFile(bytes, 100);
    EXPECT_EQ(record.kind, k.kind);
    EXPECT_EQ(record.InUse(), k.inUse) << int(k.kind);
    EXPECT_EQ(record.IsPreparer(), k.preparer) << int(k.kind);
    EXPECT_EQ(record.IsComments(), k.comments) << int(k.kind);
    EXPECT_EQ(record.IsGroup(), k.group) << int(k.kind);
    // Only the member of the record's kind is filled.
    EXPECT_EQ(record.group.relDate, k.group ? "SOMETEXT  " : "") << int(k.kind);
    EXPECT_EQ(record.preparer.left[0], k.preparer ? std::string("SOMETEXT") + std::string(22, ' ') : "") << int(k.kind);
  }
}

TEST(RecordLayout, CommentsPointersAboveTheGrpMaximumBecomeZero) {
  GroupRecord group = frame::BlankGroup();
  group.Child(1) = 500;  // child list: taken as stored
  group.PreparerPointer() = 500;
  group.CommentsPointer(1) = 10;  // at the maximum: kept
  group.CommentsPointer(2) = 11;  // above: 0
  group.CommentsPointer(3) = -4;  // below 1 stays as stored; it means none anyway
  const GroupRecord loaded = frame::DecodeGroupFile(frame::EncodeGroup(group), 10).group;
  EXPECT_EQ(loaded.Child(1), 500);
  EXPECT_EQ(loaded.PreparerPointer(), 500);
  EXPECT_EQ(loaded.CommentsPointer(1), 10);
  EXPECT_EQ(loaded.CommentsPointer(2), 0);
  EXPECT_EQ(loaded.CommentsPointer(3), -4);
}

TEST(RecordLayout, EncodingCutsPadsAndMarksInUse) {
  PersonRecord person;
  person.inUse = true;
  person.firstName = "Maximilianus-Octavius";  // 21 characters into 12
  person.lastName = "Li";
  const Bytes bytes = frame::EncodePerson(person);
  EXPECT_EQ(bytes[0], 1) << "an in-use record without its own in-use byte";
  EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 20), "Maximilianus");
  EXPECT_EQ(std::string(bytes.begin() + 20, bytes.begin() + 30), std::string(10, ' '));
  EXPECT_EQ(std::string(bytes.begin() + 30, bytes.begin() + 44), "Li" + std::string(12, ' '));
  person.inUse = false;
  person.inUseByte = 'U';
  EXPECT_EQ(frame::EncodePerson(person)[0], 0);

  EXPECT_THROW(frame::DecodePerson(Bytes(100, 1)), std::invalid_argument);
}

TEST(RecordLayout, SetFieldByName) {
  PersonRecord person = frame::BlankPerson();
  EXPECT_EQ(frame::SetField(person, "firstName", "Ann"), frame::FieldError::None);
  EXPECT_EQ(person.firstName, "Ann");
  EXPECT_EQ(frame::SetField(person, "spouse3", "-12"), frame::FieldError::None);
  EXPECT_EQ(person.spouse[2], -12);
  EXPECT_EQ(frame::SetField(person, "spouse3", "40000"), frame::FieldError::BadNumber);
  EXPECT_EQ(frame::SetField(person, "father", "7x"), frame::FieldError::BadNumber);
  EXPECT_EQ(frame::SetField(person, "sex", "MF"), frame::FieldError::TooLong);
  EXPECT_EQ(frame::SetField(person, "nickname", "Al"), frame::FieldError::Unknown);
  EXPECT_EQ(frame::SetField(person, "inUseByte", "0"), frame::FieldError::Unknown);
  AddressRecord address = frame::BlankAddress();
  EXPECT_EQ(frame::SetField(address, "field6", "six"), frame::FieldError::None);
  EXPECT_EQ(address.fields[5], "six");
}

TEST(CleanComments, ControlCharactersOfRowTwoOtherMarriagesFromCharacterSix) {
  CommentsRecord record = frame::BlankComments();
  std::string text(40, 'a');
  text[0] = '\x01';   // character 1: kept
  text[4] = '\x1f';   // character 5: kept
  text[5] = '\x1f';   // character 6: cleaned
  text[10] = ' ';     // 32: kept
  text[11] = '~';     // 126: kept
  text[12] = '\x7f';  // 127: cleaned
  text[13] = '\xc8';  // 200: cleaned
  text[39] = '\x00';  // character 40: cleaned
  record.row2OtherMarriages = text;
  record.row1OtherMarriages = text;
  frame::CleanComments(record);
  std::string expected = text;
  expected[5] = expected[12] = expected[13] = expected[39] = '.';
  EXPECT_EQ(record.row2OtherMarriages, expected);
  EXPECT_EQ(record.row1OtherMarriages, text) << "row 1 is left as stored";
}

TEST(PedNumber, OptionWordAtCharactersFortyFiveToFifty) {
  const std::string lead(44, '-');
  const struct {
    std::string options;
    bool on;
  } cases[] = {
      {lead + "PEDNUM", true},
      {lead + "pednum", true},
      {lead + "Pednum", false},
      {lead + "PEDNUM and more", true},
      {std::string(43, '-') + "XPEDNUM", true},
      {lead + "PEDNU", false},
      {std::string(43, '-') + "PEDNUM", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(frame::PedNumOption(c.options), c.on) << '"' << c.options << '"';
}

TEST(PedNumber, PrefixKeepsTheWidthAfterTheSign) {
  const struct {
    long number;
    const char* first;
    const char* prefixed;
  } cases[] = {
      {57, "John        ", "57:John     "},
      {12345, "Bartholomew ", "12345:Bartho"},
      {5, "Maximilianus", "5:Maximilian"},
      {-5, "Ann         ", "5:Ann       "},  // the sign position is the one dropped
      {0, "Ann", "0:Ann       "},
  };
  for (const auto& c : cases) EXPECT_EQ(frame::PedNumberPrefix(c.number, c.first, 12), c.prefixed) << c.number;
}

TEST(RunFirst, SumOfTheCharacterCodesOfTheDate) {
  EXPECT_EQ(frame::RunFirstSum("12-22-2026"), 49 + 50 + 45 + 50 + 50 + 45 + 50 + 48 + 50 + 54);
  EXPECT_EQ(frame::RunFirstSum("01-01-2000"), 48 + 49 + 45 + 48 + 49 + 45 + 50 + 48 + 48 + 48);
}

TEST(TextFileWriter, ItemsAreQuotedWhereTheReaderNeedsIt) {
  const struct {
    const char* item;
    const char* written;
  } cases[] = {
      {"SAMPLE", "SAMPLE"},
      {"", ""},
      {"a,b", "\"a,b\""},
      {" lead", "\" lead\""},
      {"trail ", "trail "},
      {"say \"hi\"", "say \"hi\""},
      {"\x1b"
       "E",
       "\x1b"
       "E"},
      {"two\nlines", "\"two\nlines\""},
  };
  for (const auto& c : cases) EXPECT_EQ(frame::FormatTextItem(c.item), c.written) << c.item;
  for (const char* bad : {"\"quoted", "a,\"b\"", "end\x1a"})
    EXPECT_THROW(frame::FormatTextItem(bad), std::invalid_argument) << bad;
}

TEST(TextFileWriter, TheReaderGivesEveryItemBack) {
  const std::vector<std::string> items = {"SAMPLE", "", "a,b", "  two blanks", "trail  ", "x\"y", "\x0f", "", "last"};
  for (const frame::LineEnd end : {frame::LineEnd::CrLf, frame::LineEnd::Lf}) {
    const std::string file = frame::FormatTextFile(items, end);
    EXPECT_EQ(file.find('\r') != std::string::npos, end == frame::LineEnd::CrLf);
    EXPECT_EQ(frame::ParseTextItems(file), items);
  }
}

// ---------------------------------------------------------------- the test installation

std::vector<std::string> Items(const Installation& inst, const std::filesystem::path& name) {
  return frame::ParseTextItems(inst.ReadBytes(name));
}

Bytes Record(const Installation& inst, Installation::File file, long n, int length) {
  const std::string bytes = inst.ReadBytes(inst.FileName(file));
  const auto from = static_cast<std::size_t>((n - 1) * length);
  if (bytes.size() < from + static_cast<std::size_t>(length)) return {};
  return Bytes(bytes.begin() + static_cast<long>(from), bytes.begin() + static_cast<long>(from) + length);
}

TEST(TestInstallation, WritesEveryFileReadably) {
  Installation inst;
  inst.Person(1, "Ann", "", "Example", "F");
  inst.Person(3, "Bob", "Lee", "Example", "M");
  inst.Marry(1, 3, "06-01-1900");
  inst.Family(2, 1, {3});
  inst.Comments(4).row1Sources = "Bible";
  inst.Address(2).phone = "555-0101";
  inst.NotInUse(3);
  inst.proginfo[120] = " options, with a comma";
  inst.Write();

  const std::vector<std::string> proginfo = Items(inst, "PROGINFO.QZ7");
  ASSERT_EQ(proginfo.size(), 120u);
  EXPECT_EQ(proginfo[0], "TESTDB");
  EXPECT_EQ(proginfo[1], "");
  EXPECT_EQ(proginfo[81], "");
  EXPECT_EQ(proginfo[99], "491") << "the run-first sum of 12-22-2026";
  EXPECT_EQ(proginfo[119], " options, with a comma");
  const std::vector<std::string> dbi = Items(inst, "TESTDB.DBI");
  ASSERT_EQ(dbi.size(), 60u);
  EXPECT_EQ(dbi[17], "3");
  EXPECT_EQ(dbi[18], "4");
  const std::vector<std::string> codes1 = Items(inst, "PTRCODE1.QZ7"), codes2 = Items(inst, "PTRCODE2.QZ7");
  ASSERT_EQ(codes1.size(), 11u);
  ASSERT_EQ(codes2.size(), 11u);
  EXPECT_EQ(codes1[0], "<EJECT1>");
  EXPECT_EQ(codes1[10], "<TITLE-OFF1>");
  EXPECT_EQ(codes2[1], "<CMP-ON2>");

  EXPECT_EQ(inst.ReadBytes("TESTDB.PED").size(), 3u * frame::kPedLength);
  const PersonRecord ann = frame::DecodePerson(Record(inst, Installation::File::Ped, 1, frame::kPedLength));
  EXPECT_TRUE(ann.inUse);
  EXPECT_EQ(ann.firstName, "Ann         ");
  EXPECT_EQ(ann.spouse[0], 3);
  EXPECT_EQ(ann.marriageDate1, "06-01-1900");
  EXPECT_EQ(ann.grp, 2);
  const PersonRecord filler = frame::DecodePerson(Record(inst, Installation::File::Ped, 2, frame::kPedLength));
  EXPECT_TRUE(filler.inUse);
  EXPECT_EQ(filler.ownPedNumber, 2);
  EXPECT_EQ(filler.lastName, std::string(14, ' '));
  const PersonRecord bob = frame::DecodePerson(Record(inst, Installation::File::Ped, 3, frame::kPedLength));
  EXPECT_FALSE(bob.inUse);
  EXPECT_EQ(bob.lastName, "Example       ") << "a record not in use keeps its contents";
  EXPECT_EQ(bob.spouse[0], 1);

  const GroupFileRecord group = frame::DecodeGroupFile(Record(inst, Installation::File::Grp, 2, frame::kGrpLength), 4);
  EXPECT_TRUE(group.IsGroup());
  EXPECT_EQ(group.group.Child(1), 3);
  EXPECT_EQ(group.group.Child(2), 0);
  EXPECT_TRUE(frame::DecodeGroupFile(Record(inst, Installation::File::Grp, 4, frame::kGrpLength), 4).IsComments());
  EXPECT_EQ(frame::DecodeAddress(Record(inst, Installation::File::Adr, 2, frame::kAdrLength)).phone, "555-0101      ");
}

TEST(TestInstallation, TheFrameStartsOnIt) {
  Installation inst;
  inst.Person(1, "Ann", "", "Example", "F");
  TestPlatform tp;
  inst.Write(tp.clock.Date());
  frame::Frame module(tp.platform, frame::ModuleId::Group);
  module.StartUp();
  EXPECT_EQ(module.DatabaseName(), "TESTDB");
  EXPECT_EQ(module.PedMaximum(), 1);
  EXPECT_EQ(module.ReadPerson(1).firstName, "Ann         ");
}

TEST(TestInstallation, FileOptions) {
  std::filesystem::path dir;
  const std::filesystem::path before = std::filesystem::current_path();
  {
    Installation inst;
    dir = inst.Dir();
    EXPECT_EQ(std::filesystem::current_path(), dir);
    inst.Person(2, "Ann", "", "Example");
    inst.Group(3);
    inst.proginfo[82] = "data/";
    inst.proginfo[100] = "17";
    inst.dbi[18] = "100";
    inst.lineEnd = frame::LineEnd::Lf;
    inst.Write();
    EXPECT_TRUE(inst.Exists("data/TESTDB.ADR"));
    EXPECT_EQ(inst.ReadBytes("PROGINFO.QZ7").find('\r'), std::string::npos);
    EXPECT_EQ(Items(inst, "PROGINFO.QZ7")[99], "17") << "a stamp set by the test is kept";
    EXPECT_EQ(Items(inst, "data/TESTDB.DBI")[17], "100");

    inst.Omit(Installation::File::Adr);
    inst.Truncate(Installation::File::Proginfo, 50);
    inst.Truncate(Installation::File::Ped, 1);
    inst.TruncateBytes(Installation::File::Grp, 300);
    inst.Write();
    EXPECT_FALSE(inst.Exists("data/TESTDB.ADR")) << "an omitted file is removed";
    EXPECT_EQ(Items(inst, "PROGINFO.QZ7").size(), 50u);
    EXPECT_EQ(inst.ReadBytes("data/TESTDB.PED").size(), static_cast<std::size_t>(frame::kPedLength));
    EXPECT_EQ(inst.ReadBytes("data/TESTDB.GRP").size(), 300u);
  }
  EXPECT_EQ(std::filesystem::current_path(), before);
  EXPECT_FALSE(std::filesystem::exists(dir));
}

// ---------------------------------------------------------------- the sample

const std::string kSampleDir = std::string(QZ7_SOURCE_DIR) + "/sample";

// Generations from `n` up its longest line of ancestors, `n` included.
int Generations(const frame::InstallationContent& sample, long n, int depth = 0) {
  if (n < 1 || n > static_cast<long>(sample.persons.size()) || depth > 50) return 0;
  const PersonRecord& p = sample.persons[static_cast<std::size_t>(n - 1)];
  return 1 + std::max(Generations(sample, p.father, depth + 1), Generations(sample, p.mother, depth + 1));
}

TEST(Sample, HoldsTheFamilyTheReadmePromises) {
  const frame::InstallationContent sample = frame::ReadSampleSource(kSampleDir);
  EXPECT_EQ(sample.proginfo[1], "SAMPLE");
  EXPECT_EQ(sample.proginfo[2], "");
  EXPECT_EQ(sample.proginfo[82], "data/");
  EXPECT_EQ(sample.proginfo[100], "") << "stamped when written";

  auto person = [&](long n) -> const PersonRecord& { return sample.persons.at(static_cast<std::size_t>(n - 1)); };
  const std::regex date("[01][0-9]-[0-3][0-9]-[12][0-9]{3}");
  int inUse = 0, threeSpouses = 0, twoSpouses = 0, charts = 0, crossRefs = 0, generations = 0;
  for (long n = 1; n <= static_cast<long>(sample.persons.size()); ++n) {
    const PersonRecord& p = person(n);
    if (!p.inUse) continue;
    ++inUse;
    generations = std::max(generations, Generations(sample, n));
    int spouses = 0;
    for (int k = 1; k <= 3; ++k) {
      const long s = p.spouse[static_cast<std::size_t>(k - 1)];
      if (s < 1) continue;
      ++spouses;
      EXPECT_TRUE(std::regex_match(p.MarriageDate(k), date)) << n << " marriage " << k;
      const auto& back = person(s).spouse;
      EXPECT_NE(std::find(back.begin(), back.end(), n), back.end()) << n << " and spouse " << s;
    }
    threeSpouses += spouses == 3;
    twoSpouses += spouses == 2;
    charts += p.chartNumber > 0;
    crossRefs += p.crossRefChart > 0;
    for (const std::string* d : {&p.birthDate, &p.deathDate}) {
      if (d->find_first_not_of(' ') != std::string::npos) {
        EXPECT_TRUE(std::regex_match(*d, date)) << n << " " << *d;
      }
    }
  }
  EXPECT_GE(inUse, 38);
  EXPECT_LE(inUse, 45);
  EXPECT_GE(threeSpouses, 1);
  EXPECT_GE(twoSpouses, 1);
  EXPECT_GE(charts, 3);
  EXPECT_GE(crossRefs, 2);
  EXPECT_EQ(generations, 6);

  // The person with six generations of ancestors, No. 1 of chart 1, has a
  // spouse to print at the foot of the chart.
  long chartOne = 0;
  for (long n = 1; n <= static_cast<long>(sample.persons.size()); ++n)
    if (person(n).inUse && person(n).chartNumber == 1) chartOne = n;
  ASSERT_GT(chartOne, 0);
  EXPECT_EQ(Generations(sample, chartOne), 6);
  EXPECT_GT(person(chartOne).spouse[0], 0);

  // A cross reference names the chart and the position where No. 1 of this
  // chart really stands: from the other chart's No. 1, the bits of the
  // position after the leading one lead to the father (0) or the mother (1).
  for (long n = 1; n <= static_cast<long>(sample.persons.size()); ++n) {
    const PersonRecord& p = person(n);
    if (!p.inUse || p.crossRefPosition < 1) continue;
    long at = 0;
    for (long r = 1; r <= static_cast<long>(sample.persons.size()); ++r)
      if (person(r).inUse && person(r).chartNumber == p.crossRefChart) at = r;
    ASSERT_GT(at, 0) << "no chart " << p.crossRefChart << " for the cross reference of " << n;
    int bit = 0;
    while ((p.crossRefPosition >> (bit + 1)) != 0) ++bit;
    for (--bit; bit >= 0 && at > 0; --bit)
      at = ((p.crossRefPosition >> bit) & 1) != 0 ? person(at).mother : person(at).father;
    EXPECT_EQ(at, n) << "cross reference of " << n << ": No. " << p.crossRefPosition << " on chart "
                     << p.crossRefChart;
  }

  // Group records: every child listed points back to the record's owner; one couple has twenty children.
  int twenty = 0, preparers = 0, comments = 0;
  for (long n = 1; n <= static_cast<long>(sample.persons.size()); ++n) {
    const PersonRecord& owner = person(n);
    if (owner.grp < 1) continue;
    const GroupFileRecord& record = sample.groups.at(static_cast<std::size_t>(owner.grp - 1));
    ASSERT_TRUE(record.IsGroup()) << "GRP pointer of " << n;
    int children = 0;
    for (int k = 1; k <= 20; ++k) {
      const long child = record.group.Child(k);
      if (child < 1) continue;
      ++children;
      EXPECT_TRUE(person(child).father == n || person(child).mother == n) << "child " << child << " of " << n;
    }
    twenty += children == 20;
    const long preparer = record.group.PreparerPointer();
    if (preparer > 0) preparers += sample.groups.at(static_cast<std::size_t>(preparer - 1)).IsPreparer();
    for (int k = 1; k <= 3; ++k) {
      const long c = record.group.CommentsPointer(k);
      if (c > 0) comments += sample.groups.at(static_cast<std::size_t>(c - 1)).IsComments();
    }
  }
  EXPECT_GE(twenty, 1);
  EXPECT_GE(preparers, 1);
  EXPECT_GE(comments, 1);
  EXPECT_GE(std::count_if(
                sample.addresses.begin(), sample.addresses.end(),
                [](const AddressRecord& a) { return a.inUse && a.phone.find_first_not_of(' ') != std::string::npos; }),
            3);
}

TEST(Sample, BuildsAnInstallationTheModulesStart) {
  std::set<std::string> sourceFiles;
  for (const auto& entry : std::filesystem::directory_iterator(kSampleDir)) sourceFiles.insert(entry.path().filename());

  Installation place;  // only its temporary directory
  TestPlatform tp;
  frame::WriteInstallation(frame::ReadSampleSource(kSampleDir), place.Dir().string(), tp.clock.Date());
  EXPECT_EQ(Items(place, "PROGINFO.QZ7")[99], std::to_string(frame::RunFirstSum(tp.clock.Date())));
  for (const std::string& code : Items(place, "PTRCODE1.QZ7"))
    EXPECT_EQ(code.find_first_of(",\r\n"), std::string::npos);

  frame::Frame module(tp.platform, frame::ModuleId::Group);
  module.StartUp();
  EXPECT_EQ(module.PedFileName(), "data/SAMPLE.PED");
  EXPECT_EQ(module.PedMaximum(), 42);
  EXPECT_EQ(module.ReadPerson(35).firstName, "Percival    ");
  EXPECT_EQ(module.ReadGroup(6).group.Child(20), 31);
  EXPECT_EQ(module.printer().Switch(1), "1") << "compressed print by default, for the wide pages";
  EXPECT_EQ(module.printer().ModeName3(), "Letter Quality");

  std::set<std::string> after;
  for (const auto& entry : std::filesystem::directory_iterator(kSampleDir)) after.insert(entry.path().filename());
  EXPECT_EQ(after, sourceFiles) << "the bundled sample is never modified";
}

TEST(Sample, TheToolNeverWritesIntoTheSource) {
  Installation place;  // only its temporary directory, the current one
  std::filesystem::create_directories("src");
  std::filesystem::create_directories("data");
  frame::InstallationContent content;
  content.proginfo[1] = "DB";
  content.proginfo[82] = "data/";
  const struct {
    const char* destination;
    const char* source;
    bool into;
  } cases[] = {
      {"out", "src", false},
      {"src", "src", true},
      {"src/out", "src", true},
      {".", "data", true},  // the database's own directory is the source
      {".", "src", false},
      {"src/../out", "src", false},
      {"srcx", "src", false},
      {"out", "src/", false},
      {"src/out", "src/", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(frame::WritesInto(content, c.destination, c.source), c.into) << c.destination << " from " << c.source;
}

TEST(Sample, SourceFaultsNameTheFileAndLine) {
  const struct {
    const char* file;
    const char* text;
    const char* message;
  } cases[] = {
      {frame::kSourcePeople, "[1]\nnickname = Al\n", "people.txt:2: no field \"nickname\""},
      {frame::kSourcePeople, "# comment\n[1]\nfirstName = Bartholomew-Ignatius\n",
       "people.txt:3: \"Bartholomew-Ignatius\" is longer"},
      {frame::kSourcePeople, "firstName = Al\n", "people.txt:1: a record header"},
      {frame::kSourcePeople, "[1]\n[1]\n", "people.txt:2: record 1 given twice"},
      {frame::kSourceFamilies, "[2 family]\n", "families.txt:1: record kind"},
      {frame::kSourceFamilies, "[2 group]\nchildren = 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21\n",
       "families.txt:2: at most 20"},
      {frame::kSourceProginfo, "100 = 491\n", "entry 100"},
      {frame::kSourcePtrcode1, "1 = \\x1\n", "ptrcode1.txt:1: a backslash"},
      {frame::kSourcePtrcode1, "1 = \"a,\\x22\"\n", "PTRCODE1.QZ7: a quoted text item"},
  };
  for (const auto& c : cases) {
    Installation place;
    for (const char* name : {frame::kSourceProginfo, frame::kSourceDbi, frame::kSourcePtrcode1, frame::kSourcePtrcode2,
                             frame::kSourcePeople, frame::kSourceFamilies, frame::kSourceAddresses})
      std::ofstream(name) << (std::string(name) == c.file ? c.text : "");
    try {
      frame::ReadSampleSource(".");
      ADD_FAILURE() << "no fault found in " << c.text;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
  EXPECT_EQ(frame::SourceValue("  \" two \\\\ \\x1b\\x0F\"  "), " two \\ \x1b\x0f");
}

}  // namespace
