// Everything a program needs of the machine, in one bundle.
#pragma once

#include <cstdio>
#include <functional>
#include <string_view>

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
  // A batch run from a key file: its notes to the user (on standard error).
  // Empty in a run at the keyboard.
  std::function<void(std::string_view)> batchNote = nullptr;
};

}  // namespace platform
