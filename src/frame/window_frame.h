// The frame of the windows drawn over a screen (the name finder, the help
// window): the menus' double line, rows 2 to 24, columns 2 to 79.
#pragma once

#include <string_view>

namespace platform {
class Screen;
}

namespace frame {

inline constexpr int kWindowTop = 2, kWindowBottom = 24, kWindowLeft = 2, kWindowRight = 79;

// The frame with blanks inside it, in the screen's current colours.
void DrawWindowFrame(platform::Screen& screen);
// `text` from `col` of `row`, cut at the inside of the frame's right edge.
void PutWindowText(platform::Screen& screen, int row, int col, std::string_view text);

}  // namespace frame
