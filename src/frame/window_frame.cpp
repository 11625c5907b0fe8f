// The frame of the windows drawn over a screen.
#include "frame/window_frame.h"

#include <cstdint>

#include "platform/screen.h"

namespace frame {

// Writes each cell of the rectangle, blanks inside included, so text placed there earlier is lost:
// draw the frame first, then the text.
void DrawWindowFrame(platform::Screen& screen) {
  for (int row = kWindowTop; row <= kWindowBottom; ++row) {
    const bool edge = row == kWindowTop || row == kWindowBottom;
    screen.Put(row, kWindowLeft, edge ? (row == kWindowTop ? 201 : 200) : 186);
    for (int col = kWindowLeft + 1; col < kWindowRight; ++col) screen.Put(row, col, edge ? 205 : ' ');
    screen.Put(row, kWindowRight, edge ? (row == kWindowTop ? 187 : 188) : 186);
  }
}

void PutWindowText(platform::Screen& screen, int row, int col, std::string_view text) {
  for (const char c : text) {
    // Text stops one column before the right border and is cut there, not wrapped.
    if (col > kWindowRight - 1) break;
    screen.Put(row, col++, static_cast<std::uint8_t>(c));
  }
}

}  // namespace frame
