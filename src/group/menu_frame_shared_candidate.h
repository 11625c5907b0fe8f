// The title banner and double-line frame that the main menu draws, for menus
// of the features drawn in the same frame.
#pragma once

namespace frame {
class Frame;
}

namespace group {

// Clears the screen and draws the banner (rows 2 to 7) and the frame (rows 8 to 23).
void DrawMenuFrame(frame::Frame& frame);

}  // namespace group
