// The record layouts of the PED, GRP and ADR files, decoded into working
// copies and encoded back (encoding serves tests and tools only).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace frame {

inline constexpr int kPedLength = 218, kGrpLength = 281, kAdrLength = 235;

// A person record (PED). Texts keep their field widths, trailing blanks included.
struct PersonRecord {
  bool inUse = false;          // in-use byte != 0
  std::uint8_t inUseByte = 0;  // the byte as stored
  std::int16_t ownPedNumber = 0;
  std::string sex, firstName, middleName, lastName, birthDate, marriageDate1, deathDate, birthPlace1, birthPlace2,
      birthPlace3, deathPlace1, deathPlace2, deathPlace3, pedUserField;
  std::int16_t father = 0, mother = 0, grp = 0, adr = 0;
  std::string marriageDate2, marriageDate3;  // marriage date k belongs to spouse[k-1]
  std::array<std::int16_t, 3> spouse{};
  std::int16_t chartNumber = 0, crossRefPosition = 0, crossRefChart = 0;

  // Marriage date k (1 to 3), the date of the marriage with spouse[k-1].
  std::string& MarriageDate(int k);
  const std::string& MarriageDate(int k) const;
};

// A group record (GRP kind other than 0, "P" and "C").
struct GroupRecord {
  static constexpr int kChildCount = 20;
  static constexpr int kFirstChildEntry = 5, kPreparerEntry = 25, kFirstCommentsEntry = 26;

  std::string relDate, christeningDate, christeningPlace1, christeningPlace2, christeningPlace3, marriagePlace1,
      marriagePlace2, marriagePlace3, burialDate, burialPlace1, burialPlace2, burialPlace3, grpDate1, grpField1,
      grpDate2, grpField2, grpDate3, grpField3;
  std::array<std::int16_t, 29> pointers{};  // the pointer block, entries 0 to 28

  // Child k (1 to 20) of the child list: pointer entry 4 + k.
  std::int16_t& Child(int k) { return pointers.at(static_cast<std::size_t>(kFirstChildEntry - 1 + k)); }
  std::int16_t Child(int k) const { return pointers.at(static_cast<std::size_t>(kFirstChildEntry - 1 + k)); }
  std::int16_t& PreparerPointer() { return pointers[kPreparerEntry]; }
  std::int16_t PreparerPointer() const { return pointers[kPreparerEntry]; }
  // Comments pointer k (1 to 3): pointer entry 25 + k.
  std::int16_t& CommentsPointer(int k) { return pointers.at(static_cast<std::size_t>(kFirstCommentsEntry - 1 + k)); }
  std::int16_t CommentsPointer(int k) const {
    return pointers.at(static_cast<std::size_t>(kFirstCommentsEntry - 1 + k));
  }
};

// A preparer record (GRP kind "P"): the "Prepared by:" lines, 1 to 4 in each column.
struct PreparerRecord {
  std::array<std::string, 4> left, right;
};

// A comments record (GRP kind "C"). Row 2 stores its explanations before its other marriages.
struct CommentsRecord {
  std::string row1Sources, row1OtherMarriages, row1Explanations, row2Sources, row2Explanations, row2OtherMarriages;
};

// One record of the GRP file; only the member of its kind is filled.
struct GroupFileRecord {
  std::uint8_t kind = 0;  // 0 not in use, 'P' preparer, 'C' comments, any other value group
  GroupRecord group;
  PreparerRecord preparer;
  CommentsRecord comments;

  bool InUse() const { return kind != 0; }
  bool IsPreparer() const { return kind == 'P'; }
  bool IsComments() const { return kind == 'C'; }
  bool IsGroup() const { return kind != 0 && kind != 'P' && kind != 'C'; }
};

// An address record (ADR).
struct AddressRecord {
  bool inUse = false;
  std::uint8_t inUseByte = 0;
  std::string adrText1, adrText2, adrText3, adrText4, phone;
  std::array<std::string, 6> fields;  // ADR fields 1 to 6
};

// Decoding a record as read. `bytes` must hold a whole record.
PersonRecord DecodePerson(const std::vector<std::uint8_t>& bytes);
// Comments pointers above `grpMaximum` become 0; the preparer pointer and the
// child list are taken as stored.
GroupFileRecord DecodeGroupFile(const std::vector<std::uint8_t>& bytes, long grpMaximum);
AddressRecord DecodeAddress(const std::vector<std::uint8_t>& bytes);

// Encoding. Texts longer than their field are cut, shorter ones padded with
// blanks; integers are little-endian two's complement. An in-use record whose
// in-use byte is 0 is stored with in-use byte 1.
std::vector<std::uint8_t> EncodePerson(const PersonRecord& record);
std::vector<std::uint8_t> EncodeGroup(const GroupRecord& record, std::uint8_t kind = 'G');
std::vector<std::uint8_t> EncodePreparer(const PreparerRecord& record);
std::vector<std::uint8_t> EncodeComments(const CommentsRecord& record);
std::vector<std::uint8_t> EncodeAddress(const AddressRecord& record);
std::vector<std::uint8_t> EncodeGroupFile(const GroupFileRecord& record);

// Records in use whose texts are all blanks at their widths and whose numbers are 0.
PersonRecord BlankPerson();
GroupRecord BlankGroup();
PreparerRecord BlankPreparer();
CommentsRecord BlankComments();
AddressRecord BlankAddress();

// Sets a text or number field by its member name ("firstName", "spouse2",
// "left1", "field6"); numbers are decimal.
enum class FieldError { None, Unknown, BadNumber, TooLong };
FieldError SetField(PersonRecord& record, std::string_view member, std::string_view value);
FieldError SetField(GroupRecord& record, std::string_view member, std::string_view value);
FieldError SetField(PreparerRecord& record, std::string_view member, std::string_view value);
FieldError SetField(CommentsRecord& record, std::string_view member, std::string_view value);
FieldError SetField(AddressRecord& record, std::string_view member, std::string_view value);

// Group Print's reading of a comments record: characters 6 to 40 of the row 2
// other-marriages text whose codes are below 32 or above 126 become ".".
void CleanComments(CommentsRecord& record);

// The largest number a 16-bit record number holds.
inline constexpr long kLargestRecordNumber = 32767;

// The PED-number prefix: the number with its sign position, a colon, the text
// and blanks, cut to `width` characters after the sign position. Group Print
// prefixes the 12-character first name at width 12; Pedigree Print the
// composed name at its width plus 3.
std::string PedNumberPrefix(long pedNumber, std::string_view text, int width);

}  // namespace frame
