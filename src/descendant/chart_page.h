// The page of the 12- and 4-generation descendant charts: the heading with
// the page number, and the page eject at the page-eject line.
#pragma once

#include <string>
#include <string_view>

namespace frame {
class Frame;
}

namespace descendant {

struct FamilySlot;

// The chart start: the screen names the root; unless `ask` is false, Enter
// or any key begins and Esc leaves. False after Esc.
bool ChartStart(frame::Frame& frame, long root, bool ask);

class ChartPage {
 public:
  ChartPage(frame::Frame& frame, const FamilySlot& root, const std::string& rootBirthDate)
      : frame_(frame), root_(root), rootBirthDate_(rootBirthDate) {}

  // Page number and line count back to 0, then the first heading.
  void Start();
  // Two empty lines, the title line with the page number, a line of one blank.
  void Heading();
  // One line; a page at its page-eject line is ejected (code and heading) first.
  void Line(std::string_view text);
  void EmptyLine();

  int page = 0;
  int lineCount = 0;

 private:
  void EjectIfFull();

  frame::Frame& frame_;
  const FamilySlot& root_;
  const std::string& rootBirthDate_;
};

}  // namespace descendant
