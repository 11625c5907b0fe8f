// What a person types into the name finder, brought to the letters of the
// stored names as the import writes them (Zieliński as Zielinski, Зыков as
// Zykov), without the transliteration library the programs never link.
#pragma once

#include <string>
#include <string_view>

namespace frame {

// Whether the finder takes the character: a letter of the table, or a
// character that code page 437 has.
bool TakesTyped(char32_t code);

// The search in code page 437 for the characters typed, in order.
std::string TypedSearch(std::u32string_view typed);
// The same for a search given in UTF-8 (a tool's command line).
std::string TypedSearchOfUtf8(std::string_view utf8);

}  // namespace frame
