// The record layouts as constant tables of fields, walked by one decoder and
// one encoder.
#include "frame/records.h"

#include "frame/basic_text.h"

#include <charconv>
#include <stdexcept>
#include <type_traits>
#include <variant>

namespace frame {

namespace {

// Converts PED, GRP and ADR records between raw bytes and structs, and sets single fields by name.
// Each record type has a table whose rows give offset, width, encoding and target member; Decode,
// Encode and Set walk the same table, so a change to a row changes all three. The public functions
// check the length, pick the table and handle what a table cannot express: the in-use flag, the
// GRP kind and the limit on comments pointers. The tables are checked at compile time, and the
// walkers rely on that check instead of testing offsets themselves.
enum class Encoding {
  Byte,             // in-use byte
  Kind,             // GRP in-use byte and record kind, given by the caller
  Text,             // blank-padded text
  Integer,          // 2-byte little-endian signed integer
  Integers,         // a block of such integers, one array member
  Reserved,         // not interpreted; written as blanks
  ReservedInteger,  // not interpreted; written as zeros
};
constexpr Encoding kByte = Encoding::Byte, kKind = Encoding::Kind, kText = Encoding::Text, kInteger = Encoding::Integer,
                   kIntegers = Encoding::Integers, kReserved = Encoding::Reserved,
                   kReservedInt = Encoding::ReservedInteger;

// What a field is stored in: nothing (reserved), a member, or one element of an array member.
template <class R>
using Member = std::variant<std::monostate, std::uint8_t R::*, std::string R::*, std::int16_t R::*,
                            std::array<std::int16_t, 3> R::*, std::array<std::int16_t, 29> R::*,
                            std::array<std::string, 4> R::*, std::array<std::string, 6> R::*>;

// One row of a layout table. The walkers choose the conversion from the type of the member
// pointer, and look at the encoding just for the kind byte, reserved blanks and the in-use byte.
// The two must therefore agree, which LayoutIsSound enforces.
template <class R>
struct Field {
  // Counted from 0 at the start of the record.
  int offset;
  int width;
  Encoding encoding;
  // An empty member (monostate) makes Decode skip the field, so its bytes are not carried into the
  // working copy and are not restored on encoding.
  Member<R> member;
  int index;  // element of an array member, 0 otherwise
  // The name SetField looks for. It can differ from the member's own name: "spouse2" is element 1
  // of `spouse`.
  const char* name;
};

// clang-format off
constexpr Field<PersonRecord> kPersonLayout[] = {
  // offset width encoding     member                               index  name
  {    0,    1, kByte,         &PersonRecord::inUseByte,               0, "inUseByte"},
  {    1,    4, kReserved,     {},                                     0, ""},
  {    5,    2, kInteger,      &PersonRecord::ownPedNumber,            0, "ownPedNumber"},
  {    7,    1, kText,         &PersonRecord::sex,                     0, "sex"},
  {    8,   12, kText,         &PersonRecord::firstName,               0, "firstName"},
  {   20,   10, kText,         &PersonRecord::middleName,              0, "middleName"},
  {   30,   14, kText,         &PersonRecord::lastName,                0, "lastName"},
  {   44,   10, kText,         &PersonRecord::birthDate,               0, "birthDate"},
  {   54,   10, kText,         &PersonRecord::marriageDate1,           0, "marriageDate1"},
  {   64,   10, kText,         &PersonRecord::deathDate,               0, "deathDate"},
  {   74,   18, kText,         &PersonRecord::birthPlace1,             0, "birthPlace1"},
  {   92,   10, kText,         &PersonRecord::birthPlace2,             0, "birthPlace2"},
  {  102,   14, kText,         &PersonRecord::birthPlace3,             0, "birthPlace3"},
  {  116,   18, kText,         &PersonRecord::deathPlace1,             0, "deathPlace1"},
  {  134,   10, kText,         &PersonRecord::deathPlace2,             0, "deathPlace2"},
  {  144,   14, kText,         &PersonRecord::deathPlace3,             0, "deathPlace3"},
  {  158,   14, kText,         &PersonRecord::pedUserField,            0, "pedUserField"},
  {  172,    2, kInteger,      &PersonRecord::father,                  0, "father"},
  {  174,    2, kInteger,      &PersonRecord::mother,                  0, "mother"},
  {  176,    2, kInteger,      &PersonRecord::grp,                     0, "grp"},
  {  178,    2, kInteger,      &PersonRecord::adr,                     0, "adr"},
  // Bytes 180-217: the extension block.
  {  180,   10, kText,         &PersonRecord::marriageDate2,           0, "marriageDate2"},
  {  190,   10, kText,         &PersonRecord::marriageDate3,           0, "marriageDate3"},
  {  200,    2, kInteger,      &PersonRecord::spouse,                  0, "spouse1"},
  {  202,    2, kInteger,      &PersonRecord::spouse,                  1, "spouse2"},
  {  204,    2, kInteger,      &PersonRecord::spouse,                  2, "spouse3"},
  {  206,    2, kInteger,      &PersonRecord::chartNumber,             0, "chartNumber"},
  {  208,    2, kInteger,      &PersonRecord::crossRefPosition,        0, "crossRefPosition"},
  {  210,    2, kInteger,      &PersonRecord::crossRefChart,           0, "crossRefChart"},
  {  212,    6, kReserved,     {},                                     0, ""},
};

// The kind byte has no member here because it is kept in GroupFileRecord; Encode receives it as an
// argument. One row covers the whole pointer block: 29 integers of 2 bytes are 58 bytes, from 223
// to the record's end at 281.
constexpr Field<GroupRecord> kGroupLayout[] = {
  // offset width encoding     member                               index  name
  {    0,    1, kKind,         {},                                     0, ""},
  {    1,    4, kReserved,     {},                                     0, ""},
  {    5,    2, kReservedInt,  {},                                     0, ""},
  {    7,   10, kText,         &GroupRecord::relDate,                  0, "relDate"},
  {   17,   10, kText,         &GroupRecord::christeningDate,          0, "christeningDate"},
  {   27,   18, kText,         &GroupRecord::christeningPlace1,        0, "christeningPlace1"},
  {   45,   10, kText,         &GroupRecord::christeningPlace2,        0, "christeningPlace2"},
  {   55,   14, kText,         &GroupRecord::christeningPlace3,        0, "christeningPlace3"},
  {   69,   18, kText,         &GroupRecord::marriagePlace1,           0, "marriagePlace1"},
  {   87,   10, kText,         &GroupRecord::marriagePlace2,           0, "marriagePlace2"},
  {   97,   14, kText,         &GroupRecord::marriagePlace3,           0, "marriagePlace3"},
  {  111,   10, kText,         &GroupRecord::burialDate,               0, "burialDate"},
  {  121,   18, kText,         &GroupRecord::burialPlace1,             0, "burialPlace1"},
  {  139,   10, kText,         &GroupRecord::burialPlace2,             0, "burialPlace2"},
  {  149,   14, kText,         &GroupRecord::burialPlace3,             0, "burialPlace3"},
  {  163,   10, kText,         &GroupRecord::grpDate1,                 0, "grpDate1"},
  {  173,   10, kText,         &GroupRecord::grpField1,                0, "grpField1"},
  {  183,   10, kText,         &GroupRecord::grpDate2,                 0, "grpDate2"},
  {  193,   10, kText,         &GroupRecord::grpField2,                0, "grpField2"},
  {  203,   10, kText,         &GroupRecord::grpDate3,                 0, "grpDate3"},
  {  213,   10, kText,         &GroupRecord::grpField3,                0, "grpField3"},
  {  223,   58, kIntegers,     &GroupRecord::pointers,                 0, ""},
};

// Shares the 281-byte length with the other GRP kinds. The fourth line of each column is narrower,
// 18 characters against 30. The last three rows fill the 58 bytes where a group record has its
// pointers.
constexpr Field<PreparerRecord> kPreparerLayout[] = {
  // offset width encoding     member                               index  name
  {    0,    1, kKind,         {},                                     0, ""},
  {    1,    4, kReserved,     {},                                     0, ""},
  {    5,    2, kReservedInt,  {},                                     0, ""},
  {    7,   30, kText,         &PreparerRecord::left,                  0, "left1"},
  {   37,   30, kText,         &PreparerRecord::left,                  1, "left2"},
  {   67,   30, kText,         &PreparerRecord::left,                  2, "left3"},
  {   97,   18, kText,         &PreparerRecord::left,                  3, "left4"},
  {  115,   30, kText,         &PreparerRecord::right,                 0, "right1"},
  {  145,   30, kText,         &PreparerRecord::right,                 1, "right2"},
  {  175,   30, kText,         &PreparerRecord::right,                 2, "right3"},
  {  205,   18, kText,         &PreparerRecord::right,                 3, "right4"},
  {  223,   12, kReserved,     {},                                     0, ""},
  {  235,    2, kReservedInt,  {},                                     0, ""},
  {  237,   44, kReserved,     {},                                     0, ""},
};

// Both rows of comments take 125 bytes (55 + 40 + 30), so row 1 starts at 7 and row 2 at 132.
// Offsets must be read from the table and not carried over from row 1, since the order within the
// rows differs.
constexpr Field<CommentsRecord> kCommentsLayout[] = {
  // offset width encoding     member                               index  name
  {    0,    1, kKind,         {},                                     0, ""},
  {    1,    4, kReserved,     {},                                     0, ""},
  {    5,    2, kReservedInt,  {},                                     0, ""},
  {    7,   55, kText,         &CommentsRecord::row1Sources,           0, "row1Sources"},
  {   62,   40, kText,         &CommentsRecord::row1OtherMarriages,    0, "row1OtherMarriages"},
  {  102,   30, kText,         &CommentsRecord::row1Explanations,      0, "row1Explanations"},
  {  132,   55, kText,         &CommentsRecord::row2Sources,           0, "row2Sources"},
  // Row 2 stores its explanations before its other marriages.
  {  187,   30, kText,         &CommentsRecord::row2Explanations,      0, "row2Explanations"},
  {  217,   40, kText,         &CommentsRecord::row2OtherMarriages,    0, "row2OtherMarriages"},
  {  257,    2, kReservedInt,  {},                                     0, ""},
  {  259,    2, kReservedInt,  {},                                     0, ""},
  {  261,    2, kReservedInt,  {},                                     0, ""},
  {  263,   18, kReserved,     {},                                     0, ""},
};

// The six numbered fields are 14 bytes each, field k starting at 141 + 14 * (k - 1): field 6 is at
// 211. They are elements 0 to 5 of one array member, while the four text lines are separate
// members.
constexpr Field<AddressRecord> kAddressLayout[] = {
  // offset width encoding     member                               index  name
  {    0,    1, kByte,         &AddressRecord::inUseByte,              0, "inUseByte"},
  {    1,    4, kReserved,     {},                                     0, ""},
  {    5,    2, kReservedInt,  {},                                     0, ""},
  {    7,   30, kText,         &AddressRecord::adrText1,               0, "adrText1"},
  {   37,   30, kText,         &AddressRecord::adrText2,               0, "adrText2"},
  {   67,   30, kText,         &AddressRecord::adrText3,               0, "adrText3"},
  {   97,   30, kText,         &AddressRecord::adrText4,               0, "adrText4"},
  {  127,   14, kText,         &AddressRecord::phone,                  0, "phone"},
  {  141,   14, kText,         &AddressRecord::fields,                 0, "field1"},
  {  155,   14, kText,         &AddressRecord::fields,                 1, "field2"},
  {  169,   14, kText,         &AddressRecord::fields,                 2, "field3"},
  {  183,   14, kText,         &AddressRecord::fields,                 3, "field4"},
  {  197,   14, kText,         &AddressRecord::fields,                 4, "field5"},
  {  211,   14, kText,         &AddressRecord::fields,                 5, "field6"},
  {  225,    2, kReservedInt,  {},                                     0, ""},
  {  227,    2, kReservedInt,  {},                                     0, ""},
  {  229,    1, kReserved,     {},                                     0, ""},
  {  230,    5, kReserved,     {},                                     0, ""},
};
// clang-format on

template <class T>
constexpr bool kIsArray = false;
// Matches a std::array of any element type and size, so the pointer block counts as an array too;
// Target has to tell it apart.
template <class T, std::size_t N>
constexpr bool kIsArray<std::array<T, N>> = true;

// The member a field stands for, as a reference into `record`: an array
// element, or the whole pointer block.
template <class R, class M>
auto& Target(R& record, M member, int index) {
  // `auto&` keeps the constness of `record`, so the same helper gives Decode and Set a writable
  // reference and Encode a read-only one.
  auto& value = record.*member;
  using V = std::remove_cvref_t<decltype(value)>;
  // Arrays other than the pointer block have one table row per element, so the index selects it:
  // the row "spouse3" has index 2 and yields spouse[2]. The index must lie within the array, as
  // this access does not check it. The 29-entry block has a single row and is returned whole for
  // the caller to loop over.
  if constexpr (kIsArray<V> && !std::is_same_v<V, std::array<std::int16_t, 29>>) {
    return value[static_cast<std::size_t>(index)];
  } else {
    return value;
  }
}

// The tables cover their records byte by byte, and each field's encoding fits its member.
template <class R, std::size_t N>
constexpr bool LayoutIsSound(const Field<R> (&layout)[N], int length) {
  // The first byte not yet covered. Each row must start exactly there, so a gap, an overlap or a
  // row out of order fails. In the person table `sex` is at 7 with width 1, which requires the
  // next row to start at 8.
  int next = 0;
  for (const Field<R>& field : layout) {
    if (field.offset != next || field.width < 1) return false;
    next += field.width;
    // These five flags divide up the alternatives of Member. A new alternative must be added to
    // one of them, otherwise a row using it fits no encoding and the check fails.
    const bool none = std::holds_alternative<std::monostate>(field.member);
    const bool text = std::holds_alternative<std::string R::*>(field.member) ||
                      std::holds_alternative<std::array<std::string, 4> R::*>(field.member) ||
                      std::holds_alternative<std::array<std::string, 6> R::*>(field.member);
    const bool integer = std::holds_alternative<std::int16_t R::*>(field.member) ||
                         std::holds_alternative<std::array<std::int16_t, 3> R::*>(field.member);
    const bool block = std::holds_alternative<std::array<std::int16_t, 29> R::*>(field.member);
    const bool byte = std::holds_alternative<std::uint8_t R::*>(field.member);
    switch (field.encoding) {
      case Encoding::Byte:
        if (!byte || field.width != 1) return false;
        break;
      // Encode writes the kind to byte 0 whatever the row's offset, so the row must be there.
      case Encoding::Kind:
        if (!none || field.width != 1 || field.offset != 0) return false;
        break;
      case Encoding::Text:
        if (!text) return false;
        break;
      // GetInteger and PutInteger handle exactly two bytes.
      case Encoding::Integer:
        if (!integer || field.width != 2) return false;
        break;
      // The array loops step through 29 entries of 2 bytes, so any other width would make them
      // leave the field or stop short of its end.
      case Encoding::Integers:
        if (!block || field.width != 58) return false;
        break;
      // With a member attached, a reserved field would be decoded and overwritten like an ordinary
      // one.
      case Encoding::Reserved:
      case Encoding::ReservedInteger:
        if (!none) return false;
        break;
    }
  }
  // The last row must end at the record length: the person table ends with 212 + 6 = 218.
  return next == length;
}

// A layout edit that breaks the coverage or the types stops the build here, before any record is
// read with it. The three GRP tables are held to the same length.
static_assert(LayoutIsSound(kPersonLayout, kPedLength));
static_assert(LayoutIsSound(kGroupLayout, kGrpLength));
static_assert(LayoutIsSound(kPreparerLayout, kGrpLength));
static_assert(LayoutIsSound(kCommentsLayout, kGrpLength));
static_assert(LayoutIsSound(kAddressLayout, kAdrLength));

// Low byte first: bytes 34 12 (hex) give 0x1234, or 4660. The value is assembled unsigned and then
// reinterpreted as signed, so FF FF gives -1. The caller must have made sure that both bytes
// exist.
std::int16_t GetInteger(const std::vector<std::uint8_t>& bytes, int offset) {
  const auto low = static_cast<unsigned>(bytes[static_cast<std::size_t>(offset)]);
  const auto high = static_cast<unsigned>(bytes[static_cast<std::size_t>(offset) + 1]);
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
}

// The inverse of GetInteger: -2 becomes FFFE and is stored as FE FF.
void PutInteger(std::vector<std::uint8_t>& bytes, int offset, std::int16_t value) {
  const auto raw = static_cast<std::uint16_t>(value);
  bytes[static_cast<std::size_t>(offset)] = static_cast<std::uint8_t>(raw & 0xff);
  bytes[static_cast<std::size_t>(offset) + 1] = static_cast<std::uint8_t>(raw >> 8);
}

// Writes exactly `width` bytes, so a long text cannot run into the next field. "Ann" at width 5 is
// stored with two blanks after it; at width 2 it is stored as "An".
void PutText(std::vector<std::uint8_t>& bytes, int offset, int width, const std::string& text) {
  for (int i = 0; i < width; ++i) {
    const auto at = static_cast<std::size_t>(i);
    bytes[static_cast<std::size_t>(offset + i)] = at < text.size() ? static_cast<std::uint8_t>(text[at]) : ' ';
  }
}

// Fills a new record from the bytes. Offsets are not checked against the buffer, so callers run
// RequireLength first. The kind byte is not reported; DecodeGroupFile reads it before choosing a
// table.
template <class R, std::size_t N>
R Decode(const Field<R> (&layout)[N], const std::vector<std::uint8_t>& bytes) {
  // Starts from defaults, because members without a row, such as inUse, are not touched by the
  // loop. The callers set that flag afterwards.
  R record{};
  for (const Field<R>& field : layout) {
    std::visit(
        [&](auto member) {
          // The test must be at compile time: Target cannot be instantiated for a field without a
          // member.
          if constexpr (!std::is_same_v<decltype(member), std::monostate>) {
            auto& target = Target(record, member, field.index);
            using T = std::remove_cvref_t<decltype(target)>;
            if constexpr (std::is_same_v<T, std::string>) {
              // Takes the full width, padding blanks included and without stopping at a zero byte,
              // so a decoded firstName has 12 characters.
              target.assign(reinterpret_cast<const char*>(bytes.data()) + field.offset,
                            static_cast<std::size_t>(field.width));
            } else if constexpr (std::is_same_v<T, std::int16_t>) {
              target = GetInteger(bytes, field.offset);
            } else if constexpr (std::is_same_v<T, std::uint8_t>) {
              target = bytes[static_cast<std::size_t>(field.offset)];
            } else if constexpr (kIsArray<T>) {
              // The pointer block is the one array that arrives here whole. Entry i lies at 223 +
              // 2 * i, so entry 28 uses bytes 279 and 280, the last of the record.
              for (std::size_t i = 0; i < target.size(); ++i)
                target[i] = GetInteger(bytes, field.offset + 2 * static_cast<int>(i));
            }
          }
        },
        field.member);
  }
  return record;
}

// Builds a complete record of `length` bytes. `kind` matters just for the tables with a kind row;
// for person and address records it is ignored, and their callers settle byte 0 themselves.
template <class R, std::size_t N>
std::vector<std::uint8_t> Encode(const Field<R> (&layout)[N], const R& record, int length, std::uint8_t kind) {
  // The zero fill is also what writes the reserved integers: no later step touches them.
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length), 0);
  for (const Field<R>& field : layout) {
    if (field.encoding == Encoding::Kind) bytes[0] = kind;
    // Reserved text must be filled explicitly, since the buffer starts as zeros and not blanks.
    if (field.encoding == Encoding::Reserved) PutText(bytes, field.offset, field.width, "");
    std::visit(
        [&](auto member) {
          if constexpr (!std::is_same_v<decltype(member), std::monostate>) {
            const auto& source = Target(record, member, field.index);
            using T = std::remove_cvref_t<decltype(source)>;
            if constexpr (std::is_same_v<T, std::string>) {
              // The working text may have any length; PutText brings it to the field width.
              PutText(bytes, field.offset, field.width, source);
            } else if constexpr (std::is_same_v<T, std::int16_t>) {
              PutInteger(bytes, field.offset, source);
            } else if constexpr (std::is_same_v<T, std::uint8_t>) {
              // Only a first value for the in-use byte: EncodePerson and EncodeAddress replace it
              // according to the inUse flag.
              bytes[static_cast<std::size_t>(field.offset)] = source;
            } else if constexpr (kIsArray<T>) {
              for (std::size_t i = 0; i < source.size(); ++i)
                PutInteger(bytes, field.offset + 2 * static_cast<int>(i), source[i]);
            }
          }
        },
        field.member);
  }
  return bytes;
}

// Looks up `name` and converts `value` to the type of the member found. The record changes only
// when the result is None; a value that is refused leaves the old one in place.
template <class R, std::size_t N>
FieldError Set(const Field<R> (&layout)[N], R& record, std::string_view name, std::string_view value) {
  for (const Field<R>& field : layout) {
    // The in-use byte cannot be set by name, so a caller cannot bring it out of step with the
    // inUse flag. An empty name matches nothing.
    if (name.empty() || name != field.name || field.encoding == Encoding::Byte) continue;
    // Stays in force for a member type without a branch below, so the pointer block cannot be set
    // this way.
    FieldError error = FieldError::Unknown;
    std::visit(
        [&](auto member) {
          if constexpr (!std::is_same_v<decltype(member), std::monostate>) {
            auto& target = Target(record, member, field.index);
            using T = std::remove_cvref_t<decltype(target)>;
            if constexpr (std::is_same_v<T, std::string>) {
              // Text that Encode would cut is refused here instead: "MF" for `sex`, which has
              // width 1, gives TooLong. A value of exactly the field width is accepted.
              if (value.size() > static_cast<std::size_t>(field.width)) {
                error = FieldError::TooLong;
              } else {
                // Stored as given, without padding. The text can thus be shorter than its field
                // until the record is encoded and decoded again, and code that reads the working
                // copy must allow for that.
                target = std::string(value);
                error = FieldError::None;
              }
            } else if constexpr (std::is_same_v<T, std::int16_t>) {
              const char* end = value.data() + value.size();
              T number = 0;
              auto [ptr, ec] = std::from_chars(value.data(), end, number);
              // All of the text must be a number that fits 16 bits. "-5" is accepted; "12a" stops
              // before the end, "40000" is out of range, and " 7" and "+7" are not taken by
              // from_chars, so each gives BadNumber.
              if (ec == std::errc{} && ptr == end && !value.empty()) {
                target = number;
                error = FieldError::None;
              } else {
                error = FieldError::BadNumber;
              }
            }
          }
        },
        field.member);
    return error;
  }
  return FieldError::Unknown;
}

// Guards the unchecked accesses in Decode. A longer buffer passes and its surplus is ignored; a
// person record of 217 bytes throws.
void RequireLength(const std::vector<std::uint8_t>& bytes, int length) {
  if (static_cast<int>(bytes.size()) < length)
    throw std::invalid_argument("record of " + std::to_string(bytes.size()) + " bytes, " + std::to_string(length) +
                                " expected");
}

// The flag decides and the byte supplies the detail. A record in use keeps its nonzero byte, so
// decoding and encoding preserve it; a new record with byte 0 gets 1. A record not in use gets 0
// even if its old byte is still set.
std::uint8_t StoredInUseByte(bool inUse, std::uint8_t inUseByte) {
  if (!inUse) return 0;
  return inUseByte != 0 ? inUseByte : 1;
}

}  // namespace

// k counts from 1, unlike the spouse array. The three dates are separate members because date 1
// lies apart from dates 2 and 3 in the file. Any other k throws std::out_of_range.
std::string& PersonRecord::MarriageDate(int k) {
  return k == 1 ? marriageDate1 : k == 2 ? marriageDate2 : k == 3 ? marriageDate3 : throw std::out_of_range("k");
}

const std::string& PersonRecord::MarriageDate(int k) const {
  return k == 1 ? marriageDate1 : k == 2 ? marriageDate2 : k == 3 ? marriageDate3 : throw std::out_of_range("k");
}

// A record that is not in use is decoded in full as well, so callers must test inUse before they
// rely on its contents.
PersonRecord DecodePerson(const std::vector<std::uint8_t>& bytes) {
  RequireLength(bytes, kPedLength);
  PersonRecord record = Decode(kPersonLayout, bytes);
  record.inUse = record.inUseByte != 0;
  return record;
}

// Byte 0 decides how the other 280 bytes are read. Only the member for that kind is filled. With
// kind 0 none is, so all three keep their defaults, with empty texts rather than blank-padded
// ones.
GroupFileRecord DecodeGroupFile(const std::vector<std::uint8_t>& bytes, long grpMaximum) {
  RequireLength(bytes, kGrpLength);
  GroupFileRecord record;
  record.kind = bytes[0];
  if (record.IsPreparer()) {
    record.preparer = Decode(kPreparerLayout, bytes);
  } else if (record.IsComments()) {
    record.comments = Decode(kCommentsLayout, bytes);
  } else if (record.IsGroup()) {
    record.group = Decode(kGroupLayout, bytes);
    // Clears pointers past the limit so that they read as no comments record. With grpMaximum 500,
    // pointer 501 becomes 0 while 500 stays. Negative values are not above the limit and stay as
    // stored.
    for (int k = 1; k <= 3; ++k)
      if (record.group.CommentsPointer(k) > grpMaximum) record.group.CommentsPointer(k) = 0;
  }
  return record;
}

AddressRecord DecodeAddress(const std::vector<std::uint8_t>& bytes) {
  RequireLength(bytes, kAdrLength);
  AddressRecord record = Decode(kAddressLayout, bytes);
  record.inUse = record.inUseByte != 0;
  return record;
}

// Encode has already copied inUseByte to byte 0, so the overwrite must come after it. A caller
// marks a record as unused by clearing inUse alone.
std::vector<std::uint8_t> EncodePerson(const PersonRecord& record) {
  std::vector<std::uint8_t> bytes = Encode(kPersonLayout, record, kPedLength, 0);
  bytes[0] = StoredInUseByte(record.inUse, record.inUseByte);
  return bytes;
}

// `kind` goes to byte 0 unchanged. It should not be 'P' or 'C', because DecodeGroupFile would then
// read these bytes with another layout; 0 writes a record that is not in use.
std::vector<std::uint8_t> EncodeGroup(const GroupRecord& record, std::uint8_t kind) {
  return Encode(kGroupLayout, record, kGrpLength, kind);
}

// The 'P' here and the 'C' in EncodeComments must match IsPreparer and IsComments, which select
// the layout on reading.
std::vector<std::uint8_t> EncodePreparer(const PreparerRecord& record) {
  return Encode(kPreparerLayout, record, kGrpLength, 'P');
}

std::vector<std::uint8_t> EncodeComments(const CommentsRecord& record) {
  return Encode(kCommentsLayout, record, kGrpLength, 'C');
}

std::vector<std::uint8_t> EncodeAddress(const AddressRecord& record) {
  std::vector<std::uint8_t> bytes = Encode(kAddressLayout, record, kAdrLength, 0);
  bytes[0] = StoredInUseByte(record.inUse, record.inUseByte);
  return bytes;
}

// The counterpart of DecodeGroupFile: `kind` picks the member to write, and changes made to the
// other two are not stored.
std::vector<std::uint8_t> EncodeGroupFile(const GroupFileRecord& record) {
  if (record.IsPreparer()) return EncodePreparer(record.preparer);
  if (record.IsComments()) return EncodeComments(record.comments);
  // A record not in use keeps its group texts behind in-use byte 0.
  return EncodeGroup(record.group, record.kind);
}

// The round trip does the padding: a new record has empty texts, and encoding and decoding bring
// each to its width from the table, so firstName becomes 12 blanks. It also turns in-use byte 0
// into 1.
PersonRecord BlankPerson() {
  PersonRecord record;
  record.inUse = true;
  return DecodePerson(EncodePerson(record));
}

// Uses the default kind 'G', which DecodeGroupFile recognises as a group. The limit of 0 has no
// effect, since the pointers are already 0. The next two functions pad their texts by the same
// round trip.
GroupRecord BlankGroup() { return DecodeGroupFile(EncodeGroup(GroupRecord{}), 0).group; }
PreparerRecord BlankPreparer() { return DecodeGroupFile(EncodePreparer(PreparerRecord{}), 0).preparer; }
CommentsRecord BlankComments() { return DecodeGroupFile(EncodeComments(CommentsRecord{}), 0).comments; }

// inUse is set before encoding, because otherwise byte 0 would be stored as 0 and the result would
// come back as not in use.
AddressRecord BlankAddress() {
  AddressRecord record;
  record.inUse = true;
  return DecodeAddress(EncodeAddress(record));
}

// The record's type selects the table, so a name is known only to its own kind: "phone" works on
// an address and gives Unknown on a person.
FieldError SetField(PersonRecord& record, std::string_view member, std::string_view value) {
  return Set(kPersonLayout, record, member, value);
}
FieldError SetField(GroupRecord& record, std::string_view member, std::string_view value) {
  return Set(kGroupLayout, record, member, value);
}
FieldError SetField(PreparerRecord& record, std::string_view member, std::string_view value) {
  return Set(kPreparerLayout, record, member, value);
}
FieldError SetField(CommentsRecord& record, std::string_view member, std::string_view value) {
  return Set(kCommentsLayout, record, member, value);
}
FieldError SetField(AddressRecord& record, std::string_view member, std::string_view value) {
  return Set(kAddressLayout, record, member, value);
}

// Changes the working copy in place and keeps its length, so column positions hold. The other five
// texts are left alone.
void CleanComments(CommentsRecord& record) {
  std::string& text = record.row2OtherMarriages;
  // Index 5 is character 6 and index 39 character 40; the first five characters are not examined.
  // The size test is needed because a text set through SetField may be shorter than 40.
  for (std::size_t i = 5; i < 40 && i < text.size(); ++i) {
    const auto code = static_cast<unsigned char>(text[i]);
    // Codes 32 and 126 themselves stay, so blanks are kept. A tab (9) or a byte such as 130
    // becomes a dot.
    if (code < 32 || code > 126) text[i] = '.';
  }
}

std::string PedNumberPrefix(long pedNumber, std::string_view text, int width) {
  const auto w = static_cast<std::size_t>(width);
  // Starting at character 2 drops the sign position, and the added blanks make the text long
  // enough for the cut. Number 57 with "Christopher " at width 12 gives "57:Christoph": the prefix
  // takes 3 places and leaves 9 for the name. A longer number therefore shortens the name, not the
  // number.
  return Mid(Str(pedNumber) + ":" + std::string(text) + Spaces(w), 2, w);
}

}  // namespace frame
