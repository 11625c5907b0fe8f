// The selection prompt of every menu, and the test for a lone Enter.
#pragma once

#include <string_view>

namespace frame {

class Console;

// "  <-----Enter Your Selection " at `row`, column 5; the cursor stays at column 5.
void MenuPrompt(Console& console, int row);

// True when `key` is Enter alone.
bool IsEnter(std::string_view key);

}  // namespace frame
