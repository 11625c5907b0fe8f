// The selection dialogue texts of the three modules.
#pragma once

#include <string>
#include <string_view>

#include "frame/module_texts.h"

namespace frame {

// Group Print's texts hold this placeholder where the kind word goes.
inline constexpr std::string_view kKindPlaceholder = "{KIND}";

struct SelectionTexts {
  // The selection menu.
  std::string menuHeading;
  std::string item1;
  std::string item2;
  std::string item3;
  std::string escLine;
  // The range dialogue.
  std::string rangeHeading;
  std::string rangeNote;
  std::string lowestPrompt;
  std::string highestPrompt;
  std::string tooMany;
  // The vector dialogue.
  std::string vectorHeading;
  std::string firstPrompt;
  std::string beginLine;
  // The cannot-exceed and zero-or-negative messages end with an empty line.
  bool emptyLineAfterNumberMessage;
  // With 50 numbers stored the vector shows its limit message before the
  // next-number prompt; without it, the vector menu comes back at once.
  bool vectorLimitMessage;

  // Saving the record-number list: the progress heading on row 25 is
  // savingHeading + file name + savingEnd (appending leaves savingEnd off).
  std::string savingHeading;
  std::string savingEnd;
  int progressColumn;
  bool progressCounter;        // the record counter before the number
  bool saveNeedsFirstNumber;   // nothing is written unless the first number is above 0
  bool restoreCursorAfterSave;
  bool clearScreenAfterSave;   // the module is leaving
};

const SelectionTexts& SelectionTextsFor(ModuleId id);

// Group Print's kind word: "FACTS" while the facts sheet (main-menu item 3)
// runs, "GROUP" otherwise.
std::string KindWord(int mainMenuSelection);
// `text` with the placeholder replaced by the kind word.
std::string WithKind(std::string_view text, std::string_view kindWord);

}  // namespace frame
