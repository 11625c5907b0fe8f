// The scripted keyboard and the screen dump of tests.
#include "platform/scripted.h"

#include <map>

#include "platform/cp437.h"

namespace platform {

namespace {

// Turns a key script into a queue of keys and answers the keyboard calls from its front. Type may
// be called repeatedly, each call adding to the end. KeyWaiting and WaitForKey only use up the
// front key's own counters, and TakeKey removes the key without looking at them. Waiting for or
// taking a key from an empty queue throws, with a dump of the screen if one was given.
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
  for (int n = 1; n <= 10; ++n) {
    const std::string f = "F" + std::to_string(n);
    // For n = 3 this gives 59 + 3 - 1 = 61, and S-F3 below gives 86.
    keys[f] = ExtendedKey(scan::kF1 + n - 1);
    keys["S-" + f] = ExtendedKey(scan::kShiftF1 + n - 1);
    keys["C-" + f] = ExtendedKey(scan::kCtrlF1 + n - 1);
    keys["A-" + f] = ExtendedKey(scan::kAltF1 + n - 1);
  }
  return keys;
}

}  // namespace

void ScriptedKeyboard::Type(const std::string& script) {
  static const std::map<std::string, std::string> named = NamedKeys();
  // Modifiers gather here until a key comes, so "{idle 2}{busy}a" queues one key with both;
  // modifiers with no key after them are dropped.
  Key pending;
  for (std::size_t i = 0; i < script.size(); ++i) {
    if (script[i] != '{') {
      pending.text = std::string(1, script[i]);
      keys_.push_back(pending);
      pending = Key{};
      continue;
    }
    // The search skips one character after the opening brace, so that "{{}" yields the token "{".
    const std::size_t close = script.find('}', i + 2);
    if (close == std::string::npos) throw std::invalid_argument("unclosed { in key script: " + script);
    const std::string token = script.substr(i + 1, close - i - 1);
    i = close;
    if (token.rfind("idle", 0) == 0) {
      // In "idle 3" the number starts at index 5; a bare "idle" means one timeout.
      pending.idle = token.size() > 4 ? std::stoi(token.substr(5)) : 1;
    } else if (token.rfind("busy", 0) == 0) {
      pending.busy = true;
      pending.pollsBefore = token.size() > 4 ? std::stoi(token.substr(5)) : 0;
    } else {
      auto it = named.find(token);
      if (it == named.end()) throw std::invalid_argument("unknown key {" + token + "} in script");
      pending.text = it->second;
      keys_.push_back(pending);
      pending = Key{};
    }
  }
}

void ScriptedKeyboard::Exhausted() const {
  std::string message = "the key script ran out";
  if (screen_ != nullptr) message += "; the screen was:\n" + DumpScreen(*screen_);
  throw ScriptExhausted(message);
}

bool ScriptedKeyboard::KeyWaiting() {
  if (keys_.empty() || !keys_.front().busy) return false;
  // With {busy 2} two polls answer no and the third yes.
  if (keys_.front().pollsBefore > 0) {
    --keys_.front().pollsBefore;
    return false;
  }
  return true;
}

bool ScriptedKeyboard::WaitForKey(std::chrono::milliseconds) {
  if (keys_.empty()) Exhausted();
  if (keys_.front().idle > 0) {
    --keys_.front().idle;
    ++timeouts;
    return false;
  }
  return true;
}

std::string ScriptedKeyboard::TakeKey() {
  if (keys_.empty()) Exhausted();
  std::string text = keys_.front().text;
  // Removed before onKey runs, so the callback sees the queue without this key and may type more.
  keys_.pop_front();
  if (onKey) onKey(text);
  return text;
}

std::string DumpScreen(const Screen& screen) {
  std::string out;
  for (int row = 1; row <= kRows; ++row) {
    for (int col = 1; col <= kCols; ++col) out += Cp437ToUtf8(screen.At(row, col).ch);
    out += "|\n";
  }
  return out;
}

}  // namespace platform
