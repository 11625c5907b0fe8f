// The Group Sheet Print Menu and its questions.
#include "group/sheet_print_menu.h"

#include "frame/frame.h"
#include "frame/menu_prompt.h"
#include "frame/print_run.h"

namespace group {

namespace {

// Settles a sheet run by asking for the form, the number label, the families and the copies, in
// that order. Esc at the form menu ends the whole dialogue, while backing out of a later question
// returns to that menu. Only the sheet and data-only forms go through numbering and family
// selection. The label and copies questions can also be answered by program settings, without a
// key being read.
constexpr frame::CopiesQuestion kCopies{
    .prompt = "How many copies? (Press <Enter> for 1 or enter 2-32)  ",
    .entryLimit = 2,
    .confirmation = "Entered OK? (Press <Enter> for Yes, N for No) ",
    .clearBeforeConfirmation = true,
    .noLeaves = true,
};

}  // namespace

std::optional<SheetSettings> SheetPrintMenu::Ask(int feature) {
  SheetSettings settings;
  const bool groupSheet = feature == kGroupSheet;
  settings.purpose = groupSheet ? Purpose::GroupSheet : Purpose::FactsSheet;
  settings.word = groupSheet ? "GROUP" : "FACTS";
  frame::Console& console = frame_.console();
  for (;;) {
    const std::optional<SheetForm> form = ChooseForm(settings.word, groupSheet);
    if (!form) return std::nullopt;
    settings.form = *form;
    console.Cls();
    settings.copies = 1;

    const bool numbered = *form == SheetForm::Sheet || *form == SheetForm::DataOnly;
    settings.labelChoice = kLabelNone;
    if (numbered) {
      const std::optional<std::string> label = NumberLabel();
      if (!label) continue;
      settings.labelChoice = *label;
    }

    // The settings outlive a pass of this loop. After Esc at the copies question a one-family list
    // is still there, and without the clearing the next pass would add to it.
    settings.multiFamily = false;
    settings.families.clear();
    if (numbered) {
      frame::Selection& selection = frame_.selection();
      if (!selection.SelectionMenu()) continue;
      const frame::SelectionList& list = selection.list;
      if (list.listMode) {
        // The bounds are positions counted from 1, both included: first 2 and last 4 take elements
        // 1 to 3.
        for (int i = list.first; i <= list.last; ++i) {
          settings.families.push_back(list.numbers.at(static_cast<std::size_t>(i - 1)));
        }
        settings.multiFamily = true;
      }
    }

    // Without list mode the vector is empty, so 1 is passed to stand for the single family.
    const std::optional<int> copies = Copies(settings.multiFamily ? settings.families.size() : 1);
    if (!copies) continue;
    settings.copies = *copies;
    return settings;
  }
}

std::optional<SheetForm> SheetPrintMenu::ChooseForm(const std::string& word, bool groupSheet) {
  frame::Console& console = frame_.console();
  console.Cls();
  frame::DrawMenuFrame(frame_.platform().screen);
  console.PrintAt(9, 5, "Group Sheet Print Menu:");
  console.PrintAt(11, 5, "1.......To print a FAMILY " + word + " SHEET (PSC form)");
  console.PrintAt(12, 5, "2.......To print a FAMILY " + word + " WORKSHEET (PSC form)");
  console.PrintAt(13, 5, "3.......To print a FAMILY " + word + " SHEET (PSC form), DATA ONLY");
  console.PrintAt(14, 5, "Esc.....Return to the GP Main Menu");
  // LDS databases take a choice 4 for group sheets that no line offers.
  const int highest = groupSheet && frame_.Lds() ? 4 : 3;
  for (;;) {
    frame::MenuPrompt(console, 16);
    const std::string key = console.ReadEntry(1, frame::HelpId::SheetPrintMenu);
    if (console.Escaped()) return std::nullopt;
    const long choice = key.size() == 1 && key[0] >= '1' && key[0] <= '9' ? key[0] - '0' : 0;
    // The cast relies on the SheetForm values matching the menu digits. Any other key became 0
    // above and fails the range test.
    if (choice >= 1 && choice <= highest) return static_cast<SheetForm>(choice);
    console.Beep();
  }
}

std::optional<std::string> SheetPrintMenu::NumberLabel() {
  frame::Console& console = frame_.console();
  for (;;) {
    // An entry of N, U or H settles the label at once; anything else, an empty entry included,
    // leads to the question.
    std::string answer = frame_.Proginfo(frame::entry::kSheetNumbering);
    if (answer != "N" && answer != "U" && answer != "H") {
      console.ClearRow(24);
      console.ClearRow(25);
      console.PrintAt(24, 5, "<Enter>=Print Husb/Wife PED #, U=Print User #, N=No # ");
      const std::string key = console.ReadKey(frame::HelpId::SheetNumbers);
      if (console.Escaped()) return std::nullopt;
      // Enter alone chooses the husband's or wife's PED number.
      if (frame::IsEnter(key)) return std::string(kLabelPedNumber);
      answer = key;
    }
    if (answer == "U") return std::string(kLabelUserNumber);
    if (answer == "N") return std::string(kLabelNone);
    if (answer == "H") return std::string(kLabelPedNumber);
    if (!answer.empty()) console.Beep();
  }
}

std::optional<int> SheetPrintMenu::Copies(std::size_t familyCount) {
  // Copies are asked for only when exactly one family is to be printed, so a list of one still
  // gets the question.
  if (frame_.Proginfo(frame::entry::kCopiesQuestion) == "N" || familyCount != 1) return 1;
  return frame::AskCopies(frame_.console(), kCopies);
}

}  // namespace group
