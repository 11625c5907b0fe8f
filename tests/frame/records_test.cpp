// The record layouts, the comments cleaning, the PED-number prefix and the
// run-first sum.
#include "frame/records.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "frame/configuration.h"
#include "frame/run_first.h"

namespace {

using frame::AddressRecord;
using frame::CommentsRecord;
using frame::GroupFileRecord;
using frame::GroupRecord;
using frame::PersonRecord;
using frame::PreparerRecord;


using Bytes = std::vector<std::uint8_t>;

// A record of `length` bytes of 0xEE, so reserved bytes hold something a
// decoder must not take for data.
Bytes Garbage(int length) { return Bytes(static_cast<std::size_t>(length), 0xEE); }

// Copies the characters alone, with no padding and no closing zero byte, so in a record made by
// Garbage a text shorter than its field leaves 0xEE behind it. The index is not checked: offset
// plus length has to stay within the record.
void PutText(Bytes& bytes, int offset, const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i)
    bytes[static_cast<std::size_t>(offset) + i] = static_cast<std::uint8_t>(text[i]);
}

// Stores a 16-bit integer low byte first. The caller gives the two bytes rather than the number,
// so the expected byte order is spelled out in the tables and not computed by the code under test:
// 0x34, 0x12 stands for 0x1234, which is 4660.
void PutInt(Bytes& bytes, int offset, std::uint8_t low, std::uint8_t high) {
  bytes[static_cast<std::size_t>(offset)] = low;
  bytes[static_cast<std::size_t>(offset) + 1] = high;
}

// Bytes [offset, offset + width) of two records are equal.
::testing::AssertionResult SameBytes(const Bytes& expected, const Bytes& actual, int offset, int width) {
  // Stops at the first difference and names its index and both values, counted from the start of
  // the record, so a failure can be looked up directly in the layout tables.
  for (int i = offset; i < offset + width; ++i)
    if (expected[static_cast<std::size_t>(i)] != actual[static_cast<std::size_t>(i)])
      return ::testing::AssertionFailure()
             << "byte " << i << ": expected " << int(expected[static_cast<std::size_t>(i)]) << ", got "
             << int(actual[static_cast<std::size_t>(i)]);
  return ::testing::AssertionSuccess();
}

// One row of a layout table: where a text lies, its bytes on file and how to reach it in the
// decoded record. The getters are lambdas without captures, which is what lets them convert to a
// plain function pointer.
template <class R>
struct TextField {
  int offset;
  // CheckLayout takes the field's width from the length of this string, so trailing spaces count.
  // A text one space short would leave the field's last byte as 0xEE, and the decoded field would
  // no longer equal it.
  const char* stored;  // exactly the field's width
  const std::string& (*get)(const R&);
};

// One row for a 2-byte integer. The bytes and the value are given separately, so a wrong byte
// order or a lost sign shows up: 0xFE, 0xFF has to decode to -2, not to 65534.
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
  // Byte 0 is set apart from the tables because it is no ordinary field: it says whether the
  // record is in use, and in the group file also which kind it is. With a 0 here the record would
  // count as not in use.
  bytes[0] = firstByte;
  for (const auto& f : texts) PutText(bytes, f.offset, f.stored);
  for (const auto& f : ints) PutInt(bytes, f.offset, f.low, f.high);
  const R record = decode(bytes);
  // The comparison takes in the padding, so a decoder that trimmed trailing spaces would fail
  // here: "Bcounty   " has to come back with its three spaces.
  for (const auto& f : texts) EXPECT_EQ(f.get(record), f.stored) << "text at offset " << f.offset;
  for (const auto& f : ints) EXPECT_EQ(f.get(record), f.value) << "integer at offset " << f.offset;

  const Bytes again = encode(record);
  // An ASSERT, since the lines below index into the encoded bytes without a check. It leaves
  // CheckLayout alone; the calling test goes on with its next layout.
  ASSERT_EQ(again.size(), static_cast<std::size_t>(length));
  EXPECT_EQ(again[0], firstByte);
  // Compares field by field rather than the whole record. The bytes between and behind the fields
  // were 0xEE on the way in, and the encoder is free to write something else there.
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
// The values cover both ends of the signed 16-bit range: 0xFF, 0x7F is 32767 and 0x00, 0x80 is
// -32768. Others need both bytes to come out right, such as 0x0C, 0x01, which is 12 + 256 = 268.
// The three spouse numbers lie side by side from offset 200, two bytes each.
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

// The fields follow each other without gaps, each offset being the previous one plus its width.
// The last starts at 213 and is 10 wide, so it ends just before 223, where the pointer block
// begins. Changing one width would move all that follows.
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

// Each side has three lines of 30 characters and a fourth of only 18, which is 108 bytes a side.
// That is why the right side starts at 7 + 108 = 115.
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

// The two rows do not have the same order. Row 1 holds sources, other marriages, explanations (55,
// 40, 30 characters), row 2 holds sources, explanations, other marriages (55, 30, 40). Copying row
// 1's order to row 2 would mix up the last two fields.
const TextField<CommentsRecord> kCommentsTexts[] = {
  {  7, "Row one sources, fifty-five characters long............", [](const CommentsRecord& r) -> const std::string& { return r.row1Sources; }},
  { 62, "Row one other marriages, forty chars....",                [](const CommentsRecord& r) -> const std::string& { return r.row1OtherMarriages; }},
  {102, "Row one explanations, thirty..",                          [](const CommentsRecord& r) -> const std::string& { return r.row1Explanations; }},
  {132, "Row two sources, fifty-five characters long............", [](const CommentsRecord& r) -> const std::string& { return r.row2Sources; }},
  {187, "Row two explanations, thirty..",                          [](const CommentsRecord& r) -> const std::string& { return r.row2Explanations; }},
  {217, "Row two other marriages, forty chars....",                [](const CommentsRecord& r) -> const std::string& { return r.row2OtherMarriages; }},
};

// Four lines of 30 characters are followed by seven fields of 14, the phone and the six numbered
// ones, again without gaps: 7 + 4 * 30 = 127 and 127 + 14 = 141.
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
  // The in-use byte 'U' has to survive the round trip as well: the record keeps the byte it was
  // read with, and encoding writes that one back instead of a fixed mark.
  CheckLayout<PersonRecord>(frame::kPedLength, 'U', kPersonTexts, kPersonInts, frame::DecodePerson,
                            frame::EncodePerson);
}

// Written out by hand instead of through CheckLayout, because the pointers are an array reached by
// index and by accessor methods, which the single-field rows of IntField would show poorly.
TEST(RecordLayout, GroupFieldsAndPointerBlockSitAtTheirOffsets) {
  Bytes bytes = Garbage(frame::kGrpLength);
  bytes[0] = 'G';
  for (const auto& f : kGroupTexts) PutText(bytes, f.offset, f.stored);
  // Pointer entry i holds 100 * i - 1000 (entry 0 is -1000, entry 28 is 1800).
  for (int i = 0; i < 29; ++i) {
    // The step through the unsigned type gives the two's complement bytes of negative entries and
    // keeps the shift free of sign bits. Entry 0 is -1000, which is 0xFC18, so 0x18 goes to offset
    // 223 and 0xFC to 224.
    const auto raw = static_cast<std::uint16_t>(static_cast<std::int16_t>(100 * i - 1000));
    PutInt(bytes, 223 + 2 * i, static_cast<std::uint8_t>(raw & 0xFF), static_cast<std::uint8_t>(raw >> 8));
  }
  // The maximum is the largest 16-bit value, so none of the comments pointers (1600 to 1800) is
  // turned into 0 and the whole block can be compared as stored.
  const GroupFileRecord file = frame::DecodeGroupFile(bytes, 32767);
  ASSERT_TRUE(file.IsGroup());
  const GroupRecord& group = file.group;
  for (const auto& f : kGroupTexts) EXPECT_EQ(f.get(group), f.stored) << "text at offset " << f.offset;
  for (int i = 0; i < 29; ++i) EXPECT_EQ(group.pointers[static_cast<std::size_t>(i)], 100 * i - 1000) << "entry " << i;
  // Child numbers start at 1 and lie four entries further on than their number: child 1 is entry
  // 5, and 100 * 5 - 1000 = -500.
  EXPECT_EQ(group.Child(1), -500);   // entry 5 at offset 233
  EXPECT_EQ(group.Child(20), 1400);  // entry 24 at offset 271
  // The tail of the block after the 20 children: entry 25 is the preparer (2500 - 1000 = 1500),
  // and entries 26 to 28 are the three comments pointers.
  EXPECT_EQ(group.PreparerPointer(), 1500);
  EXPECT_EQ(group.CommentsPointer(1), 1600);
  EXPECT_EQ(group.CommentsPointer(3), 1800);

  const Bytes again = frame::EncodeGroup(group, 'G');
  EXPECT_EQ(again[0], 'G');
  for (const auto& f : kGroupTexts) EXPECT_TRUE(SameBytes(bytes, again, f.offset, 10));
  // The whole pointer block in one go: 29 entries of 2 bytes are 58 bytes, offsets 223 to 280.
  EXPECT_TRUE(SameBytes(bytes, again, 223, 58));
}

TEST(RecordLayout, PreparerCommentsAndAddressFieldsSitAtTheirOffsets) {
  // Preparer and comments records share the group file and its record length, so both go through
  // DecodeGroupFile, and the lambda picks the member that the first byte causes to be filled. With
  // another letter in byte 0 that member would stay empty and the text checks would fail.
  CheckLayout<PreparerRecord>(
      frame::kGrpLength, 'P', kPreparerTexts, {}, [](const Bytes& b) { return frame::DecodeGroupFile(b, 0).preparer; },
      frame::EncodePreparer);
  CheckLayout<CommentsRecord>(
      frame::kGrpLength, 'C', kCommentsTexts, {}, [](const Bytes& b) { return frame::DecodeGroupFile(b, 0).comments; },
      frame::EncodeComments);
  CheckLayout<AddressRecord>(frame::kAdrLength, 'A', kAddressTexts, {}, frame::DecodeAddress, frame::EncodeAddress);
}

TEST(RecordLayout, InUseByteAndGroupRecordKinds) {
  // Text behind the first byte has no say in whether a record is in use: byte 0 alone decides. A
  // nonzero value need not be a letter, as 0xEE shows, and it is kept in inUseByte.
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

  // 'P' and 'C' are matched exactly. The other nonzero bytes tried here, even a lower-case 'p' or
  // a 1, make a group record, while 0 makes the record none of the three.
  const struct {
    std::uint8_t kind;
    bool inUse, preparer, comments, group;
  } kinds[] = {
      {0, false, false, false, false}, {'P', true, true, false, false}, {'C', true, false, true, false},
      {'G', true, false, false, true}, {'p', true, false, false, true}, {1, true, false, false, true},
  };
  for (const auto& k : kinds) {
    Bytes bytes = frame::EncodeGroup(frame::BlankGroup(), k.kind);
    // Offset 7 is the first text field in all three layouts, but with a different width in each,
    // so the same bytes read differently depending on the kind.
    PutText(bytes, 7, "SOMETEXT  ");
    const GroupFileRecord record = frame::DecodeGroupFile(bytes, 100);
    EXPECT_EQ(record.kind, k.kind);
    EXPECT_EQ(record.InUse(), k.inUse) << int(k.kind);
    EXPECT_EQ(record.IsPreparer(), k.preparer) << int(k.kind);
    EXPECT_EQ(record.IsComments(), k.comments) << int(k.kind);
    EXPECT_EQ(record.IsGroup(), k.group) << int(k.kind);
    // Only the member of the record's kind is filled.
    EXPECT_EQ(record.group.relDate, k.group ? "SOMETEXT  " : "") << int(k.kind);
    // The preparer's first line is 30 wide, so it reads past the 10 characters just written into
    // the blank group's next fields: 8 letters, 2 spaces from the text and 20 from the blank
    // record make 8 + 22.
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
  // The encoder is given no maximum and writes 500 and 11 as they are. The limit of 10 is applied
  // while decoding, and to the three comments pointers alone.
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
  // No in-use byte was set on this record, so the encoder has to supply a nonzero one. Writing a 0
  // would make the record count as unused when it is next read.
  EXPECT_EQ(bytes[0], 1) << "an in-use record without its own in-use byte";
  EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 20), "Maximilianus");
  // The middle name was never set. An empty text still fills its field, here with 10 spaces, so no
  // old or undefined bytes reach the file.
  EXPECT_EQ(std::string(bytes.begin() + 20, bytes.begin() + 30), std::string(10, ' '));
  EXPECT_EQ(std::string(bytes.begin() + 30, bytes.begin() + 44), "Li" + std::string(12, ' '));
  // The flag outranks the remembered byte: with inUse false, byte 0 is written as 0 even though
  // inUseByte still holds 'U'.
  person.inUse = false;
  person.inUseByte = 'U';
  EXPECT_EQ(frame::EncodePerson(person)[0], 0);

  // A buffer too short for the layout is refused with an exception before a field is read; the
  // last fields lie beyond offset 200.
  EXPECT_THROW(frame::DecodePerson(Bytes(100, 1)), std::invalid_argument);
}

TEST(RecordLayout, SetFieldByName) {
  PersonRecord person = frame::BlankPerson();
  // The value is stored as typed, without padding; bringing it to the field's width is left to the
  // encoder.
  EXPECT_EQ(frame::SetField(person, "firstName", "Ann"), frame::FieldError::None);
  EXPECT_EQ(person.firstName, "Ann");
  // Numbered names count from 1 and the arrays from 0, so "spouse3" sets spouse[2], and "field6"
  // below sets fields[5].
  EXPECT_EQ(frame::SetField(person, "spouse3", "-12"), frame::FieldError::None);
  EXPECT_EQ(person.spouse[2], -12);
  // 40000 does not fit a signed 16-bit integer (at most 32767) and is refused rather than wrapped
  // round. Text behind the digits is refused too, so "7x" is not read as 7.
  EXPECT_EQ(frame::SetField(person, "spouse3", "40000"), frame::FieldError::BadNumber);
  EXPECT_EQ(frame::SetField(person, "father", "7x"), frame::FieldError::BadNumber);
  // The field is one character wide. Unlike the encoder, which cuts a long text silently, setting
  // a field by name reports it.
  EXPECT_EQ(frame::SetField(person, "sex", "MF"), frame::FieldError::TooLong);
  EXPECT_EQ(frame::SetField(person, "nickname", "Al"), frame::FieldError::Unknown);
  // The in-use byte is a member of the record, but it is not open to being set by name.
  EXPECT_EQ(frame::SetField(person, "inUseByte", "0"), frame::FieldError::Unknown);
  AddressRecord address = frame::BlankAddress();
  EXPECT_EQ(frame::SetField(address, "field6", "six"), frame::FieldError::None);
  EXPECT_EQ(address.fields[5], "six");
}

// Characters are counted from 1 and string positions from 0, so character 6 is text[5]. From there
// on, codes 32 to 126 stay and those outside are replaced.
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
  // Each cleaned character becomes one '.', so the text keeps its 40 characters and the field its
  // width. The zero byte at the end counts as a character like the others and must not end the
  // text early.
  std::string expected = text;
  expected[5] = expected[12] = expected[13] = expected[39] = '.';
  EXPECT_EQ(record.row2OtherMarriages, expected);
  EXPECT_EQ(record.row1OtherMarriages, text) << "row 1 is left as stored";
}

TEST(Options, PedNumWordAtCharactersFortyFiveToFifty) {
  // 44 characters of lead put the word at character 45. The cases shift it by one: 43 dashes and
  // an X still leave the P at 45, while 43 dashes alone move it to 44, where it is not seen. All
  // capitals or all small letters are accepted, a mixture is not.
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
  for (const auto& c : cases) EXPECT_EQ(frame::Options::Parse(c.options).pedNum, c.on) << '"' << c.options << '"';
}

TEST(PedNumber, PrefixKeepsTheWidthAfterTheSign) {
  // The width of 12 covers number, colon and name together, so a longer number leaves less of the
  // name: "57:" leaves 9 characters, "12345:" only 6. A short name is filled up with spaces, as
  // with "Ann" after "0:".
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
  // Digits count with their character codes, '0' being 48, and each dash adds 45. The terms stand
  // in the order of the characters and give 491 here, 478 for the date below.
  EXPECT_EQ(frame::RunFirstSum("12-22-2026"), 49 + 50 + 45 + 50 + 50 + 45 + 50 + 48 + 50 + 54);
  EXPECT_EQ(frame::RunFirstSum("01-01-2000"), 48 + 49 + 45 + 48 + 49 + 45 + 50 + 48 + 48 + 48);
}

}  // namespace
