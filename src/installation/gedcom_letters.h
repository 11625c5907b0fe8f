// UTF-8 helpers and the way imported text becomes code page 437: letters the
// code page has are kept, a base letter and its combining mark are joined
// into one letter where one exists, other scripts are transliterated into
// Latin letters, and what is left gets a plain stand-in or is left out.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/cp437.h"

namespace installation {

// Appends code point `code` in UTF-8 (the platform's writer).
using platform::AppendUtf8;
// The code point at `pos` (moved past it); U+FFFD for a broken sequence,
// which then covers one byte.
char32_t NextUtf8(std::string_view text, std::size_t& pos);
// Whether `text` is UTF-8 throughout.
bool IsValidUtf8(std::string_view text);
// The number of code points of UTF-8 `text`.
std::size_t Utf8Length(std::string_view text);

// An imported text's blanks: tabs and line breaks as blanks, none at either
// end; runs of blanks inside are kept as written (the rule of every text).
std::string Trim(std::string_view text);

// The precomposed letter of `base` followed by combining `mark`, or 0.
char32_t ComposeLetter(char32_t base, char32_t mark);
bool IsCombiningMark(char32_t code);

struct Cp437Text {
  std::string text;             // code page 437 bytes
  bool transliterated = false;  // a character was replaced or left out
};

// Text in Latin letters: ICU's "Any-Latin; Latin-ASCII" (Зыков to Zykov,
// Τσακίρης to Tsakires, 王 to wang). The transliterator is costly to build, so
// it is built when the first text needs it, once for the latinizer's life. It
// also remembers the texts it has seen (names and places repeat).
class Latinizer {
 public:
  Latinizer();
  ~Latinizer();
  Latinizer(const Latinizer&) = delete;
  Latinizer& operator=(const Latinizer&) = delete;
  // UTF-8 in, UTF-8 out; the text as it stands when ICU cannot be had.
  std::string ToLatin(std::string_view utf8);
  bool Built() const;
  // A text converted to code page 437 before, or nullptr; what to remember.
  const Cp437Text* Remembered(std::string_view utf8) const;
  void Remember(std::string_view utf8, const Cp437Text& text);

 private:
  struct Icu;
  std::unique_ptr<Icu> icu_;
};

// UTF-8 text as code page 437. Control characters become blanks; marks of
// direction and joiners (format characters) are left out. Runs of characters
// that the code page lacks go through `latin` (the Greek letters the code page
// has along with the rest of their word); what is left gets a stand-in, the
// nearest ASCII letter or an apostrophe, or is left out: never "?".
Cp437Text ToCp437(std::string_view utf8, Latinizer& latin);

// A search typed in UTF-8, in code page 437 as the import writes names
// (Zieliński as Zielinski, Зыков as Zykov): what qz7-find matches names with.
std::string SearchText(std::string_view utf8);

}  // namespace installation
