// The frame's texts of the three modules, one struct each, fields in the same order.
#include "frame/module_texts.h"

#include "frame/printer_texts.h"
#include "frame/selection_texts.h"

namespace frame {

namespace {

// clang-format off
const ModuleTexts& GroupTexts() {
  // Built on the first call and shared by later ones. The designated initializers must follow the
  // order of the struct's fields. A string, number or flag left out would silently become empty, 0
  // or false, while a missing `printer` or `selection` does not compile, as both are references.
  // The titles and names of the banner are padded to 32 characters and its panels to 20 in all
  // three modules, so a new text needs the same width.
  static const ModuleTexts texts{
      .id = ModuleId::Group,
      .code = "GP",
      .program = "QZ7GRPPR",
      .bannerTitle   = "       ******* GP *******       ",
      .bannerVersion = "  HOLLSTRAVENDER 3.2.7",
      .bannerName    = "       Group Print Module       ",
      .bannerPanel4  = " produce family     ",
      .bannerPanel5  = " group sheets and   ",
      .bannerPanel6  = " work sheets.       ",
      .menuHeading = "Group Print Module Main Menu: (Current Database: ",
      .menuItems = {
          "1.......To DISPLAY a NUCLEAR FAMILY GROUP",
          "2.......To DISPLAY `FRUITS'",
          "3.......To PRINT a FAMILY FACTS SHEET",
          "4.......To PRINT a FAMILY GROUP SHEET",
      },
      .mainMenuHelp = HelpId::GroupMainMenu,
      .cannotExceed   = "CANNOT EXCEED",
      .zeroOrNegative = "ZERO OR NEGATIVE NUMBER INVALID ",
      .abortHint      = "Press the <Esc> key to abort . . .",
      .checkPrinterOpen = "CHECK PRINTER, Press <Enter> ",
      .linesAfterCheckPrinter = 1,
      .outOfDiskSpace = "OUT OF DISK SPACE, Press <Enter> ",
      .badRecord = "TRYING TO LOAD BAD RECORD NUMBER, Press <Enter> ",
      .badRecordSecondLine = "",
      .printerFault = "CHECK PRINTER, Press <Enter> ",
      .driveDoor = "CHECK DRIVE DOOR, Press <Enter> ",
      .emptyLineAfterKey = false,
      .checkPrinterCodes = "CHECK PRINTER, Press <Enter> ",
      .printFilePrefix = "PRINTGRP.",
      .printer = PrinterTextsFor(ModuleId::Group),
      .selection = SelectionTextsFor(ModuleId::Group),
  };
  // The table outlives the call, so callers may keep the reference until static objects are
  // destroyed at the program's end.
  return texts;
}

// Each menu item carries its own number in its text, "1......." to "7.......", and nothing here
// derives it from the position in the list. An item put in the middle means renumbering those
// after it by hand.
const ModuleTexts& DescendantTexts() {
  // The one module whose bad-record message takes two lines: the first holds the "@" that marks
  // the place of the location, and the second ends with the "Press <Enter>" that the other modules
  // keep in the first. Losing the "@" would lose that place. `checkPrinterCodes` is empty on
  // purpose, as in the Pedigree texts, which switches off a rule that the Group texts have.
  static const ModuleTexts texts{
      .id = ModuleId::Descendant,
      .code = "DP",
      .program = "QZ7DESPR",
      .bannerTitle   = "    ********* DP **********     ",
      .bannerVersion = "  HOLLSTRAVENDER 3.2.7",
      .bannerName    = "    Descendant Print Module     ",
      .bannerPanel4  = " produce descendant ",
      .bannerPanel5  = " charts and birth-  ",
      .bannerPanel6  = " day lists.         ",
      .menuHeading = "Descendant Print Module Main Menu: (Current Database: ",
      .menuItems = {
          "1.......To DISPLAY an EXTENDED FAMILY",
          "2.......To DISPLAY SOME MATHEMATICAL CALCULATIONS",
          "3.......To PRINT a SIDE by SIDE  DESCENDANT CHART",
          "4.......To PRINT a BIRTHDAY LIST DESCENDANT CHART",
          "5.......To PRINT a 12 GENERATION DESCENDANT CHART",
          "6.......To PRINT a 4 GENERATION DESCENDANT CHART",
          "7.......To PRINT a DIRECT LINE DESCENDANT CHART",
      },
      .mainMenuHelp = HelpId::DescendantMainMenu,
      .cannotExceed   = "CANNOT EXCEED",
      .zeroOrNegative = "ZERO OR NEGATIVE NUMBER INVALID ",
      .abortHint      = "Press the <Esc> key to abort . . .",
      .checkPrinterOpen = "***** CHECK PRINTER. Press <Enter> ",
      .linesAfterCheckPrinter = 1,
      .outOfDiskSpace = "***** Out of disk space; verify with the DOS CHKDSK command. Press <Enter> ",
      .badRecord = "***** Trying to load bad record in line@(0 or too big).",
      .badRecordSecondLine = "Re-check pointers. Press <Enter> ",
      .printerFault = "ERROR ***** ALIGN AND TURN ON PRINTER , Press <Enter> ",
      .driveDoor = "ERROR ***** CHECK DRIVE DOOR, Press <Enter> ",
      .emptyLineAfterKey = true,
      .checkPrinterCodes = "",
      .printFilePrefix = "PRINTDES.",
      .printer = PrinterTextsFor(ModuleId::Descendant),
      .selection = SelectionTextsFor(ModuleId::Descendant),
  };
  return texts;
}

// The code and program name also stand as separate literals in kModules of modules_menu.cpp, for
// this module as for the other two. Changing one place does not change the other.
const ModuleTexts& PedigreeTexts() {
  // Close to the Descendant texts but not equal, so copying between them needs care: two empty
  // lines follow the check-printer key instead of one, the bad-record message has no "@" and fits
  // one line, and the banner has its own version number.
  static const ModuleTexts texts{
      .id = ModuleId::Pedigree,
      .code = "PP",
      .program = "QZ7PEDPR",
      .bannerTitle   = "     ******** PP *********      ",
      .bannerVersion = "  HOLLSTRAVENDER 3.2.8",
      .bannerName    = "     Pedigree Print Module      ",
      .bannerPanel4  = " display or print   ",
      .bannerPanel5  = " pedigree charts    ",
      .bannerPanel6  = " and work sheets.   ",
      .menuHeading = "Pedigree Print Module Main Menu: (Current Database: ",
      .menuItems = {
          "1.......To DISPLAY a PEDIGREE",
          "2.......To DISPLAY `ROOTS'",
          "3.......To PRINT a 4 GENERATION PEDIGREE CHART",
          "4.......To PRINT a 6 GENERATION PEDIGREE CHART",
      },
      .mainMenuHelp = HelpId::PedigreeMainMenu,
      .cannotExceed   = "***** RECORD NUMBER TOO HIGH, MAX ALLOWED IS",
      .zeroOrNegative = "***** ZERO or NEGATIVE NUMBER INVALID ",
      .abortHint      = "Press the <Esc> key to abort . . .",
      .checkPrinterOpen = "***** Check Printer. Press <Enter> ",
      .linesAfterCheckPrinter = 2,
      .outOfDiskSpace = "***** Out of disk space; verify with the DOS CHKDSK command. Press <Enter> ",
      .badRecord = "***** Trying to load bad record number (0 or too big). Re-check your pointers. Press <Enter> ",
      .badRecordSecondLine = "",
      .printerFault = "ERROR ***** ALIGN AND TURN ON PRINTER, Press <Enter> ",
      .driveDoor = "ERROR ***** CHECK DRIVE DOOR, Press <Enter> ",
      .emptyLineAfterKey = true,
      .checkPrinterCodes = "",
      .printFilePrefix = "PRINTPED.",
      .printer = PrinterTextsFor(ModuleId::Pedigree),
      .selection = SelectionTextsFor(ModuleId::Pedigree),
  };
  return texts;
}
// clang-format on

}  // namespace

// The result refers to one of three shared constant tables, so asking again for the same module
// costs no copy and gives the same object.
const ModuleTexts& TextsFor(ModuleId id) {
  // Without a default case, a compiler that checks switches over enums can warn when a ModuleId is
  // added and not handled.
  switch (id) {
    case ModuleId::Group: return GroupTexts();
    case ModuleId::Descendant: return DescendantTexts();
    // Pedigree leaves the switch for the return below, which gives the function a result on every
    // path. An id without a case of its own would also get the Pedigree texts.
    case ModuleId::Pedigree: break;
  }
  return PedigreeTexts();
}

}  // namespace frame
