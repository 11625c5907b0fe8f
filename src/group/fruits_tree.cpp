// The Fruits tree: the family or the generic names, the names menu, and the
// picture with its random leaves and the names on the branches.
#include "group/fruits_tree.h"

#include <algorithm>
#include <vector>

#include "frame/basic_text.h"
#include "frame/frame.h"
#include "group/family_assembly.h"

namespace group {

// Rows 4 to 25 of the picture; rows 1 to 3 stay empty. Rows 9 to 22 end
// with a line end.
// clang-format off
const std::array<FruitsPictureRow, 22> kFruitsPicture = {{
    { 4,  1, false, R"(    ////.               .\\      .\\       .\\\\                       .\\\  )"},
    { 5,  1, false, R"( /////                     \\      \\         \\\\                        \\\\ )"},
    { 6,  1, false, R"(///                         \\\     \\\         \\\\                        \\\)"},
    { 7,  1, false, R"(\\                           \\\     \\\\         \\\                        //)"},
    { 8,  1, false, R"(\\\                         ///        \\\\        \\\\                    ////)"},
    { 9,  1, true , R"( \\\\                     ////          \\\\\        \\\\                  ////)"},
    {10,  1, true , R"(   \\\\\\               /////            ////          \\\\\             ///// )"},
    {11,  1, true , R"(      \\\\\\\         /////             ////            \\\\\          /////   )"},
    {12,  1, true , R"(         \\\\\\\\\\//////             /////              \\\\\       /////    )"},
    {13,  3, true , R"(          \\\\\\\/////              /////               \\\\\\\///////   )"},
    {14,  8, true , R"(         \\\////\              //////              ///////// )"},
    {15, 16, true , R"(    \\\\\\             //////           //////  )"},
    {16, 19, true , R"(    \\\\\           //////       /////// )"},
    {17, 22, true , R"(    \\\\\         //////   ///////  )"},
    {18, 23, true , R"(     \\\\\       ////// //////    )"},
    {19, 24, true , R"(      \\\\\\\   ///////////     )"},
    {20, 25, true , R"(       \\\\\\\\/////////      )"},
    {21, 26, true , R"(        \:\\\\\///////      )"},
    {22, 27, true , R"(        \\:\\://////      )"},
    {23, 27, false, R"(         |\::\////|       )"},
    {24, 27, false, R"(         |::::////|       )"},
    {25, 27, false, R"(         |:::::///|       )"},
}};

// The first number is the child, the next two the row and column of its name. Children 1 to 20
// appear once each, two to a row, on the odd rows 3 to 21, because the row below a name takes its
// second line.
const std::array<FruitPlace, 20> kFruitPlaces = {{
    {20,  3,  9}, {19,  3, 42},
    { 1,  5,  4}, { 2,  5, 46},
    {17,  7,  4}, {13,  7, 48},
    { 3,  9,  6}, { 4,  9, 49},
    {16, 11,  8}, {12, 11, 50},
    { 5, 13,  9}, { 6, 13, 49},
    {15, 15, 11}, {11, 15, 48},
    { 7, 17, 14}, { 8, 17, 47},
    {18, 19, 17}, {14, 19, 45},
    { 9, 21, 18}, {10, 21, 44},
}};

// Each entry gives a row, the blanks from column 1, then the column and count of the blanks on the
// right. Every right part ends at column 79: in row 1, 62 + 18 - 1 = 79. Rows 4 to 12 have no
// entry, so leaves there may reach both edges.
const std::array<CrownMargin, 14> kCrownMargins = {{
    { 1, 17, 62, 18},
    { 2,  8, 71,  9},
    { 3,  5, 75,  5},
    {13,  1, 79,  1},
    {14,  1, 78,  2},
    {15,  2, 77,  3},
    {16,  5, 77,  3},
    {17,  6, 74,  6},
    {18,  8, 72,  8},
    {19, 13, 66, 14},
    {20, 14, 68, 12},
    {21, 14, 65, 15},
    {22, 22, 55, 25},
    {23, 22, 55, 25},
}};
// clang-format on

namespace {

constexpr const char* kExitLine = "Press <Esc> to Exit or . . .";
constexpr const char* kContinueQuestion = "Press <Esc> to Exit or Press <Enter> to Continue ";
// The number of leaf positions drawn, whatever the leaf count. It must not fall below the largest
// count in DrawTree (999 for "L"), which indexes the same vectors.
constexpr int kLeafDraws = 999;

// The names menu's item text of child k.
std::string ChildItem(int k) {
  const std::string number = std::to_string(k);
  // Three dots after one digit and two after two digits keep "Child #" in one column. The width of
  // 15 equals that of "TN..Trunk Name ", so all the names in the left half of the menu line up.
  return frame::Pad(number + std::string(k <= 9 ? "..." : "..") + "Child #" + number, 15);
}

// The position of the first blank (from 1) in the first `length` characters, or 0.
std::size_t FirstBlank(const std::string& text) {
  const std::size_t at = text.find(' ');
  // Counting from 1 lets the result serve as a length that includes the blank: "John " gives 5,
  // and Left with 5 keeps "John ".
  return at == std::string::npos ? 0 : at + 1;
}

// Typed names keep their small letters; capitals come back on every way out.
struct SmallLetters {
  explicit SmallLetters(frame::Console& console) : console(console) { console.upperCase = false; }
  // Sets capitals on instead of the earlier value, so a guard inside another one would end the
  // small letters of the outer one too.
  ~SmallLetters() { console.upperCase = true; }
  SmallLetters(const SmallLetters&) = delete;
  SmallLetters& operator=(const SmallLetters&) = delete;
  frame::Console& console;
};

}  // namespace

FruitsTree::FruitsTree(frame::Frame& frame, FamilyAssembly& assembly) : frame_(frame), assembly_(assembly) {}

// Each round makes one tree: choose the names, change them in the menu, format them, draw them,
// wait. Only Esc at the first family prompt leaves the loop; every other way out leads back to
// that prompt.
void FruitsTree::Run() {
  frame::Console& console = frame_.console();
  for (;;) {
    const Choice choice = ChooseFamily();
    // A tree is one picture, not a pass of the all-spouses mode.
    assembly_.set.passState = 0;
    if (choice == Choice::Escape) return;
    if (choice == Choice::Again) continue;
    // Generic child names are short, and the slots of children left out are empty. Padding gives
    // the menu's reverse bars one width, and FormatNames later turns an all-blank slot back into
    // an empty one.
    for (int n = 3; n <= kFruitSlots; ++n) Slot(n) = frame::Pad(Slot(n), kFruitWidth);
    StartSettings();
    if (!NamesMenu()) {
      console.Cls();
      continue;
    }
    // Must run once per set of names, after the menu: it writes leaves into the name texts
    // themselves and takes the leaf settings as they then stand. DrawTree needs its nameShift and
    // second lines.
    FormatNames();
    DrawTree();
    console.Locate(25, 1);
    console.EnterWaitInRow(" ", frame::HelpId::FruitsWait);
    console.Cls();
  }
}

// The family prompt: a family by its trunk person, or the generic names.
FruitsTree::Choice FruitsTree::ChooseFamily() {
  frame::Console& console = frame_.console();
  const long maximum = frame_.PedMaximum();
  console.Cls();
  // Emptying the set on each entry keeps persons of an abandoned or earlier family out of the next
  // tree, since loading skips the slots that have no child.
  assembly_.ClearFamilySet();
  console.Cls();
  for (;;) {
    console.PrintLine(kExitLine);
    console.Print("Press <Enter> to prompt for number, <G> for Generic ");
    const std::string key = console.ReadEntry(1, frame::HelpId::FruitsStart);
    console.PrintLine();
    if (console.Escaped()) return Choice::Escape;
    if (key == "G") {
      GenericNames();
      return Choice::Generic;
    }
    // Any other key is itself the number.
    std::string entry = key;
    // Enter alone asks for the number. Any other key goes straight to the range check, so typing 7
    // loads PED record 7 without a second prompt.
    bool ask = key.empty();
    for (;;) {
      if (ask) {
        console.Print("Enter the PED NUMBER of the name on the tree trunk  ");
        entry = console.ReadEntry(6, frame::HelpId::FruitsTrunk, frame::EntryMode::PedNumber);
        console.PrintLine();
        // Esc at the number prompt only leaves the inner loop and shows the first prompt again; it
        // does not leave the Fruits tree.
        if (console.Escaped()) break;
      }
      // From here on a rejected entry leads to the number prompt, even if it was the single key
      // typed at the first prompt. Without this the same key would be checked forever.
      ask = true;
      const long n = frame::ToWhole(entry);
      if (n < 1) {
        console.Beep();
        continue;
      }
      if (n > maximum) {
        console.Beep();
        console.PrintLine();
        console.PrintLine(frame_.texts().cannotExceed + frame::Str(maximum));
        continue;
      }
      return LoadFamily(n);
    }
  }
}

// The family of trunk person `ped` through the assembly's steps; Again
// starts the family prompt over.
FruitsTree::Choice FruitsTree::LoadFamily(long ped) {
  frame::Console& console = frame_.console();
  FamilySet& set = assembly_.set;
  // The sheet purposes can put a PED-number prefix before first names; the display purpose keeps
  // it off the fruits.
  assembly_.purpose = Purpose::Display;
  if (assembly_.LoadPersonFull(kMainSlot, ped) != LoadStatus::Loaded) return Choice::Again;
  PersonSlot& person = set.Slot(kMainSlot);
  // RoleWord and OtherRole of the set depend on this flag, so it is set before the spouse is
  // chosen.
  set.mainIsWife = person.IsFemale();

  // Without a GRP record there is no child list. Going on is allowed, but the child slots stay
  // empty.
  if (person.grpNumber < 1) {
    console.Beep();
    console.PrintLine();
    console.PrintLine("GRP rec is 0, check PED rec" + frame::NumberText(ped) + "GRP pointer.");
    if (!ContinueQuestion(frame::HelpId::GrpPointerZero)) return Choice::Again;
  } else {
    assembly_.LoadFamilyRecord(kMainSlot, person.grpNumber);
    // The child list belongs to the GRP record read last, so the children are loaded before a
    // spouse's record replaces it further down. Child k goes to slot k + 4, and a zero entry
    // leaves its slot empty rather than moving the later children up.
    for (int k = 1; k <= kChildCount; ++k) {
      const long child = set.ChildListEntry(k);
      if (child != 0) assembly_.LoadPersonFull(kFirstChildSlot - 1 + k, child);
    }
    // Needs the full load first, because the pointer to the child's spouse #1 comes from the
    // child's own PED record. For these slots the brief load fills only the spouse's name.
    for (int slot = kFirstChildSlot; slot <= kLastChildSlot; ++slot) {
      if (set.Slot(slot).pedNumber > 0) assembly_.LoadPersonBrief(slot, set.Slot(slot).spouse[0]);
    }
  }

  if (person.spouse[0] < 1) {
    console.PrintLine();
    console.PrintLine("***** Spouse #1 PED rec is 0, check PED rec" + frame::NumberText(ped) + "spouse pointer.");
    console.Beep();
    console.PrintLine();
    if (!ContinueQuestion(frame::HelpId::SpousePointerZero)) return Choice::Again;
  }

  // Sets selectedPointer, childrenParent and childrenParentIndex, on which all the steps below
  // depend.
  if (!assembly_.ChooseSpouse()) return Choice::Again;
  // The spouse that points to the children is judged by its index: 0 is the
  // main person, whatever PED number the choice left.
  if (set.childrenParentIndex > 0) {
    // Index 1 to 3 means slot 2 to 4, so spouse #2 is in slot 3. The full load is needed because
    // the brief one brings names and dates but no GRP pointer.
    const int slot = set.childrenParentIndex + 1;
    assembly_.LoadPersonFull(slot, set.childrenParent);
    const long grp = set.Slot(slot).grpNumber;
    if (grp < 1) {
      console.Beep();
      console.PrintLine();
      console.PrintLine("Spouse's GRP rec is 0, check PED rec" + frame::NumberText(set.childrenParent) +
                        "GRP pointer.");
      console.PrintLine();
      if (!ContinueQuestion(frame::HelpId::SpouseGrpPointerZero)) return Choice::Again;
    } else {
      // Reading the spouse's record replaces the child list while the child slots still hold the
      // main person's children. The marking compares the two, so it must follow directly. If the
      // spouse has no GRP record and the user goes on, this marking is skipped.
      if (assembly_.LoadFamilyRecord(slot, grp) != LoadStatus::Loaded) return Choice::Again;
      assembly_.MarkChildrenOfSpouse();
    }
  }

  ComposeNames();

  // Only the selected spouse stays among slots 2 to 4 of the saved family;
  // with no spouse selected (the main person pointing to the children of
  // several spouses) all of them stay.
  switch (set.selectedPointer) {
    case 1: set.Slot(3).pedNumber = set.Slot(4).pedNumber = 0; break;
    case 2: set.Slot(2).pedNumber = set.Slot(4).pedNumber = 0; break;
    case 3: set.Slot(2).pedNumber = set.Slot(3).pedNumber = 0; break;
    default: break;
  }
  // Comes after the unselected spouses are zeroed, because it counts and copies the PED numbers
  // that remain. Zeroing them leaves the composed fruit names untouched.
  assembly_.FinishFamily();
  return Choice::Family;
}

// What is typed is thrown away: every answer other than Esc means yes.
bool FruitsTree::ContinueQuestion(frame::HelpId help) {
  frame::Console& console = frame_.console();
  console.Print(kContinueQuestion);
  console.ReadEntry(1, help);
  console.PrintLine();
  return !console.Escaped();
}

// Fits a name into 22 characters: first the whole name, then without the middle name, then with
// letters cut from the first name, at last from the last name. "Christopher Alexander Montgomery"
// has 32 characters; without the middle name it is exactly 22 and stays so.
std::string FruitsTree::ComposeFruitName(const std::string& first, const std::string& middle,
                                         const std::string& last) {
  // The added blank guarantees that FirstBlank finds one even in a full field. Only the first word
  // of each field survives: "Mary Ann" becomes "Mary ". The first and middle names keep one blank
  // after them, the last name none.
  std::string f = frame::Pad(first, kFirstNameWidth) + " ";
  std::size_t p1 = FirstBlank(f);
  f = frame::Left(f, p1);
  std::string m = frame::Pad(middle, kMiddleNameWidth) + " ";
  m = frame::Left(m, FirstBlank(m));
  std::string s = frame::Pad(last, kLastNameWidth) + " ";
  std::size_t p3 = FirstBlank(s);
  s = frame::Left(s, p3 - 1);

  const std::size_t width = kFruitWidth;
  // Adds at most 17 blanks, so a text under 5 characters stays shorter than 22. An empty person
  // gives two blanks here and 19 after padding; Run pads the child slots to full width.
  auto padded = [width](const std::string& text) { return frame::Left(text + frame::Spaces(17), width); };
  std::string name = f + m + s;
  if (name.size() < width) {
    name = padded(name);
  } else if (name.size() > width) {
    name = f + s;
    if (name.size() < width) name = padded(name);
  }
  for (int attempt = 1; attempt <= 4; ++attempt) {
    if (name.size() <= width || f.size() <= 2) continue;
    // p1 counts the blank that is put back below, so the first cut takes 2 to lose one letter.
    // "Christopher Throckmorton" has 24 characters: p1 goes from 12 to 10 and gives "Christophe ",
    // then to 9 and gives "Christoph ", which makes 22.
    p1 -= attempt == 1 ? 2 : 1;
    f = frame::Left(f, p1) + " ";
    name = f + s;
  }
  for (int attempt = 1; attempt <= 2; ++attempt) {
    if (name.size() <= width || s.size() <= 2) continue;
    // The first cut here only swaps the last letter for a blank, so the length stays the same; the
    // second one shortens it. With 12 and 14 letters, 27 characters become 23 by the first-name
    // cuts, stay 23, then reach 22.
    --p3;
    s = frame::Left(s, p3 - 1) + " ";
    name = f + s;
  }
  return frame::Left(name, width);
}

// The fruit slots from the working set: the trunk, the spouse of the
// children, and the children of that spouse.
void FruitsTree::ComposeNames() {
  const FamilySet& set = assembly_.set;
  slots_.fill({});
  secondLines_.fill({});
  // Fruit slot 1 is the trunk, 2 the spouse, and 3 to 22 are children 1 to 20, two lower than in
  // the working set.
  const int index = set.childrenParentIndex;
  const bool severalSpouses = set.spousePresent[1] || set.spousePresent[2];
  for (int a = 1; a <= kSlotCount; ++a) {
    const PersonSlot& slot = set.Slot(a);
    const std::string name = ComposeFruitName(slot.firstName, slot.middleName, slot.lastName);
    if (a == 1) {
      Slot(1) = name;
    } else if (a == 2) {
      // Spouse #1 is written first and replaced by slot 3 or 4 when that spouse points to the
      // children. With several spouses and the main person pointing to the children, no single
      // spouse fits and the name stays empty.
      Slot(2) = severalSpouses && index == 0 ? std::string() : name;
    } else if (a == 3 || a == 4) {
      if (index == a - 1) Slot(2) = name;
    } else {
      // Only the mark "0" drops a child. An empty mark means no marking was done, and the name is
      // kept.
      Slot(a - 2) = slot.childMark == "0" ? std::string() : name;
    }
  }
}

void FruitsTree::GenericNames() {
  slots_.fill({});
  secondLines_.fill({});
  Slot(1) = "Father                ";
  Slot(2) = "Mother                ";
  for (int k = 3; k <= kFruitSlots; ++k) Slot(k) = "Child #" + frame::Str(k - 2);
}

// Every tree starts from these settings, so suppressed names or leaves of the last tree do not
// carry over.
void FruitsTree::StartSettings() {
  leavesShown = true;
  leafText = "O";
  leafCount = "M";
  trunkIsSpouse = false;
  trunkShown = true;
  namesShown = true;
  nameShift = 0;
}

// The names menu until Enter (true: draw) or Esc (false).
bool FruitsTree::NamesMenu() {
  frame::Console& console = frame_.console();
  auto shown = [&console](const std::string& text) {
    console.Reverse();
    console.Print(" " + text + " ");
    console.Normal();
  };
  for (;;) {
    console.Cls();
    console.PrintAt(1, 2, "Names (`Fruits') to Appear in the Branches:");
    // Odd children stand on the left and even ones on the right. Row r = 10 shows children 19 and
    // 20 from slots 21 and 22.
    for (int r = 1; r <= 10; ++r) {
      console.PrintAt(1 + r, 2, ChildItem(2 * r - 1));
      shown(Slot(2 * r + 1));
      console.PrintAt(1 + r, 41, ChildItem(2 * r));
      shown(Slot(2 * r + 2));
    }
    console.PrintAt(12, 2, "TN..Trunk Name ");
    shown(Slot(1));
    if (leavesShown) {
      console.PrintAt(13, 2, "LF..Leaf Char. ");
      shown(leafText);
      console.PrintAt(14, 2, "LC..Leaf Count ");
      shown(leafCount);
    }
    // After SA the suppressed names are shown once, then the tree is drawn without another
    // question, so no restore code can follow.
    if (!namesShown) {
      console.Pause();
      return true;
    }
    console.PrintAt(16, 5, leavesShown ? "SL......Suppress Leaves on Tree " : "RL......Restore Leaves on Tree  ");
    console.PrintAt(17, 5, trunkIsSpouse ? "RS......Restore Name on Trunk (no longer spouse)"
                                         : "CS......Change Name on Trunk to Spouse");
    console.PrintAt(18, 5, trunkShown ? "ST......Suppress Name on the Trunk   "
                                      : "RT......Restore Name on the Trunk (no longer suppressed) ");
    console.PrintAt(19, 5, "SA......Suppress All Names (Display Tree Only)");
    console.PrintAt(20, 5, "Enter...Continue with names as shown above");
    console.Locate(21, 5);
    console.PrintLine("Esc.....Prompt for another set of Fruits");
    console.PrintLine();
    const int row = console.Row();
    console.PrintAt(row, 5, "   <----Enter N or a Number from 1-20 to Change a Name ");

    for (;;) {
      console.Locate(row, 5);
      const std::string entry = console.ReadEntry(2, frame::HelpId::FruitsChange);
      if (console.Escaped()) return false;
      if (entry.empty()) return true;
      const long n = frame::ToWhole(entry);
      // A number above 20 beeps and asks again on the same menu. Values below 1 go on to
      // HandleCode, which is how the letter codes get there.
      if (n > kChildCount) {
        console.Beep();
        continue;
      }
      if (n >= 1) {
        const std::string name =
            AskText("Enter new name for child" + frame::NumberText(n) + "(max 22 chars) ", kFruitWidth, frame::HelpId::FruitsName);
        if (!name.empty()) Slot(static_cast<int>(n) + 2) = frame::Pad(name, kFruitWidth);
      } else if (!HandleCode(entry)) {
        console.Beep();
      }
      // Leaving the inner loop redraws the whole menu, so a changed name or setting shows at once.
      break;
    }
  }
}

// One code of the names menu; false for a code it does not know.
bool FruitsTree::HandleCode(const std::string& code) {
  // A known code that does not fit the present state, such as RL with leaves shown, beeps here and
  // still returns true. The menu beeps only on false, so there is one beep either way.
  frame::Console& console = frame_.console();
  if (code == "ST") {
    if (!trunkShown) {
      console.Beep();
    } else {
      savedSuppressed_ = Slot(1);
      Slot(1) = kFruitSuppressed;
      trunkShown = false;
    }
  } else if (code == "CS") {
    if (trunkIsSpouse) {
      console.Beep();
    } else {
      savedSpouse_ = Slot(1);
      // The spouse's name reaches the picture only this way, because DrawTree prints slot 1 and
      // the child slots but never slot 2.
      Slot(1) = Slot(2);
      trunkIsSpouse = true;
    }
  } else if (code == "SL") {
    if (!leavesShown) {
      console.Beep();
    } else {
      leavesShown = false;
    }
  } else if (code == "RT") {
    if (trunkShown) {
      console.Beep();
    } else {
      Slot(1) = savedSuppressed_;
      trunkShown = true;
    }
  } else if (code == "RS") {
    if (!trunkIsSpouse) {
      console.Beep();
    } else {
      Slot(1) = savedSpouse_;
      trunkIsSpouse = false;
    }
  } else if (code == "RL") {
    if (leavesShown) {
      console.Beep();
    } else {
      leavesShown = true;
    }
  } else if (code == "SA") {
    // No name is saved, as nothing can bring them back: namesShown makes the menu end on its next
    // pass.
    for (int n = 1; n <= kFruitSlots; ++n) Slot(n) = kFruitSuppressed;
    trunkShown = false;
    namesShown = false;
  } else if (code == "LF") {
    const std::string leaf = AskText("Enter new leaf character (max 2 chars) ", 2, frame::HelpId::FruitsName);
    if (!leaf.empty()) leafText = leaf;
  } else if (code == "LC") {
    for (;;) {
      console.ClearRow(24);
      console.ClearRow(25);
      console.PrintAt(25, 5, "How Many Leaves? (M=Med, F=Few, L=Lots) ");
      // Read without the SmallLetters guard, so the entry is in capitals and can match the letters
      // below.
      const std::string key = console.ReadEntry(1, frame::HelpId::FruitsLeaves);
      // Esc keeps the count as it was.
      if (console.Escaped()) break;
      if (key == "L" || key == "F" || key == "M") {
        leafCount = key;
        break;
      }
      console.Beep();
    }
  } else if (code == "TN") {
    const std::string name = AskText("Enter new name for Trunk (max 22 chars) ", kFruitWidth, frame::HelpId::FruitsName);
    if (!name.empty()) Slot(1) = frame::Pad(name, kFruitWidth);
  } else {
    return false;
  }
  return true;
}

// A typed text at row 25 as it is typed; an empty entry beeps and asks again.
// Empty after Esc, which leaves the text as it was.
std::string FruitsTree::AskText(const std::string& prompt, int limit, frame::HelpId help) {
  frame::Console& console = frame_.console();
  const SmallLetters smallLetters(console);
  for (;;) {
    console.ClearRow(24);
    console.ClearRow(25);
    console.PrintAt(25, 5, prompt);
    const std::string entry = console.ReadEntry(limit, help);
    // An empty entry never leaves the loop, so callers can take an empty result as Esc and keep
    // the old text.
    if (console.Escaped()) return {};
    if (!entry.empty()) return entry;
    console.Beep();
  }
}

std::string FruitsTree::LeafPattern() const {
  const std::string spacer = leafCount == "L" ? " " : leafCount == "F" ? "   " : "  ";
  std::string pattern;
  // A leaf and its spacer take at least 2 characters, so 22 repeats give 44 or more, and cutting
  // to 22 always fills the line. "O" with "M" gives "O  O  O  ".
  for (int i = 0; i < kFruitWidth; ++i) pattern += leafText + spacer;
  return pattern;
}

char FruitsTree::Underline() const {
  // The printer settings decide the underline character, though the tree is drawn on the screen.
  const frame::Printer& printer = frame_.printer();
  const bool graphics =
      printer.On(9) || frame_.Proginfo(printer.CurrentPrinter() == 2 ? frame::entry::kBoxesPrinter2 : frame::entry::kBoxesPrinter1) == "Y";
  return graphics ? static_cast<char>(196) : '-';
}

void FruitsTree::FormatNames() {
  const std::string pattern = LeafPattern();
  const char underline = Underline();
  // Without leaves only the trunk and the spouse are centred; the child names are left as they are
  // and trimmed at the end.
  const int lastSlot = leavesShown ? kFruitSlots : 2;
  for (int n = 1; n <= lastSlot; ++n) {
    std::string& name = Slot(n);
    std::string& second = secondLines_.at(static_cast<std::size_t>(n));
    std::string text = frame::RTrim(name);
    // An all-blank name is cut to one blank here and cleared by the next test together with its
    // second line, so no underline or leaves mark a missing child.
    if (text.empty() && !name.empty()) text = name.substr(0, 1);
    if (text.empty() || text == " ") {
      name.clear();
      second.clear();
      continue;
    }
    std::string prefix;
    if (text.size() == static_cast<std::size_t>(kFruitWidth)) {
      name = text;
    } else {
      // Halves round to the even number: 5 letters leave 8.5 and get 8 in front, 7 letters leave
      // 7.5 and also get 8.
      const long lead = frame::RoundHalfEven((kFruitWidth - static_cast<long>(text.size())) / 2.0);
      if (n <= 2) {
        name = frame::Pad(frame::Spaces(static_cast<std::size_t>(lead)) + text, kFruitWidth);
      } else {
        // The last cell before the name must be blank, or a leaf would touch it. For "Ann" the
        // lead is 10 and the pattern gives "O  O  O  O"; its last "O" becomes a blank. A lead of 1
        // is just that blank.
        prefix = frame::Left(pattern, static_cast<std::size_t>(lead));
        if (prefix.size() == 1) {
          prefix = " ";
        } else if (prefix.size() > 1) {
          prefix.back() = ' ';
        }
        name = frame::Left(prefix + text + " " + pattern, kFruitWidth);
      }
    }
    // Starting with the same prefix puts the underline exactly below the name, with leaves on both
    // sides of it.
    second = frame::Left(prefix + std::string(text.size(), underline) + " " + pattern, kFruitWidth);
  }
  nameShift = 0;
  if (!leavesShown) {
    for (int n = 3; n <= kFruitSlots; ++n) {
      secondLines_.at(static_cast<std::size_t>(n)).clear();
      Slot(n) = frame::RTrim(Slot(n));
    }
    // Trimmed names are no longer centred by leaves, so DrawTree prints them 5 columns further
    // right.
    nameShift = 5;
  }
}

// Later steps print over earlier ones: the branches, the random leaves, the blanks that shape the
// crown, then the names, which must come last to stay readable.
void FruitsTree::DrawTree() {
  frame::Console& console = frame_.console();
  console.Cls();
  for (const FruitsPictureRow& line : kFruitsPicture) {
    console.Locate(line.row, line.col);
    if (line.lineEnd) {
      console.PrintLine(line.text);
    } else {
      console.Print(line.text);
    }
  }

  if (leavesShown) {
    console.PrintAt(22, 55, "Please Wait . . .");
    console.PrintLine();
    platform::Random& random = frame_.platform().random;
    std::vector<int> rows(kLeafDraws), cols(kLeafDraws);
    for (int& row : rows) {
      // With draws from 0 up to but not including 1, rows run from 1 to 23 and columns from 2 to
      // 78. Rows 24 and 25 stay free, and a leaf of two characters ends at column 79 at the
      // latest.
      row = static_cast<int>(random.Next() * 24);
      if (row == 0) row = 5;
    }
    for (int& col : cols) {
      col = static_cast<int>(random.Next() * 79);
      if (col < 2) col = 6;
    }
    console.PrintAt(22, 55, frame::Spaces(17));
    console.PrintLine();
    const int count = leafCount == "F" ? 200 : leafCount == "L" ? 999 : 550;
    for (int i = 0; i < count; ++i) console.PrintAt(rows[static_cast<std::size_t>(i)], cols[static_cast<std::size_t>(i)], leafText);
    console.PrintAt(2, 7, leafText + " " + leafText + "  " + leafText);
    // Runs after the leaves, because it cuts the crown out of the evenly scattered field by
    // blanking both ends of each row.
    for (const CrownMargin& margin : kCrownMargins) {
      console.PrintAt(margin.row, 1, frame::Spaces(static_cast<std::size_t>(margin.leftBlanks)));
      console.PrintAt(margin.row, margin.rightCol, frame::Spaces(static_cast<std::size_t>(margin.rightBlanks)));
    }
  }

  if (!namesShown) return;
  if (trunkShown) console.PrintAt(25, 30, Slot(1));
  for (const FruitPlace& place : kFruitPlaces) {
    console.PrintAt(place.row, place.col + nameShift, Slot(place.child + 2));
    const std::string& second = SecondLine(place.child + 2);
    // Needs no nameShift: the shift is used only without leaves, and then the second lines are
    // empty.
    if (!second.empty()) console.PrintAt(place.row + 1, place.col, second);
  }
}

}  // namespace group
