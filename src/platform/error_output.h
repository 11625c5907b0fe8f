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

// Writes the text, made printable, and a line end to standard error.
void ReportError(std::string_view text);

}  // namespace platform
