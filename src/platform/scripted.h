// The scripted backend for tests: keys from a script, a screen read as text.
#pragma once

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/keyboard.h"
#include "platform/screen.h"

namespace platform {

// Thrown when a program asks for a key after the script has run out.
struct ScriptExhausted : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// One key of a script, with the modifiers written before it.
struct ScriptKey {
  std::string text;
  int idle = 0;        // blocking waits that time out before the key comes
  bool busy = false;   // visible to polls
  int pollsBefore = 0; // polls that answer no before it is seen
};

// Turns a key script into keys a piece at a time, so that a token may be cut
// between two pieces and a script of any length needs no more memory than
// its longest token. A bad token throws std::invalid_argument, quoting at
// most 40 of its characters.
class KeyScriptParser {
 public:
  // Appends the keys that `text` completes to `keys`.
  void Feed(std::string_view text, std::deque<ScriptKey>& keys);
  // Only looks for bad tokens: the keys are not kept.
  void Check(std::string_view text);
  // The script ends here: throws when it ends inside a token.
  void End();

 private:
  // `keys` is null when the keys are not kept.
  void Parse(std::string_view text, std::deque<ScriptKey>* keys);
  void Token(std::deque<ScriptKey>* keys);
  [[noreturn]] void Fail(const std::string& message);

  ScriptKey pending_;
  bool inToken_ = false;
  std::string token_;
};

// Gives the next piece of a streamed script in `piece`; false at its end.
using ScriptSource = std::function<bool(std::string& piece)>;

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

  // Adds a whole script.
  void Type(const std::string& script);
  // Takes the keys that follow from `source`, a piece at a time as they are
  // needed (a key file is never held whole).
  void Stream(ScriptSource source) { source_ = std::move(source); }
  bool Empty();
  // The keys held now (a streamed script holds only its current piece).
  std::size_t Remaining() const { return keys_.size(); }

  bool KeyWaiting() override;
  bool WaitForKey(std::chrono::milliseconds timeout) override;
  std::string TakeKey() override;
  bool TakeIfNext(std::string_view key) override;

  int timeouts = 0;  // how often a blocking wait timed out
  // Called with every key as the program takes it (a test can change files
  // between two keys, as a user would).
  std::function<void(const std::string&)> onKey;

 private:
  // Reads from the source until a key is held or the source ends.
  void Refill();
  [[noreturn]] void Exhausted() const;

  std::deque<ScriptKey> keys_;
  KeyScriptParser parser_;
  ScriptSource source_;
  const Screen* screen_;
};

// The screen as 25 UTF-8 lines, each followed by "|" so trailing blanks show.
std::string DumpScreen(const Screen& screen);

}  // namespace platform
