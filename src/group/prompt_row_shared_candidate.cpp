// The Enter-wait prompt that never scrolls its row.
#include "group/prompt_row_shared_candidate.h"

#include <string>

#include "frame/console.h"

namespace group {

// Takes keys until Enter and returns nothing of them. Before each read the cursor is pulled back
// to column 79 if it has passed it, and `position` stops growing there too. Esc and empty keys are
// passed over.
void EnterWaitInRow(frame::Console& console, std::string_view prompt) {
  constexpr int kLastEcho = 79;
  console.Print(prompt);
  int position = 1;
  for (;;) {
    if (console.Col() > kLastEcho) console.Locate(console.Row(), kLastEcho);
    const std::string key = console.ReadKey(position);
    if (key.empty() || key[0] == platform::kEsc) continue;
    if (key[0] == platform::kEnter) return;
    if (key[0] == platform::kBackspace) {
      --position;
    } else if (console.Col() <= kLastEcho) {
      ++position;
    }
  }
}

}  // namespace group
