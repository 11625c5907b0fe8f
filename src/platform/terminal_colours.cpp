// PC colour numbers to terminal colours and colour pairs.
#include "platform/terminal_colours.h"

namespace platform {

namespace {

struct PcColour {
  int pc;
  const char* name;
  short ansi;
};

// clang-format off
constexpr PcColour kPcColours[16] = {
    { 0, "black",         0},
    { 1, "blue",          4},
    { 2, "green",         2},
    { 3, "cyan",          6},
    { 4, "red",           1},
    { 5, "magenta",       5},
    { 6, "brown",         3},
    { 7, "light grey",    7},
    { 8, "dark grey",     8},
    { 9, "light blue",   12},
    {10, "light green",  10},
    {11, "light cyan",   14},
    {12, "light red",     9},
    {13, "light magenta",13},
    {14, "yellow",       11},
    {15, "white",        15},
};
// clang-format on

constexpr bool TableInOrder() {
  for (int i = 0; i < 16; ++i)
    if (kPcColours[i].pc != i) return false;
  return true;
}
static_assert(TableInOrder(), "the PC colour table is indexed by PC colour");

// Pair 0 keeps the terminal's own colours and cannot be changed. When the
// terminal has a pair to spare, pair n + 1 serves combination n; when it has
// just enough, pair 0 is taken as light grey on black, the usual text colours,
// and black on black takes that combination's number instead.
constexpr int kPlainIndex = 7 * 8 + 0;

}  // namespace

short AnsiColour(int pc) { return kPcColours[pc & 15].ansi; }

int PairCount(bool sixteenColours) { return sixteenColours ? 16 * 8 : 8 * 8; }

CellColours ColoursFor(int fg, int bg, bool sixteenColours, int colourPairs) {
  fg &= 15;
  bg &= 7;
  CellColours colours;
  colours.bold = !sixteenColours && fg >= 8;
  const int pairFg = sixteenColours ? fg : (fg & 7);
  const int index = pairFg * 8 + bg;
  int pair = index + 1;
  if (colourPairs <= PairCount(sixteenColours)) {
    pair = index == 0 ? kPlainIndex : index == kPlainIndex ? 0 : index;
  }
  colours.pair = static_cast<short>(pair < colourPairs ? pair : 0);
  colours.fg = AnsiColour(pairFg);
  colours.bg = AnsiColour(bg);
  return colours;
}

}  // namespace platform
