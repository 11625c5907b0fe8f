// The name finder's window and keys.
#include "frame/name_finder.h"

#include <algorithm>

#include "frame/configuration.h"
#include "frame/console.h"
#include "frame/window_frame.h"
#include "frame/record_file.h"
#include "frame/typed_letters.h"
#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "platform/screen.h"

namespace frame {

namespace {

// clang-format off
// Rows and columns inside the window's frame.
constexpr int kTitleRow = 3, kSearchRow = 4, kFirstListRow = 6, kCountRow = 22, kKeysRow = 23;
// The 16 list rows run from 6 to 21, right above the count on row 22. A larger kListRows would run
// into it.
constexpr int kTextCol = 5, kListCol = 4;
constexpr const char* kTitle      = "Find a person";
constexpr const char* kSearchLabel = "Search: ";
constexpr const char* kKeys       = "Up/Down/PgUp/PgDn: move   Enter: choose   Esc: back";
// clang-format on

constexpr std::size_t kSearchLimit = 40;

std::string CountText(std::size_t n) {
  if (n == 0) return "No one matches";
  if (n == 1) return "1 person matches";
  return std::to_string(n) + " people match";
}

}  // namespace

// The index is built on the first call and kept as long as the finder, so later changes to the PED
// file do not show in it. The caption record's number is passed along so that it is left out of
// the people.
const NameIndex& NameFinder::Index() {
  if (!index_)
    index_ = NameIndex::Read(ped_, config_.PedMaximum(),
                             CaptionRecordNumber(config_.Dbi(dbi::kCaptionRecord), config_.PedMaximum()));
  return *index_;
}

void NameFinder::Draw(const std::string& search, const std::vector<std::uint32_t>& found, std::size_t top,
                      std::size_t highlighted) {
  platform::Screen& screen = console_.platform().screen;
  const NameIndex& index = Index();
  console_.Normal();
  DrawWindowFrame(screen);
  PutWindowText(screen, kTitleRow, kTextCol, kTitle);
  PutWindowText(screen, kSearchRow, kTextCol, kSearchLabel + search);
  for (int r = 0; r < kListRows; ++r) {
    const std::size_t at = top + static_cast<std::size_t>(r);
    // A short list ends here, leaving the rows below it as the frame drew them.
    if (at >= found.size()) break;
    const std::uint32_t person = found[at];
    const int row = kFirstListRow + r;
    if (at == highlighted) {
      console_.Reverse();
      // Blanks the row from edge to edge in reverse first, so that the bar spans the window and
      // not just the text.
      for (int col = kWindowLeft + 1; col < kWindowRight; ++col) screen.Put(row, col, ' ');
    }
    PutWindowText(screen, row, kListCol, index.Row(person));
    console_.Normal();
  }
  PutWindowText(screen, kCountRow, kTextCol, CountText(found.size()));
  PutWindowText(screen, kKeysRow, kTextCol, kKeys);
  // Puts the cursor behind the last search character, counting one column for each byte.
  console_.Locate(kSearchRow, kTextCol + static_cast<int>(std::string_view(kSearchLabel).size() + search.size()));
}

std::optional<long> NameFinder::Choose(std::string search) {
  const NameIndex& index = Index();
  // The characters typed, kept apart from the search that they make: a
  // letter's reading may depend on the next one (Greek).
  std::u32string typed;
  // A search handed in by the caller goes through the same conversion as typed keys, so Backspace
  // can take it back character by character.
  for (const char c : search) typed.push_back(platform::Cp437ToUnicode(static_cast<std::uint8_t>(c)));
  search = TypedSearch(typed);
  // Letters that the code page lacks reach the finder, and only the finder.
  platform::Keyboard& keyboard = console_.platform().keyboard;
  keyboard.TakeText(true);
  // Its destructor turns text input off again on every way out, whether Enter, Esc or an
  // exception.
  struct TextOff {
    platform::Keyboard& keyboard;
    ~TextOff() { keyboard.TakeText(false); }
  } textOff{keyboard};

  // Holds positions in the sorted index, not PED numbers; index.Ped turns the chosen one into a
  // number.
  std::vector<std::uint32_t> found;
  index.Match(search, found);
  std::size_t top = 0, highlighted = 0;
  constexpr auto kPage = static_cast<std::size_t>(kListRows);
  for (;;) {
    Draw(search, found, top, highlighted);
    const std::string key = console_.ReadRawKey(HelpId::NameFinder);
    // An empty list gives 0 rather than wrapping below zero, and the moves below then keep the
    // highlight at 0.
    const std::size_t last = found.empty() ? 0 : found.size() - 1;
    bool refused = false, changed = false;
    const char32_t text = platform::TextKeyCode(key);
    if (text != 0) {
      refused = !TakesTyped(text);
      if (!refused) typed.push_back(text);
      changed = !refused;
    } else if (key.size() == 2 && key[0] == '\0') {
      switch (static_cast<unsigned char>(key[1])) {
        case platform::scan::kUp: highlighted = highlighted > 0 ? highlighted - 1 : 0; break;
        case platform::scan::kDown: highlighted = std::min(highlighted + 1, last); break;
        // The test comes before the subtraction because the numbers are unsigned: from 20 a page
        // up goes to 4, from 10 it stops at 0.
        case platform::scan::kPgUp: highlighted = highlighted > kPage ? highlighted - kPage : 0; break;
        case platform::scan::kPgDn: highlighted = std::min(highlighted + kPage, last); break;
        case platform::scan::kHome: highlighted = 0; break;
        case platform::scan::kEnd: highlighted = last; break;
        default: refused = true;
      }
    } else if (key[0] == platform::kEsc) {
      return std::nullopt;
    } else if (key[0] == platform::kEnter) {
      if (!found.empty()) return index.Ped(found[highlighted]);
      refused = true;
    } else if (key[0] == platform::kBackspace || static_cast<unsigned char>(key[0]) < 32 || key[0] == 127) {
      // Control characters other than Backspace, and code 127, also land here and are refused, as
      // is Backspace with nothing typed.
      refused = key[0] != platform::kBackspace || typed.empty();
      if (!refused) typed.pop_back();
      changed = !refused;
    } else {
      typed.push_back(platform::Cp437ToUnicode(static_cast<std::uint8_t>(key[0])));
      changed = true;
    }
    if (changed) {
      std::string next = TypedSearch(typed);
      // The limit counts the search made from the keys, not the keys themselves, as one character
      // may become several. The character just typed is then dropped and the old search stays.
      if (next.size() > kSearchLimit) {
        typed.pop_back();
        refused = true;
      } else {
        search = std::move(next);
      }
    }
    // A refused key skips the matching and scrolling, so list and highlight stay as they were.
    if (refused) {
      console_.Beep();
      continue;
    }
    if (changed) {
      // The search changed: a new list from its first person.
      index.Match(search, found);
      // The old positions may lie beyond the end of the new list, so both go back to its start.
      top = highlighted = 0;
    }
    // Scrolls just far enough to keep the highlight among the 16 rows: with `top` 0, moving to 16
    // makes `top` 1, and moving above `top` makes that person the first row.
    if (highlighted < top) top = highlighted;
    if (highlighted >= top + kPage) top = highlighted - kPage + 1;
  }
}

}  // namespace frame
