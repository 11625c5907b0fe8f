// The code page 437 table: each byte's Unicode glyph and its plain ASCII
// stand-in, and the way back from Unicode and UTF-8 text.
#include "platform/cp437.h"

#include <array>

namespace platform {

namespace {

// The display glyph of every byte, 16 to a row. 0 is kept as U+0000 so that
// every byte survives a trip through UTF-8; a display draws it as a blank.
// clang-format off
constexpr std::array<char32_t, 256> kUnicode = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 0x00
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 0x10
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027, 0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,  // 0x20
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037, 0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,  // 0x30
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047, 0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,  // 0x40
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057, 0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,  // 0x50
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067, 0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,  // 0x60
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077, 0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,  // 0x70
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 0x80
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 0x90
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // 0xA0
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // 0xB0
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // 0xC0
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // 0xD0
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // 0xE0
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // 0xF0
};

// The ASCII stand-in of every byte, 16 to a row: box lines become + - | =,
// blocks and shades #, accented letters their base letter.
constexpr std::array<const char*, 16> kAscii = {
    " oo*****#o#oodd*",   // 0x00
    "><|!PS-|^v><L-^v",   // 0x10
    " !\"#$%&'()*+,-./",  // 0x20
    "0123456789:;<=>?",   // 0x30
    "@ABCDEFGHIJKLMNO",   // 0x40
    "PQRSTUVWXYZ[\\]^_",  // 0x50
    "`abcdefghijklmno",   // 0x60
    "pqrstuvwxyz{|}~^",   // 0x70
    "CueaaaaceeeiiiAA",   // 0x80
    "EaAooouuyOUcLYPf",   // 0x90
    "aiounNao?--%%!<>",   // 0xA0
    "###|++++++|+++++",   // 0xB0
    "++++-++++++++=++",   // 0xC0
    "+++++++++++#####",   // 0xD0
    "aBGpSsutFTOd8fen",   // 0xE0
    "=+><||/~o..vn2# ",   // 0xF0
};

// Code points that have no place in the table but stand for one of its glyphs.
struct Alias {
  char32_t code;
  std::uint8_t ch;
};
constexpr Alias kAliases[] = {
    {0x03B2, 0xE1},  // Greek beta, drawn as sharp s
    {0x03BC, 0xE6},  // Greek mu, drawn as micro sign
    {0x2211, 0xE4},  // n-ary sum, drawn as capital sigma
    {0x2126, 0xEA},  // ohm sign, drawn as capital omega
    {0x2205, 0xED},  // empty set, drawn as phi
    {0x2208, 0xEE},  // element of, drawn as epsilon
};
// clang-format on

constexpr bool AsciiRowsAreFull() {
  for (const char* row : kAscii) {
    int length = 0;
    while (row[length] != '\0') ++length;
    if (length != 16) return false;
  }
  return true;
}
static_assert(AsciiRowsAreFull(), "every row of the ASCII stand-ins holds 16 characters");

}  // namespace

void AppendUtf8(std::string& out, char32_t code) {
  if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = 0xFFFD;  // no character: the replacement
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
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

// Decodes one UTF-8 sequence at text[i], moving i past it. A malformed
// sequence yields U+FFFD and skips one byte.
char32_t NextUtf8(std::string_view text, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(text[i++]);
  if (lead < 0x80) return lead;
  int more = 0;
  char32_t code = 0;
  char32_t least = 0;
  if ((lead & 0xE0) == 0xC0) {
    more = 1;
    code = lead & 0x1F;
    least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    more = 2;
    code = lead & 0x0F;
    least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    more = 3;
    code = lead & 0x07;
    least = 0x10000;
  } else {
    return 0xFFFD;
  }
  std::size_t j = i;
  for (int k = 0; k < more; ++k, ++j) {
    if (j >= text.size() || (static_cast<unsigned char>(text[j]) & 0xC0) != 0x80) return 0xFFFD;
    code = (code << 6) | (static_cast<unsigned char>(text[j]) & 0x3F);
  }
  if (code < least || code > 0x10FFFF) return 0xFFFD;
  i = j;
  return code;
}

char32_t Cp437ToUnicode(std::uint8_t ch) { return kUnicode[ch]; }

std::string Cp437ToUtf8(std::uint8_t ch) {
  std::string out;
  AppendUtf8(out, kUnicode[ch]);
  return out;
}

std::string Cp437ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) AppendUtf8(out, kUnicode[static_cast<std::uint8_t>(c)]);
  return out;
}

std::string Cp437ToShownUtf8(std::string_view text) {
  constexpr char32_t kSymbolForNull = 0x2400;
  std::string out;
  out.reserve(text.size());
  for (char c : text) AppendUtf8(out, c == '\0' ? kSymbolForNull : kUnicode[static_cast<std::uint8_t>(c)]);
  return out;
}

char Cp437ToAscii(std::uint8_t ch) { return kAscii[ch >> 4][ch & 15]; }

std::uint8_t UnicodeToCp437(char32_t code) {
  // Control codes stand for themselves as well as for their glyphs.
  if (code < 0x80) return static_cast<std::uint8_t>(code);
  for (int ch = 0x80; ch < 256; ++ch)
    if (kUnicode[ch] == code) return static_cast<std::uint8_t>(ch);
  for (int ch = 1; ch < 0x20; ++ch)
    if (kUnicode[ch] == code) return static_cast<std::uint8_t>(ch);
  if (code == kUnicode[0x7F]) return 0x7F;
  for (const Alias& alias : kAliases)
    if (alias.code == code) return alias.ch;
  return '?';
}

std::string Utf8ToCp437(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) out.push_back(static_cast<char>(UnicodeToCp437(NextUtf8(text, i))));
  return out;
}

}  // namespace platform
