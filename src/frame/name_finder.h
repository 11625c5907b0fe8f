// The name finder: a window over the screen that lists the people whose names
// match what is typed, for the PED-number entries of the console.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "frame/name_index.h"

namespace frame {

class Configuration;
class Console;
class RecordFile;

class NameFinder {
 public:
  NameFinder(Console& console, RecordFile& ped, const Configuration& config)
      : console_(console), ped_(ped), config_(config) {}

  // Opens the window with `search` already typed and reads its keys. The
  // chosen PED number after Enter, nothing after Esc. The caller puts back
  // the screen the window covered.
  std::optional<long> Choose(std::string search);

  // The people by name: the PED file is read when the finder first opens.
  const NameIndex& Index();

  // Rows of the list in the window.
  static constexpr int kListRows = 16;

 private:
  void Draw(const std::string& search, const std::vector<std::uint32_t>& found, std::size_t top,
            std::size_t highlighted);

  Console& console_;
  RecordFile& ped_;
  const Configuration& config_;
  std::optional<NameIndex> index_;
};

}  // namespace frame
