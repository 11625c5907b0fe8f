// What every print run shares: the run's position with its abort rule, the
// copies question, and the page writer that looks for Esc while it prints.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "frame/page_line.h"

namespace frame {

class Console;
class Printer;

// Where a run stands: the copy of the current item, and the range or vector
// walked. An abort sets every position to its last value, so that each loop
// of the run ends after the current item.
struct RunState {
  int copyCount = 1;               // copies of each item, 1 to 32
  int copyCounter = 0;             // the copy being printed
  bool multi = false;              // a range or vector run: no record-number prompt
  long rangeLowest = 0, rangeHighest = 0, rangePosition = 0;
  std::vector<long> vector;        // the vector of a vector run; empty otherwise
  std::size_t vectorPosition = 0;  // from 1

  // The abort: the current copy and the current item become the last ones.
  void EndRun();
};

// The copies question of one module.
struct CopiesQuestion {
  std::string_view prompt;        // row 24, column 5
  int entryLimit = 2;             // keys read for the count
  std::string_view confirmation;  // row 25, column 5, for a count above 1
  bool clearBeforeConfirmation = false;  // rows 24 and 25 cleared before it
  bool noLeaves = false;          // "N" at the confirmation leaves instead of asking again
};

// The count from 1 to 32, confirmed when above 1. Empty after Esc (and after
// "N" where the question says so). Enter alone means 1.
std::optional<int> AskCopies(Console& console, const CopiesQuestion& question);

// Printed lines with CR LF. Before every `linesPerPoll`-th line (never before
// the first) it looks for a waiting key: Esc stops the page.
class PageWriter {
 public:
  PageWriter(Printer& printer, Console& console, int linesPerPoll)
      : printer_(printer), console_(console), linesPerPoll_(linesPerPoll) {}

  // The rows of a layout table, each item's text given by `textOf(item)`.
  template <typename Item, std::size_t N, std::size_t Rows, typename TextOf>
  bool Write(const LayoutLine<Item, N> (&rows)[Rows], TextOf&& textOf) {
    for (const LayoutLine<Item, N>& row : rows) {
      if (!Line(BuildLine(row, textOf))) return false;
    }
    return true;
  }
  // One line with its line end; false once Esc stopped the page.
  bool Line(std::string_view text);
  bool Stopped() const { return stopped_; }
  int Written() const { return written_; }

 private:
  Printer& printer_;
  Console& console_;
  int linesPerPoll_;
  int written_ = 0;
  bool stopped_ = false;
};

}  // namespace frame
