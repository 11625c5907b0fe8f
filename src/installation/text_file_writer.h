// Writing the suite's text files so that the text-item reader gives the items back.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace installation {

enum class LineEnd { CrLf, Lf };

// One item as a line of its own: in double quotes when it holds a comma, a
// line end or begins with a blank. std::invalid_argument for an item the
// reader cannot give back (one that begins with a double quote, holds code 26,
// or holds a double quote and needs quoting).
std::string FormatTextItem(std::string_view item);

// The items one a line, each line ended by `lineEnd`.
std::string FormatTextFile(const std::vector<std::string>& items, LineEnd lineEnd = LineEnd::CrLf);

// Writes FormatTextFile's bytes to `path`; std::runtime_error when it cannot.
void WriteTextFile(const std::string& path, const std::vector<std::string>& items, LineEnd lineEnd = LineEnd::CrLf);

// Writes raw bytes to `path`; std::runtime_error when it cannot.
void WriteBinaryFile(const std::string& path, std::string_view bytes);

}  // namespace installation
