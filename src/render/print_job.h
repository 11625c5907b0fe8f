// A print job's bytes laid out on pages as a dot-matrix printer prints them:
// the installation's codes by their line in the printer-code file, the other
// bytes as code page 437 text and the control codes every printer shares.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "render/printer_codes.h"

namespace render {

// The printer's form and carriage, in inches.
inline constexpr double kFormLength = 11.0;
inline constexpr double kCarriageWidth = 13.2;  // 132 columns at 10 characters per inch
inline constexpr double kPica = 1.0 / 10;       // character pitch
inline constexpr double kCompressed = 1.0 / 17;
inline constexpr double kSixLines = 1.0 / 6;  // line spacing
inline constexpr double kEightLines = 1.0 / 8;

// One character as printed. Blanks are kept, so that a line keeps its length.
struct Glyph {
  std::uint8_t ch = ' ';  // code page 437
  int column = 0;         // characters from the start of the line
  double x = 0;           // left edge, inches from the left of the form
  double width = kPica;   // the advance
  double height = kSixLines;  // the line spacing it was printed at: its size
  bool bold = false;
  bool doubleWidth = false;
};

struct Line {
  double top = 0;  // inches from the top of the form
  std::vector<Glyph> glyphs;  // in the order printed; a later one may overprint an earlier one
};

struct Page {
  std::vector<Line> lines;  // one per line feed: the page's rows from the top
  double width = 0;         // right edge of the rightmost printed character
};

struct Document {
  std::vector<Page> pages;
};

// Lays out `job`. Named codes win over everything else, the longest first.
// A page exists once something is printed or fed on it, so an eject at the
// end of a job leaves no empty page. Never throws for any input.
Document ReadPrintJob(std::string_view job, const PrinterCodes& codes);

// The length of the escape sequence of the common printer language at the
// start of `rest` (which begins with Esc), or 0 when the command is unknown or
// its length cannot be told, so that skipping it could swallow text.
std::size_t EscapeSequenceLength(std::string_view rest);

}  // namespace render
