// The Roots tree: choosing the people, the names menu, and the tree picture
// with the names centred on it.
#include "pedigree/roots_tree.h"

#include <algorithm>

#include "frame/basic_text.h"
#include "frame/frame.h"
#include "pedigree/pedigree_table.h"

namespace pedigree {

// Rows 1 to 25; rows 5 and 6 repeat rows 3 and 4.
// clang-format off
const std::array<PictureRow, 25> kRootsPicture = {{
    {20, R"(                |:::::\\\|      )"},
    {20, R"(                |::\::\\\|      )"},
    {20, R"(                |::::\\\\|      )"},
    {20, R"(                |:::\\\\\|      )"},
    {20, R"(                |::::\\\\|      )"},
    {20, R"(                |:::\\\\\|      )"},
    {20, R"(               /////\\\\\\\       )"},
    {20, R"(              ///////\\\\\\\       )"},
    {20, R"(             ////////\\\\\\\\       )"},
    {20, R"(           //////////\\\\\\\\\\      )"},
    {20, R"(         ///////////\\\\\\\\\\\\      )"},
    {20, R"(       //////////\\\\\\\\\\\\\\\\\    )"},
    {20, R"(     /////////           \\\\\\\\\\\     )"},
    {20, R"(  //////////                  \\\\\\\\  )"},
    {19, R"(/////////                        \\\\\\\\     )"},
    { 1, R"(             ///////////                              \\\\\\\\           )"},
    { 1, R"(        ////////\\\\\\\                                \\\\\\\\\\\            )"},
    { 1, R"(      ////       \\\\\\\                                \\\\\\\\\\\\\\         )"},
    { 1, R"(    ////              \\\\                              ///////    \\\\\\      )"},
    { 1, R"(   ////                  \\\                          //////         \\\\\  )"},
    { 1, R"(    \\\                    \\\                      /////              \\\\)"},
    { 1, R"(      \\\                   //                    /////                  ///)"},
    { 1, R"(         \\\               //                   ////                   ///)"},
    { 1, R"(            \\           ///                  ///                   ///  )"},
    { 1, R"(              \\.       .//                .//                   .//   )"},
}};
// clang-format on

// clang-format off
const std::array<NamePosition, 8> kRootsNamePositions = {{
    { 0,  0},
    { 1, 30},  // No. 1 (trunk)
    {15, 13},  // father (left root)
    {16, 47},  // mother (right root)
    {23,  1},  // father's father
    {20, 18},  // father's mother
    {21, 45},  // mother's father
    {24, 58},  // mother's mother
}};
// clang-format on

namespace {

// clang-format off
const std::array<std::string, 8> kGenericNames = {
    "",
    "Me                    ",
    "Father                ",
    "Mother                ",
    "Paternal Grandfather  ",
    "Paternal Grandmother  ",
    "Maternal Grandfather  ",
    "Maternal Grandmother  ",
};

// Indexed by slot, with entry 0 left empty, so that the digit in the text, the key NamesMenu
// accepts and the index into people are the same number. The father of slot n is slot 2n and the
// mother 2n + 1: slot 3, the mother, has her parents in 6 and 7.
const std::array<std::string, 8> kMenuItems = {
    "",
    "1.......Name on the Trunk            ",
    "2.......Father' Name (left Root)     ",
    "3.......Mother's Name (right Root)   ",
    "4.......Father's Father's Name       ",
    "5.......Father's Mother's Name       ",
    "6.......Mother's Father's Name       ",
    "7.......Mother's Mother's Name       ",
};
// clang-format on

constexpr const char* kSuppressItem = "S.......Suppress Name on the Trunk   ";
constexpr const char* kRestoreItem = "R.......Restore Name on the Trunk   ";

// Turns the capitals of typed letters off while a name is typed.
class LowerCaseEntry {
 public:
  // Create this only while capitals are forced: the destructor sets upperCase to true whatever it
  // was before, so the end of a nested guard would switch capitals on too early.
  explicit LowerCaseEntry(frame::Console& console) : console_(console) { console_.upperCase = false; }
  ~LowerCaseEntry() { console_.upperCase = true; }
  // A copy would have a destructor of its own and turn the capitals back on while the first guard
  // is still in use.
  LowerCaseEntry(const LowerCaseEntry&) = delete;
  LowerCaseEntry& operator=(const LowerCaseEntry&) = delete;

 private:
  frame::Console& console_;
};

}  // namespace

// The table is shared with the display and the charts, so names typed or suppressed here are
// written into it and stay until something replaces them.
RootsTree::RootsTree(frame::Frame& frame, PedigreeTable& table) : frame_(frame), table_(table) {}

// Only trailing blanks are dropped; half of the free width goes in front and Pad fills up the
// rest. At a width of 22, "Me" leaves 20 free and gets 10 blanks on each side, while a 19-letter
// name gives 1.5, rounded to the even 2, which leaves 1 at the end.
std::string RootsTree::Centre(const std::string& name) {
  std::string text = frame::RTrim(name);
  // A name made up only of blanks keeps one of them as its text.
  if (text.empty() && !name.empty()) text = name.substr(0, 1);
  const long length = static_cast<long>(text.size());
  if (length == kRootsNameWidth) return text;
  // The floor of 0 matters for a text longer than the width: a negative lead cast to size_t would
  // become a huge count of blanks.
  const long lead = std::max(0L, frame::RoundHalfEven((kRootsNameWidth - length) / 2.0));
  return frame::Pad(frame::Spaces(static_cast<std::size_t>(lead)) + text, kRootsNameWidth);
}

void RootsTree::Run() {
  // Gives the names a width of 22 in NameWidth and keeps ComposeName from adding the PED-number
  // prefix, which is for the chart features only. It must be set before ChoosePeople loads the
  // block.
  table_.feature = kRoots;
  for (;;) {
    // Esc at the opening question is the only way out of this loop. Esc in the names menu skips
    // the drawing and comes back here for another set of people.
    if (!ChoosePeople()) return;
    if (NamesMenu()) DrawTree();
    frame_.console().Cls();
  }
}

// No. 1 by number and the block load, or the generic names. False after Esc.
bool RootsTree::ChoosePeople() {
  frame::Console& console = frame_.console();
  const long maximum = frame_.PedMaximum();
  // Each new set of people starts with both flags on, whatever was suppressed for the last tree.
  trunkShown_ = true;
  rootsShown_ = true;
  for (;;) {
    console.PrintLine();
    console.PrintLine("Press <Esc> to Exit, or . . .");
    console.Print("Press <Enter> to prompt for number, <G> for Generic ");
    const std::string key = console.ReadEntry(1, frame::HelpId::RootsStart);
    console.PrintLine();
    if (console.Escaped()) return false;
    if (key == "G") {
      // Only the names are replaced; PED numbers and dates from an earlier load stay in the table.
      for (std::size_t slot = 1; slot <= 7; ++slot) table_.people[slot].name = kGenericNames[slot];
      return true;
    }

    // A key other than Enter is itself the number.
    std::string entry = key;
    // The opening question reads one character, so typing 7 picks person 7 at once, while a longer
    // number has to go through Enter and the second prompt.
    bool prompt = key.empty();
    for (;;) {
      if (prompt) {
        console.Print("Enter the PED NUMBER of the name on the tree trunk  ");
        entry = console.ReadEntry(6, frame::HelpId::RootsTrunk, frame::EntryMode::PedNumber);
        console.PrintLine();
        // This leaves only the inner loop, so Esc here returns to the opening question and does
        // not end the feature.
        if (console.Escaped()) break;
      }
      const long number = frame::ToWhole(entry);
      if (number >= 1 && number <= maximum) {
        // LoadBlock starts from the number in ped[1] and takes the parents' numbers from the
        // records it reads, so this must come first. With root 1 the slot table maps each slot to
        // the same ancestor number, which is why people can be indexed by slot in this class.
        table_.ped[1] = number;
        table_.LoadBlock(1);
        return true;
      }
      console.Beep();
      if (number > maximum) {
        console.PrintLine();
        console.PrintLine("***** Cannot exceed" + frame::NumberText(maximum));
      }
      // After a number out of range the next pass must read a new entry; without this a bad first
      // key would be tested again forever.
      prompt = true;
    }
  }
}

// The names menu until Enter (true: draw the tree) or Esc (false).
bool RootsTree::NamesMenu() {
  frame::Console& console = frame_.console();
  for (;;) {
    console.Cls();
    console.PrintAt(9, 5, "Names to Appear on the Trunk and Roots:");
    for (std::size_t slot = 1; slot <= 7; ++slot) {
      console.PrintAt(10 + static_cast<int>(slot), 5, kMenuItems[slot]);
      console.Reverse();
      console.Print(" " + table_.people[slot].name + " ");
      console.Normal();
    }
    // Choice A has cleared the flag: the menu has been drawn once more with the suppressed names,
    // and the tree follows without another key being asked for.
    if (!rootsShown_) {
      console.Pause();
      return true;
    }
    console.PrintAt(18, 5, trunkShown_ ? kSuppressItem : kRestoreItem);
    console.PrintAt(19, 5, "A.......Suppress All Names (Display Roots Only)");
    console.PrintAt(20, 5, "Enter...Continue with names as shown above");
    console.Locate(21, 5);
    console.PrintLine("Esc.....Prompt for another set of Roots");
    console.PrintLine();
    // The row is kept so that each try reads at the same place. The key goes at column 5, where
    // the prompt has two blanks in front of its arrow.
    const int row = console.Row();
    console.PrintAt(row, 5, "  <-----Press a Number from 1-7 to Change a Name ");

    bool redisplay = false;
    while (!redisplay) {
      console.Locate(row, 5);
      const std::string key = console.ReadEntry(1, frame::HelpId::RootsChange);
      if (console.Escaped()) return false;
      if (key.empty()) return true;  // Enter
      // Valid choices, and an S or R that does not apply, redraw the whole menu; only an unknown
      // key stays in this loop and is read again.
      redisplay = true;
      std::string& trunk = table_.people[1].name;
      if (key == "S" && trunkShown_) {
        // The test of trunkShown_ protects the saved name: a second S would otherwise store the
        // suppressed text over it, and R could not bring the name back.
        savedTrunk_ = trunk;
        trunk = kSuppressed;
        trunkShown_ = false;
      } else if (key == "R" && !trunkShown_) {
        trunk = savedTrunk_;
        trunkShown_ = true;
      } else if (key == "S" || key == "R") {
        console.Beep();
      } else if (key == "A") {
        // The names are overwritten without being saved, so they come back only through a new
        // choice of people.
        for (std::size_t slot = 1; slot <= 7; ++slot) table_.people[slot].name = kSuppressed;
        trunkShown_ = false;
        rootsShown_ = false;
      } else if (key.size() == 1 && key[0] >= '1' && key[0] <= '7') {
        EnterName(key[0] - '0');
      } else {
        console.Beep();
        redisplay = false;
      }
    }
  }
}

// A new name for slot 1 to 7, typed as it should stand (no capitals forced).
void RootsTree::EnterName(int slot) {
  frame::Console& console = frame_.console();
  std::string entry;
  {
    // The block ends the life of the guard as soon as a name is accepted, and the return after Esc
    // does the same, so NamesMenu reads its letter keys in capitals again.
    const LowerCaseEntry lowerCase(console);
    for (;;) {
      console.PrintAt(25, 5, "Enter new name for" + frame::NumberText(slot) + "(max 22 chars) ");
      entry = console.ReadEntry(kRootsNameWidth, frame::HelpId::RootsName);
      // Esc means back: the name stays as it was.
      if (console.Escaped()) return;
      if (!entry.empty()) break;
      console.Beep();
    }
  }
  // Padding gives a short name the full width, so its reverse-video bar in the menu does not
  // shrink to the typed letters.
  table_.people[static_cast<std::size_t>(slot)].name = frame::Pad(entry, kRootsNameWidth);
}

// The picture with the centred names; a line read at row 25 ends it.
void RootsTree::DrawTree() {
  frame::Console& console = frame_.console();
  // The slots themselves are centred: a later load stopped by Esc shows them so.
  for (std::size_t slot = 1; slot <= 7; ++slot) table_.people[slot].name = Centre(table_.people[slot].name);

  console.Cls();
  for (int row = 1; row <= 25; ++row) {
    const PictureRow& line = kRootsPicture[static_cast<std::size_t>(row - 1)];
    console.Locate(row, line.col);
    // Rows 21 to 25 have no line end, so the screen does not scroll.
    if (row <= 20) {
      console.PrintLine(line.text);
    } else {
      console.Print(line.text);
    }
  }
  console.Reverse();
  // The names come after the picture because they are printed over it. The father's, for example,
  // starts at row 15, column 13, and at a width of 22 covers columns 13 to 34.
  for (std::size_t slot = 1; slot <= 7; ++slot) {
    // Slot 1 has a flag of its own because S hides the trunk name alone, while A clears both
    // flags.
    const bool shown = slot == 1 ? trunkShown_ : rootsShown_;
    const NamePosition& at = kRootsNamePositions[slot];
    if (shown) console.PrintAt(at.row, at.col, table_.people[slot].name);
  }
  console.Normal();
  console.Locate(25, 1);
  console.EnterWait(" ", frame::HelpId::RootsWait);
}

}  // namespace pedigree
