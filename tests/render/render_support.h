// What the renderer's tests share: the sample's printer codes as the suite
// writes them, the sample's print jobs, and a command run with its output.
#pragma once

#include <string>

#include "render/printer_codes.h"

namespace render_test {

// PTRCODE1.QZ7 of the bundled sample (ESC/P codes), as the installation writes it.
std::string SampleCodesFile();
render::PrinterCodes SampleCodes();

// tests/pedigree/expected/<name>.prn.
std::string SampleJob(const std::string& name);

// The text the job should give when nothing overprints or wraps: the printed
// bytes without the codes, CR LF as a line end, the eject as a form feed,
// code page 437 as UTF-8.
std::string PlainText(std::string job, const render::PrinterCodes& codes);

struct CommandResult {
  int status = -1;  // the exit status; -1 when it did not exit
  std::string output;
};
// Runs `command` through the shell, its standard output captured.
CommandResult RunCommand(const std::string& command);
bool ProgramInstalled(const std::string& name);

// The bytes of a file; empty when it cannot be read.
std::string ReadFile(const std::string& path);

}  // namespace render_test
