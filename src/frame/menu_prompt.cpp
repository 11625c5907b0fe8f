// The selection prompt of every menu.
#include "frame/menu_prompt.h"

#include "frame/console.h"

namespace frame {

void MenuPrompt(Console& console, int row) {
  console.PrintAt(row, 5, "  <-----Enter Your Selection ");
  console.Locate(row, 5);
}

bool IsEnter(std::string_view key) { return key.size() == 1 && key[0] == platform::kEnter; }

}  // namespace frame
