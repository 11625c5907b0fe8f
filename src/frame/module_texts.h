// The texts and counts that differ between the three modules.
#pragma once

#include <string>
#include <vector>

#include "frame/help_texts.h"

namespace frame {

enum class ModuleId { Group, Descendant, Pedigree };

struct PrinterTexts;
struct SelectionTexts;

struct ModuleTexts {
  ModuleId id;
  std::string code;     // "GP", "DP", "PP"
  std::string program;  // "QZ7GRPPR", ...

  // Title banner: middle texts of rows 3 and 4, left panel of row 4, right
  // panels of rows 4 to 6 (row 3's right panel is the same for all).
  std::string bannerTitle;
  std::string bannerVersion;
  std::string bannerName;
  std::string bannerPanel4;
  std::string bannerPanel5;
  std::string bannerPanel6;

  // Main menu.
  std::string menuHeading;
  std::vector<std::string> menuItems;
  HelpId mainMenuHelp;

  // Number entry and print jobs.
  std::string cannotExceed;
  std::string zeroOrNegative;
  std::string abortHint;

  // Error handler messages.
  std::string checkPrinterOpen;    // opening LPT1:/LPT2: failed
  int linesAfterCheckPrinter;      // empty lines after its key
  std::string outOfDiskSpace;
  std::string badRecord;           // the whole message (the location goes in at "@")
  std::string badRecordSecondLine; // on the next line, empty when none
  std::string printerFault;
  std::string driveDoor;
  bool emptyLineAfterKey;          // after the disk-full and bad-record keys
  std::string checkPrinterCodes;   // sending codes failed before anything was printed; empty when no such rule

  // Print files are named <database directory> + this prefix + n.
  std::string printFilePrefix;     // "PRINTGRP.", ...

  const PrinterTexts& printer;
  const SelectionTexts& selection;
};

const ModuleTexts& TextsFor(ModuleId id);

}  // namespace frame
