// Main-menu item 4: the birthday list. Every descendant of a root and every
// descendant's spouse, generation by generation, with birth date, age and
// deceased marker, kept to an age range and a range of birth months.
#pragma once

#include "descendant/birthday_list_age.h"
#include "descendant/descendant_run.h"
#include "descendant/descendant_search.h"
#include "frame/help_texts.h"

namespace frame {
class Frame;
}

namespace descendant {

class BirthdayList : public GenerationPrinter {
 public:
  BirthdayList(frame::Frame& frame, DescendantSearch& search) : frame_(frame), search_(search), run_(frame) {}

  // Main-menu item 4: printer setup, save question, selection, then the
  // birthday list menu and the lists of each root.
  void Run();
  // The list of one root of the run.
  TurnResult Turn(const RootTurn& turn);

  void Begin() override;
  bool PrintList(const GenerationList& list) override;

  // The limits and the deceased mode last for the whole run of the module.
  BirthdayLimits limits;
  int page = 0;
  int lineCount = 0;

 private:
  enum class MenuResult { Begin, Leave };

  MenuResult Menu();
  void DrawMenu();
  // Choices 1 and 2: a low and a high limit. False after Esc at the first.
  void AskLimits(const char* lowQuestion, const char* highQuestion, long most, long& low, long& high);
  // Choice 3: the deceased mode and the start. False after Esc.
  bool AskBegin();
  // One entry of up to `limit` keys on row 24; empty after Esc.
  std::optional<long> Ask(const char* question, int limit, frame::HelpId help);
  // One key on row 24: the key, empty after Esc.
  std::optional<std::string> AskKey(const char* question, frame::HelpId help);
  void Heading();

  frame::Frame& frame_;
  DescendantSearch& search_;
  DescendantRun run_;
};

}  // namespace descendant
