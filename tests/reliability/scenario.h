// A whole program on a test installation, with real or in-memory printer
// ports, a hook at every key the program takes and the screen as it stood at
// each of them, so that a test can see what the user saw when asked for a key
// and where the program went on after it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frame/frame.h"
#include "support/database_snapshot.h"
#include "support/installation.h"
#include "support/test_platform.h"

namespace reliability {

// Features whose main-menu items are small actions on the frame.
class StubFeatures : public frame::Features {
 public:
  explicit StubFeatures(frame::Frame& frame) : frame_(frame) {}
  void Run(int selection) override;

  // Item 1: a print job of this many lines through the setup menu.
  int jobLines = 120;
  // Item 2 reads this PED record.
  long recordToRead = 0;
  // Item 3 runs this.
  std::function<void()> action;

 private:
  frame::Frame& frame_;
};

class Scenario {
 public:
  explicit Scenario(frame::ModuleId module, bool realPorts = false);
  ~Scenario();

  // Writes the installation and notes the database files, which must be
  // unchanged at the end.
  void Prepare();
  // Prepares and runs the program from start-up with `keys`. Empty when the keys ran out
  // while the program waited for one (the test has failed then).
  // With `keysMayRunOut`, a run that uses up its keys is no failure.
  std::optional<frame::ProgramEnd> Run(const std::string& keys, frame::Features* features = nullptr,
                                       bool keysMayRunOut = false);

  // The screen when key `index` (from 0) was taken, all rows run together.
  const std::string& ScreenAtKey(std::size_t index) const { return screens_.at(index); }
  // The same as rows, for a failure's report.
  const std::string& DumpAtKey(std::size_t index) const { return dumps_.at(index); }
  std::size_t KeysTaken() const { return screens_.size(); }
  // The first key taken while the screen held `message` (see Holds), or -1.
  int KeyWhileShown(const std::string& message) const;
  // The screen now, all rows run together.
  std::string ScreenNow() const;

  // Called at each key the program takes, with its index from 0, after the
  // screen was noted.
  std::function<void(std::size_t)> atKey;
  // Called once the installation is written, before the program starts.
  std::function<void()> afterWrite;

  testing_support::Installation inst;
  testing_support::TestPlatform tp;
  platform::SystemPrintPorts systemPorts;
  platform::Platform machine;
  frame::Frame frame;
  StubFeatures stub{frame};

 private:
  std::vector<std::string> screens_, dumps_;
  testing_support::DatabaseSnapshot database_;
};

// True when `screen` holds `message`, where each "@" of the message stands for
// a number written with its blanks (" 12 ", "-3 ").
bool Holds(const std::string& screen, const std::string& message);

}  // namespace reliability
