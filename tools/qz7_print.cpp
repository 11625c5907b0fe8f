// qz7-print: renders a print job (a print file, or standard input when used as
// a port command) to PDF or to UTF-8 text, with an installation's printer codes.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>

#include "platform/print_port.h"
#include "platform/whole_file.h"
#include "render/input_file.h"
#include "render/output_file.h"
#include "render/paper.h"
#include "render/pdf_output.h"
#include "render/print_job.h"
#include "render/printer_codes.h"
#include "render/text_output.h"

namespace {

constexpr const char* kUsage =
    "usage: qz7-print [--codes FILE] [--paper letter|a4] (--pdf FILE | --text) [JOB]\n"
    "Renders a print job of the QZ7 print suite (a print file such as PRINTPED.3, or standard input\n"
    "when it runs as a port command) to PDF or to UTF-8 text, as a dot-matrix printer would print it.\n"
    "It runs anywhere; the modules start it themselves for a printer port that is not set (each job\n"
    "then becomes print/LPT1-N.pdf or print/LPT2-N.pdf in the installation folder).\n"
    "  JOB           the print file; standard input when it is missing or \"-\"\n"
    "  --codes FILE  the printer-code file; by default PTRCODE1.QZ7 in the current folder, else in\n"
    "                the folder of JOB, else in that folder's parent (an installation keeps its\n"
    "                print files in its database folder)\n"
    "  --pdf FILE    write PDF; \"%n\" in FILE is the lowest free number from 1. The PDF is written\n"
    "                as .FILE.part beside FILE and takes its name only when whole; with \"%n\" that\n"
    "                keeps the number taken meanwhile. A job without pages writes no PDF\n"
    "  --text        write the pages as UTF-8 text to standard output, each ended by a form feed\n"
    "  --paper NAME  letter (the default) or a4\n"
    "Exit status: 0 done; 1 the job, the codes or the output could not be read or written; 2 a\n"
    "mistake on the command line.\n";

constexpr const char* kDefaultCodes = "PTRCODE1.QZ7";

struct Options {
  std::string codes;  // empty: looked for as --help says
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

bool Exists(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

// The printer-code file where a user expects it: in the current folder, else
// beside the job, else in the job's parent folder.
std::string FindCodes(const std::string& job) {
  if (Exists(kDefaultCodes) || job == "-") return kDefaultCodes;
  std::filesystem::path folder = std::filesystem::path(job).parent_path();
  if (folder.empty()) folder = ".";
  for (const std::filesystem::path& candidate : {folder / kDefaultCodes, folder / ".." / kDefaultCodes}) {
    if (Exists(candidate)) return candidate.lexically_normal().string();
  }
  throw render::RenderError(std::string("no ") + kDefaultCodes + " in the current folder, beside " + job +
                            " or in its parent folder: give --codes FILE");
}

// A PDF of a fixed name that is not written leaves no part file: the PDF
// printer of the modules reserves the job's name by that file.
void RemovePart(const std::optional<std::string>& pdf) {
  if (pdf && !render::HasNumber(*pdf)) ::unlink(platform::PartName(*pdf).c_str());
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  bool jobGiven = false;
  for (int k = 1; k < argc; ++k) {
    const std::string arg = argv[k];
    auto value = [&]() -> std::optional<std::string> {
      if (k + 1 >= argc) return std::nullopt;
      return std::string(argv[++k]);
    };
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
      return Usage("unknown option " + arg);
    } else if (jobGiven) {
      return Usage("one print job at a time");
    } else {
      options.job = arg;
      jobGiven = true;
    }
  }
  if (!options.pdf && !options.text) return Usage("say --pdf FILE or --text");

  try {
    // The job first: a job that is not there is told before anything else.
    std::string job;
    if (options.job != "-") job = render::ReadInputFile(options.job);
    const render::PrinterCodes codes =
        render::ReadPrinterCodes(options.codes.empty() ? FindCodes(options.job) : options.codes);
    if (options.job == "-") job = ReadAll(std::cin);
    const render::Document document = render::ReadPrintJob(job, codes);
    if (options.text) {
      const std::string text = render::RenderText(document);
      if (platform::WriteFully(STDOUT_FILENO, text) != 0) throw render::RenderError("standard output: write failed");
    }
    if (options.pdf) {
      // Nothing printed makes no file, so an empty job leaves no empty number.
      if (document.pages.empty()) {
        RemovePart(options.pdf);
        std::cerr << "qz7-print: the print job has no pages; no PDF written\n";
        return 0;
      }
      const render::MonospaceFont font = render::FindMonospaceFont();
      std::string pdf;
      render::WritePdf(document, options.paper, font, [&](std::string_view bytes) { pdf.append(bytes); });
      render::ReleaseFontCaches();
      render::WriteOutputFile(*options.pdf, pdf);
    }
  } catch (const std::exception& error) {
    RemovePart(options.pdf);
    std::cerr << "qz7-print: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
