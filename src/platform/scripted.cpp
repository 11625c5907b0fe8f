// The scripted keyboard and the screen dump of tests.
#include "platform/scripted.h"

#include <map>

#include "platform/cp437.h"
#include "platform/end_signals.h"

namespace platform {

namespace {

// Turns key-script text into a queue of keys and replays it through the keyboard interface,
// without a terminal. Characters run through Parse, whose state lasts between calls, so a token
// may start in one piece and end in the next; End must follow the last piece to catch an unclosed
// one. Modifiers gather in pending_ and leave with the next key. The keyboard calls first refill
// an empty queue from the source, then act on its front key. The screen dump also serves the
// message of a script that ran out.
std::map<std::string, std::string> NamedKeys() {
  std::map<std::string, std::string> keys = {
      {"Enter", "\r"},
      {"Esc", "\x1b"},
      {"Bksp", "\b"},
      {"Tab", "\t"},
      {"{", "{"},
      {"PgUp", ExtendedKey(scan::kPgUp)},
      {"PgDn", ExtendedKey(scan::kPgDn)},
      {"C-PgUp", ExtendedKey(scan::kCtrlPgUp)},
      {"C-PgDn", ExtendedKey(scan::kCtrlPgDn)},
      {"Up", ExtendedKey(scan::kUp)},
      {"Down", ExtendedKey(scan::kDown)},
      {"Left", ExtendedKey(scan::kLeft)},
      {"Right", ExtendedKey(scan::kRight)},
      {"Home", ExtendedKey(scan::kHome)},
      {"End", ExtendedKey(scan::kEnd)},
      {"Ins", ExtendedKey(scan::kInsert)},
      {"Del", ExtendedKey(scan::kDelete)},
  };
  // Relies on consecutive scan codes within each of the four groups: n = 3 gives kF1 + 2 for "F3".
  for (int n = 1; n <= 10; ++n) {
    const std::string f = "F" + std::to_string(n);
    keys[f] = ExtendedKey(scan::kF1 + n - 1);
    keys["S-" + f] = ExtendedKey(scan::kShiftF1 + n - 1);
    keys["C-" + f] = ExtendedKey(scan::kCtrlF1 + n - 1);
    keys["A-" + f] = ExtendedKey(scan::kAltF1 + n - 1);
  }
  return keys;
}

}  // namespace

namespace {

// A bad token is quoted with at most this many of its characters.
constexpr std::size_t kQuotedToken = 40;

std::string Quoted(const std::string& token) {
  if (token.size() <= kQuotedToken) return token;
  return token.substr(0, kQuotedToken) + "...";
}

// The count of {idle N} or {busy N} after its word ("idle", "idle 3"); false
// when the rest is not a blank and a number.
bool CountAfter(const std::string& token, std::size_t word, int fallback, int& count) {
  if (token.size() == word) {
    count = fallback;
    return true;
  }
  // At most nine digits pass, so the value is 999999999 at most and fits an int.
  if (token[word] != ' ' || token.size() == word + 1 || token.size() > word + 10) return false;
  long value = 0;
  for (std::size_t i = word + 1; i < token.size(); ++i) {
    if (token[i] < '0' || token[i] > '9') return false;
    value = value * 10 + (token[i] - '0');
  }
  count = static_cast<int>(value);
  return true;
}

// The character of a text key token ("U+0144"), or 0.
char32_t TextToken(const std::string& token) {
  // Four to six hex digits, capitals only: "U+0144" builds up 0, 1, 20, 324.
  if (token.size() < 6 || token.size() > 8 || token.compare(0, 2, "U+") != 0) return 0;
  char32_t code = 0;
  for (std::size_t i = 2; i < token.size(); ++i) {
    const char c = token[i];
    const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (digit < 0) return 0;
    code = code * 16 + static_cast<char32_t>(digit);
  }
  // Codes below 0xA0 give 0, so the caller reports them as unknown keys.
  return code >= 0xA0 && code <= 0x10FFFF ? code : 0;
}

}  // namespace

void KeyScriptParser::Feed(std::string_view text, std::deque<ScriptKey>& keys) { Parse(text, &keys); }

void KeyScriptParser::Check(std::string_view text) { Parse(text, nullptr); }

void KeyScriptParser::Parse(std::string_view text, std::deque<ScriptKey>* keys) {
  for (const char c : text) {
    if (!inToken_) {
      if (c == '{') {
        inToken_ = true;
        token_.clear();
      } else if (keys != nullptr) {
        pending_.text = std::string(1, c);
        keys->push_back(std::move(pending_));
        // The move leaves the numbers and the flag as they were; without this reset the next key
        // would inherit idle and busy.
        pending_ = ScriptKey{};
      }
      continue;
    }
    // "{{}" is the brace itself: a "}" ends a token only after its first character.
    if (c == '}' && !token_.empty()) {
      Token(keys);
      continue;
    }
    if (c == '}') Fail("empty key name {}");
    token_ += c;
    // Checked at each character, so an unclosed brace fails at its 41st character instead of
    // gathering the rest of the script.
    if (token_.size() > kQuotedToken) Fail("unknown key {" + Quoted(token_) + " in key script");
  }
}

void KeyScriptParser::End() {
  if (!inToken_) return;
  Fail("unclosed {" + Quoted(token_) + " in key script");
}

// A bad script: the parser starts afresh after it.
void KeyScriptParser::Fail(const std::string& message) {
  // Keys already appended to the caller's queue stay there.
  inToken_ = false;
  token_.clear();
  pending_ = ScriptKey{};
  throw std::invalid_argument(message);
}

void KeyScriptParser::Token(std::deque<ScriptKey>* keys) {
  static const std::map<std::string, std::string> named = NamedKeys();
  inToken_ = false;
  // A modifier adds no key and returns, so several can stack: "{idle 2}{busy}x" yields one key
  // with both.
  if (token_.rfind("idle", 0) == 0 && CountAfter(token_, 4, 1, pending_.idle)) return;
  if (token_.rfind("busy", 0) == 0 && CountAfter(token_, 4, 0, pending_.pollsBefore)) {
    pending_.busy = true;
    return;
  }
  const auto it = named.find(token_);
  const char32_t text = TextToken(token_);
  if (it == named.end() && text == 0) Fail("unknown key {" + Quoted(token_) + "} in key script");
  // Comes after the lookup, so that Check still rejects unknown names.
  if (keys == nullptr) return;
  pending_.text = text != 0 ? TextKey(text) : it->second;
  keys->push_back(std::move(pending_));
  pending_ = ScriptKey{};
}

void ScriptedKeyboard::Type(const std::string& script) {
  parser_.Feed(script, keys_);
  parser_.End();
}

void ScriptedKeyboard::Refill() {
  std::string piece;
  // Loops because a piece may complete no key, for example when it holds just a modifier or half a
  // token.
  while (keys_.empty() && source_) {
    piece.clear();
    if (!source_(piece)) {
      // Dropped before End, which may throw, so that an ended source is not called again.
      source_ = nullptr;
      parser_.End();
      return;
    }
    parser_.Feed(piece, keys_);
  }
}

bool ScriptedKeyboard::Empty() {
  Refill();
  return keys_.empty();
}

void ScriptedKeyboard::Exhausted() const {
  std::string message = "the key script ran out";
  if (screen_ != nullptr) message += "; the screen was:\n" + DumpScreen(*screen_);
  throw ScriptExhausted(message);
}

// A script that has run out answers no here instead of throwing. With {busy 2} two polls answer no
// and the third yes.
bool ScriptedKeyboard::KeyWaiting() {
  Refill();
  if (keys_.empty() || !keys_.front().busy) return false;
  if (keys_.front().pollsBefore > 0) {
    --keys_.front().pollsBefore;
    return false;
  }
  return true;
}

// The timeout is ignored and nothing sleeps: {idle 2} makes two calls return false at once, and
// the third sees the key.
bool ScriptedKeyboard::WaitForKey(std::chrono::milliseconds) {
  ThrowIfEndSignal();
  Refill();
  if (keys_.empty()) Exhausted();
  if (keys_.front().idle > 0) {
    --keys_.front().idle;
    ++timeouts;
    return false;
  }
  return true;
}

std::string ScriptedKeyboard::TakeKey() {
  ThrowIfEndSignal();
  Refill();
  if (keys_.empty()) Exhausted();
  std::string text = std::move(keys_.front().text);
  // Removed before onKey runs, so the callback finds the queue already without this key.
  keys_.pop_front();
  if (onKey) onKey(text);
  return text;
}

bool ScriptedKeyboard::TakeIfNext(std::string_view key) {
  Refill();
  if (keys_.empty() || keys_.front().text != key) return false;
  // Goes through TakeKey so that onKey hears of this key too.
  TakeKey();
  return true;
}

std::string DumpScreen(const Screen& screen) {
  std::string out;
  for (int row = 1; row <= kRows; ++row) {
    std::string cells;
    // Rows and columns count from 1.
    for (int col = 1; col <= kCols; ++col) cells.push_back(static_cast<char>(screen.At(row, col).ch));
    out += Cp437ToShownUtf8(cells);
    out += "|\n";
  }
  return out;
}

}  // namespace platform
