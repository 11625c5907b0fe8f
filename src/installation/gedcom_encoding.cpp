// Character sets of GEDCOM files, with our own ANSEL and ANSI tables.
#include "installation/gedcom_encoding.h"

#include <algorithm>
#include <cctype>

#include "installation/gedcom_letters.h"
#include "platform/cp437.h"

namespace installation {

namespace {

constexpr char32_t kBad = 0xFFFD;

// ANSEL 0xA1 to 0xC8 and the GEDCOM additions 0xBE, 0xBF, 0xCD to 0xCF; 0 where undefined.
// clang-format off
constexpr char32_t kAnselSpacing[0x30] = {
  //  A0      A1      A2      A3      A4      A5      A6      A7      A8      A9      AA      AB      AC      AD      AE      AF
      0,      0x0141, 0x00D8, 0x0110, 0x00DE, 0x00C6, 0x0152, 0x02B9, 0x00B7, 0x266D, 0x00AE, 0x00B1, 0x01A0, 0x01AF, 0x02BC, 0,
  //  B0      B1      B2      B3      B4      B5      B6      B7      B8      B9      BA      BB      BC      BD      BE      BF
      0x02BB, 0x0142, 0x00F8, 0x0111, 0x00FE, 0x00E6, 0x0153, 0x02BA, 0x0131, 0x00A3, 0x00F0, 0,      0x01A1, 0x01B0, 0x25A1, 0x25A0,
  //  C0      C1      C2      C3      C4      C5      C6      C7      C8      C9      CA      CB      CC      CD      CE      CF
      0x00B0, 0x2113, 0x2117, 0x00A9, 0x266F, 0x00BF, 0x00A1, 0x00DF, 0x20AC, 0,      0,      0,      0,      0x0065, 0x006F, 0x00DF,
};

// ANSEL 0xE0 to 0xFE: combining marks, written before the letter they belong to.
constexpr char32_t kAnselMarks[0x1F] = {
  //  E0      E1      E2      E3      E4      E5      E6      E7      E8      E9      EA      EB      EC      ED      EE      EF
      0x0309, 0x0300, 0x0301, 0x0302, 0x0303, 0x0304, 0x0306, 0x0307, 0x0308, 0x030C, 0x030A, 0xFE20, 0xFE21, 0x0315, 0x030B, 0x0310,
  //  F0      F1      F2      F3      F4      F5      F6      F7      F8      F9      FA      FB      FC      FD      FE
      0x0327, 0x0328, 0x0323, 0x0324, 0x0325, 0x0333, 0x0332, 0x0326, 0x031C, 0x032E, 0xFE22, 0xFE23, 0,      0,      0x0313,
};

// Windows code page 1252, 0x80 to 0x9F; 0 where undefined. The rest is Latin-1.
constexpr char32_t kCp1252[0x20] = {
  //  80      81      82      83      84      85      86      87      88      89      8A      8B      8C      8D      8E      8F
      0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
  //  90      91      92      93      94      95      96      97      98      99      9A      9B      9C      9D      9E      9F
      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};
// clang-format on

std::string Cp1252ToUtf8(std::string_view bytes, long& badBytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 8);
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    char32_t code = byte;
    if (byte >= 0x80 && byte < 0xA0) {
      code = kCp1252[byte - 0x80];
      if (code == 0) ++badBytes, code = kBad;
    }
    AppendUtf8(out, code);
  }
  return out;
}

std::string Cp437BytesToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 8);
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    AppendUtf8(out, byte < 0x80 ? char32_t{byte} : platform::Cp437ToUnicode(byte));
  }
  return out;
}

// UTF-8 whose broken sequences are read byte by byte as ANSI.
std::string RepairUtf8(std::string_view bytes, long& badBytes) {
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t pos = 0; pos < bytes.size();) {
    const std::size_t before = pos;
    const char32_t code = NextUtf8(bytes, pos);
    if (code == kBad && bytes.substr(before, pos - before) != "\xEF\xBF\xBD") {
      ++badBytes;
      long ignored = 0;
      out += Cp1252ToUtf8(bytes.substr(before, 1), ignored);
    } else {
      out.append(bytes.substr(before, pos - before));
    }
  }
  return out;
}

std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian, long& badBytes) {
  std::string out;
  out.reserve(bytes.size() / 2 + bytes.size() / 8);
  auto unit = [&](std::size_t at) {
    const auto a = static_cast<unsigned char>(bytes[at]), b = static_cast<unsigned char>(bytes[at + 1]);
    return static_cast<char32_t>(bigEndian ? (a << 8 | b) : (b << 8 | a));
  };
  std::size_t pos = 0;
  for (; pos + 1 < bytes.size(); pos += 2) {
    char32_t code = unit(pos);
    if (code >= 0xD800 && code <= 0xDBFF && pos + 3 < bytes.size()) {
      const char32_t low = unit(pos + 2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        pos += 2;
      }
    }
    if (code >= 0xD800 && code <= 0xDFFF) ++badBytes, code = kBad;
    AppendUtf8(out, code);
  }
  if (pos < bytes.size()) ++badBytes;  // an odd last byte
  return out;
}

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

std::string_view TrimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The values of the header's "1 CHAR" and "2 VERS" (under GEDC) lines, read
// from the ASCII bytes of the HEAD record.
struct HeaderFacts {
  std::string charset, version;
};

HeaderFacts ReadHeader(std::string_view text) {
  HeaderFacts facts;
  bool inGedc = false;
  bool started = false;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t end = std::min(text.find_first_of("\r\n", pos), text.size());
    const std::string_view line = TrimBlanks(text.substr(pos, end - pos));
    pos = end + 1;
    if (line.empty()) continue;
    if (line[0] == '0') {
      if (started) break;  // the header is over
      started = true;
      continue;
    }
    const auto blank = line.find(' ');
    if (blank == std::string_view::npos) continue;
    const std::string_view level = line.substr(0, blank);
    std::string_view rest = TrimBlanks(line.substr(blank));
    const auto tagEnd = std::min(rest.find(' '), rest.size());
    const std::string tag = Upper(rest.substr(0, tagEnd));
    const std::string_view value = TrimBlanks(rest.substr(tagEnd));
    if (level == "1") {
      inGedc = tag == "GEDC";
      if (tag == "CHAR") facts.charset = std::string(value);
    } else if (level == "2" && inGedc && tag == "VERS") {
      facts.version = std::string(value);
    }
  }
  return facts;
}

}  // namespace

std::string_view CharsetName(GedcomCharset charset) {
  switch (charset) {
    case GedcomCharset::Utf8: return "UTF-8";
    case GedcomCharset::Utf16Le: return "UTF-16 (little-endian)";
    case GedcomCharset::Utf16Be: return "UTF-16 (big-endian)";
    case GedcomCharset::Ansel: return "ANSEL";
    case GedcomCharset::Cp1252: return "ANSI (code page 1252)";
    case GedcomCharset::Ascii: return "ASCII";
    case GedcomCharset::Cp437: return "IBM PC (code page 437)";
  }
  return "";
}

std::string AnselToUtf8(std::string_view bytes, long& badBytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 8);
  char32_t marks[8];
  int markCount = 0;
  auto flushMarks = [&] {
    for (int i = 0; i < markCount; ++i) AppendUtf8(out, marks[i]);
    markCount = 0;
  };
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0xE0 && byte <= 0xFE && kAnselMarks[byte - 0xE0] != 0) {
      if (markCount == 8) flushMarks();
      marks[markCount++] = kAnselMarks[byte - 0xE0];
      continue;
    }
    char32_t code = byte;
    if (byte >= 0x80) {
      code = byte >= 0xA0 && byte < 0xD0 ? kAnselSpacing[byte - 0xA0] : 0;
      // The non-sorting and joiner controls have no place in a record text.
      if (byte == 0x88 || byte == 0x89 || byte == 0x8D || byte == 0x8E) continue;
      if (code == 0) ++badBytes, code = kBad;
    }
    if (code == '\r' || code == '\n') {
      flushMarks();  // a mark never reaches over a line end
      out.push_back(static_cast<char>(code));
      continue;
    }
    // The marks follow the letter in Unicode; join what can be joined.
    char32_t letter = code;
    int joined = 0;
    while (joined < markCount) {
      const char32_t composed = ComposeLetter(letter, marks[joined]);
      if (composed == 0) break;
      letter = composed;
      ++joined;
    }
    AppendUtf8(out, letter);
    for (int i = joined; i < markCount; ++i) AppendUtf8(out, marks[i]);
    markCount = 0;
  }
  flushMarks();
  return out;
}

DecodedGedcom DecodeGedcom(std::string_view bytes) {
  DecodedGedcom decoded;
  const auto starts = [&](std::string_view prefix) { return bytes.substr(0, prefix.size()) == prefix; };
  const bool utf16Le = starts("\xFF\xFE") || (bytes.size() >= 2 && bytes[0] != 0 && bytes[1] == 0);
  const bool utf16Be = !utf16Le && (starts("\xFE\xFF") || (bytes.size() >= 2 && bytes[0] == 0 && bytes[1] != 0));
  if (utf16Le || utf16Be) {
    const std::size_t skip = starts("\xFF\xFE") || starts("\xFE\xFF") ? 2 : 0;
    decoded.charset = utf16Le ? GedcomCharset::Utf16Le : GedcomCharset::Utf16Be;
    decoded.utf8 = Utf16ToUtf8(bytes.substr(skip), utf16Be, decoded.badBytes);
    decoded.declared = ReadHeader(decoded.utf8).charset;
    return decoded;
  }
  const bool bom = starts("\xEF\xBB\xBF");
  if (bom) bytes.remove_prefix(3);
  const HeaderFacts header = ReadHeader(bytes.substr(0, std::min<std::size_t>(bytes.size(), 1 << 16)));
  decoded.declared = header.charset;
  const std::string declared = Upper(header.charset);
  GedcomCharset charset = GedcomCharset::Utf8;
  if (bom || declared == "UTF-8" || declared == "UTF8" || declared == "UNICODE" || header.version.starts_with("7")) {
    charset = GedcomCharset::Utf8;
  } else if (declared == "ANSEL") {
    charset = GedcomCharset::Ansel;
  } else if (declared == "ANSI" || declared == "WINDOWS-1252" || declared == "CP1252" || declared == "ISO-8859-1" ||
             declared == "ISO8859-1" || declared == "LATIN1" || declared == "IBM WINDOWS") {
    // "IBM WINDOWS" names the Windows code page, not the PC's.
    charset = GedcomCharset::Cp1252;
  } else if (declared == "IBMPC" || declared == "IBM PC" || declared == "IBM-PC" || declared == "CP437" ||
             declared == "DOS") {
    charset = GedcomCharset::Cp437;
  } else if (declared == "ASCII") {
    charset = GedcomCharset::Ascii;
  } else {
    charset = IsValidUtf8(bytes) ? GedcomCharset::Utf8 : GedcomCharset::Cp1252;
    decoded.note = (header.charset.empty() ? std::string("no CHAR line") : "unknown CHAR \"" + header.charset + "\"") +
                   ": read as " + std::string(CharsetName(charset));
  }
  // Eight-bit text that is valid UTF-8 throughout is UTF-8 whatever the header
  // says: ANSEL and ANSI text almost never is.
  const bool eightBit = std::any_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) != 0; });
  if ((charset == GedcomCharset::Ansel || charset == GedcomCharset::Cp1252 || charset == GedcomCharset::Cp437) &&
      eightBit && IsValidUtf8(bytes)) {
    decoded.note = "declared " + header.charset + " but written in UTF-8: read as UTF-8";
    charset = GedcomCharset::Utf8;
  }
  if (charset == GedcomCharset::Ascii) {
    if (eightBit) {
      charset = IsValidUtf8(bytes) ? GedcomCharset::Utf8 : GedcomCharset::Cp1252;
      decoded.note = "declared ASCII but holds other characters: read as " + std::string(CharsetName(charset));
    }
  }
  decoded.charset = charset;
  switch (charset) {
    case GedcomCharset::Ansel:
      decoded.utf8 = AnselToUtf8(bytes, decoded.badBytes);
      break;
    case GedcomCharset::Cp1252:
      decoded.utf8 = Cp1252ToUtf8(bytes, decoded.badBytes);
      break;
    case GedcomCharset::Cp437:
      decoded.utf8 = Cp437BytesToUtf8(bytes);
      break;
    default:
      if (IsValidUtf8(bytes)) {
        decoded.source = bytes;
        decoded.converted = false;
      } else {
        decoded.utf8 = RepairUtf8(bytes, decoded.badBytes);
        decoded.note = "bytes that are not UTF-8 read as ANSI (code page 1252)";
      }
      break;
  }
  return decoded;
}

}  // namespace installation
