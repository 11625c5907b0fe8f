// The double-line frame of the main menu (rows 8 to 23, columns 2 to 79),
// drawn alone by the screens that keep it under their own texts.
#pragma once

namespace platform {
class Screen;
}

namespace descendant {

void DrawDoubleFrame(platform::Screen& screen);

}  // namespace descendant
