// The console helpers: key reads, entries, prompts and the pause.
#include "frame/console.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "frame/basic_text.h"
#include "frame/help_window.h"
#include "frame/module_texts.h"
#include "frame/name_finder.h"
#include "frame/name_index.h"

namespace frame {

namespace {

constexpr char kEnter = platform::kEnter;
constexpr char kEsc = platform::kEsc;
constexpr char kBackspace = platform::kBackspace;

// The blink count keeps its role as the speed setting: each phase of the
// cursor lasts count / 20 milliseconds (5000 gives a quarter second).
std::chrono::milliseconds BlinkPhase(int blinkCount) {
  return std::chrono::milliseconds(std::clamp(blinkCount / 20, 20, 2000));
}

// The paging flag (0 to 3 for A to D) of an extended key's scan code, or -1.
int PagingFlag(int scanCode) {
  switch (scanCode) {
    case 73: case 85: return 0;   // PgUp, Shift-F2
    case 81: case 87: return 1;   // PgDn, Shift-F4
    case 132: case 95: return 2;  // Ctrl-PgUp, Ctrl-F2
    case 118: case 97: return 3;  // Ctrl-PgDn, Ctrl-F4
    default: return -1;
  }
}

int Seconds(const std::string& time) { return std::atoi(time.substr(6, 2).c_str()); }

int SecondsOfDay(const std::string& time) {
  return std::atoi(time.substr(0, 2).c_str()) * 3600 + std::atoi(time.substr(3, 2).c_str()) * 60 + Seconds(time);
}

}  // namespace

Console::Console(platform::Platform& platform, const ModuleTexts& texts) : platform_(platform), texts_(texts) {}

void Console::Cls() { platform_.screen.Clear(); }
void Console::Locate(int row, int col) { platform_.screen.Locate(row, col); }
void Console::Print(std::string_view text) { platform_.screen.Write(text); }

void Console::PrintLine(std::string_view text) {
  platform_.screen.Write(text);
  platform_.screen.NewLine();
}

void Console::PrintAt(int row, int col, std::string_view text) {
  Locate(row, col);
  Print(text);
}

void Console::ClearRow(int row) { PrintAt(row, 1, std::string(79, ' ')); }
int Console::Row() const { return platform_.screen.Row(); }
int Console::Col() const { return platform_.screen.Col(); }

void Console::SetColours(int fg, int bg, int border) {
  fg_ = fg;
  bg_ = bg;
  border_ = border;
  platform_.screen.SetBorder(border);
  Normal();
}

void Console::Normal() { platform_.screen.SetColours(fg_, bg_); }
void Console::Reverse() { platform_.screen.SetColours(bg_, fg_); }

void Console::PlainWhiteOnBlack() {
  SetColours(7, 0, 0);
  Cls();
  Flush();
}

void Console::Beep() { platform_.beeper.Beep(); }
void Console::Flush() { platform_.display.Flush(platform_.screen); }

std::string Console::ReadRawKey(HelpId help) {
  platform::Screen& screen = platform_.screen;
  const int row = screen.Row();
  const int col = screen.Col();
  const std::uint8_t saved = screen.At(row, col).ch;
  if (beforeKeyWait) beforeKeyWait();

  // Blink between the cursor character and the saved one until a key comes.
  // F1 opens the prompt's help over the screen as it stood before the key.
  const std::string f1 = platform::ExtendedKey(platform::scan::kF1);
  const auto phase = BlinkPhase(blinkCount);
  for (;;) {
    for (bool showCursor = true;; showCursor = !showCursor) {
      screen.Put(row, col, showCursor ? static_cast<std::uint8_t>(cursorChar) : saved);
      Flush();
      if (platform_.keyboard.WaitForKey(phase)) break;
    }
    screen.Put(row, col, saved);
    std::string key = platform_.keyboard.TakeKey();
    if (key != f1) return key;
    ShowHelp(platform_, help, fg_, bg_);
  }
}

std::string Console::ReadKey(HelpId help, int entryPosition) { return ReadKeyAt(entryPosition, false, help); }

std::string Console::ReadKeyAt(int entryPosition, bool takeF3, HelpId help) {
  platform::Screen& screen = platform_.screen;
  const int row = screen.Row();
  const int col = screen.Col();
  const std::uint8_t saved = screen.At(row, col).ch;
  pagingFlags.fill(false);
  std::string key = ReadRawKey(help);
  // A letter that the code page lacks is no key here, as a terminal gives none.
  while (platform::TextKeyCode(key) != 0) key = ReadRawKey(help);
  rawKey_ = key;

  if (upperCase && key.size() == 1 && key[0] >= 'a' && key[0] <= 'z') key[0] = static_cast<char>(key[0] - 32);

  auto refuse = [&] {
    Beep();
    screen.Locate(row, col);
    lastKey_.clear();
    return lastKey_;
  };

  if (key.size() == 2 && key[0] == '\0') {
    if (takeF3 && key[1] == platform::scan::kF3) {
      lastKey_ = key;
      return lastKey_;
    }
    const bool paging = texts_.id == ModuleId::Descendant && pagingKeys;
    const int flag = paging ? PagingFlag(static_cast<unsigned char>(key[1])) : -1;
    if (flag < 0) return refuse();
    pagingFlags[static_cast<std::size_t>(flag)] = true;
    lastKey_ = key;
    return lastKey_;
  }
  if (key[0] == kEnter) {
    // The saved character is written back like any output: the cursor moves on.
    screen.Write(std::string(1, static_cast<char>(saved)));
    lastKey_ = key;
    return lastKey_;
  }
  if (key[0] == kEsc) {
    lastKey_ = key;
    return lastKey_;
  }
  if (key[0] == kBackspace) {
    if (entryPosition < 2) return refuse();
    screen.Write(" ");
    screen.Locate(row, std::max(1, col - 1));
    lastKey_ = key;
    return lastKey_;
  }
  screen.Write(key);
  lastKey_ = key;
  return lastKey_;
}

std::string Console::ReadEntry(int limit, HelpId help, EntryMode mode) {
  const bool finds = mode == EntryMode::PedNumber && nameFinder != nullptr;
  // The prompt as it stood before the first key, for the finder to put back.
  std::optional<ScreenImage> before;
  if (finds) before = SaveScreen();
  std::string entry;
  std::string typed;  // the same keys as typed, for the finder's search
  int position = 1;
  while (position <= limit) {
    const std::string key = ReadKeyAt(position, finds && entry.empty(), help);
    if (key.empty()) continue;
    if (finds) {
      const bool f3 = entry.empty() && key == platform::ExtendedKey(platform::scan::kF3);
      const bool secondLetter = entry.size() == 1 && IsNameLetter(static_cast<std::uint8_t>(entry[0])) &&
                                key.size() == 1 && IsNameLetter(static_cast<std::uint8_t>(key[0]));
      if (f3 || secondLetter) {
        const std::optional<long> chosen = nameFinder->Choose(f3 ? std::string() : typed + rawKey_);
        RestoreScreen(*before);
        entry.clear();
        typed.clear();
        position = 1;
        if (!chosen) continue;  // Esc: the prompt as it was, nothing typed
        // The number as if typed, then Enter as ReadKey takes it.
        platform::Screen& screen = platform_.screen;
        entry = std::to_string(*chosen);
        screen.Write(entry);
        screen.Write(std::string(1, static_cast<char>(screen.At(screen.Row(), screen.Col()).ch)));
        lastKey_ = std::string(1, kEnter);
        return entry;
      }
    }
    if (key[0] == kEnter) return entry;
    if (key[0] == kEsc) return {};
    if (key.size() == 2) return {};  // a paging key: the caller tests the flags
    if (key[0] == kBackspace) {
      entry.pop_back();
      typed.pop_back();
      --position;
      continue;
    }
    entry += key;
    typed += rawKey_;
    ++position;
  }
  return entry;
}

std::optional<long> Console::ReadNumber(std::string_view prompt, long maximum, HelpId help, int limit) {
  for (;;) {
    Print(prompt);
    const std::string entry = ReadEntry(limit, help);
    if (Escaped()) return std::nullopt;
    const long value = ToWhole(entry);
    if (value < 1) {
      Beep();
      PrintLine();
      PrintLine(texts_.zeroOrNegative);
      PrintLine();
    } else if (value > maximum) {
      Beep();
      PrintLine();
      PrintLine(texts_.cannotExceed + Str(maximum));
      PrintLine();
    } else {
      return value;
    }
  }
}

void Console::EnterWait(std::string_view prompt, HelpId help) { WaitForEnter(prompt, false, help); }
void Console::EnterWaitInRow(std::string_view prompt, HelpId help) { WaitForEnter(prompt, true, help); }

void Console::WaitForEnter(std::string_view prompt, bool inRow, HelpId help) {
  // The last column the echo may reach without moving to the next row.
  constexpr int kLastEcho = platform::kCols - 1;
  Print(prompt);
  // A line of any length; Esc and refused keys change nothing.
  int position = 1;
  for (;;) {
    if (inRow && Col() > kLastEcho) Locate(Row(), kLastEcho);
    const std::string key = ReadKey(help, position);
    if (key.empty() || key[0] == kEsc) continue;
    if (key[0] == kEnter) return;
    if (key[0] == kBackspace) {
      --position;
    } else if (!inRow || Col() <= kLastEcho) {
      ++position;
    }
  }
}

void Console::Pause() { PauseSeconds(pauseLength); }

// The distance is taken inside one minute's seconds, so a pause that crosses a
// full minute ends early; that is how the suite has always paused.
// That distance can stay below a long pause for ever (from second 30 it never
// exceeds 30), so a pause also ends once its length has passed on the clock.
// Lengths of a minute or more wait 59 seconds.
void Console::PauseSeconds(int seconds) {
  if (seconds <= 0) return;
  seconds = std::min(seconds, 59);
  Flush();
  const std::string first = platform_.clock.Time();
  const int start = Seconds(first);
  const int startOfDay = SecondsOfDay(first);
  for (;;) {
    const std::string now = platform_.clock.Time();
    if (std::abs(Seconds(now) - start) >= seconds) return;
    if ((SecondsOfDay(now) - startOfDay + 86400) % 86400 >= seconds) return;
    platform_.clock.Nap();
  }
}

ScreenImage Console::SaveScreen() const { return TakeScreenImage(platform_.screen); }
void Console::RestoreScreen(const ScreenImage& image) { PutScreenImage(platform_.screen, image); }

ScreenImage TakeScreenImage(const platform::Screen& screen) {
  ScreenImage image{{}, screen.Row(), screen.Col(), screen.Foreground(), screen.Background()};
  // Row by row, as a block: a PED-number entry takes this picture each time.
  for (int row = 1; row <= platform::kRows; ++row) {
    const std::array<platform::Cell, platform::kCols>& cells = screen.Cells(row);
    std::copy(cells.begin(), cells.end(), image.cells.begin() + (row - 1) * platform::kCols);
  }
  return image;
}

void PutScreenImage(platform::Screen& screen, const ScreenImage& image) {
  for (int row = 1; row <= platform::kRows; ++row) {
    for (int col = 1; col <= platform::kCols; ++col) {
      const platform::Cell& cell = image.cells[static_cast<std::size_t>((row - 1) * platform::kCols + col - 1)];
      screen.SetColours(cell.fg, cell.bg);
      screen.Put(row, col, cell.ch);
    }
  }
  screen.SetColours(image.fg, image.bg);
  screen.Locate(image.row, image.col);
}

bool Console::EscPressed() {
  Flush();
  if (!platform_.keyboard.KeyWaiting()) return false;
  const std::string key = platform_.keyboard.TakeKey();
  return key.size() == 1 && key[0] == kEsc;
}

}  // namespace frame
