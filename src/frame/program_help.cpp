// The --help texts of the modules.
#include "frame/program_help.h"

namespace frame {

namespace {

// Builds the --help text of a module in two parts: its own purpose from a table, then the text
// common to the suite. ModuleHelp finds the table row by module id and hands its print-file name
// to SuiteHelp, which sets that name into the shared text. Nothing is read from the installation,
// so the help is the same in any folder.
struct ModuleHelpRow {
  ModuleId module;
  // Ends with its own line end, because SuiteHelp's text is appended directly after it.
  const char* purpose;
  const char* printFiles;
};

// clang-format off
constexpr ModuleHelpRow kModuleHelp[] = {
    {ModuleId::Group,      "Group Print: nuclear families and the Fruits tree on the screen; family group sheets,\n"
                           "LDS ordinance sheets (a database in the LDS style) and family facts sheets.\n",
                           "PRINTGRP.n"},
    {ModuleId::Descendant, "Descendant Print: extended families and posterity figures on the screen; side-by-side,\n"
                           "12- and 4-generation and direct-line descendant charts, birthday lists.\n",
                           "PRINTDES.n"},
    {ModuleId::Pedigree,   "Pedigree Print: pedigrees and the Roots tree on the screen; 4- and 6-generation\n"
                           "pedigree charts and work sheets.\n",
                           "PRINTPED.n"},
};
// clang-format on

}  // namespace

// Adjacent literals join into one before any + is applied, so the + signs stand only around
// printFiles. A second inserted value needs its own pair.
std::string SuiteHelp(const std::string& printFiles) {
  return "Where it runs: in an installation folder, which holds PROGINFO.QZ7, PTRCODE1.QZ7, PTRCODE2.QZ7\n"
         "and the database that PROGINFO.QZ7 names, on a terminal of at least 80x25. The Modules Menu\n"
         "(QZ7MMENU) starts the modules and must have run today (QZ7MMENU --stamp does it without a terminal).\n"
         "Printers, set in the environment:\n"
         "  QZ7_LPT1, QZ7_LPT2  a device or file, appended to, or '|command', which gets each job on its\n"
         "               standard input. Unset: each job becomes print/LPT1-N.pdf (print/LPT2-N.pdf) in the\n"
         "               installation folder, N the lowest free number, made by qz7-print with PTRCODE1.QZ7\n"
         "               (PTRCODE2.QZ7); the main menu says which file it is.\n"
         "  QZ7_PAPER    letter or a4 for those PDFs; unset, the paper of the locale (LC_PAPER), else letter.\n"
         "Print files (switch 5 of the printer setup): " + printFiles + " in the database folder.\n"
         "Start-up failures show the installation's own screens, then say on standard error what is missing\n"
         "and what to do: no PROGINFO.QZ7 (Esc at the disk prompt) and a Modules Menu that has not run today\n"
         "end with status 1; a missing database or printer-code file leads to the Modules Menu (in a batch\n"
         "run the run ends there, status 2).\n";
}

// The first matching row wins, so a module has one row. An empty line sets the purpose off from
// what is printed before it.
std::string ModuleHelp(ModuleId module) {
  for (const ModuleHelpRow& row : kModuleHelp)
    if (row.module == module) return "\n" + std::string(row.purpose) + SuiteHelp(row.printFiles);
  // A module without a row still gets the suite text, with a general file name and no purpose.
  return SuiteHelp("PRINTxxx.n");
}

}  // namespace frame
