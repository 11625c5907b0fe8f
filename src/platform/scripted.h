// The scripted backend for tests: keys from a script, a screen read as text.
#pragma once

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>

#include "platform/keyboard.h"
#include "platform/screen.h"

namespace platform {

// Thrown when a program asks for a key after the script has run out.
struct ScriptExhausted : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A keyboard fed from a script such as "3{Enter}12{Enter}{S-F2}{Esc}".
// Tokens: {Enter} {Esc} {Bksp} {Tab} {PgUp} {PgDn} {C-PgUp} {C-PgDn} {Up} {Down}
// {Left} {Right} {Home} {End} {Ins} {Del} {F1}..{F10} {S-F1}.. {C-F1}.. {A-F1}..
// {{} for a brace; any other character is that key.
// A key is normally pressed when the program waits for one, so a poll between
// records ("is a key waiting?") does not see it. Modifiers for the next key:
//   {idle N}  the next blocking wait times out N times first (the cursor blinks);
//   {busy}    the key is pressed while the program works: polls see it;
//   {busy N}  as {busy}, but the first N polls answer no.
class ScriptedKeyboard : public Keyboard {
 public:
  explicit ScriptedKeyboard(const Screen* screen = nullptr) : screen_(screen) {}

  void Type(const std::string& script);
  bool Empty() const { return keys_.empty(); }
  std::size_t Remaining() const { return keys_.size(); }

  bool KeyWaiting() override;
  bool WaitForKey(std::chrono::milliseconds timeout) override;
  std::string TakeKey() override;

  int timeouts = 0;  // how often a blocking wait timed out
  // Called with every key as the program takes it (a test can change files
  // between two keys, as a user would).
  std::function<void(const std::string&)> onKey;

 private:
  struct Key {
    std::string text;
    int idle = 0;        // blocking waits that time out before the key comes
    bool busy = false;   // visible to polls
    int pollsBefore = 0; // polls that answer no before it is seen
  };
  [[noreturn]] void Exhausted() const;

  std::deque<Key> keys_;
  const Screen* screen_;
};

// The screen as 25 UTF-8 lines, each followed by "|" so trailing blanks show.
std::string DumpScreen(const Screen& screen);

}  // namespace platform
