// The console helpers: key reads with a blinking cursor, short entries, the
// Enter-wait prompt, the pause, and teletype output in the module's colours.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "frame/help_texts.h"
#include "platform/platform.h"

namespace frame {

struct ModuleTexts;
class NameFinder;

// What an entry asks for. A PED-number entry opens the name finder on F3 at
// its start or on a second letter after a first one.
enum class EntryMode { Plain, PedNumber };

// The whole screen as it stands, to be put back cell for cell.
struct ScreenImage {
  std::array<platform::Cell, platform::kRows * platform::kCols> cells;
  int row, col, fg, bg;
};
ScreenImage TakeScreenImage(const platform::Screen& screen);
void PutScreenImage(platform::Screen& screen, const ScreenImage& image);

class Console {
 public:
  Console(platform::Platform& platform, const ModuleTexts& texts);

  // Screen output. Rows and columns count from 1.
  void Cls();
  void Locate(int row, int col);
  void Print(std::string_view text);            // at the cursor, no line end
  void PrintLine(std::string_view text = {});   // with a line end ("an empty line" when empty)
  void PrintAt(int row, int col, std::string_view text);
  void ClearRow(int row);                       // 79 blanks from column 1
  int Row() const;
  int Col() const;

  // Colours: normal is foreground on background, reverse swaps them.
  void SetColours(int fg, int bg, int border);
  void Normal();
  void Reverse();
  void PlainWhiteOnBlack();  // white on black, black border, screen cleared
  int Foreground() const { return fg_; }
  int Background() const { return bg_; }
  int BorderColour() const { return border_; }

  void Beep();
  void Flush();

  // Every key read names the help id of its prompt: F1 opens that help over
  // the screen, and once it is closed the read goes on as before.

  // One key with the blinking cursor. `entryPosition` is the position of the
  // key inside the entry being read (Backspace is refused at position 1).
  // Returns the last key; empty when the key was refused.
  std::string ReadKey(HelpId help, int entryPosition = 1);
  // Up to `limit` keys. Returns the entry text, empty after Esc. A PED-number
  // entry takes a person chosen in the name finder as if the number had been
  // typed and Enter pressed.
  std::string ReadEntry(int limit, HelpId help, EntryMode mode = EntryMode::Plain);
  // One key as typed, with the blinking cursor at the cursor position: no
  // echo, no upper-case conversion, no paging flags, nothing refused but F1.
  std::string ReadRawKey(HelpId help);
  const std::string& LastKey() const { return lastKey_; }
  bool Escaped() const { return lastKey_.size() == 1 && lastKey_[0] == platform::kEsc; }

  // Number entry: prompt, entry of up to `limit` keys, and the module's
  // zero-or-negative and cannot-exceed messages until a value from 1 to
  // `maximum` is given. Empty after Esc.
  std::optional<long> ReadNumber(std::string_view prompt, long maximum, HelpId help, int limit = 6);

  // Writes the prompt and lets the user type a line; returns at Enter.
  void EnterWait(std::string_view prompt, HelpId help);
  // The same on a row that must not scroll (the last row): the echo of what
  // is typed stops at column 79; later keys overwrite it there.
  void EnterWaitInRow(std::string_view prompt, HelpId help);

  // Waits the pause length, measured on the seconds of the clock.
  void Pause();
  void PauseSeconds(int seconds);

  // Polls without waiting: takes a waiting key and tells whether it was Esc.
  bool EscPressed();

  ScreenImage SaveScreen() const;
  void RestoreScreen(const ScreenImage& image);

  // Switches and settings.
  bool upperCase = true;
  bool pagingKeys = false;
  std::array<bool, 4> pagingFlags{};  // A, B, C, D; live until the next ReadKey
  int cursorChar = 95;
  int blinkCount = 5000;
  int pauseLength = 0;
  // Runs before every key wait (the printer writes out what it keeps).
  std::function<void()> beforeKeyWait;
  // The finder of the PED-number entries; without one they are plain entries.
  NameFinder* nameFinder = nullptr;

  platform::Platform& platform() { return platform_; }
  const ModuleTexts& texts() const { return texts_; }

 private:
  void WaitForEnter(std::string_view prompt, bool inRow, HelpId help);
  // ReadKey; with `takeF3`, F3 is returned instead of refused.
  std::string ReadKeyAt(int entryPosition, bool takeF3, HelpId help);

  platform::Platform& platform_;
  const ModuleTexts& texts_;
  std::string lastKey_;
  std::string rawKey_;  // the last key as typed, before upper-case conversion
  int fg_ = 7, bg_ = 0, border_ = 0;
};

}  // namespace frame
