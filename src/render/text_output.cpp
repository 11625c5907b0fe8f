// Writing pages as text columns.
#include "render/text_output.h"

#include "platform/cp437.h"

namespace render {

// Builds each line as one CP437 byte per column and converts it to UTF-8 only afterwards, since
// converted characters may take several bytes and would shift the columns; a blank glyph widens
// the line but overwrites nothing.
std::string RenderText(const Document& document) {
  std::string text;
  for (const Page& page : document.pages) {
    for (const Line& line : page.lines) {
      std::string cells;
      for (const Glyph& glyph : line.glyphs) {
        const auto column = static_cast<std::size_t>(glyph.column);
        if (cells.size() <= column) cells.resize(column + 1, ' ');
        if (glyph.ch != ' ') cells[column] = static_cast<char>(glyph.ch);
      }
      text += platform::Cp437ToUtf8(cells);
      text += '\n';
    }
    text += '\f';
  }
  return text;
}

}  // namespace render
