// The printer setup texts of the three modules, one struct each, fields in the
// same order.
#include "frame/printer_texts.h"

namespace frame {

namespace {

// clang-format off
const PrinterTexts& GroupPrinterTexts() {
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // while Setup draws from it. Designated initializers must follow the field order of
  // PrinterTexts. Setup fills the placeholder by position: index 1 of switchList gets ModeName2,
  // another index gets ModeName3, so the two mode lines have to stay second and third. switchCount
  // is separate from the list and sets the highest digit Setup accepts; 9 here lets key 9 toggle
  // the box-drawing switch.
  static const PrinterTexts texts{
      .heading = "Select the printer codes to apply, if other than as shown below:",
      .headingFirst = false,
      .compressedWarning    = "Compressed cannot mix with ",
      .compressedWarningEnd = "",
      .linesWarning = "66 lines cannot mix with page-eject after 85",
      .statusIndent = "    ",
      .printFileStatus = "PRINTGRP.n file",
      .boxDrawingStatus = true,
      .switchList = {
          "    1.......Compressed Mode on/off switch",
          "    2.......{MODE} on/off switch",
          "    3.......{MODE} on/off switch",
          "    4.......On/off switch to change lines per page (66/88)",
          "    5.......On/off switch to print to a file called PRINTGRP.n",
          "    6.......On/off switch to print to an alternate printer (LPT1:/LPT2:)",
          "    7.......On/off switch to change page eject after line (63/85)",
          "    8.......On/off switch to print to the display screen (SCRN:)",
          "    9.......On/off switch to print in IBM Graphics Mode",
          "    Enter...Return",
      },
      .leaveCompressed = "1 & 3 cannot both be selected, Press <Enter>",
      .leaveLines      = "66 lines cannot mix with page-eject after 85, Press <Enter>",
      .printFilesFull = "PRINTGRP.1 TO PRINTGRP.999 ALL EXIST, DELETE SOME, Press <Enter> ",
      .switchCount = 9,
  };
  return texts;
}

// With switchCount 8, Setup answers key 9 with a beep and prompts again on the same row, and
// boxDrawingStatus false leaves the box-drawing status line out.
const PrinterTexts& DescendantPrinterTexts() {
  // The indent counts toward the 29 columns before a status value. Five blanks plus "Compressed
  // Mode" make 20 characters, so StatusLine adds 9 blanks and the value starts at column 30. A
  // mode name of up to 19 characters still fits with " Mode" after it; a longer one moves the
  // value to the next line. The print-file name is spelled out in printFileStatus, switchList and
  // printFilesFull, which have to change together.
  static const PrinterTexts texts{
      .heading = "Select the printer codes to apply, if other than as shown below:",
      .headingFirst = false,
      .compressedWarning    = " * * * Compressed cannot mix with ",
      .compressedWarningEnd = "  * * * ",
      .linesWarning = " * * * 66 lines cannot mix with page-eject after 85 * * * ",
      .statusIndent = "     ",
      .printFileStatus = "PRINTDES.n file",
      .boxDrawingStatus = false,
      .switchList = {
          "    1.......Compressed Mode on/off switch",
          "    2.......{MODE} on/off switch",
          "    3.......{MODE} on/off switch",
          "    4.......On/off switch to change lines per page (66/88)",
          "    5.......On/off switch to print to a file called PRINTDES.n",
          "    6.......On/off switch to print to an alternate printer (LPT1:/LPT2:)",
          "    7.......On/off switch to page eject after line (63/85)",
          "    8.......On/off switch to print to the display screen (SCRN:)",
          "    Enter...Return",
      },
      .leaveCompressed = " * * * 1 and 3 cannot both be selected  * * * Press <Enter>",
      .leaveLines      = " * * * 66 lines cannot mix with page-eject after 85 * * * Press <Enter>",
      .printFilesFull = "***** PRINTDES.1 TO PRINTDES.999 ALL EXIST, DELETE SOME. Press <Enter> ",
      .switchCount = 8,
  };
  return texts;
}

const PrinterTexts& PedigreePrinterTexts() {
  // headingFirst makes Setup print the heading directly after clearing the screen, above the
  // warnings instead of below them. The 999 in printFilesFull is plain text and does not follow
  // kLastPrintFile.
  static const PrinterTexts texts{
      .heading = "Select the printer codes to apply, if other than as shown below:",
      .headingFirst = true,
      .compressedWarning    = " * * * Compressed cannot mix with ",
      .compressedWarningEnd = "  * * * ",
      .linesWarning = " * * * 66 lines cannot mix with page-eject after 85 * * * ",
      .statusIndent = "    ",
      .printFileStatus = "PRINTPED.n file",
      .boxDrawingStatus = false,
      .switchList = {
          "    1.......Compressed on/off switch",
          "    2.......{MODE} on/off switch",
          "    3.......{MODE} on/off switch",
          "    4.......On/off switch to change lines per page (66/88)",
          "    5.......On/off switch to print to a file called PRINTPED.n",
          "    6.......On/off switch to print to an alternate printer (LPT1:/LPT2:)",
          "    7.......On/off switch to change page eject line (63/85)",
          "    8.......On/off switch to print to the display screen (SCRN:)",
          "    Enter...Return",
      },
      .leaveCompressed = " * * * 1 and 3 cannot both be selected  * * * press <Enter>",
      .leaveLines      = " * * * 66 lines cannot mix with page-eject after 85 * * * press <ENTER>",
      .printFilesFull = "***** PRINTPED.1 TO PRINTPED.999 ALL EXIST, DELETE SOME. Press <Enter> ",
      .switchCount = 8,
  };
  return texts;
}
// clang-format on

}  // namespace

// Hands out a reference to the one shared struct of the module; nothing is copied, and callers can
// only read it.
const PrinterTexts& PrinterTextsFor(ModuleId id) {
  switch (id) {
    case ModuleId::Group: return GroupPrinterTexts();
    case ModuleId::Descendant: return DescendantPrinterTexts();
    // Leaves the switch for the final return, which also catches a value matching no case, so
    // every path returns a struct. Without a default label, a compiler that warns about unhandled
    // enumerators can point out a newly added id.
    case ModuleId::Pedigree: break;
  }
  return PedigreePrinterTexts();
}

}  // namespace frame
