// Messages on standard error, with control characters shown escaped so that
// configuration text can never drive the terminal.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The text with every byte below 32, 127 and every byte from 128 on written as
// \xNN (the text comes from code page 437 configuration files, whose high
// bytes a terminal could take for controls).
std::string Printable(std::string_view text);
// The same rule for UTF-8 text that is written as it is (a report file): the
// control characters (below 32, 127, and U+0080 to U+009F) and bytes that are
// not UTF-8 as \xNN, each of their bytes; every other character kept.
std::string PrintableUtf8(std::string_view text);

// Writes the text, made printable, and a line end to standard error.
void ReportError(std::string_view text);

}  // namespace platform
