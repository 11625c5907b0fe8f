// The temple codes of GEDCOM 5.5.1: the abbreviations that name a temple in a
// TEMP line, as the readers of GEDCOM know them.
#pragma once

#include <string_view>

namespace installation {

// Whether `text` is a temple code of the list, in capitals as listed.
bool IsTempleCode(std::string_view text);

}  // namespace installation
