// UTF-8 helpers and the conversion of imported text to code page 437.
#include "installation/gedcom_letters.h"

#include <algorithm>
#include <array>
#include <utility>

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

void AppendUtf8(std::string& out, char32_t code) {
  if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = kReplacement;
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    // U+00E9 gives 0xC0 | 3 and 0x80 | 0x29, the bytes C3 A9.
    out.push_back(static_cast<char>(0xC0 | (code >> 6)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (code >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (code >> 18)));
    out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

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

Cp437Text ToCp437(std::string_view utf8) {
  Cp437Text out;
  out.text.reserve(utf8.size());
  std::size_t pos = 0;
  char32_t pending = 0;  // a letter that a following mark may still join
  bool hasPending = false;
  auto emit = [&](char32_t code) {
    // Line breaks become blanks here too, and this does not count as transliteration.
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
      // A stand-in may itself be a letter the code page has (Ǻ to Å, for example).
      out.text += standIn->text;
    } else if (!IsCombiningMark(code)) {
      out.text.push_back('?');
    }
  };
  while (pos < utf8.size()) {
    const char32_t code = NextUtf8(utf8, pos);
    if (hasPending && IsCombiningMark(code)) {
      if (const char32_t composed = ComposeLetter(pending, code)) {
        // The joined letter stays pending, so a second mark can join it in turn.
        pending = composed;
        continue;
      }
      emit(pending);
      // The letter is out already, so further marks on it find nothing pending and are dropped
      // below.
      hasPending = false;
      out.transliterated = true;  // the mark is left out
      continue;
    }
    if (hasPending) emit(pending);
    if (IsCombiningMark(code)) {
      out.transliterated = true;
      hasPending = false;
      continue;
    }
    pending = code;
    hasPending = true;
  }
  // The last letter has no successor to push it out.
  if (hasPending) emit(pending);
  return out;
}

}  // namespace installation
