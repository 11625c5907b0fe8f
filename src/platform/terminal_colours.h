// PC colour numbers to terminal colours and colour pairs.
#pragma once

namespace platform {

// The terminal (ANSI) colour number of a PC colour 0-15. They differ: PC 1 is
// blue and PC 4 red, ANSI the other way round.
short AnsiColour(int pc);

// How a cell's colours are drawn: a colour pair and whether the foreground
// needs bold to look bright.
struct CellColours {
  short pair = 0;
  short fg = 7;  // ANSI colour of the pair's foreground
  short bg = 0;  // ANSI colour of the pair's background
  bool bold = false;
};

// The pairs needed: 16 x 8 when the bright foregrounds are colours 8-15, and
// 8 x 8 when they are the dark colours in bold.
int PairCount(bool sixteenColours);

// The pair of a foreground 0-15 on a background 0-7, for a terminal that
// offers `colourPairs` pairs (pair 0 included).
CellColours ColoursFor(int fg, int bg, bool sixteenColours, int colourPairs);

}  // namespace platform
