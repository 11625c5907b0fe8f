// Fuzz target of the GEDCOM import: any bytes are imported, and the records
// must hold only links to records that exist. Built for libFuzzer with clang
// (QZ7_FUZZ), or as a runner over given files for the normal test run.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "installation/gedcom_files.h"
#include "installation/gedcom_import.h"

namespace {

// Turns input bytes into an import result, checks its record files and links, then formats the
// report and name index from the same result. A broken rule prints its name to stderr and aborts,
// which a fuzzer records as a crash on that input.
void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "broken import: %s\n", what);
    std::abort();
  }
}

// Record numbers start at 1, so record 3 begins at byte 2 * length. Nothing is bounds-checked
// here: n must lie between 1 and the file's record count.
std::vector<std::uint8_t> Record(const std::string& file, long n, int length) {
  const auto from = file.begin() + (n - 1) * length;
  return {from, from + length};
}

void CheckLinks(const installation::ImportResult& result) {
  // The sizes come first because the loop below slices records by count and would read past the
  // end of a shorter file.
  Check(result.ped.size() == static_cast<std::size_t>(result.pedRecords) * frame::kPedLength, "PED size");
  Check(result.grp.size() == static_cast<std::size_t>(result.grpRecords) * frame::kGrpLength, "GRP size");
  Check(result.adr.size() == static_cast<std::size_t>(result.adrRecords) * frame::kAdrLength, "ADR size");
  Check(result.pedRecords <= frame::kLargestRecordNumber && result.grpRecords <= frame::kLargestRecordNumber,
        "record numbers");
  // 0 passes, as it means no link.
  auto person = [&](long n) { return n >= 0 && n <= result.pedRecords; };
  for (long n = 1; n <= result.pedRecords; ++n) {
    const frame::PersonRecord p = frame::DecodePerson(Record(result.ped, n, frame::kPedLength));
    Check(p.inUse && p.ownPedNumber == n, "in use, own number");
    Check(person(p.father) && person(p.mother) && p.father != n && p.mother != n, "parents");
    for (const std::int16_t s : p.spouse) Check(person(s) && s != n, "spouse");
    // 0 means no group record; record 1 exists but no person may point to it.
    Check(p.grp >= 0 && p.grp <= result.grpRecords && p.grp != 1, "GRP pointer");
    Check(p.adr >= 0 && p.adr <= result.adrRecords && p.adr != 1, "ADR pointer");
    // Also keeps 0 away from Record, where it would give an offset before the file's start.
    if (p.grp > 1) {
      const frame::GroupFileRecord g =
          frame::DecodeGroupFile(Record(result.grp, p.grp, frame::kGrpLength), result.grpRecords);
      Check(g.IsGroup(), "group kind");
      for (int k = 1; k <= frame::GroupRecord::kChildCount; ++k)
        Check(person(g.group.Child(k)) && g.group.Child(k) != n, "child");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  // No exception is caught here, so an import that throws on malformed input also counts as a
  // failure.
  const installation::ImportResult result = installation::ImportGedcom(bytes);
  CheckLinks(result);
  const installation::ImportTarget target{".", "FUZZ"};
  const std::string report = installation::FormatImportReport(result, "input", target);
  const std::string names = installation::FormatNameIndex(result.names);
  // Both texts must have content even when the input yields no people.
  Check(!report.empty() && !names.empty(), "texts");
  return 0;
}
