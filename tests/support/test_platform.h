// A whole platform in memory: scripted keys, a memory screen, a fake clock,
// memory printer ports, a counting beeper and a recording launcher.
#pragma once

#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/scripted.h"

namespace testing_support {

// A display that keeps every distinct text row 25 showed when the screen was
// flushed, so a test can see prompt-row lines that a later clear removed.
class FlushLog : public platform::Display {
 public:
  void Flush(const platform::Screen& screen) override;
  std::vector<std::string> row25;
  std::vector<platform::Cell> row25First;  // column 1 of each of those rows, with its colours
};

struct TestPlatform {
  platform::Screen screen;
  FlushLog display;
  platform::ScriptedKeyboard keyboard{&screen};
  platform::FakeClock clock;
  platform::CountingBeeper beeper;
  platform::RecordingLauncher launcher;
  platform::MemoryPrintPorts ports;
  platform::UnseededRandom random;
  platform::Platform platform{screen, display, keyboard, clock, beeper, launcher, ports, random};

  // Row `row` as UTF-8 text, trailing blanks removed.
  std::string Row(int row) const;
  // `length` characters of row `row` from column `col`, as UTF-8.
  std::string Text(int row, int col, int length) const;
  // All 25 rows of 80 characters run together, so that wrapped messages read whole.
  std::string ScreenText() const;
  // The first row (1 to 25) that contains `text`, or 0.
  int FindRow(const std::string& text) const;
  std::string Dump() const { return platform::DumpScreen(screen); }
};

}  // namespace testing_support
