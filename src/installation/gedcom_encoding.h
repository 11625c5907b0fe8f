// The character sets a GEDCOM file may be written in, how the one of a file
// is found (byte order mark, byte pattern, the header's CHAR line), and the
// decoding of the whole file into UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace installation {

enum class GedcomCharset { Utf8, Utf16Le, Utf16Be, Ansel, Cp1252, Ascii, Cp437 };

// The name the import report uses.
std::string_view CharsetName(GedcomCharset charset);

struct DecodedGedcom {
  // The text, without a byte order mark: `utf8` when the bytes had to be
  // converted, else the bytes given (which must then outlive the text).
  std::string_view Text() const { return converted ? std::string_view(utf8) : source; }
  std::string utf8;
  std::string_view source;
  bool converted = true;
  GedcomCharset charset = GedcomCharset::Utf8;
  std::string declared;      // the CHAR value as written, empty when there is none
  std::string note;          // how the character set was chosen, when not as declared
  long badBytes = 0;         // bytes that are not valid in the character set
};

// Decodes `bytes`: UTF-16 by its byte order mark or its zero bytes, UTF-8 by
// its mark, otherwise by the CHAR line. A file declared as UTF-8 or ASCII
// whose bytes are not UTF-8 is read as ANSI; a file without a CHAR line as
// UTF-8 when it is valid UTF-8, otherwise as ANSI; a file declared as ANSEL,
// ANSI or IBM PC whose eight-bit bytes are all valid UTF-8 as UTF-8.
DecodedGedcom DecodeGedcom(std::string_view bytes);

// ANSEL bytes as UTF-8. A combining mark stands before its letter; the two
// become one letter where Unicode has it, else the letter and the mark.
// `badBytes` counts the bytes ANSEL leaves undefined.
std::string AnselToUtf8(std::string_view bytes, long& badBytes);

}  // namespace installation
