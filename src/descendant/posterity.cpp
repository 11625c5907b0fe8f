// The posterity calculator: the projection, its screen and the editing of its values.
#include "descendant/posterity.h"

#include <cmath>
#include <iterator>
#include <string>

#include "frame/basic_text.h"
#include "frame/frame.h"
#include "frame/menu_prompt.h"

namespace descendant {

namespace {

// Works out how many descendants a person would have after a number of generations and shows the
// result above a menu that changes the four inputs. Run draws the screen through Show, reads a
// choice and hands it to Edit, which writes straight into the public members. Show projects afresh
// from those members at each drawing, so a changed value needs no other update.
constexpr int kMaxGenerations = 99;
constexpr double kOverflowAt = 1e18;
constexpr double kOverflowTotal = 1e16;

constexpr const char* kMenu[] = {
    "1.......To CHANGE THE NUMBER OF GENERATIONS",
    "2.......To CHANGE THE AVE. NO. OF CHILDREN PER DESCENDANT",
    "3.......To CHANGE THE NO. OF YEARS PER GENERATION",
    "4.......To CHANGE THE AVE. PERCENT THAT WILL HAVE NO CHILDREN",
    "Esc.....Return to the DP Main Menu",
};

// The pointer to member lets the one Edit routine store into whichever of the four values was
// chosen.
struct Question {
  const char* text;
  double Posterity::*value;
  bool zeroRefused;
};

// By menu choice 1 to 4.
const Question kQuestions[] = {
    {"Number of Generations?                           (max=99) ", &Posterity::generations, true},
    {"Ave. No. of Children per Descendant?             (max=99) ", &Posterity::children, true},
    {"Ave No. of Years per Generation?                 (max=99) ", &Posterity::years, true},
    {"Ave. Percent who will not have Children?         (max=99) ", &Posterity::percent, false},
};

}  // namespace

// With 5 generations, 35 years, 3 children and 25 percent, the generations are 3, 6.75, 15.19,
// 34.17 and 76.89, which add up to about 136; from the year 2000 the target year is 2175. The
// percentage first counts in generation 2, because the first generation is `children` itself.
Projection Project(double generations, double years, double children, double percent, long thisYear) {
  Projection p;
  double generation = children;
  p.total = children;
  // A count that rounds to 1 or less skips the loop and leaves the total at `children`.
  const long last = std::min<long>(frame::RoundHalfEven(generations), kMaxGenerations);
  for (long i = 2; i <= last; ++i) {
    generation = generation * (100 - percent) * children / 100;
    p.total = generation + p.total;
    // A sum beyond the range of the reals ends the summing like a total too large to show.
    if (!std::isfinite(p.total)) break;
  }
  if (!std::isfinite(p.total) || p.total >= kOverflowAt) {
    p.overflow = true;
    p.total = kOverflowTotal;
  }
  p.targetYear = generations * years + static_cast<double>(thisYear);
  return p;
}

void Posterity::Run() {
  frame::Console& console = frame_.console();
  for (;;) {
    Show();
    const int promptRow = 17;
    for (;;) {
      frame::MenuPrompt(console, promptRow);
      const std::string key = console.ReadEntry(1, frame::HelpId::PosterityMenu);
      if (console.Escaped()) return;
      const long choice = frame::ToWhole(key);
      // The range check also guards the index into kQuestions, which Edit takes as choice - 1.
      if (key.size() == 1 && choice >= 1 && choice <= 4) {
        Edit(static_cast<int>(choice));
        break;
      }
      console.Beep();
    }
  }
}

void Posterity::Show() {
  frame::Console& console = frame_.console();
  // The year is the four characters from position 7 of the date text, counted from 1.
  const long thisYear = frame::ToWhole(frame::Mid(frame_.platform().clock.Date(), 7, 4));
  const Projection p = Project(generations, years, children, percent, thisYear);

  console.Normal();
  console.Cls();
  frame::DrawMenuFrame(frame_.platform().screen);
  // The "##" picture puts a blank before a one-digit count; the same blank on the lines below
  // keeps their left edges aligned.
  const std::string lead = generations < 10 ? " " : "";
  console.PrintAt(
      2, 5,
      frame::Using("## ", generations) + "generations from now, in the year" + frame::Using("#####", p.targetYear));
  console.PrintAt(3, 5, lead + "(assuming an average of" + frame::Using(" ## ", years) + "years per generation)");
  console.PrintAt(4, 5,
                  lead + "if each descendant has an average of" + frame::Using(" ## ", children) +
                      (children < 2 ? "child," : "children,"));
  console.PrintAt(5, 5, lead + "(less a factor of" + frame::Using(" ## ", percent) + "percent who will not have any);");
  // Below 2 children the total can stay small, so it shows two decimals: 1 child at 25 percent
  // over 5 generations gives 3.05.
  const char* totalPicture = children < 2 ? "####################,.##" : "#######################,";
  if (p.overflow) console.PrintAt(25, 1, ". . . OVERFLOW . . .");
  console.PrintAt(6, 5, lead + "your total posterity will be:");
  console.Reverse();
  console.Print(frame::Using(totalPicture, p.total) + " ");
  console.Normal();

  console.PrintAt(9, 5, "Mathematical Calculations Menu:");
  int row = 11;
  for (const char* item : kMenu) console.PrintAt(row++, 5, item);
}

void Posterity::Edit(int choice) {
  frame::Console& console = frame_.console();
  const Question& question = kQuestions[choice - 1];
  // Removes the overflow notice that Show may have left on this row.
  console.ClearRow(25);
  for (;;) {
    console.PrintAt(24, 5, question.text);
    // The previous entry's echo goes before the next one is read.
    const int col = console.Col();
    console.Print("  ");
    console.Locate(24, col);
    const std::string typed = console.ReadEntry(2, frame::HelpId::PosterityFigure);
    if (console.Escaped()) return;
    const double value = frame::Val(typed);
    this->*question.value = value;
    // Val gives 0 for an empty or non-numeric entry, so such an entry is asked again for the first
    // three values but sets the percentage to 0.
    if (question.zeroRefused && value == 0) {
      console.Beep();
      continue;
    }
    return;
  }
}

}  // namespace descendant
