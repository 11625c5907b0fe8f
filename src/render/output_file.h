// Output files named by a pattern in which "%n" is the lowest free number.
#pragma once

#include <string>
#include <string_view>

namespace render {

// `pattern` with "%n" as `number` and "%%" as "%"; other text stands as it is.
std::string ExpandPattern(std::string_view pattern, int number);
bool HasNumber(std::string_view pattern);

// Writes `bytes` to the file `pattern` names, under its part name until it
// is whole. With "%n" the file is the lowest number from 1 whose file and
// part file do not exist; the part file, created exclusively, keeps the
// number taken meanwhile, and the file never replaces one that appeared
// since. Without "%n" the file is replaced. The name written to; RenderError
// when it cannot be written.
std::string WriteOutputFile(const std::string& pattern, std::string_view bytes);

}  // namespace render
