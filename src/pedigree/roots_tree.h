// Main-menu item 2: the Roots tree, a trunk with spreading roots and the
// names of No. 1, the parents and the grandparents written on it.
#pragma once

#include <array>
#include <string>

namespace frame {
class Frame;
}

namespace pedigree {

class PedigreeTable;

// The tree picture: 25 rows, each drawn whole from its column.
struct PictureRow {
  int col;
  const char* text;
};
extern const std::array<PictureRow, 25> kRootsPicture;

// Where the names of slots 1 to 7 stand on the tree.
struct NamePosition {
  int row, col;
};
extern const std::array<NamePosition, 8> kRootsNamePositions;

inline constexpr int kRootsNameWidth = 22;
inline const std::string kSuppressed = " <will be suppressed> ";

class RootsTree {
 public:
  RootsTree(frame::Frame& frame, PedigreeTable& table);

  // From the first prompt to Esc there.
  void Run();

  // A name centred in 22 columns, halves of a blank going to the even side.
  static std::string Centre(const std::string& name);

 private:
  bool ChoosePeople();
  bool NamesMenu();
  void EnterName(int slot);
  void DrawTree();

  frame::Frame& frame_;
  PedigreeTable& table_;
  bool trunkShown_ = true;
  bool rootsShown_ = true;
  std::string savedTrunk_;
};

}  // namespace pedigree
