// The descendants of a chart's person as units of a row: a descendant with
// his or her spouses beside, the children of each marriage in the row below.
// A person met again is a reference box naming the first; a loop in the data
// ends where it closes.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "chart/chart_layout.h"

namespace chart::parts {

class DescendantUnits {
 public:
  // Boxes drawn in full are numbered in the order of the chart: the person
  // No. 1, the others from `laterNumbers` on.
  DescendantUnits(const Tree& tree, long root, int generations, long laterNumbers, std::vector<std::string>& notes);

  // The number of each person drawn in full, by PED number.
  const std::unordered_map<long, long>& Numbers() const { return numbers_; }
  // A box elsewhere refers to the person: the person's box shows its number.
  void Refer(long ped) { referred_[ped] = true; }

  // The boxes and lines, the rows from y 0 down, the leftmost box at x 0.
  void Draw(Layout& layout, const TextMeasure& measure) const;

  static constexpr double kBoxWidth = 130, kBoxHeight = 62, kReferenceHeight = 32;

 private:
  struct Wedding {
    long spouse = 0;  // 0 for children with no spouse named
    std::string date;
    std::vector<int> children;  // units
  };
  // Where a person is drawn in full: the unit of the descendant, or a spouse
  // box beside it.
  struct Owner {
    int unit = 0;
    bool asSpouse = false;
  };
  struct Unit {
    long ped = 0;
    int depth = 0;
    bool reference = false;
    std::vector<Wedding> weddings;
  };
  int Visit(long ped, int depth);
  long NextNumber() { return next_++ == 1 ? 1 : laterNumbers_ + next_ - 3; }

  const Tree& tree_;
  int generations_;
  long laterNumbers_;
  long next_ = 1;
  std::vector<std::string>& notes_;
  std::vector<Unit> units_;
  std::vector<long> path_;
  std::unordered_map<long, long> numbers_;
  std::unordered_map<long, Owner> owners_;
  std::unordered_map<long, bool> referred_;
};

}  // namespace chart::parts
