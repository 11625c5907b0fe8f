// UTF-8 helpers and the conversion of imported text to code page 437.
#include "installation/gedcom_letters.h"

#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <array>
#include <unordered_map>
#include <utility>
#include <vector>

#include "installation/gedcom_letters_table.h"
#include "platform/cp437.h"

namespace installation {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The upper half of code page 437 by code point, for a binary search.
struct UpperHalf {
  std::array<std::pair<char32_t, std::uint8_t>, 128> entries{};
  UpperHalf() {
    for (int ch = 0x80; ch < 0x100; ++ch)
      entries[static_cast<std::size_t>(ch - 0x80)] = {platform::Cp437ToUnicode(static_cast<std::uint8_t>(ch)),
                                                      static_cast<std::uint8_t>(ch)};
    std::sort(entries.begin(), entries.end());
  }
  // The byte of `code`, or 0 when the code page lacks it.
  std::uint8_t Find(char32_t code) const {
    // The entries hold bytes from 0x80 up, so a key with byte 0 sorts just before the entry of the
    // same code point. For the same reason 0 is free to mean "not found".
    const auto it = std::lower_bound(entries.begin(), entries.end(), std::pair<char32_t, std::uint8_t>{code, 0});
    return it != entries.end() && it->first == code ? it->second : 0;
  }
};

const UpperHalf& Upper() {
  static const UpperHalf table;
  return table;
}

const letters::StandIn* FindStandIn(char32_t code) {
  const letters::StandIn* begin = letters::kStandIns;
  const letters::StandIn* end = begin + letters::kStandInCount;
  const auto* it = std::lower_bound(begin, end, code, [](const letters::StandIn& s, char32_t c) { return s.code < c; });
  return it != end && it->code == code ? it : nullptr;
}

}  // namespace

// `pos` must be below the size of `text`, since the lead byte is read without a test. Each call
// moves `pos` on by at least one byte, which is what ends the loops that use it.
char32_t NextUtf8(std::string_view text, std::size_t& pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  if (lead < 0x80) {
    ++pos;
    return lead;
  }
  int length = 0;
  char32_t code = 0;
  char32_t least = 0;
  if ((lead & 0xE0) == 0xC0) {
    // `least` is the smallest code point that needs this many bytes; the test after the loop uses
    // it to refuse overlong forms such as C0 80, which decodes to 0.
    length = 2, code = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, code = lead & 0x0F, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, code = lead & 0x07, least = 0x10000;
  } else {
    ++pos;
    return kReplacement;
  }
  if (pos + static_cast<std::size_t>(length) > text.size()) {
    ++pos;
    return kReplacement;
  }
  for (int i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[pos + static_cast<std::size_t>(i)]);
    if ((next & 0xC0) != 0x80) {
      // Stepping over the lead byte alone lets the byte that broke the sequence be read afresh: C3
      // 41 gives U+FFFD and then A.
      ++pos;
      return kReplacement;
    }
    code = (code << 6) | (next & 0x3F);
  }
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
    ++pos;
    return kReplacement;
  }
  pos += static_cast<std::size_t>(length);
  return code;
}

std::string Trim(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  std::string out(text);
  for (char& c : out)
    if (blank(c)) c = ' ';
  return out;
}

bool IsValidUtf8(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t before = pos;
    // A correctly written U+FFFD decodes to the same value as an error. Errors advance one byte,
    // so a step of three over EF BF BD is the real character.
    if (NextUtf8(text, pos) == kReplacement && !(pos - before == 3 && text.substr(before, 3) == "\xEF\xBF\xBD"))
      return false;
  }
  return true;
}

std::size_t Utf8Length(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < text.size(); ++count) NextUtf8(text, pos);
  return count;
}

char32_t ComposeLetter(char32_t base, char32_t mark) {
  const letters::Composition* begin = letters::kCompositions;
  const letters::Composition* end = begin + letters::kCompositionCount;
  const auto* it = std::lower_bound(begin, end, std::pair{base, mark}, [](const letters::Composition& c, auto key) {
    return std::pair{c.base, c.mark} < key;
  });
  return it != end && it->base == base && it->mark == mark ? it->composed : 0;
}

bool IsCombiningMark(char32_t code) {
  return (code >= 0x0300 && code <= 0x036F) || (code >= 0xFE20 && code <= 0xFE2F) ||
         (code >= 0x1AB0 && code <= 0x1AFF) || (code >= 0x1DC0 && code <= 0x1DFF);
}

// Names and places repeat: a text is converted once, up to this many texts.
constexpr std::size_t kRemembered = 8192;

struct Latinizer::Icu {
  bool tried = false;
  std::unique_ptr<icu::Transliterator> transliterator;
  std::unordered_map<std::string, std::string> done;      // in Latin letters
  std::unordered_map<std::string, Cp437Text> converted;   // in code page 437
};

Latinizer::Latinizer() : icu_(std::make_unique<Icu>()) {}
Latinizer::~Latinizer() = default;

bool Latinizer::Built() const { return icu_->transliterator != nullptr; }

std::string Latinizer::ToLatin(std::string_view utf8) {
  if (!icu_->tried) {
    icu_->tried = true;
    UErrorCode status = U_ZERO_ERROR;
    icu_->transliterator.reset(
        icu::Transliterator::createInstance("Any-Latin; Latin-ASCII", UTRANS_FORWARD, status));
    if (U_FAILURE(status)) icu_->transliterator.reset();
  }
  if (!icu_->transliterator) return std::string(utf8);
  if (const auto it = icu_->done.find(std::string(utf8)); it != icu_->done.end()) return it->second;
  icu::UnicodeString text =
      icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
  icu_->transliterator->transliterate(text);
  std::string out;
  text.toUTF8String(out);
  if (icu_->done.size() < kRemembered) icu_->done.emplace(utf8, out);
  return out;
}

const Cp437Text* Latinizer::Remembered(std::string_view utf8) const {
  const auto it = icu_->converted.find(std::string(utf8));
  return it != icu_->converted.end() ? &it->second : nullptr;
}

void Latinizer::Remember(std::string_view utf8, const Cp437Text& text) {
  if (icu_->converted.size() < kRemembered) icu_->converted.emplace(utf8, text);
}

namespace {

bool IsGreek(char32_t code) { return code >= 0x0370 && code <= 0x03FF; }
bool IsBlank(char32_t code) { return code == ' ' || code < 0x20; }

// Marks of direction and joiners (U+200F, U+200D, ...): no letters, left out unseen.
bool IsFormatCharacter(char32_t code) { return u_charType(static_cast<UChar32>(code)) == U_FORMAT_CHAR; }

// The nearest ASCII of a character that the transliteration leaves: the
// letter its Unicode name says it is made from (ɐ "LATIN SMALL LETTER TURNED
// A" is a), an apostrophe for another modifier letter (ʿ for the ʿayn), or
// nothing.
std::string NearestAscii(char32_t code) {
  char buffer[128];
  UErrorCode status = U_ZERO_ERROR;
  const int32_t length = u_charName(static_cast<UChar32>(code), U_UNICODE_CHAR_NAME, buffer, sizeof buffer, &status);
  const std::string_view name(buffer, U_SUCCESS(status) && length > 0 ? static_cast<std::size_t>(length) : 0);
  if (name.starts_with("LATIN ") || name.starts_with("MODIFIER LETTER ")) {
    const bool small = name.find("SMALL") != std::string_view::npos;
    for (std::size_t at = name.find("LETTER ") + 7; at < name.size();) {
      const std::size_t end = std::min(name.find(' ', at), name.size());
      if (end - at == 1 && name[at] >= 'A' && name[at] <= 'Z')
        return std::string(1, small ? static_cast<char>(name[at] - 'A' + 'a') : name[at]);
      at = end + 1;
    }
  }
  const auto type = u_charType(static_cast<UChar32>(code));
  if (type == U_MODIFIER_LETTER || type == U_MODIFIER_SYMBOL) return "'";
  return {};
}

// The code point as code page 437: its byte (a control a blank), a stand-in,
// or the nearest ASCII; a combining mark that joins nothing is left out.
void Emit(char32_t code, Cp437Text& out) {
  if (code < 0x20 || code == 0x7F) {
    out.text.push_back(' ');
    return;
  }
  if (code < 0x80) {
    out.text.push_back(static_cast<char>(code));
    return;
  }
  if (const std::uint8_t byte = Upper().Find(code); byte != 0) {
    out.text.push_back(static_cast<char>(byte));
    return;
  }
  out.transliterated = true;
  if (const letters::StandIn* standIn = FindStandIn(code)) {
    out.text += standIn->text;
  } else if (!IsCombiningMark(code)) {
    out.text += NearestAscii(code);
  }
}

// A letter as the text holds it: a base letter joined with the marks that
// compose with it, and whether the code page has the result.
struct Letter {
  char32_t code;
  std::size_t begin, end;  // its bytes in the text, marks included
  bool missing;
};

std::vector<Letter> Letters(std::string_view utf8) {
  std::vector<Letter> letters;
  for (std::size_t pos = 0; pos < utf8.size();) {
    const std::size_t begin = pos;
    const char32_t code = NextUtf8(utf8, pos);
    if (IsFormatCharacter(code)) continue;
    if (!letters.empty() && IsCombiningMark(code) && letters.back().end == begin) {
      Letter& last = letters.back();
      if (const char32_t composed = ComposeLetter(last.code, code); composed != 0 && !last.missing) {
        last.code = composed;
        last.end = pos;
        last.missing = composed >= 0x80 && Upper().Find(composed) == 0;
        continue;
      }
      // A mark that joins nothing goes with a letter the code page lacks.
      if (last.missing) {
        last.end = pos;
        continue;
      }
    }
    const bool missing = code >= 0x80 && Upper().Find(code) == 0;
    letters.push_back({code, begin, pos, missing});
  }
  return letters;
}

}  // namespace

Cp437Text ToCp437(std::string_view utf8, Latinizer& latin) {
  Cp437Text out;
  if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return (c & 0x80) == 0; })) {
    out.text = utf8;
    for (char& c : out.text)
      if (c < 0x20 || c == 0x7F) c = ' ';
    return out;
  }
  if (const Cp437Text* remembered = latin.Remembered(utf8)) return *remembered;
  out.text.reserve(utf8.size());
  std::vector<Letter> letters = Letters(utf8);
  // The Greek letters the code page has (α, σ, π) go with the rest of their word.
  for (std::size_t i = 0; i < letters.size();) {
    std::size_t end = i;
    bool missing = false;
    while (end < letters.size() && !IsBlank(letters[end].code)) missing |= letters[end++].missing;
    if (missing)
      for (std::size_t k = i; k < end; ++k) letters[k].missing |= IsGreek(letters[k].code);
    i = end + 1;
  }
  for (std::size_t i = 0; i < letters.size();) {
    if (!letters[i].missing) {
      if (IsCombiningMark(letters[i].code)) {
        out.transliterated = true;  // a mark that joins nothing is left out
      } else {
        Emit(letters[i].code, out);
      }
      ++i;
      continue;
    }
    // A run of letters the code page lacks, in Latin letters.
    std::size_t end = i;
    while (end < letters.size() && letters[end].missing) ++end;
    const std::string latinText =
        latin.ToLatin(utf8.substr(letters[i].begin, letters[end - 1].end - letters[i].begin));
    out.transliterated = true;
    for (std::size_t pos = 0; pos < latinText.size();) {
      const char32_t code = NextUtf8(latinText, pos);
      if (!IsCombiningMark(code) && !IsFormatCharacter(code)) Emit(code, out);
    }
    i = end;
  }
  latin.Remember(utf8, out);
  return out;
}

std::string SearchText(std::string_view utf8) {
  Latinizer latin;
  return ToCp437(utf8, latin).text;
}

}  // namespace installation
