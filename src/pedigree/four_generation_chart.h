// The page of the 4-generation pedigree chart and worksheet.
#pragma once

#include <string>

#include "pedigree/chart_assembly.h"

namespace frame {
class Frame;
}

namespace pedigree {

class FourGenerationChart {
 public:
  explicit FourGenerationChart(frame::Frame& frame) : frame_(frame) {}

  // Prints one copy of the page; false when Esc stopped it.
  bool PrintPage(const ChartLines& lines, const std::string& titleName, const ChartHeading& heading);

  // "    CHART:" with this chart's number, or a blank to fill in.
  static std::string ChartText(const ChartHeading& heading);
  // "NUMBER 1 ON THIS CHART IS ... ON CHART ...".
  static std::string NumberText(const ChartHeading& heading);

 private:
  frame::Frame& frame_;
};

}  // namespace pedigree
