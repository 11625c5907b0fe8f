// Family group sheets, each with its facts sheet, for a range of 32 families
// of a database of 30,000 people, printed to a print file: per family the
// assembly, the 80-line group sheet and the 80-line facts sheet.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "frame/frame.h"
#include "group/family_assembly.h"
#include "group/family_display.h"
#include "group/sheet_run.h"
#include "support/installation.h"
#include "support/printed_job.h"
#include "support/test_platform.h"

namespace {

constexpr long kPeople = 30000;
constexpr long kFamilySize = 24;                    // a husband, three wives, twenty children
constexpr long kFamilies = kPeople / kFamilySize;   // 1,250
constexpr long kSheetsPerRun = 32;

std::int16_t Int16(long n) { return static_cast<std::int16_t>(n); }

// Husbands are PED 1 to 1,250, so that a range of numbers is a range of
// families. Husband f's wives and children follow from PED 1,251 on, 23 to a
// family. Everybody has a GRP and an ADR record; the husband's and every
// wife's GRP record lists the twenty children.
void MakeDatabase(testing_support::Installation& inst) {
  inst.Group(1);
  inst.Address(1);
  long grp = 2;
  for (long f = 0; f < kFamilies; ++f) {
    const long husband = f + 1;
    const long first = kFamilies + 1 + f * (kFamilySize - 1);
    const long wife[3] = {first, first + 1, first + 2};
    const auto fill = [&](long ped, const std::string& first, const std::string& sex) {
      frame::PersonRecord& p = inst.Person(ped, first + std::to_string(ped), "Middle", "Family" + std::to_string(f));
      p.sex = sex;
      p.birthDate = "01-02-1850";
      p.birthPlace1 = "Springfield";
      p.birthPlace3 = "Illinois";
      p.deathDate = "11-12-1920";
      p.pedUserField = "ID" + std::to_string(ped);
      p.grp = Int16(grp);
      p.adr = Int16(grp);
      frame::GroupRecord& g = inst.Group(grp);
      g.christeningDate = "02-02-1850";
      g.burialDate = "11-15-1920";
      g.grpDate1 = "G1";
      frame::AddressRecord& a = inst.Address(grp);
      a.phone = "555-0100";
      a.fields[0] = "A1";
      return grp++;
    };
    long families[4];
    families[0] = fill(husband, "Husband", "M");
    for (int k = 0; k < 3; ++k) {
      families[k + 1] = fill(wife[k], "Wife", "F");
      frame::PersonRecord& h = inst.Person(husband);
      frame::PersonRecord& w = inst.Person(wife[k]);
      h.spouse[static_cast<std::size_t>(k)] = Int16(wife[k]);
      h.MarriageDate(k + 1) = "06-07-187" + std::to_string(k);
      w.spouse[0] = Int16(husband);
      w.marriageDate1 = h.MarriageDate(k + 1);
    }
    for (int c = 1; c <= 20; ++c) {
      const long child = first + 2 + c;
      fill(child, "Child", c % 2 ? "M" : "F");
      inst.Person(child).father = Int16(husband);
      inst.Person(child).mother = Int16(wife[0]);
      for (const long g : families) inst.Group(g).Child(c) = Int16(child);
    }
  }
}

struct Bench {
  Bench() {
    MakeDatabase(inst);
    inst.proginfo[77] = "Y";  // the facts sheet after each group sheet
    inst.proginfo[93] = "N";
    inst.proginfo[94] = "H";
    inst.proginfo[95] = "F";
    inst.proginfo[96] = "T";
    inst.Write();
    frame.StartUp();
    frame.printer().Switch(5) = "1";  // print files
  }

  testing_support::Installation inst;
  testing_support::TestPlatform tp;
  frame::Frame frame{tp.platform, frame::ModuleId::Group};
  group::FamilyDisplay display{frame.console()};
  group::FamilyAssembly assembly{frame, display};
  group::SheetRun run{frame, assembly};
};

long Reads(frame::Frame& frame) { return frame.PedFile().reads + frame.GrpFile().reads + frame.AdrFile().reads; }

void BM_GroupAndFactsSheetsOfARange(benchmark::State& state) {
  static Bench shared;  // built once: writing the database takes a while
  frame::Frame& frame = shared.frame;
  long runs = 0, reads = 0;
  for (auto _ : state) {
    // The printer setup, the sheet, the range 1 to 32, back to the main menu.
    shared.tp.keyboard.Type("{Enter}121{Enter}32{Enter}{Esc}");
    const long before = Reads(frame);
    shared.run.Run(group::kGroupSheet);
    reads += Reads(frame) - before;
    ++runs;
    state.PauseTiming();
    for (const auto& entry : std::filesystem::directory_iterator(shared.inst.Dir())) {
      if (entry.path().filename().string().rfind("PRINTGRP.", 0) != 0) continue;
      // Every run prints 32 group sheets and 32 facts sheets of 80 lines each.
      const std::string bytes = shared.inst.ReadBytes(entry.path());
      if (testing_support::PrintedJob::Count(bytes, "<EJECT1>") != 2 * kSheetsPerRun ||
          testing_support::PrintedJob::Count(bytes, "\r\n") != 2 * kSheetsPerRun * 80) {
        state.SkipWithError("the print file does not hold the 64 sheets");
      }
      std::filesystem::remove(entry.path());
    }
    state.ResumeTiming();
  }
  const double sheets = static_cast<double>(runs * kSheetsPerRun);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // Counted per family: its group sheet and its facts sheet.
  state.counters["reads/family"] = benchmark::Counter(static_cast<double>(reads) / sheets);
  state.counters["peakRSS_MB"] = benchmark::Counter(static_cast<double>(usage.ru_maxrss) / 1024.0);
  state.SetItemsProcessed(static_cast<int64_t>(sheets));
}
BENCHMARK(BM_GroupAndFactsSheetsOfARange)->Unit(benchmark::kMillisecond);

}  // namespace
