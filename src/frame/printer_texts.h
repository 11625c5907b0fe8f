// The printer setup texts of the three modules.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "frame/module_texts.h"

namespace frame {

// The switch-list lines of the print modes hold this placeholder where the
// mode name goes.
inline constexpr std::string_view kModePlaceholder = "{MODE}";

struct PrinterTexts {
  // The heading, and whether it comes before the warnings (else after them).
  std::string heading;
  bool headingFirst;

  // The warnings shown at every redraw: compressed with mode 3 (the mode-3
  // name goes between the two parts), and 66 lines with the eject after 85.
  std::string compressedWarning;
  std::string compressedWarningEnd;
  std::string linesWarning;

  // The status lines: the blanks before each label, and the print-file name.
  std::string statusIndent;
  std::string printFileStatus;
  bool boxDrawingStatus;  // Group Print shows the box-drawing line

  // The switch list, the numbered lines and the Enter line.
  std::vector<std::string> switchList;

  // The Enter-wait prompts of a refused leave.
  std::string leaveCompressed;
  std::string leaveLines;

  // Every print-file number up to 999 is taken.
  std::string printFilesFull;

  int switchCount;  // 9 in Group Print, 8 in the others
};

const PrinterTexts& PrinterTextsFor(ModuleId id);

}  // namespace frame
