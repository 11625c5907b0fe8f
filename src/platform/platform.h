// Everything a program needs of the machine, in one bundle.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/beeper.h"
#include "platform/clock.h"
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
  // program's own screens stay as they are; each says what failed and what
  // to do. Written by main(), in this order.
  std::vector<std::string> laterMessages{};
  // Adds a message once (a retried failure says it only once).
  void SayLater(const std::string& message) {
    for (const std::string& said : laterMessages)
      if (said == message) return;
    laterMessages.push_back(message);
  }
  // A batch run from a key file: its notes to the user (on standard error),
  // among them what a person would read on row 25 after a job. Empty in a
  // run at the keyboard.
  std::function<void(std::string_view)> batchNote = nullptr;
};

}  // namespace platform
