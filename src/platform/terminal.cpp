// The terminal backend on ncursesw: cells drawn as Unicode (or ASCII stand-ins
// outside UTF-8 locales) in PC colours, keys decoded through terminfo, and the
// terminal put back on every way out.
#define NCURSES_NOMACROS
#include "platform/terminal.h"

#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <strings.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/cp437.h"
#include "platform/end_signals.h"
#include "platform/terminal_colours.h"
#include "platform/terminal_keys.h"

namespace platform {

namespace {

// What a signal handler needs to put the terminal back by async-signal-safe
// means. A signal handler can reach nothing else, so this one record lives at
// file scope; it holds no program state, only the terminal's own settings.
struct SignalRestore {
  std::atomic<bool> open{false};    // a Terminal exists
  std::atomic<bool> active{false};  // curses owns the terminal now
  bool haveTermios = false;
  termios saved{};
  char reset[256] = {};  // leave the alternate screen, plain attributes, cursor on
  std::size_t resetLength = 0;
  // A new window size wakes the key wait through this pipe; curses' own
  // handler is called on.
  int wakeRead = -1, wakeWrite = -1;
  struct sigaction curseswinch {};
};
constinit SignalRestore signalRestore;

// The fatal signals; SIGHUP, SIGTERM and SIGINT end the program at its next
// wait (end_signals.h).
constexpr int kHandledSignals[] = {SIGQUIT, SIGSEGV, SIGABRT, SIGBUS, SIGFPE};
constexpr std::size_t kHandledCount = std::size(kHandledSignals);

constexpr const char* kTooSmall =
    "The screen must be at least 80 columns by 25 rows. Please enlarge this window.";

// Puts the terminal back by async-signal-safe means.
extern "C" void RestoreInHandler() {
  if (signalRestore.active.exchange(false)) {
    if (signalRestore.resetLength > 0) {
      [[maybe_unused]] const ssize_t written =
          ::write(STDOUT_FILENO, signalRestore.reset, signalRestore.resetLength);
    }
    if (signalRestore.haveTermios) ::tcsetattr(STDIN_FILENO, TCSANOW, &signalRestore.saved);
  }
}

extern "C" void RestoreOnSignal(int sig) {
  const int savedErrno = errno;
  RestoreInHandler();
  // SA_RESETHAND has put the default action back: end as the signal would have.
  ::raise(sig);
  errno = savedErrno;
}

extern "C" void WakeOnResize(int sig) {
  const int savedErrno = errno;
  if (signalRestore.wakeWrite >= 0) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalRestore.wakeWrite, &byte, 1);
  }
  const struct sigaction& next = signalRestore.curseswinch;
  if ((next.sa_flags & SA_SIGINFO) == 0 && next.sa_handler != SIG_DFL && next.sa_handler != SIG_IGN) {
    next.sa_handler(sig);
  }
  errno = savedErrno;
}

// The terminfo strings that undo what curses set up.
void CollectResetSequence() {
  signalRestore.resetLength = 0;
  for (const char* name : {"rmcup", "sgr0", "cnorm", "rmkx"}) {
    const char* value = ::tigetstr(const_cast<char*>(name));
    if (value == nullptr || value == reinterpret_cast<const char*>(-1)) continue;
    const std::size_t length = std::strlen(value);
    if (signalRestore.resetLength + length > sizeof signalRestore.reset) break;
    std::memcpy(signalRestore.reset + signalRestore.resetLength, value, length);
    signalRestore.resetLength += length;
  }
}

// True when the terminal behind standard input has hung up.
bool HungUp() {
  pollfd input{STDIN_FILENO, POLLIN, 0};
  return ::poll(&input, 1, 0) > 0 && (input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

bool LocaleIsUtf8() {
  const char* codeset = ::nl_langinfo(CODESET);
  return codeset != nullptr && (::strcasecmp(codeset, "UTF-8") == 0 || ::strcasecmp(codeset, "UTF8") == 0);
}

// Splits `text` into lines of at most `width` characters at blanks.
std::vector<std::string> WrapWords(const std::string& text, int width) {
  std::vector<std::string> lines;
  const auto limit = static_cast<std::size_t>(width < 1 ? 1 : width);
  std::string line;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    std::string word = text.substr(at, end - at);
    at = end + 1;
    while (word.size() > limit) {
      if (!line.empty()) lines.push_back(std::exchange(line, {}));
      lines.push_back(word.substr(0, limit));
      word.erase(0, limit);
    }
    if (line.empty()) {
      line = word;
    } else if (line.size() + 1 + word.size() <= limit) {
      line += ' ' + word;
    } else {
      lines.push_back(std::exchange(line, word));
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace

struct Terminal::State {
  using Cells = std::array<std::array<Cell, kCols>, kRows>;

  SCREEN* screen = nullptr;
  bool utf8 = false;
  bool colour = false;
  bool sixteenColours = false;
  int colourPairs = 0;
  bool tooSmall = false;
  bool takeText = false;  // characters the code page lacks come as text keys

  Cells wanted{};  // the Screen as last flushed
  Cells drawn{};   // what the terminal shows
  bool drawnValid = false;

  std::deque<std::string> keys;
  bool mayHoldInput = false;  // curses may hold input read ahead
  bool handlersInstalled = false;
  struct sigaction previous[kHandledCount] = {};

  void Resume();
  void SetUpColours();
  void DrawCell(int row, int col, const Cell& cell) const;
  void Draw();
  void CheckSize();
  void ShowTooSmall(int rows, int cols) const;
  bool ReadEvent(int timeoutMs);
  // Reads every event that is there, without waiting.
  void Drain();
  std::vector<TerminalInput> ReadFollowers();
};

// Drawing or reading after a Restore takes the terminal back.
void Terminal::State::Resume() {
  if (signalRestore.active) return;
  ::wrefresh(stdscr);
  signalRestore.active = true;
}

void Terminal::State::SetUpColours() {
  colour = ::has_colors();
  if (!colour) return;
  ::start_color();
  sixteenColours = COLORS >= 16 && COLOR_PAIRS >= PairCount(true);
  colourPairs = COLOR_PAIRS;
  // Without a spare pair, pair 0 serves as light grey on black.
  if (colourPairs <= PairCount(sixteenColours)) ::assume_default_colors(COLOR_WHITE, COLOR_BLACK);
  for (int fg = 0; fg < 16; ++fg) {
    for (int bg = 0; bg < 8; ++bg) {
      const CellColours colours = ColoursFor(fg, bg, sixteenColours, colourPairs);
      if (colours.pair > 0) ::init_pair(colours.pair, colours.fg, colours.bg);
    }
  }
}

void Terminal::State::DrawCell(int row, int col, const Cell& cell) const {
  wchar_t glyph[2] = {L' ', L'\0'};
  if (cell.ch != 0) {
    glyph[0] = utf8 ? static_cast<wchar_t>(Cp437ToUnicode(cell.ch)) : static_cast<wchar_t>(Cp437ToAscii(cell.ch));
  }
  attr_t attrs = A_NORMAL;
  short pair = 0;
  if (colour) {
    const CellColours colours = ColoursFor(cell.fg, cell.bg, sixteenColours, colourPairs);
    pair = colours.pair;
    if (colours.bold) attrs |= A_BOLD;
  } else {
    if (cell.bg != 0) attrs |= A_REVERSE;
    if (cell.fg >= 8) attrs |= A_BOLD;
  }
  cchar_t drawnCell;
  ::setcchar(&drawnCell, glyph, attrs, pair, nullptr);
  // The bottom-right cell reports an error because the cursor cannot move on;
  // the character is drawn all the same.
  ::mvwadd_wch(stdscr, row - 1, col - 1, &drawnCell);
}

// Draws the cells that changed since the last draw.
void Terminal::State::Draw() {
  if (tooSmall) return;
  for (int row = 1; row <= kRows; ++row) {
    for (int col = 1; col <= kCols; ++col) {
      const Cell& cell = wanted[row - 1][col - 1];
      Cell& shown = drawn[row - 1][col - 1];
      if (drawnValid && shown == cell) continue;
      DrawCell(row, col, cell);
      shown = cell;
    }
  }
  drawnValid = true;
  ::wrefresh(stdscr);
}

void Terminal::State::ShowTooSmall(int rows, int cols) const {
  ::wattrset(stdscr, A_NORMAL);
  ::werase(stdscr);
  std::vector<std::string> lines = WrapWords(kTooSmall, cols);
  lines.push_back("");
  const std::string now = "This window has " + std::to_string(cols) + " columns and " + std::to_string(rows) + " rows.";
  for (std::string& line : WrapWords(now, cols)) lines.push_back(std::move(line));
  for (int row = 0; row < rows && row < static_cast<int>(lines.size()); ++row)
    ::mvwaddnstr(stdscr, row, 0, lines[static_cast<std::size_t>(row)].c_str(), cols);
  ::wrefresh(stdscr);
}

// Shows the too-small message, or redraws everything once the window is big
// enough again.
void Terminal::State::CheckSize() {
  const int rows = ::getmaxy(stdscr);
  const int cols = ::getmaxx(stdscr);
  if (rows < kRows || cols < kCols) {
    tooSmall = true;
    ShowTooSmall(rows, cols);
    return;
  }
  tooSmall = false;
  ::wattrset(stdscr, A_NORMAL);
  ::wclear(stdscr);
  drawnValid = false;
  Draw();
}

std::vector<TerminalInput> Terminal::State::ReadFollowers() {
  std::vector<TerminalInput> followers;
  ::wtimeout(stdscr, 0);
  for (int n = 0; n < 16; ++n) {
    wint_t ch = 0;
    const int result = ::wget_wch(stdscr, &ch);
    if (result == ERR) break;
    if (result == KEY_CODE_YES && ch == KEY_RESIZE) {
      CheckSize();
      continue;
    }
    followers.push_back(TerminalInput{result == KEY_CODE_YES, static_cast<int>(ch), {}});
  }
  return followers;
}

// Reads one input event, waiting at most timeoutMs (-1: until one comes), and
// queues the keys it makes. False when nothing came. Throws when the terminal
// has hung up, since no key can come any more.
bool Terminal::State::ReadEvent(int timeoutMs) {
  Resume();
  ::wtimeout(stdscr, timeoutMs);
  wint_t ch = 0;
  errno = 0;
  const int result = ::wget_wch(stdscr, &ch);
  mayHoldInput = result != ERR;
  if (result == ERR) {
    if (timeoutMs != 0 && errno != EINTR && HungUp()) {
      ThrowIfEndSignal();
      throw std::runtime_error("The terminal has gone away.");
    }
    return false;
  }
  const bool isKeyCode = result == KEY_CODE_YES;
  if (isKeyCode && ch == KEY_RESIZE) {
    CheckSize();
    return true;
  }
  std::vector<std::string> decoded;
  if (!isKeyCode && ch == static_cast<wint_t>(kEsc)) {
    decoded = DecodeEscape(ReadFollowers());
  } else {
    const int value = static_cast<int>(ch);
    const char* name = isKeyCode && value > KEY_MAX ? ::keyname(value) : nullptr;
    decoded.push_back(DecodeKey(TerminalInput{isKeyCode, value, name != nullptr ? name : ""}));
  }
  // Keys typed while the screen cannot be seen are dropped.
  if (tooSmall) return true;
  for (std::string& key : decoded)
    if (!key.empty() && (takeText || TextKeyCode(key) == 0)) keys.push_back(std::move(key));
  return true;
}

void Terminal::State::Drain() {
  while (ReadEvent(0)) {
  }
}

Terminal::Terminal() : state_(std::make_unique<State>()) {}

std::unique_ptr<Terminal> Terminal::Open() {
  if (signalRestore.open) throw std::logic_error("the terminal is open already");
  if (::isatty(STDIN_FILENO) == 0 || ::isatty(STDOUT_FILENO) == 0)
    throw NoTerminal("This program must be run on a terminal.");
  std::setlocale(LC_ALL, "");

  std::unique_ptr<Terminal> terminal(new Terminal());
  State& state = *terminal->state_;
  state.utf8 = LocaleIsUtf8();
  signalRestore.haveTermios = ::tcgetattr(STDIN_FILENO, &signalRestore.saved) == 0;

  state.screen = ::newterm(nullptr, stdout, stdin);
  if (state.screen == nullptr) {
    const char* term = std::getenv("TERM");
    throw std::runtime_error(std::string("Cannot use the terminal type \"") + (term != nullptr ? term : "") + "\".");
  }
  ::set_term(state.screen);
  // Without cursor addressing every cell would land on one line.
  const char* cup = ::tigetstr(const_cast<char*>("cup"));
  if (cup == nullptr || cup == reinterpret_cast<const char*>(-1)) {
    ::endwin();
    ::delscreen(state.screen);
    state.screen = nullptr;
    const char* term = std::getenv("TERM");
    throw std::runtime_error(std::string("This terminal (TERM=") + (term != nullptr ? term : "") +
                             ") cannot place the cursor; please use another one.");
  }
  signalRestore.open = true;
  signalRestore.active = true;

  ::cbreak();
  ::noecho();
  ::nonl();
  ::intrflush(stdscr, FALSE);
  ::keypad(stdscr, TRUE);
  ::meta(stdscr, TRUE);
  ::leaveok(stdscr, TRUE);
  ::curs_set(0);  // the programs draw their own blinking cursor
  ::set_escdelay(25);
  // No look at the keyboard in the middle of every refresh: the waits do that.
  ::typeahead(-1);
  state.SetUpColours();
  CollectResetSequence();

  struct sigaction action = {};
  action.sa_handler = RestoreOnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND;
  for (std::size_t i = 0; i < kHandledCount; ++i) ::sigaction(kHandledSignals[i], &action, &state.previous[i]);
  state.handlersInstalled = true;
  CatchEndSignals(RestoreInHandler);

  int wake[2];
  if (::pipe2(wake, O_CLOEXEC | O_NONBLOCK) == 0) {
    signalRestore.wakeRead = wake[0];
    signalRestore.wakeWrite = wake[1];
    struct sigaction resize = {};
    resize.sa_handler = WakeOnResize;
    sigemptyset(&resize.sa_mask);
    ::sigaction(SIGWINCH, &resize, &signalRestore.curseswinch);
  }

  state.CheckSize();
  return terminal;
}

Terminal::~Terminal() {
  if (state_->screen == nullptr) return;  // curses never started
  Restore();
  if (state_->handlersInstalled) {
    for (std::size_t i = 0; i < kHandledCount; ++i) ::sigaction(kHandledSignals[i], &state_->previous[i], nullptr);
  }
  if (signalRestore.wakeRead >= 0) {
    ::sigaction(SIGWINCH, &signalRestore.curseswinch, nullptr);
    ::close(signalRestore.wakeRead);
    ::close(signalRestore.wakeWrite);
    signalRestore.wakeRead = signalRestore.wakeWrite = -1;
  }
  ::delscreen(state_->screen);
  signalRestore.open = false;
}

void Terminal::Flush(const Screen& screen) {
  State& state = *state_;
  for (int row = 1; row <= kRows; ++row)
    for (int col = 1; col <= kCols; ++col) state.wanted[row - 1][col - 1] = screen.At(row, col);
  state.Resume();
  state.Draw();
}

void Terminal::Restore() { RestoreTerminal(); }

bool Terminal::KeyWaiting() {
  while (state_->keys.empty() && state_->ReadEvent(0)) {
  }
  return !state_->keys.empty();
}

// Sleeps in one poll until input, a signal or the end of the timeout; curses
// is asked only when there is something to read, so that a wait costs one
// wake-up and no CPU.
bool Terminal::WaitForKey(std::chrono::milliseconds timeout) {
  using Clock = std::chrono::steady_clock;
  State& state = *state_;
  ThrowIfEndSignal();
  state.Resume();
  if (state.mayHoldInput) state.Drain();
  const Clock::time_point deadline = Clock::now() + timeout;
  while (state.keys.empty()) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) break;
    pollfd fds[3] = {{STDIN_FILENO, POLLIN, 0}, {signalRestore.wakeRead, POLLIN, 0}, {EndSignalWake(), POLLIN, 0}};
    const int ready = ::poll(fds, 3, static_cast<int>(std::min<long long>(left, 1'000'000)));
    // A signal that ends the program: the wait ends it.
    ThrowIfEndSignal();
    if (ready == 0) break;
    if (ready < 0 && errno != EINTR) break;
    if (ready > 0 && (fds[1].revents & POLLIN) != 0) {
      char bytes[64];
      while (::read(signalRestore.wakeRead, bytes, sizeof bytes) > 0) {
      }
    }
    // Input, or a new window size, which curses reports as an event.
    state.Drain();
    // No key can come any more once the terminal has hung up.
    if (state.keys.empty() && ready > 0 && (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
      ThrowIfEndSignal();
      throw std::runtime_error("The terminal has gone away.");
    }
  }
  return !state.keys.empty();
}

std::string Terminal::TakeKey() {
  State& state = *state_;
  while (state.keys.empty()) {
    ThrowIfEndSignal();
    state.ReadEvent(-1);
  }
  std::string key = std::move(state.keys.front());
  state.keys.pop_front();
  return key;
}

void Terminal::TakeText(bool on) { state_->takeText = on; }

void Terminal::Beep() { ::beep(); }

void RestoreTerminal() {
  if (signalRestore.active.exchange(false)) ::endwin();
}

}  // namespace platform
