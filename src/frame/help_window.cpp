// The help window's frame, pages and keys.
#include "frame/help_window.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "frame/console.h"
#include "frame/window_frame.h"
#include "platform/platform.h"

namespace frame {

namespace {

// clang-format off
// Rows and columns inside the window's frame.
constexpr int kTitleRow = 3, kFirstTextRow = 5, kKeysRow = 23;
// Text starts one column left of the title because help lines may be 74 characters long: from
// column 4 they end at column 77.
constexpr int kTitleCol = 5, kTextCol = 4;
constexpr const char* kCloseKeys = "Esc or F1: back to the prompt";
constexpr const char* kPageKeys  = "   PgUp/PgDn: page ";
// clang-format on

std::vector<std::string_view> Lines(std::string_view text) {
  // The views point into `text`, so its characters must outlive the result. A final '\n' adds no
  // empty line, while two in a row give one: "a\n\nb\n" becomes "a", "" and "b".
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    lines.push_back(text.substr(0, end));
    // Without a closing '\n' the rest of the text has just been taken as the last line, and `end +
    // 1` would wrap round to 0 and loop for ever.
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

void Draw(platform::Screen& screen, std::string_view title, const std::vector<std::string_view>& lines, int page,
          int pages) {
  DrawWindowFrame(screen);
  PutWindowText(screen, kTitleRow, kTitleCol, title);
  const auto first = static_cast<std::size_t>(page * kHelpPageLines);
  for (std::size_t i = first; i < lines.size() && i < first + kHelpPageLines; ++i) {
    PutWindowText(screen, kFirstTextRow + static_cast<int>(i - first), kTextCol, lines[i]);
  }
  std::string keys = kCloseKeys;
  if (pages > 1) keys += kPageKeys + std::to_string(page + 1) + " of " + std::to_string(pages);
  PutWindowText(screen, kKeysRow, kTitleCol, keys);
  screen.Locate(kKeysRow, kTitleCol + static_cast<int>(keys.size()));
}

}  // namespace

void ShowHelp(platform::Platform& platform, HelpId id, int fg, int bg) {
  const HelpText& help = HelpFor(id);
  ShowHelpText(platform, help.prompt, help.text, fg, bg);
}

void ShowHelpText(platform::Platform& platform, std::string_view title, std::string_view text, int fg, int bg) {
  platform::Screen& screen = platform.screen;
  // Taken before the colours change and the window is drawn, since this image is what the end puts
  // back.
  const ScreenImage before = TakeScreenImage(screen);
  const std::vector<std::string_view> lines = Lines(text);
  // Rounds up: 18 lines give 35 / 18 = 1 page, 19 give 36 / 18 = 2. An empty text gives 0, which
  // max raises to 1.
  const int pages = std::max(1, (static_cast<int>(lines.size()) + kHelpPageLines - 1) / kHelpPageLines);
  const std::string f1 = platform::ExtendedKey(platform::scan::kF1);
  const std::string pgUp = platform::ExtendedKey(platform::scan::kPgUp);
  const std::string pgDn = platform::ExtendedKey(platform::scan::kPgDn);
  screen.SetColours(fg, bg);
  int page = 0;
  for (;;) {
    Draw(screen, title, lines, page, pages);
    platform.display.Flush(screen);
    while (!platform.keyboard.WaitForKey(std::chrono::milliseconds(1000))) {
    }
    const std::string key = platform.keyboard.TakeKey();
    if (key == f1 || (key.size() == 1 && key[0] == platform::kEsc)) break;
    // PgUp on the first page and PgDn on the last fall through to the beep, so `page` stays
    // between 0 and pages - 1.
    if (key == pgUp && page > 0) {
      --page;
    } else if (key == pgDn && page + 1 < pages) {
      ++page;
    } else {
      platform.beeper.Beep();
    }
  }
  PutScreenImage(screen, before);
  platform.display.Flush(screen);
}

}  // namespace frame
