// qz7-find: the people whose names match a search, as the programs' name
// finder lists them, for the database of an installation.
#include <cerrno>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "frame/basic_text.h"
#include "frame/configuration.h"
#include "frame/failure.h"
#include "frame/name_index.h"
#include "frame/record_file.h"
#include "frame/records.h"
#include "frame/text_items.h"
#include "installation/gedcom_letters.h"
#include "platform/cp437.h"
#include "platform/error_output.h"
#include "platform/files.h"
#include "platform/print_port.h"

namespace {

constexpr const char* kUsage =
    "usage: qz7-find [--dir DIR] [--] SEARCH...\n"
    "  Lists the people whose names match SEARCH, one a line: PED number, name, birth and death\n"
    "  date. Every word of SEARCH must begin a word of the last, first or middle name, in any\n"
    "  order, ignoring case and accents: the matches of the programs' name finder. Letters of\n"
    "  other scripts are read as the import writes them (Zieliński as Zielinski, Зыков as Zykov).\n"
    "  --dir DIR  the installation (the folder of PROGINFO.QZ7); default the current folder\n"
    "Exit status: 0 someone matched, 1 no one did, 2 an error.\n";

constexpr int kFound = 0, kNoneFound = 1, kError = 2;

// The items of PROGINFO.QZ7 or a DBI file, whose lines may end in a lone CR
// as well; nothing, and the errno in `error`, when it cannot be read.
std::optional<std::vector<std::string>> ReadItems(const std::string& path, int& error) {
  std::string content;
  if ((error = platform::ReadWholeFile(path, content)) != 0) return std::nullopt;
  return frame::ParseTextItems(content, frame::kConfigurationLineEnds);
}

// A path of the configuration, taken from the installation's folder.
std::string InDir(const std::string& dir, const std::string& path) {
  if (path.empty() || path[0] == '/' || dir == ".") return path;
  return dir + "/" + path;
}

int Fail(const std::string& message) {
  platform::ReportError("qz7-find: " + message);
  return kError;
}

int Usage(const std::string& problem) {
  Fail(problem);
  std::fputs(kUsage, stderr);
  return kError;
}

}  // namespace

int main(int argc, char** argv) {
  std::string dir = ".";
  std::string search;
  bool options = true;
  for (int k = 1; k < argc; ++k) {
    const std::string arg = argv[k];
    if (options && (arg == "--help" || arg == "-h")) {
      std::fputs(kUsage, stdout);
      return kFound;
    }
    if (options && arg == "--dir") {
      if (k + 1 >= argc) return Usage("--dir needs a folder");
      dir = argv[++k];
      if (dir.empty()) return Usage("--dir needs a folder, not an empty name");
    } else if (options && arg == "--") {
      options = false;
    } else if (options && arg.size() > 1 && arg[0] == '-') {
      // A mistyped option must not be searched for and reported as no match.
      return Usage("unknown option " + platform::Printable(arg));
    } else {
      search += (search.empty() ? "" : " ") + arg;
    }
  }
  if (search.empty()) return Usage("nothing to search for");

  // The database as the modules find it: PROGINFO.QZ7 names it, its DBI gives the PED maximum.
  // The search in the letters of the stored names, as the import writes them.
  const std::string cp437 = installation::SearchText(search);
  if (frame::FoldName(cp437).find_first_not_of(' ') == std::string::npos)
    return Fail("the search " + platform::Printable(search) + " holds no letter or digit: nothing to look for");

  int error = 0;
  const std::string proginfoPath = InDir(dir, "PROGINFO.QZ7");
  const std::optional<std::vector<std::string>> proginfo = ReadItems(proginfoPath, error);
  if (!proginfo && error == ENOENT)
    return Fail("no installation in " + platform::Printable(dir) + " (PROGINFO.QZ7 cannot be read)");
  if (!proginfo) return Fail(platform::Printable(proginfoPath) + ": cannot be read: " + platform::ReasonOfErrno(error));
  if (proginfo->size() < static_cast<std::size_t>(frame::entry::kDirectory))
    return Fail("PROGINFO.QZ7 in " + platform::Printable(dir) + " is short");
  auto entry = [&](int n) { return (*proginfo)[static_cast<std::size_t>(n - 1)]; };
  const std::string base = InDir(
      dir, frame::DatabaseBaseName(entry(frame::entry::kDrive), entry(frame::entry::kDirectory),
                                   entry(frame::entry::kDatabaseName)));
  const std::optional<std::vector<std::string>> dbi = ReadItems(base + ".DBI", error);
  if (!dbi) return Fail(platform::Printable(base) + ".DBI: cannot be read: " + platform::ReasonOfErrno(error));
  if (dbi->size() < static_cast<std::size_t>(frame::dbi::kPedMaximum))
    return Fail(platform::Printable(base) + ".DBI is short");
  const long pedMaximum = frame::RecordMaximum((*dbi)[frame::dbi::kPedMaximum - 1]);

  frame::NameIndex index;
  try {
    frame::RecordFile ped;
    ped.Open(platform::MachineFiles(), base + ".PED", frame::kPedLength);
    index = frame::NameIndex::Read(
        ped, pedMaximum, dbi->size() < static_cast<std::size_t>(frame::dbi::kCaptionRecord)
                             ? 0
                             : frame::CaptionRecordNumber((*dbi)[frame::dbi::kCaptionRecord - 1], pedMaximum));
  } catch (const frame::Failure& failure) {
    return Fail(platform::Printable(failure.what()));
  }

  std::vector<std::uint32_t> found;
  index.Match(cp437, found);
  for (const std::uint32_t at : found) {
    const std::string row = platform::Cp437ToShownUtf8(frame::RTrim(index.Row(at))) + "\n";
    std::fwrite(row.data(), 1, row.size(), stdout);
  }
  if (std::fflush(stdout) != 0) return Fail("cannot write the list");
  return found.empty() ? kNoneFound : kFound;
}
