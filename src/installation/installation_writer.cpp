// Writing an installation's files.
#include "installation/installation_writer.h"

#include <filesystem>
#include <stdexcept>

#include "frame/run_first.h"

namespace installation {

namespace {

// Turns an InstallationContent into named files on disk. WriteInstallation goes through the file
// kinds in a fixed order, asks InstallationFileName for the path, and writes either a list of text
// items or the joined bytes of encoded records. Arrays in the content are numbered from 1, so
// element 0 is dropped before writing. Derived entries are filled in on copies, which leaves the
// content unchanged.
template <std::size_t N>
std::vector<std::string> Entries(const std::array<std::string, N>& entries) {
  return {entries.begin() + 1, entries.end()};
}

template <class R, class F>
std::string Records(const std::vector<R>& records, F encode) {
  // Records follow one another in vector order with nothing between them, so the position in the
  // vector is what carries the record number.
  std::string bytes;
  for (const R& record : records) {
    const std::vector<std::uint8_t> encoded = encode(record);
    bytes.append(encoded.begin(), encoded.end());
  }
  return bytes;
}

}  // namespace

std::string InstallationFileName(const InstallationContent& content, InstallationFile file) {
  struct Name {
    InstallationFile file;
    const char* name;
    bool inDatabase;  // the base name goes in front
  };
  // clang-format off
  static constexpr Name kNames[] = {
      {InstallationFile::Proginfo, "PROGINFO.QZ7", false},
      {InstallationFile::Ptrcode1, "PTRCODE1.QZ7", false},
      {InstallationFile::Ptrcode2, "PTRCODE2.QZ7", false},
      {InstallationFile::Dbi,      ".DBI",         true},
      {InstallationFile::Ped,      ".PED",         true},
      {InstallationFile::Grp,      ".GRP",         true},
      {InstallationFile::Adr,      ".ADR",         true},
  };
  // clang-format on
  for (const Name& n : kNames)
    if (n.file == file) return n.inDatabase ? content.BaseName() + n.name : n.name;
  return {};
}

std::vector<std::string> InstallationItems(const InstallationContent& content, InstallationFile file,
                                           const std::string& date) {
  switch (file) {
    case InstallationFile::Proginfo: {
      std::vector<std::string> items = Entries(content.proginfo);
      // Entry 1 sits at index 0 of `items`, so entry 100 is items[99].
      std::string& stamp = items[frame::entry::kRunFirstStamp - 1];
      if (stamp.empty()) stamp = std::to_string(frame::RunFirstSum(date));
      return items;
    }
    case InstallationFile::Ptrcode1:
      return Entries(content.ptrcode1);
    case InstallationFile::Ptrcode2:
      return Entries(content.ptrcode2);
    case InstallationFile::Dbi: {
      std::vector<std::string> items = Entries(content.dbi);
      std::string& pedMaximum = items[frame::dbi::kPedMaximum - 1];
      std::string& grpMaximum = items[frame::dbi::kGrpMaximum - 1];
      // The count includes records that merely fill a gap in the numbering, since it is the size
      // of the vector.
      if (pedMaximum.empty()) pedMaximum = std::to_string(content.persons.size());
      if (grpMaximum.empty()) grpMaximum = std::to_string(content.groups.size());
      return items;
    }
    default:
      // Asking for the items of a record file is a mistake of the caller, not a matter of the
      // data.
      throw std::invalid_argument(InstallationFileName(content, file) + " is not a text file");
  }
}

std::string InstallationRecords(const InstallationContent& content, InstallationFile file) {
  switch (file) {
    case InstallationFile::Ped:
      return Records(content.persons, frame::EncodePerson);
    case InstallationFile::Grp:
      return Records(content.groups, frame::EncodeGroupFile);
    case InstallationFile::Adr:
      return Records(content.addresses, frame::EncodeAddress);
    default:
      throw std::invalid_argument(InstallationFileName(content, file) + " is not a record file");
  }
}

void WriteInstallation(const InstallationContent& content, const std::string& directory, const std::string& date,
                       LineEnd lineEnd) {
  namespace fs = std::filesystem;
  // Files are written one by one; an exception leaves those before it on disk.
  for (const InstallationFile file : kInstallationFiles) {
    const fs::path path = fs::path(directory) / InstallationFileName(content, file);
    // The parent is made per file because the base name can lead into a deeper directory. With an
    // empty `directory` a bare name has no parent, and there is nothing to make.
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    if (IsTextFile(file)) {
      WriteTextFile(path.string(), InstallationItems(content, file, date), lineEnd);
    } else {
      WriteBinaryFile(path.string(), InstallationRecords(content, file));
    }
  }
}

}  // namespace installation
