// Main-menu item 2: the posterity calculator. It projects a person's number of
// descendants from four values the user may change, and reads no record.
#pragma once

namespace frame {
class Frame;
}

namespace descendant {

// The sum of the generations and the year they end in.
struct Projection {
  double total = 0;
  double targetYear = 0;
  bool overflow = false;  // the total was too large to show; it reads 10^16
};

// The projection for G generations of C children each, P percent of them
// childless, Y years to a generation, counted from `thisYear`.
Projection Project(double generations, double years, double children, double percent, long thisYear);

class Posterity {
 public:
  explicit Posterity(frame::Frame& frame) : frame_(frame) {}

  // Shows the projection and its menu until Esc.
  void Run();

  // The four values keep their latest entries for the whole run of the module.
  double generations = 5;  // G
  double years = 35;       // Y
  double children = 3;     // C
  double percent = 25;     // P

 private:
  void Show();
  // Returns after the value was accepted or Esc was pressed.
  void Edit(int choice);

  frame::Frame& frame_;
};

}  // namespace descendant
