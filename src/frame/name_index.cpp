// Folding names for comparing, and the index of people by name.
#include "frame/name_index.h"

#include <algorithm>
#include <array>

#include "frame/basic_text.h"
#include "frame/record_file.h"
#include "frame/records.h"

namespace frame {

namespace {

// Ends each name's words among the folded words: below every letter, digit
// and blank, so that sorting the folded words sorts by last, first, middle.
constexpr char kFieldEnd = '\x01';

struct LetterRow {
  std::uint8_t ch;
  std::string_view plain;  // folded, lower case
  std::uint8_t capital;  // its capital in code page 437; the letter itself when there is none
};

// The accented letters of code page 437.
// clang-format off
constexpr LetterRow kAccentedLetters[] = {
  // ch   plain  capital
  {128,  "c",   128},  // Ç
  {129,  "u",   154},  // ü
  {130,  "e",   144},  // é
  {131,  "a",   131},  // â
  {132,  "a",   142},  // ä
  {133,  "a",   133},  // à
  {134,  "a",   143},  // å
  {135,  "c",   128},  // ç
  {136,  "e",   136},  // ê
  {137,  "e",   137},  // ë
  {138,  "e",   138},  // è
  {139,  "i",   139},  // ï
  {140,  "i",   140},  // î
  {141,  "i",   141},  // ì
  {142,  "a",   142},  // Ä
  {143,  "a",   143},  // Å
  {144,  "e",   144},  // É
  {145,  "ae",  146},  // æ
  {146,  "ae",  146},  // Æ
  {147,  "o",   147},  // ô
  {148,  "o",   153},  // ö
  {149,  "o",   149},  // ò
  {150,  "u",   150},  // û
  {151,  "u",   151},  // ù
  {152,  "y",   152},  // ÿ
  {153,  "o",   153},  // Ö
  {154,  "u",   154},  // Ü
  {160,  "a",   160},  // á
  {161,  "i",   161},  // í
  {162,  "o",   162},  // ó
  {163,  "u",   163},  // ú
  {164,  "n",   165},  // ñ
  {165,  "n",   165},  // Ñ
  {225,  "ss",  225},  // ß
};
// clang-format on

struct Letters {
  std::array<std::string_view, 256> plain{};  // empty: not a letter or digit
  std::array<std::uint8_t, 256> capital{};
};

constexpr Letters MakeLetters() {
  Letters letters;
  constexpr std::string_view kDigits = "0123456789", kSmall = "abcdefghijklmnopqrstuvwxyz";
  for (int c = 0; c < 256; ++c) letters.capital[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(c);
  for (std::size_t d = 0; d < kDigits.size(); ++d) letters.plain['0' + d] = kDigits.substr(d, 1);
  for (std::size_t l = 0; l < kSmall.size(); ++l) {
    letters.plain['a' + l] = letters.plain['A' + l] = kSmall.substr(l, 1);
    letters.capital['a' + l] = static_cast<std::uint8_t>('A' + l);
  }
  for (const LetterRow& row : kAccentedLetters) {
    letters.plain[row.ch] = row.plain;
    letters.capital[row.ch] = row.capital;
  }
  return letters;
}

constexpr Letters kLetters = MakeLetters();

// The folded name without blanks at either end.
std::string FoldedWords(std::string_view text) {
  std::string folded = FoldName(text);
  if (!folded.empty() && folded.front() == ' ') folded.erase(0, 1);
  if (!folded.empty() && folded.back() == ' ') folded.pop_back();
  return folded;
}

std::string Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// Does `word` start a word of `folded`?
bool StartsAWord(std::string_view folded, std::string_view word) {
  for (std::size_t at = folded.find(word); at != std::string_view::npos; at = folded.find(word, at + 1)) {
    if (at == 0 || folded[at - 1] == ' ' || folded[at - 1] == kFieldEnd) return true;
  }
  return false;
}

// Records read at a time when the index is built.
constexpr long kRecordsPerRead = 512;

}  // namespace

bool IsNameLetter(std::uint8_t ch) { return !kLetters.plain[ch].empty() && !(ch >= '0' && ch <= '9'); }

std::string FoldName(std::string_view text) {
  std::string folded;
  folded.reserve(text.size());
  for (const char c : text) {
    const auto ch = static_cast<std::uint8_t>(c);
    if (ch == '\'') continue;
    const std::string_view plain = kLetters.plain[ch];
    if (plain.size() == 1) {
      folded.push_back(plain[0]);
    } else if (!plain.empty()) {
      folded += plain;
    } else if (folded.empty() || folded.back() != ' ') {
      folded += ' ';
    }
  }
  return folded;
}

std::string CapitalName(std::string_view text) {
  std::string capitals(text);
  for (char& c : capitals) c = static_cast<char>(kLetters.capital[static_cast<std::uint8_t>(c)]);
  return capitals;
}

NameIndex NameIndex::Read(RecordFile& ped, long pedMaximum, long caption) {
  NameIndex index;
  const long last = std::min(pedMaximum, ped.Count());
  const auto length = static_cast<std::size_t>(ped.RecordLength());
  std::vector<std::uint8_t> block, record(length);
  // Room for everyone at once: growing by doubling would hold two tables for a while.
  index.people_.reserve(static_cast<std::size_t>(std::max(last, 0L)));
  for (long first = 1; first <= last; first += kRecordsPerRead) {
    const long got = ped.ReadRun(first, std::min(kRecordsPerRead, last - first + 1), block);
    for (long k = 0; k < got; ++k) {
      const auto begin = block.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(k) * length);
      std::copy(begin, begin + static_cast<std::ptrdiff_t>(length), record.begin());
      if (first + k != caption) index.Add(first + k, DecodePerson(record));
    }
    if (got < std::min(kRecordsPerRead, last - first + 1)) break;
  }
  index.Sort();
  return index;
}

void NameIndex::Add(long ped, const PersonRecord& person) {
  if (!person.inUse) return;
  const std::string folded = FoldedWords(person.lastName) + kFieldEnd + FoldedWords(person.firstName) + kFieldEnd +
                             FoldedWords(person.middleName) + kFieldEnd;
  const std::string texts[] = {Trimmed(person.lastName), Trimmed(person.firstName), Trimmed(person.middleName),
                               RTrim(person.birthDate), RTrim(person.deathDate)};
  // A name field is at most 14 characters: even doubled by folding, every count fits a byte.
  std::size_t size = folded.size();
  for (const std::string& text : texts) size += text.size();
  if (blocks_.empty() || blocks_.back().size() + size > kBlockSize) {
    blocks_.emplace_back();
    blocks_.back().reserve(kBlockSize);
  }
  std::string& block = blocks_.back();
  Person p{static_cast<std::uint32_t>((blocks_.size() - 1) << 16 | block.size()), static_cast<std::int16_t>(ped),
           static_cast<std::uint8_t>(folded.size()), static_cast<std::uint8_t>(texts[0].size()),
           static_cast<std::uint8_t>(texts[1].size()), static_cast<std::uint8_t>(texts[2].size()),
           static_cast<std::uint8_t>(texts[3].size()), static_cast<std::uint8_t>(texts[4].size())};
  block += folded;
  for (const std::string& text : texts) block += text;
  people_.push_back(p);
}

void NameIndex::Sort() {
  // The first 16 bytes of the folded words as two numbers that compare as
  // the bytes do: most comparisons end there, without reaching the texts.
  struct Keyed {
    std::uint64_t high, low;
    Person person;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(people_.size());
  for (const Person& p : people_) {
    const std::string_view folded = Folded(p);
    std::uint64_t key[2] = {0, 0};
    for (std::size_t i = 0; i < 16 && i < folded.size(); ++i)
      key[i / 8] |= static_cast<std::uint64_t>(static_cast<std::uint8_t>(folded[i])) << (56 - 8 * (i % 8));
    keyed.push_back({key[0], key[1], p});
  }
  std::sort(keyed.begin(), keyed.end(), [this](const Keyed& a, const Keyed& b) {
    if (a.high != b.high) return a.high < b.high;
    if (a.low != b.low) return a.low < b.low;
    const std::string_view fa = Folded(a.person), fb = Folded(b.person);
    return fa != fb ? fa < fb : a.person.ped < b.person.ped;
  });
  people_.clear();
  people_.shrink_to_fit();
  people_.reserve(keyed.size());
  for (const Keyed& k : keyed) people_.push_back(k.person);
  if (!blocks_.empty()) blocks_.back().shrink_to_fit();
}

void NameIndex::Match(std::string_view search, std::vector<std::uint32_t>& found) const {
  found.clear();
  const std::string folded = FoldName(search);
  std::vector<std::string_view> words;
  for (std::size_t at = 0; at < folded.size();) {
    const std::size_t end = std::min(folded.find(' ', at), folded.size());
    if (end > at) words.push_back(std::string_view(folded).substr(at, end - at));
    at = end + 1;
  }
  // A search of blanks lists everyone; one with no letter or digit, no one.
  if (words.empty() && search.find_first_not_of(' ') != std::string_view::npos) return;
  for (std::uint32_t i = 0; i < people_.size(); ++i) {
    const std::string_view name = Folded(people_[i]);
    if (std::all_of(words.begin(), words.end(), [&](std::string_view w) { return StartsAWord(name, w); }))
      found.push_back(i);
  }
}

std::string_view NameIndex::Text(const Person& p, int field) const {
  const std::uint8_t lengths[] = {p.last, p.first, p.middle, p.birth, p.death};
  std::size_t offset = p.folded;
  for (int f = 0; f < field; ++f) offset += lengths[f];
  return {Texts(p) + offset, lengths[field]};
}

std::string NameIndex::Name(std::uint32_t at) const {
  const Person& p = people_[at];
  std::string given(Text(p, 1));
  const std::string_view middle = Text(p, 2);
  if (!middle.empty()) given += (given.empty() ? "" : " ") + std::string(middle);
  const std::string last = CapitalName(Text(p, 0));
  if (last.empty()) return given;
  return given.empty() ? last : last + ", " + given;
}

std::string_view NameIndex::BirthDate(std::uint32_t at) const { return Text(people_[at], 3); }
std::string_view NameIndex::DeathDate(std::uint32_t at) const { return Text(people_[at], 4); }

std::string NameIndex::Row(std::uint32_t at) const {
  constexpr std::size_t kNumberWidth = 6, kNameWidth = 39, kDateWidth = 10;
  return PadLeft(std::to_string(Ped(at)), kNumberWidth) + "  " + Pad(Name(at), kNameWidth) + "  " +
         Pad(BirthDate(at), kDateWidth) + "  " + Pad(DeathDate(at), kDateWidth);
}

std::size_t NameIndex::MemoryBytes() const {
  std::size_t bytes = sizeof(*this) + people_.capacity() * sizeof(Person) + blocks_.capacity() * sizeof(std::string);
  for (const std::string& block : blocks_) bytes += block.capacity();
  return bytes;
}

}  // namespace frame
