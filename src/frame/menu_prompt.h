// The selection prompt of every menu, the test for a lone Enter, and the
// double-line frame around the menus.
#pragma once

#include <string_view>

namespace platform {
class Screen;
}

namespace frame {

class Console;

// "  <-----Enter Your Selection " at `row`, column 5; the cursor stays at column 5.
void MenuPrompt(Console& console, int row);

// True when `key` is Enter alone.
bool IsEnter(std::string_view key);

// The double-line frame of the menus: rows 8 to 23, columns 2 to 79.
void DrawMenuFrame(platform::Screen& screen);

}  // namespace frame
