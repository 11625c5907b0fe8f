// Main-menu item 2: the Fruits tree, a trunk bearing a parent's name and a
// crown bearing the children's names, with leaves scattered over it.
#pragma once

#include <array>
#include <string>

#include "frame/help_texts.h"

namespace frame {
class Frame;
}

namespace group {

class FamilyAssembly;

// One row of the tree picture: drawn whole from its column, with or without
// a line end.
struct FruitsPictureRow {
  int row, col;
  bool lineEnd;
  const char* text;
};
extern const std::array<FruitsPictureRow, 22> kFruitsPicture;

// Where child k's name stands on the tree, in drawing order.
struct FruitPlace {
  int child, row, col;
};
extern const std::array<FruitPlace, 20> kFruitPlaces;

// The blanked margins outside the crown: blanks from column 1, and blanks
// from `rightCol` on.
struct CrownMargin {
  int row, leftBlanks, rightCol, rightBlanks;
};
extern const std::array<CrownMargin, 14> kCrownMargins;

inline constexpr int kFruitWidth = 22;
inline constexpr int kFruitSlots = 22;  // 1 trunk, 2 the spouse, 3 to 22 children 1 to 20
inline const std::string kFruitSuppressed = " <will be suppressed> ";

class FruitsTree {
 public:
  FruitsTree(frame::Frame& frame, FamilyAssembly& assembly);

  // From the family prompt until Esc there.
  void Run();

  // A working-set person's name shortened to fit a branch.
  static std::string ComposeFruitName(const std::string& first, const std::string& middle, const std::string& last);

  // The texts and settings of the tree being made (slots 1 to 22).
  std::string& Slot(int n) { return slots_.at(static_cast<std::size_t>(n)); }
  const std::string& SecondLine(int n) const { return secondLines_.at(static_cast<std::size_t>(n)); }
  bool leavesShown = true;
  std::string leafText = "O";
  std::string leafCount = "M";
  bool trunkIsSpouse = false;
  bool trunkShown = true;
  bool namesShown = true;
  int nameShift = 0;

  // The leaf pattern the names of the branches are framed with.
  std::string LeafPattern() const;
  // Centres the names and frames them with leaves for drawing.
  void FormatNames();

 private:
  enum class Choice { Escape, Family, Generic, Again };

  Choice ChooseFamily();
  Choice LoadFamily(long ped);
  bool ContinueQuestion(frame::HelpId help);
  void ComposeNames();
  void GenericNames();
  void StartSettings();
  bool NamesMenu();
  bool HandleCode(const std::string& code);
  std::string AskText(const std::string& prompt, int limit, frame::HelpId help);
  void DrawTree();
  char Underline() const;

  frame::Frame& frame_;
  FamilyAssembly& assembly_;
  std::array<std::string, kFruitSlots + 1> slots_;
  std::array<std::string, kFruitSlots + 1> secondLines_;
  std::string savedSuppressed_, savedSpouse_;
};

}  // namespace group
