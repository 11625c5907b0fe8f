// GEDCOM import of a generated file of 30,000 people (and of half and twice
// as many, to show how time and memory grow): parsing, mapping and encoding
// of the PED, GRP and ADR records, without the disk.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <string>

#include "installation/gedcom_import.h"

namespace {

// Families of a husband, a wife and two children, the first child being the
// husband of the next family, so that pedigrees run through the whole file.
std::string MakeGedcom(long people) {
  std::string text = "0 HEAD\n1 GEDC\n2 VERS 5.5.1\n1 CHAR UTF-8\n";
  text.reserve(static_cast<std::size_t>(people) * 260);
  const long families = people / 3;
  auto indi = [&](long i) {
    const long f = (i - 1) / 3;
    const long role = (i - 1) % 3;  // 0 husband, 1 wife, 2 second child
    const std::string n = std::to_string(i);
    text += "0 @I" + n + "@ INDI\n1 NAME Given" + n + " Middle /Surn\u00e4me" + std::to_string(i % 211) + "/\n";
    text += role == 1 ? "1 SEX F\n" : "1 SEX M\n";
    text += "1 BIRT\n2 DATE " + std::to_string(1 + i % 28) + " MAR " + std::to_string(1700 + i % 250) +
            "\n2 PLAC Springfield, Greene County, Illinois, USA\n";
    text += "1 DEAT\n2 DATE ABT " + std::to_string(1760 + i % 250) + "\n2 PLAC Shelbyville, Kentucky\n";
    if (i % 10 == 0) text += "1 RESI\n2 ADDR 12 Elm Street\n3 CONT Springfield\n2 PHON 555-0100\n";
    if (role != 2) text += "1 FAMS @F" + std::to_string(f) + "@\n";
    if (role == 0 && f > 0) text += "1 FAMC @F" + std::to_string(f - 1) + "@\n";
    if (role == 2) text += "1 FAMC @F" + std::to_string(f) + "@\n";
  };
  for (long i = 1; i <= families * 3; ++i) indi(i);
  for (long f = 0; f < families; ++f) {
    const std::string husband = std::to_string(3 * f + 1), wife = std::to_string(3 * f + 2);
    text += "0 @F" + std::to_string(f) + "@ FAM\n1 HUSB @I" + husband + "@\n1 WIFE @I" + wife + "@\n";
    text += "1 CHIL @I" + std::to_string(3 * f + 3) + "@\n";
    if (f + 1 < families) text += "1 CHIL @I" + std::to_string(3 * f + 4) + "@\n";
    text += "1 MARR\n2 DATE 5 JUN " + std::to_string(1725 + f % 250) + "\n2 PLAC Springfield, Illinois\n";
  }
  return text + "0 TRLR\n";
}

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_ImportGedcom(benchmark::State& state) {
  const std::string gedcom = MakeGedcom(state.range(0));
  long people = 0;
  std::size_t bytes = 0;
  for (auto _ : state) {
    const installation::ImportResult result = installation::ImportGedcom(gedcom);
    bytes += result.ped.size() + result.grp.size() + result.adr.size();
    people = result.people;
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["people"] = static_cast<double>(people);
  state.counters["input_MB"] = static_cast<double>(gedcom.size()) / 1e6;
  // The process's peak so far; the sizes run from small to large, so each is its own peak.
  state.counters["peak_RSS_MB"] = PeakMegabytes();
}
BENCHMARK(BM_ImportGedcom)->Arg(15000)->Arg(30000)->Arg(60000)->Unit(benchmark::kMillisecond);

}  // namespace
