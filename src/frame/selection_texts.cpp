// The selection dialogue texts of the three modules, one struct each, fields in the same order.
#include "frame/selection_texts.h"

namespace frame {

namespace {

// clang-format off
const SelectionTexts& GroupTexts() {
  // Built once, on the first call, and alive until the program ends, so the reference returned
  // stays valid. Designated initializers must follow the order in which SelectionTexts declares
  // its fields. The placeholder stays in these texts and is filled in each time one is shown.
  static const SelectionTexts texts{
      .menuHeading   = "MULTIPLE FAMILY {KIND} SHEET SELECTION MENU:",
      .item1         = "1.......To be prompted for an individual {KIND} sheet (Press <Enter>)",
      .item2         = "2.......To be prompted for a RANGE of up to 32 {KIND} sheets",
      .item3         = "3.......To be prompted for a VECTOR of up to 50 {KIND} sheets",
      .escLine       = "Esc.....Return to previous menu",
      .rangeHeading  = "    FAMILY {KIND} RANGE SELECTION:",
      .rangeNote     = "    You may print a range of up to 32 {KIND} sheets",
      .lowestPrompt  = "    Enter the lowest parent PED number in the range     ",
      .highestPrompt = "    Enter the highest parent PED number in the range    ",
      .tooMany       = "***** CANNOT PRINT MORE THAN 32 SHEETS",
      .vectorHeading = "    FAMILY {KIND} VECTOR SELECTION:",
      .firstPrompt   = "    Enter the first parent PED number in the vector ",
      .beginLine     = "    4.......To BEGIN PRINTING sheets using vector",
      .emptyLineAfterNumberMessage = true,
      .vectorLimitMessage          = true,
      .savingHeading = "Saving group sheet PED numbers in ",
      .savingEnd     = "...",
      .progressColumn = 60,
      .progressCounter = true,
      .saveNeedsFirstNumber = true,
      .restoreCursorAfterSave = false,
      .clearScreenAfterSave = true,
  };
  return texts;
}

// These texts hold no placeholder, so WithKind passes them through unchanged. The save puts the
// cursor back and leaves the screen standing, where the other two modules clear it.
const SelectionTexts& DescendantTexts() {
  static const SelectionTexts texts{
      .menuHeading   = "MULTIPLE ANCESTOR SELECTION MENU:",
      .item1         = "1.......To be prompted for a single ancestor number (Press <Enter>) ",
      .item2         = "2.......To be prompted for a RANGE of up to 32 ancestor numbers ",
      .item3         = "3.......To be prompted for a VECTOR of up to 50 ancestor numbers",
      .escLine       = "Esc.....Return to previous menu",
      .rangeHeading  = "    ANCESTOR RANGE SELECTION:",
      .rangeNote     = "    You may print a range of up to 32 ancestor numbers.",
      .lowestPrompt  = "    Enter the lowest ancestor PED number in the range   ",
      .highestPrompt = "    Enter the highest ancestor PED number in the range  ",
      .tooMany       = "***** CANNOT PRINT MORE THAN 32 CHARTS",
      .vectorHeading = "    ANCESTOR VECTOR SELECTION:",
      .firstPrompt   = "    Enter the first parent PED number in the vector ",
      .beginLine     = "    4.......To BEGIN PRINTING, using vector",
      .emptyLineAfterNumberMessage = true,
      .vectorLimitMessage          = true,
      .savingHeading = "Saving Chart PED numbers in ",
      .savingEnd     = "...",
      .progressColumn = 70,
      .progressCounter = true,
      .saveNeedsFirstNumber = true,
      .restoreCursorAfterSave = true,
      .clearScreenAfterSave = false,
  };
  return texts;
}

// The switches differ most here. A full vector goes straight back to the vector menu, number
// messages get no empty line after them, and progress shows the number without a counter. As
// saveNeedsFirstNumber is off, a list that starts with 0 is still saved, with its numbers above 0.
const SelectionTexts& PedigreeTexts() {
  static const SelectionTexts texts{
      .menuHeading   = "MULTIPLE PEDIGREE CHART SELECTION MENU:",
      .item1         = "1.......To print ONE pedigree CHART or WORKSHEET (Press <Enter>)",
      .item2         = "2.......To print a RANGE of up to 32 pedigree CHARTS",
      .item3         = "3.......To print a user defined VECTOR of up to 50 pedigree CHARTS",
      .escLine       = "Esc.....Exit Back to the PP Module Main Menu",
      .rangeHeading  = "    PEDIGREE CHART RANGE SELECTION:",
      .rangeNote     = "    You may print a range of up to 32 pedigree charts",
      .lowestPrompt  = "    Enter the lowest PED number to print                ",
      .highestPrompt = "    Enter the highest PED number to print               ",
      .tooMany       = "***** CANNOT PRINT MORE THAN 32 CHARTS",
      .vectorHeading = "    PEDIGREE CHART VECTOR SELECTION:",
      .firstPrompt   = "    Enter the first PED record number in the vector ",
      .beginLine     = "    4.......To BEGIN PRINTING charts using vector",
      .emptyLineAfterNumberMessage = false,
      .vectorLimitMessage          = false,
      .savingHeading = "Saving Array in ",
      .savingEnd     = " ...",
      .progressColumn = 64,
      .progressCounter = false,
      .saveNeedsFirstNumber = false,
      .restoreCursorAfterSave = false,
      .clearScreenAfterSave = true,
  };
  return texts;
}
// clang-format on

}  // namespace

// The reference points to a static struct, so callers may keep it, and each call for the same
// module gives the same object.
const SelectionTexts& SelectionTextsFor(ModuleId id) {
  switch (id) {
    case ModuleId::Group: return GroupTexts();
    case ModuleId::Descendant: return DescendantTexts();
    case ModuleId::Pedigree: break;
  }
  // Pedigree leaves the switch to arrive here, which also gives a value outside the three cases a
  // valid result.
  return PedigreeTexts();
}

// Only 3 gives FACTS; any other number, 0 included, gives GROUP.
std::string KindWord(int mainMenuSelection) { return mainMenuSelection == 3 ? "FACTS" : "GROUP"; }

// Works on a copy, so the shared text keeps its placeholder and can take the other word next time.
// "FAMILY {KIND} RANGE" with FACTS becomes "FAMILY FACTS RANGE".
std::string WithKind(std::string_view text, std::string_view kindWord) {
  std::string result(text);
  const std::size_t at = result.find(kKindPlaceholder);
  // Only the first placeholder is replaced, so a text should hold no more than one. The test is
  // needed because replace throws when given npos as its position.
  if (at != std::string::npos) result.replace(at, kKindPlaceholder.size(), kindWord);
  return result;
}

}  // namespace frame
