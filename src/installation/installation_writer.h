// A whole installation written to disk: the configuration, the printer codes,
// the database information and the record files (tests and tools only).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "frame/configuration.h"
#include "frame/records.h"
#include "installation/text_file_writer.h"

namespace installation {

struct InstallationContent {
  std::array<std::string, 121> proginfo{};             // entries 1 to 120
  std::array<std::string, 61> dbi{};                   // entries 1 to 60
  std::array<std::string, 12> ptrcode1{}, ptrcode2{};  // lines 1 to 11
  std::vector<frame::PersonRecord> persons;                   // PED records 1, 2, ...
  std::vector<frame::GroupFileRecord> groups;                 // GRP records 1, 2, ...
  std::vector<frame::AddressRecord> addresses;                // ADR records 1, 2, ...

  // Entry 2 + entry 82 + entry 1.
  std::string BaseName() const {
    return proginfo[frame::entry::kDrive] + proginfo[frame::entry::kDirectory] + proginfo[frame::entry::kDatabaseName];
  }
};

// The files of an installation, in the order WriteInstallation writes them.
enum class InstallationFile { Proginfo, Ptrcode1, Ptrcode2, Dbi, Ped, Grp, Adr };
inline constexpr InstallationFile kInstallationFiles[] = {
    InstallationFile::Proginfo, InstallationFile::Ptrcode1, InstallationFile::Ptrcode2, InstallationFile::Dbi,
    InstallationFile::Ped,      InstallationFile::Grp,      InstallationFile::Adr};

// PROGINFO.QZ7, the printer-code files and the DBI file.
constexpr bool IsTextFile(InstallationFile file) {
  return file == InstallationFile::Proginfo || file == InstallationFile::Ptrcode1 ||
         file == InstallationFile::Ptrcode2 || file == InstallationFile::Dbi;
}

// The file's name relative to the installation directory.
std::string InstallationFileName(const InstallationContent& content, InstallationFile file);

// The items of a text file (PROGINFO.QZ7 120, a printer-code file 11, the DBI
// file 60) as WriteInstallation writes them: entry 100 of PROGINFO.QZ7 is the
// run-first sum of `date` unless the entry is filled; DBI entries 18 and 19
// are the record counts of the PED and GRP files unless they are filled.
std::vector<std::string> InstallationItems(const InstallationContent& content, InstallationFile file,
                                           const std::string& date);

// The bytes of a record file.
std::string InstallationRecords(const InstallationContent& content, InstallationFile file);

// Writes every file into `directory` (made when missing, with the database's
// own directory part below it); std::runtime_error when a file cannot be written.
void WriteInstallation(const InstallationContent& content, const std::string& directory, const std::string& date,
                       LineEnd lineEnd = LineEnd::CrLf);

}  // namespace installation
