// The help window of F1: a framed window over the screen with the text of a
// prompt, paged with PgUp and PgDn, closed with Esc or F1.
#pragma once

#include <string_view>

#include "frame/help_texts.h"

namespace platform {
struct Platform;
}

namespace frame {

// Lines of text the window shows at once.
inline constexpr int kHelpPageLines = 18;
// The longest line the window shows whole.
inline constexpr int kHelpLineWidth = 74;

// Opens the window of `id` in the colours `fg` on `bg`, reads its keys until
// Esc or F1 (other keys beep), and puts back the screen it covered: cells,
// colours and cursor as they were.
void ShowHelp(platform::Platform& platform, HelpId id, int fg, int bg);
// The same with any title and text: a text longer than a page pages.
void ShowHelpText(platform::Platform& platform, std::string_view title, std::string_view text, int fg, int bg);

}  // namespace frame
