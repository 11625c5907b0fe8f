// The people of the PED file by name, for the name finder and qz7-find: every
// word of a search must be the start of a word of the last, first or middle
// name, in any order, ignoring case and accents.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace frame {

class RecordFile;
struct PersonRecord;

// Code page 437 text folded for comparing: letters in lower case without
// their accents (é as e, ß as ss), digits kept, apostrophes dropped, and one
// blank for every run of other characters.
std::string FoldName(std::string_view text);

// A code page 437 letter: A-Z, a-z, or one of the accented letters.
bool IsNameLetter(std::uint8_t ch);

// The last name in capitals (code page 437 letters that have one).
std::string CapitalName(std::string_view text);

class NameIndex {
 public:
  // The people of records 1 to `pedMaximum` that are in use, read with a few
  // large reads, leaving out the caption record `caption` (0: none; see
  // CaptionRecordNumber). Records beyond the end of the file are not there.
  static NameIndex Read(RecordFile& ped, long pedMaximum, long caption = 0);

  // Adds one person (records not in use are left out); Sort() before matching.
  void Add(long ped, const PersonRecord& person);
  // By last name, first name, middle name, then PED number.
  void Sort();

  // The people who match `search`, in sorted order, as positions for the
  // getters below: everyone for a search of blanks, no one for a search
  // that holds no letter or digit. `found` is refilled, so that its memory serves again.
  void Match(std::string_view search, std::vector<std::uint32_t>& found) const;

  std::size_t Size() const { return people_.size(); }
  long Ped(std::uint32_t at) const { return people_[at].ped; }
  // "LAST, First Middle".
  std::string Name(std::uint32_t at) const;
  // The dates as stored, trailing blanks removed.
  std::string_view BirthDate(std::uint32_t at) const;
  std::string_view DeathDate(std::uint32_t at) const;
  // The row of a list: the PED number right-aligned in 6 columns, the name,
  // the birth and the death date, two blanks apart.
  std::string Row(std::uint32_t at) const;

  // The bytes the index holds (its tables, capacity included).
  std::size_t MemoryBytes() const;

 private:
  // One person: where the texts begin (the block in the high 16 bits, the
  // place in it in the low 16) and their lengths. Texts: the folded words
  // (last, first and middle name, each ended by kFieldEnd), then the last,
  // first and middle name as stored, the birth and the death date.
  struct Person {
    std::uint32_t at;
    std::int16_t ped;
    std::uint8_t folded, last, first, middle, birth, death;
  };
  // The texts are kept in blocks that never move, so that building the index
  // never holds two copies of them.
  static constexpr std::size_t kBlockSize = 1 << 16;

  const char* Texts(const Person& p) const { return blocks_[p.at >> 16].data() + (p.at & 0xFFFF); }
  std::string_view Folded(const Person& p) const { return {Texts(p), p.folded}; }
  std::string_view Text(const Person& p, int field) const;

  std::vector<Person> people_;
  std::vector<std::string> blocks_;
};

}  // namespace frame
