// Fuzz target of the GEDCOM export: any bytes become the records of a
// database, which the export must end on and write as well-formed GEDCOM.
// Byte 0 chooses the version, the style, the date format and whether the
// pointers are folded into the record numbers (so that links meet records);
// bytes 1 to 3 the numbers of PED, GRP and ADR records; byte 4 the caption
// record; the rest fills the records, repeated as needed.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "frame/records.h"
#include "installation/gedcom_export.h"
#include "installation/text_file_writer.h"
#include "platform/files.h"

namespace {

std::string Fill(const std::uint8_t* data, std::size_t size, std::size_t& at, std::size_t length) {
  std::string out(length, '\0');
  for (std::size_t i = 0; i < length && size > 0; ++i) out[i] = static_cast<char>(data[at++ % size]);
  return out;
}

std::int16_t Fold(std::int16_t pointer, long count) { return static_cast<std::int16_t>(pointer % (count + 2)); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 5) return 0;
  const std::uint8_t flags = data[0];
  const long people = data[1] % 48, groups = data[2] % 48, addresses = data[3] % 16;
  const bool fold = flags & 0x40;
  const std::uint8_t* body = data + 5;
  const std::size_t bodySize = size - 5;
  std::size_t at = 0;
  std::string ped, grp, adr;
  for (long n = 0; n < people; ++n) {
    std::string record = Fill(body, bodySize, at, frame::kPedLength);
    if (fold) {
      frame::PersonRecord p = frame::DecodePerson({record.begin(), record.end()});
      p.father = Fold(p.father, people);
      p.mother = Fold(p.mother, people);
      for (auto& s : p.spouse) s = Fold(s, people);
      p.grp = Fold(p.grp, groups);
      p.adr = Fold(p.adr, addresses);
      const auto bytes = frame::EncodePerson(p);
      record.assign(bytes.begin(), bytes.end());
    }
    ped += record;
  }
  for (long n = 0; n < groups; ++n) {
    std::string record = Fill(body, bodySize, at, frame::kGrpLength);
    if (fold) {
      frame::GroupFileRecord g = frame::DecodeGroupFile({record.begin(), record.end()}, frame::kLargestRecordNumber);
      if (g.IsGroup()) {
        for (int k = 1; k <= frame::GroupRecord::kChildCount; ++k) g.group.Child(k) = Fold(g.group.Child(k), people);
        for (int k = 1; k <= 3; ++k) g.group.CommentsPointer(k) = Fold(g.group.CommentsPointer(k), groups);
        const auto bytes = frame::EncodeGroup(g.group, g.kind);
        record.assign(bytes.begin(), bytes.end());
      }
    }
    grp += record;
  }
  for (long n = 0; n < addresses; ++n) adr += Fill(body, bodySize, at, frame::kAdrLength);

  platform::MemoryFiles files;
  files.files["db/FUZZ.PED"] = ped;
  files.files["db/FUZZ.GRP"] = grp;
  files.files["db/FUZZ.ADR"] = adr;
  std::vector<std::string> dbi(60);
  dbi[0] = std::string(1, static_cast<char>('1' + flags % 4));  // "4" is no date format
  dbi[1] = "Y";
  dbi[6] = flags & 0x08 ? "LDS" : "CHR";
  dbi[7] = "Y";
  dbi[18] = std::to_string(data[4] % 64);
  dbi[34] = flags & 0x10 ? "LOGID" : "";
  dbi[42] = std::to_string(data[4] % (people + 2));
  files.files["db/FUZZ.DBI"] = installation::FormatTextFile(dbi);

  const auto version = flags & 0x80 ? installation::GedcomVersion::V70 : installation::GedcomVersion::V551;
  installation::ExportOptions options;
  options.version = version;
  std::string gedcom;
  const installation::ExportSummary summary = installation::ExportGedcom(
      files, "db/FUZZ", options, [&](std::string_view bytes) { gedcom += bytes; }, [](const std::string&) {});
  const std::vector<std::string> problems = installation::GedcomFormProblems(gedcom, version);
  if (!problems.empty() || summary.people > people) {
    std::fprintf(stderr, "broken export: %s\n", problems.empty() ? "people" : problems.front().c_str());
    std::abort();
  }
  return 0;
}
