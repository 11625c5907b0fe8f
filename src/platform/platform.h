// Everything a program needs of the machine, in one bundle.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "platform/beeper.h"
#include "platform/clock.h"
#include "platform/error_output.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/launcher.h"
#include "platform/print_port.h"
#include "platform/random.h"
#include "platform/screen.h"

namespace platform {

struct Platform {
  Screen& screen;
  Display& display;
  Keyboard& keyboard;
  Clock& clock;
  Beeper& beeper;
  Launcher& launcher;
  PrintPorts& ports;
  Random& random;
  Files& files = MachineFiles();
  // A batch run without a terminal: what the screen device (SCRN:) shows is
  // written here as well.
  std::FILE* screenDevice = nullptr;
  // Messages for standard error once the screen is given back, so that the
  // program's own screens stay as they are; each names the program. Written
  // by main(), in this order.
  std::vector<std::string> laterMessages{};
  // Adds a message once (a retried failure says it only once): what failed
  // and what to do.
  void SayLater(const std::string& message) {
    for (const std::string& said : laterMessages)
      if (said == message) return;
    laterMessages.push_back(message);
  }
  // Once the screen is given back.
  void WriteLaterMessages() const {
    for (const std::string& message : laterMessages) ReportError(message);
  }
  // A batch run from a key file; false in a run at the keyboard.
  bool batch = false;
  // A batch run's note to the user, among them what a person would read on
  // row 25 after a job: at once in a headless run (its screen device is
  // standard output: no screen to keep), else in turn with the later messages.
  void Note(const std::string& note) {
    if (screenDevice != nullptr) {
      ReportError(note);
    } else {
      laterMessages.push_back(note);
    }
  }
};

}  // namespace platform
