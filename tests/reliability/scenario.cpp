// Whole-program scenarios with a view of the screen at every key.
#include "reliability/scenario.h"

#include <gtest/gtest.h>

#include <cctype>

namespace reliability {

// Plays a whole program from a script of keys and keeps a record of what the screen held at each
// of them. The constructor wires the frame to the test platform and hooks the keyboard. Run then
// writes the installation, notes the database files, types the keys and turns the way the program
// ended into a return value. The destructor compares the files with that note. The screen
// questions of the tests go through Holds, which searches the recorded text.
void StubFeatures::Run(int selection) {
  switch (selection) {
    case 1: {
      frame::Printer& printer = frame_.printer();
      printer.Setup();
      printer.StartPrintJob();
      for (int i = 1; i <= jobLines; ++i) printer.PrintLine("LINE" + std::to_string(i) + std::string(60, '.'));
      printer.Eject();
      printer.Close();
      break;
    }
    case 2: frame_.ReadPerson(recordToRead); break;
    case 3:
      if (action) action();
      break;
    default: break;
  }
}

// The casts give both branches of the conditional the same base type, so the reference can bind to
// either set of ports without a copy.
Scenario::Scenario(frame::ModuleId module, bool realPorts)
    : machine{tp.screen,
              tp.display,
              tp.keyboard,
              tp.clock,
              tp.beeper,
              tp.launcher,
              realPorts ? static_cast<platform::PrintPorts&>(systemPorts) : static_cast<platform::PrintPorts&>(tp.ports),
              tp.random},
      frame(machine, module) {
  inst.Person(1, "Ann", "", "Example", "F");
  inst.Person(2, "Bob", "", "Example", "M");
  // The hook holds this object's address, so the Scenario has to stay where it was built. The
  // screen is stored before atKey runs, so the hook can already ask ScreenAtKey for the index it
  // is given.
  tp.keyboard.onKey = [this](const std::string&) {
    screens_.push_back(tp.ScreenText());
    dumps_.push_back(tp.Dump());
    if (atKey) atKey(screens_.size() - 1);
  };
}

Scenario::~Scenario() { database_.ExpectUnchanged(inst); }

void Scenario::Prepare() {
  inst.Write();
  if (afterWrite) afterWrite();
  // Taken after afterWrite, so whatever that hook does to the files belongs to the state they are
  // compared with.
  database_.Take(inst);
}

std::optional<frame::ProgramEnd> Scenario::Run(const std::string& keys, frame::Features* features, bool keysMayRunOut) {
  Prepare();
  tp.keyboard.Type(keys);
  try {
    frame.Run(features != nullptr ? *features : stub);
  } catch (const frame::ProgramEnd& end) {
    if (!keysMayRunOut) {
      // Keys left over mean the program ended earlier than the script expected.
      EXPECT_TRUE(tp.keyboard.Empty()) << tp.keyboard.Remaining() << " keys left\n" << tp.Dump();
    }
    return end;
  } catch (const platform::ScriptExhausted&) {
    if (!keysMayRunOut) ADD_FAILURE() << "the keys ran out\n" << tp.Dump();
  }
  return std::nullopt;
}

int Scenario::KeyWhileShown(const std::string& message) const {
  for (std::size_t i = 0; i < screens_.size(); ++i)
    if (Holds(screens_[i], message)) return static_cast<int>(i);
  return -1;
}

std::string Scenario::ScreenNow() const { return tp.ScreenText(); }


bool Holds(const std::string& screen, const std::string& message) {
  // The parts between the "@"s, each found after the last; between two parts
  // a number with its blanks.
  std::vector<std::string> parts{""};
  for (const char c : message) {
    if (c == '@') {
      parts.emplace_back();
    } else {
      parts.back() += c;
    }
  }
  // When a later part does not fit, the search goes on one character further, so a partial match
  // does not hide a whole one behind it. For "Page@of" on "Page 12 of", at is 4, the digits run
  // from 5 to 7, and "of" is compared at 8.
  for (std::size_t start = screen.find(parts[0]); start != std::string::npos; start = screen.find(parts[0], start + 1)) {
    std::size_t at = start + parts[0].size();
    bool whole = true;
    for (std::size_t p = 1; p < parts.size() && whole; ++p) {
      // " 12 " or "-12 "
      if (at >= screen.size() || (screen[at] != ' ' && screen[at] != '-')) whole = false;
      std::size_t digits = at + 1;
      while (whole && digits < screen.size() && std::isdigit(static_cast<unsigned char>(screen[digits]))) ++digits;
      if (!whole || digits == at + 1 || digits >= screen.size() || screen[digits] != ' ') {
        whole = false;
        break;
      }
      at = digits + 1;
      // A blank was just found at digits, so at is no more than the screen's size, and compare
      // accepts that without throwing.
      if (screen.compare(at, parts[p].size(), parts[p]) != 0) whole = false;
      at += parts[p].size();
    }
    if (whole) return true;
  }
  return false;
}

}  // namespace reliability
