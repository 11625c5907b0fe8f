// The Enter-wait prompt on the last screen row: the echo of what is typed
// stops short of column 80, where the next character would scroll the screen.
#pragma once

#include <string_view>

namespace frame {
class Console;
}

namespace group {

// Writes `prompt` at the cursor and lets the user type until Enter; what is
// typed is echoed and ignored. Keys beyond column 79 overwrite column 79.
void EnterWaitInRow(frame::Console& console, std::string_view prompt);

}  // namespace group
