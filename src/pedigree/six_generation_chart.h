// The page of the 6-generation pedigree chart and worksheet.
#pragma once

#include <string>

#include "pedigree/chart_assembly.h"

namespace frame {
class Frame;
}

namespace pedigree {

class SixGenerationChart {
 public:
  explicit SixGenerationChart(frame::Frame& frame) : frame_(frame) {}

  // Prints one copy of the page; false when Esc stopped it.
  bool PrintPage(const ChartLines& lines, const std::string& titleName, const ChartHeading& heading);

  // "THIS IS CHART NUMBER ... ON CHART NUMBER ...", line 11 of the page.
  static std::string ChartNumberLine(const ChartHeading& heading);
  // Beside No. 1: the database and No. 1's PED number; one blank on worksheets.
  static std::string DatabaseText(const ChartHeading& heading, const std::string& databaseName);

 private:
  frame::Frame& frame_;
};

}  // namespace pedigree
