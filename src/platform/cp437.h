// Code page 437 to Unicode, used only where the screen is drawn or dumped.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// The Unicode code point of a code page 437 byte (the display glyphs: 1-31 are
// the smileys and arrows, 127 the house).
char32_t Cp437ToUnicode(std::uint8_t ch);
// That code point in UTF-8.
std::string Cp437ToUtf8(std::uint8_t ch);
std::string Cp437ToUtf8(std::string_view text);
// The same for a text a person reads (a list, a screen dump): a NUL byte, which
// would end the line for many readers, is shown as the symbol for null.
std::string Cp437ToShownUtf8(std::string_view text);
// A plain ASCII stand-in for terminals whose locale is not UTF-8.
char Cp437ToAscii(std::uint8_t ch);
// The code page 437 byte of a Unicode code point; '?' when it has none.
std::uint8_t UnicodeToCp437(char32_t code);
// UTF-8 text to code page 437 bytes (for texts typed or stored in UTF-8).
std::string Utf8ToCp437(std::string_view text);
// Appends `code` in UTF-8 (U+FFFD for a surrogate or a number beyond Unicode).
void AppendUtf8(std::string& out, char32_t code);
// The code point at `i` of UTF-8 `text`, `i` moved past it; U+FFFD for a
// broken sequence, which then covers one byte.
char32_t NextUtf8(std::string_view text, std::size_t& i);

}  // namespace platform
