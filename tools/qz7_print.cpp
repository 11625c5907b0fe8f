// qz7-print: renders a print job (a print file, or standard input when used as
// a port command) to PDF or to UTF-8 text, with an installation's printer codes.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>

#include "platform/print_port.h"
#include "render/output_file.h"
#include "render/paper.h"
#include "render/pdf_output.h"
#include "render/print_job.h"
#include "render/printer_codes.h"
#include "render/text_output.h"

namespace {

// Turns a print job into UTF-8 text on standard output, a PDF file, or both. The arguments are
// checked first, then the printer codes and the job are read and combined into one document, from
// which both outputs are rendered, text before PDF. Usage problems end with code 2, and an
// exception during reading, rendering or writing ends with 1.
constexpr const char* kUsage =
    "usage: qz7-print [--codes FILE] [--paper letter|a4] (--pdf FILE | --text) [JOB]\n"
    "  JOB           the print file; standard input when it is missing or \"-\"\n"
    "  --codes FILE  the printer-code file (default PTRCODE1.QZ7 in the current folder)\n"
    "  --pdf FILE    write PDF; \"%n\" in FILE is the lowest free number from 1\n"
    "  --text        write the pages as UTF-8 text to standard output, each ended by a form feed\n"
    "  --paper NAME  letter (the default) or a4\n";

struct Options {
  std::string codes = "PTRCODE1.QZ7";
  std::optional<std::string> pdf;
  bool text = false;
  render::Paper paper = render::kLetter;
  std::string job = "-";
};

// Returns the exit code, so that main can report a problem and leave in one return statement.
int Usage(const std::string& problem) {
  std::cerr << "qz7-print: " << problem << "\n" << kUsage;
  return 2;
}

std::string ReadAll(std::istream& in) {
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  bool jobGiven = false;
  for (int k = 1; k < argc; ++k) {
    const std::string arg = argv[k];
    // Steps k past the value it returns; an empty result means the option was the last argument.
    auto value = [&]() -> std::optional<std::string> {
      if (k + 1 >= argc) return std::nullopt;
      return std::string(argv[++k]);
    };
    // Arguments are taken left to right, so a help request wins over later mistakes but not over
    // earlier ones.
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    } else if (arg == "--text") {
      options.text = true;
    } else if (arg == "--codes" || arg == "--pdf" || arg == "--paper") {
      const std::optional<std::string> given = value();
      if (!given) return Usage(arg + " needs a value");
      if (arg == "--codes") options.codes = *given;
      if (arg == "--pdf") options.pdf = *given;
      if (arg == "--paper") {
        const std::optional<render::Paper> paper = render::PaperNamed(*given);
        if (!paper) return Usage("unknown paper " + *given);
        options.paper = *paper;
      }
    } else if (arg.size() > 1 && arg[0] == '-') {
      // The size test lets a lone "-" through as the job name for standard input.
      return Usage("unknown option " + arg);
    } else if (jobGiven) {
      // A separate flag is needed because an explicit "-" leaves options.job equal to its default.
      return Usage("one print job at a time");
    } else {
      options.job = arg;
      jobGiven = true;
    }
  }
  if (!options.pdf && !options.text) return Usage("say --pdf FILE or --text");

  try {
    const render::PrinterCodes codes = render::ReadPrinterCodes(options.codes);
    std::string job;
    if (options.job == "-") {
      job = ReadAll(std::cin);
    } else {
      std::ifstream in(options.job, std::ios::binary);
      if (!in) throw render::RenderError(options.job + ": cannot be read");
      job = ReadAll(in);
    }
    const render::Document document = render::ReadPrintJob(job, codes);
    if (options.text) {
      const std::string text = render::RenderText(document);
      // A non-zero result counts as a failure and reaches exit code 1 through the handler below.
      if (platform::WriteFully(STDOUT_FILENO, text) != 0) throw render::RenderError("standard output: write failed");
    }
    if (options.pdf) {
      // Nothing printed makes no file, so an empty job leaves no empty number.
      if (document.pages.empty()) {
        std::cerr << "qz7-print: the print job has no pages; no PDF written\n";
        // Still a success: if text was asked for as well, it has already been written by now.
        return 0;
      }
      const render::MonospaceFont font = render::FindMonospaceFont();
      std::string pdf;
      // The PDF is collected in memory, so the output file is not written until rendering has
      // finished, and an exception while rendering leaves no partial file.
      render::WritePdf(document, options.paper, font, [&](std::string_view bytes) { pdf.append(bytes); });
      render::ReleaseFontCaches();
      render::WriteOutputFile(*options.pdf, pdf);
    }
  } catch (const std::exception& error) {
    std::cerr << "qz7-print: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
