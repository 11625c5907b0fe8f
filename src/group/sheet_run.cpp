// The sheet print run.
#include "group/sheet_run.h"

#include <optional>
#include <string>

#include "frame/basic_text.h"
#include "frame/frame.h"

namespace group {

namespace {

// The heading of a print job on the screen (a hidden sheet shows no title
// line), then the start of the job.
void StartJob(frame::Frame& frame, const std::optional<std::string>& title) {
  frame::Console& console = frame.console();
  console.PrintLine();
  if (title) console.PrintLine(*title);
  console.PrintLine();
  console.PrintLine(frame.texts().abortHint);
  console.PrintLine();
  frame.printer().StartPrintJob();
}

}  // namespace

SheetRun::SheetRun(frame::Frame& frame, FamilyAssembly& assembly)
    : frame_(frame), assembly_(assembly), menu_(frame), groupSheet_(frame), ldsSheet_(frame), factsSheet_(frame) {}

void SheetRun::Run(int feature) {
  frame_.SetCurrentSelection(feature);
  frame::Printer& printer = frame_.printer();
  printer.Preset(feature);
  printer.Setup();
  for (;;) {
    const std::optional<SheetSettings> settings = menu_.Ask(feature);
    if (!settings) break;
    const Outcome outcome = PrintRun(*settings);
    // Each run of the menu is a print run: its job reaches the printer now.
    printer.EndRun();
    if (outcome == Outcome::MainMenu) break;
  }
  // The job is complete: a print command gets it now, not at the next job.
  printer.Close();
}

SheetRun::Outcome SheetRun::PrintRun(const SheetSettings& settings) {
  frame::Console& console = frame_.console();
  FamilySet& set = assembly_.set;
  const bool worksheet = settings.form == SheetForm::Worksheet;
  const bool groupSheets = settings.purpose == Purpose::GroupSheet;

  state_ = frame::RunState{};
  state_.copyCount = settings.copies;
  state_.multi = settings.multiFamily;
  // One family asked for by the assembly is a list of one.
  state_.vector = settings.multiFamily ? settings.families : std::vector<long>{0};
  aborted_ = false;
  for (state_.vectorPosition = 1; state_.vectorPosition <= state_.vector.size(); ++state_.vectorPosition) {
    const long ped = state_.vector[state_.vectorPosition - 1];
    for (;;) {
      // Each pass of an all-spouses run is a family of its own.
      ldsChosen_ = "0";
      console.Cls();
      AssemblyOutcome outcome = AssemblyOutcome::Complete;
      if (worksheet) {
        if (groupSheets) {
          // The worksheet assembles nobody: it keeps the role last set.
          const bool wife = set.mainIsWife;
          assembly_.ClearFamilySet();
          set.mainIsWife = wife;
        }
      } else {
        outcome = Assemble(settings, ped, settings.purpose);
        if (outcome == AssemblyOutcome::Escaped) {
          state_.multi = false;
          return Outcome::MainMenu;
        }
      }
      if (outcome == AssemblyOutcome::Complete && set.passState != 4) {
        if (groupSheets) {
          frame::Printer& printer = frame_.printer();
          for (int n = 1; n <= 8; ++n) savedSwitches_[static_cast<std::size_t>(n - 1)] = printer.Switch(n);
          PrintGroupSheets(settings);
          for (int n = 1; n <= 8; ++n) printer.Switch(n) = savedSwitches_[static_cast<std::size_t>(n - 1)];
          if (frame_.Proginfo(frame::entry::kFactsAfterGroupSheet) == "Y") {
            if (worksheet) console.Cls();
            PrintFactsSheets(settings);
          }
        } else {
          PrintFactsSheets(settings);
        }
      }
      // The role goes back to husband after every group sheet, once the
      // facts sheet of the same family has used it.
      if (groupSheets) set.mainIsWife = false;
      // An aborted run makes no further passes of an all-spouses run.
      if (!aborted_ && (set.passState == 1 || set.passState == 2)) continue;
      set.passState = 0;
      break;
    }
  }
  state_.multi = false;
  return Outcome::PrintMenu;
}

AssemblyOutcome SheetRun::Assemble(const SheetSettings& settings, long ped, Purpose purpose) {
  SheetRunInputs& run = assembly_.run;
  run.multiFamily = settings.multiFamily;
  run.runPedNumber = ped;
  run.numberLabelChoice = settings.labelChoice;
  run.savedNumberLabelChoice = settings.labelChoice;
  return assembly_.AssembleFamily(purpose);
}

void SheetRun::Abort() {
  state_.EndRun();
  aborted_ = true;
}

void SheetRun::PrintGroupSheets(const SheetSettings& settings) {
  frame::Console& console = frame_.console();
  frame::Printer& printer = frame_.printer();
  const FamilySet& set = assembly_.set;
  const std::string number = frame::NumberText(set.Slot(kMainSlot).pedNumber);
  std::optional<std::string> title;
  switch (settings.form) {
    case SheetForm::Sheet: title = "FAMILY GROUP SHEET . . ." + number; break;
    case SheetForm::Worksheet: title = "Family Group WORKsheet . . ."; break;
    case SheetForm::DataOnly: title = "Family Group Sheet DATA ONLY . . ." + number; break;
    case SheetForm::Hidden: break;
  }
  StartJob(frame_, title);

  // The worksheet shows nobody: only the role last set.
  FamilySet blank;
  blank.mainIsWife = set.mainIsWife;
  const FamilySet& sheet = settings.form == SheetForm::Worksheet ? blank : set;
  for (state_.copyCounter = 1; state_.copyCounter <= state_.copyCount; ++state_.copyCounter) {
    if (console.EscPressed() || !groupSheet_.PrintCopy(sheet, settings.form)) Abort();
    CloseSheet(printer, console, "Press <Enter> ");
    if (ldsSheet_.Decide(settings.form, state_.copyCount, ldsChosen_) &&
        !ldsSheet_.Print(set, state_.copyCount, savedSwitches_)) {
      Abort();
    }
  }
}

void SheetRun::PrintFactsSheets(const SheetSettings& settings) {
  frame::Console& console = frame_.console();
  frame::Printer& printer = frame_.printer();
  FamilySet& set = assembly_.set;
  const std::string number = frame::NumberText(set.Slot(kMainSlot).pedNumber);
  std::string title;
  switch (settings.form) {
    case SheetForm::Sheet:
    case SheetForm::Hidden: title = "FAMILY FACTS SHEET . . ." + number; break;
    case SheetForm::Worksheet: title = "Family Facts WORKsheet . . ."; break;
    case SheetForm::DataOnly: title = "Family Facts Sheet DATA ONLY . . ." + number; break;
  }
  StartJob(frame_, title);

  const bool worksheet = settings.form == SheetForm::Worksheet;
  if (worksheet) {
    // The worksheet forgets the family.
    set.familyPed.fill(0);
    for (int slot = kFirstChildSlot; slot <= kLastChildSlot; ++slot) set.Slot(slot).childMark.clear();
  }
  const SheetForm form = settings.form == SheetForm::Hidden ? SheetForm::Sheet : settings.form;
  for (state_.copyCounter = 1; state_.copyCounter <= state_.copyCount; ++state_.copyCounter) {
    if (console.EscPressed() || !factsSheet_.PrintCopy(set, form)) Abort();
    CloseSheet(printer, console, "Press <Enter>");
  }
}

}  // namespace group
