// The readable source form of an installation (the bundled sample): numbered
// entries and record blocks in plain text files, read into an
// InstallationContent. sample/README.md describes the form.
#pragma once

#include <string>
#include <string_view>

#include "installation/installation_writer.h"

namespace installation {

// The files of a source directory.
inline constexpr const char* kSourceProginfo = "proginfo.txt";
inline constexpr const char* kSourceDbi = "dbi.txt";
inline constexpr const char* kSourcePtrcode1 = "ptrcode1.txt";
inline constexpr const char* kSourcePtrcode2 = "ptrcode2.txt";
inline constexpr const char* kSourcePeople = "people.txt";
inline constexpr const char* kSourceFamilies = "families.txt";
inline constexpr const char* kSourceAddresses = "addresses.txt";

// A value as written in a source file: surrounding blanks dropped, or kept
// inside double quotes; \xNN is the byte NN (hex), \\ a backslash.
// std::invalid_argument for a broken escape.
std::string SourceValue(std::string_view written);

// Reads all seven files of `directory`. Entry 100 of PROGINFO.QZ7 is left
// empty for the writer to stamp. std::runtime_error naming the file and line
// of the first fault.
InstallationContent ReadSampleSource(const std::string& directory);

// Whether writing `content` into `destination` would put a file into
// `directory` or below it (the sample source is never written to).
bool WritesInto(const InstallationContent& content, const std::string& destination, const std::string& directory);

}  // namespace installation
