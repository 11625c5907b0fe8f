// UTF-8 helpers and the way imported text becomes code page 437: letters the
// code page has are kept, a base letter and its combining mark are joined
// into one letter where one exists, and anything else gets a plain stand-in.
#pragma once

#include <string>
#include <string_view>

namespace installation {

// Appends code point `code` in UTF-8.
void AppendUtf8(std::string& out, char32_t code);
// The code point at `pos` (moved past it); U+FFFD for a broken sequence,
// which then covers one byte.
char32_t NextUtf8(std::string_view text, std::size_t& pos);
// Whether `text` is UTF-8 throughout.
bool IsValidUtf8(std::string_view text);
// The number of code points of UTF-8 `text`.
std::size_t Utf8Length(std::string_view text);

// The precomposed letter of `base` followed by combining `mark`, or 0.
char32_t ComposeLetter(char32_t base, char32_t mark);
bool IsCombiningMark(char32_t code);

struct Cp437Text {
  std::string text;             // code page 437 bytes
  bool transliterated = false;  // a character was replaced or left out
};
// UTF-8 text as code page 437. Control characters become blanks.
Cp437Text ToCp437(std::string_view utf8);

}  // namespace installation
