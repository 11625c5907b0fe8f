// The selection prompt and the frame of every menu.
#include "frame/menu_prompt.h"

#include "frame/console.h"
#include "platform/screen.h"

namespace frame {

// Draws the selection prompt and the box around a menu, columns 2 to 79 and rows 8 to 23, and
// tells a lone Enter from other entries.
void MenuPrompt(Console& console, int row) {
  console.PrintAt(row, 5, "  <-----Enter Your Selection ");
  // Back to the blanks that open the prompt text, so the answer is typed left of the arrow.
  console.Locate(row, 5);
}

bool IsEnter(std::string_view key) { return key.size() == 1 && key[0] == platform::kEnter; }

void DrawMenuFrame(platform::Screen& screen) {
  screen.Put(8, 2, 201);
  for (int col = 3; col <= 78; ++col) screen.Put(8, col, 205);
  screen.Put(8, 79, 187);
  for (int row = 9; row <= 22; ++row) screen.Put(row, 79, 186);
  screen.Put(23, 79, 188);
  for (int col = 78; col >= 3; --col) screen.Put(23, col, 205);
  screen.Put(23, 2, 200);
  for (int row = 22; row >= 9; --row) screen.Put(row, 2, 186);
}

}  // namespace frame
