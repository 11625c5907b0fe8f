// The fixture of the sheet tests: the Group Print frame with the family
// assembly and the sheet run, pages read back from LPT1:, and a hand-made
// family for the page tests, whose texts stand at their field widths as the
// assembly leaves them.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "frame/basic_text.h"
#include "group/family_assembly.h"
#include "group/family_display.h"
#include "group/sheet_run.h"
#include "support/module_fixture.h"
#include "support/printed_job.h"

namespace group {

// The sheet run as main-menu items 3 and 4.
class SheetFeatures : public frame::Features {
 public:
  explicit SheetFeatures(SheetRun& run) : run_(run) {}
  void Run(int selection) override { run_.Run(selection); }

 private:
  SheetRun& run_;
};

class SheetFixture : public testing_support::ModuleFixture {
 protected:
  SheetFixture() : ModuleFixture(frame::ModuleId::Group) {}

  // Start-up, then the printer setup left with Enter (LPT1:) and the codes
  // sent, as the sheet run does before its sheets. Output so far is dropped.
  void OpenPrinter(bool graphics = false) {
    StartUp();
    tp.keyboard.Type("{Enter}");
    frame.printer().Setup();
    frame.printer().Switch(9) = graphics ? "1" : "0";
    frame.printer().StartPrintJob();
    tp.ports.output["LPT1:"].clear();
  }

  // The lines printed to LPT1: (no eject code is sent by a copy alone).
  // Output is written a page at a time, so what is held is written first.
  std::vector<std::string> Lines() {
    frame.printer().Flush();
    return testing_support::SplitLines(Output("LPT1:"));
  }
  testing_support::PrintedJob Job() {
    frame.printer().Flush();
    return testing_support::PrintedJob(Output("LPT1:"));
  }

  // A line from texts at columns, as the layouts give them.
  static std::string At(const std::vector<std::pair<int, std::string>>& items) {
    std::string line;
    for (const auto& [column, text] : items) {
      if (static_cast<int>(line.size()) < column - 1) line.resize(static_cast<std::size_t>(column - 1), ' ');
      line += text;
    }
    return line;
  }

  // John Henry Doe (1) and Mary Roe (2) with the children Ann (3), Bob (4,
  // not Mary's) and Cy (5); every text names its owner.
  static FamilySet HandMadeFamily() {
    FamilySet set;
    const auto person = [&](int slot, long ped, const std::string& first, const std::string& middle,
                            const std::string& last, const std::string& sex) {
      PersonSlot& p = set.Slot(slot);
      p.pedNumber = ped;
      p.sex = sex;
      p.firstName = frame::Pad(first, 12);
      p.middleName = frame::Pad(middle, 10);
      p.lastName = frame::Pad(last, 14);
      p.birthDate = frame::Pad("B" + std::to_string(ped), 10);
      p.deathDate = frame::Pad("D" + std::to_string(ped), 10);
      p.marriageDate[0] = frame::Pad("M" + std::to_string(ped), 10);
      p.birthPlace1 = frame::Pad("BP1-" + std::to_string(ped), 18);
      p.birthPlace2 = frame::Pad("BP2", 10);
      p.birthPlace3 = frame::Pad("BP3-" + std::to_string(ped), 14);
      p.deathPlace1 = frame::Pad("DP1", 18);
      p.deathPlace2 = frame::Pad("DP2", 10);
      p.deathPlace3 = frame::Pad("DP3", 14);
      p.christeningDate = frame::Pad("C" + std::to_string(ped), 10);
      p.christeningPlace1 = frame::Pad("CP1", 18);
      p.burialDate = frame::Pad("U" + std::to_string(ped), 10);
      p.burialPlace3 = frame::Pad("UP3", 14);
      p.marriagePlace1 = frame::Pad("MP1-" + std::to_string(ped), 18);
      p.ldsData = frame::Pad("BAP" + std::to_string(ped), 10);
      for (int k = 0; k < 6; ++k) {
        p.ldsFields[static_cast<std::size_t>(k)] = frame::Pad("L" + std::to_string(k) + "-" + std::to_string(ped), 10);
      }
    };
    person(1, 1, "John", "Henry", "Doe", "M");
    person(2, 2, "Mary", "", "Roe", "F");
    person(5, 3, "Ann", "Lee", "Doe", "F");
    person(6, 4, "Bob", "", "Doe", "M");
    person(7, 5, "Cy", "", "Doe", "M");
    set.Slot(5).childSpouseName = "Tim          Poe           ";
    for (int slot = 5; slot <= 24; ++slot) set.Slot(slot).childMark = "0";
    set.Slot(5).childMark = set.Slot(7).childMark = "1";
    set.spousePresent = {true, false, false};
    set.selectedSpouse = 2;
    set.selectedPointer = 1;
    set.fatherName = {"Adam         Q          Doe           ", "Carl                    Roe           "};
    set.motherName = {"Ruth                    Moe           ", "Dora                    Lee           "};
    set.mainOtherSpouses = {"Eve                     Loe           ", " "};
    set.spouseOtherSpouses = {"Sam                     Kay           ", " ", ""};
    set.numberLabel = " 1";
    for (int k = 0; k < 8; ++k) set.extras.preparerLines[static_cast<std::size_t>(k)] = "PREP" + std::to_string(k + 1);
    for (int k = 0; k < 6; ++k) {
      set.extras.commentsRows[static_cast<std::size_t>(k)] = {"SRC" + std::to_string(k + 1),
                                                              "OTH" + std::to_string(k + 1),
                                                              "EXP" + std::to_string(k + 1)};
    }
    for (int n = 1; n <= 24; ++n) set.familyPed[static_cast<std::size_t>(n - 1)] = set.Slot(n).pedNumber;
    return set;
  }

  FamilyDisplay display{frame.console()};
  FamilyAssembly assembly{frame, display};
  SheetRun run{frame, assembly};
  SheetFeatures features{run};
};

}  // namespace group
