// The run state's abort, the copies question and the page writer.
#include "frame/print_run.h"

#include "frame/basic_text.h"
#include "frame/console.h"
#include "frame/menu_prompt.h"
#include "frame/printer.h"

namespace frame {

void RunState::EndRun() {
  copyCounter = copyCount;
  // Positions count from 1, so the size is the position of the last element, and 0 when the run
  // has no vector.
  vectorPosition = vector.size();
  rangePosition = rangeHighest;
}

namespace {

enum class Answer { Yes, No, Escape };

Answer Confirm(Console& console, const CopiesQuestion& question) {
  if (question.clearBeforeConfirmation) {
    console.ClearRow(24);
    console.ClearRow(25);
  }
  // The loop is left only by Esc, Enter or "N"; after another key the confirmation is printed
  // again.
  for (;;) {
    console.PrintAt(25, 5, question.confirmation);
    const std::string key = console.ReadKey(HelpId::CopiesConfirm);
    if (console.Escaped()) return Answer::Escape;
    if (IsEnter(key)) return Answer::Yes;
    if (key == "N") return Answer::No;
    if (!key.empty()) console.Beep();  // a refused key has had its beep
  }
}

}  // namespace

std::optional<int> AskCopies(Console& console, const CopiesQuestion& question) {
  for (;;) {
    console.ClearRow(24);
    console.ClearRow(25);
    console.PrintAt(24, 5, question.prompt);
    const std::string entry = console.ReadEntry(question.entryLimit, HelpId::Copies);
    if (console.Escaped()) return std::nullopt;
    // Enter alone gives 1, which also skips the confirmation below.
    const long count = entry.empty() ? 1 : ToWhole(entry);
    if (count < 1 || count > 32) {
      console.Beep();
      continue;
    }
    if (count > 1) {
      const Answer answer = Confirm(console, question);
      if (answer == Answer::Escape) return std::nullopt;
      if (answer == Answer::No) {
        // The caller gets the same empty result as after Esc; otherwise the count is asked anew on
        // cleared rows.
        if (question.noLeaves) return std::nullopt;
        continue;
      }
    }
    return static_cast<int>(count);
  }
}

bool PageWriter::Line(std::string_view text) {
  // A stop is final for this writer: later calls print nothing and leave the keyboard alone.
  if (stopped_) return false;
  if (written_ > 0 && written_ % linesPerPoll_ == 0 && console_.EscPressed()) {
    stopped_ = true;
    return false;
  }
  printer_.PrintLine(text);
  ++written_;
  return true;
}

}  // namespace frame
