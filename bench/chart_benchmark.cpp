// Chart load and print of 6-generation pedigree charts on a database of 30,000
// people, every one of whom has a full pedigree: per chart the nine blocks, the
// spouse of No. 1 and the 83-line page written to a print file.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "frame/frame.h"
#include "pedigree/chart_run.h"
#include "pedigree/pedigree_table.h"
#include "support/installation.h"
#include "support/test_platform.h"

namespace {

constexpr long kPeople = 30000;
// Charts printed into one print file before it is started anew.
constexpr long kChartsPerFile = 500;

// Every person has a father, a mother and a spouse, all in the database, so
// every chart holds 63 ancestors.
void MakeDatabase(testing_support::Installation& inst) {
  for (long k = 1; k <= kPeople; ++k) {
    frame::PersonRecord& p = inst.Person(k, "First" + std::to_string(k), "Middle", "Lastname" + std::to_string(k % 97));
    p.birthDate = "01-02-1850";
    p.birthPlace3 = "Springfield";
    p.marriageDate1 = "06-07-1875";
    p.deathDate = "11-12-1920";
    p.deathPlace3 = "Shelbyville";
    p.father = static_cast<std::int16_t>((2 * k) % kPeople + 1);
    p.mother = static_cast<std::int16_t>((2 * k + 1) % kPeople + 1);
    p.spouse[0] = static_cast<std::int16_t>(k % kPeople + 1);
    p.chartNumber = static_cast<std::int16_t>(k % 1000);
  }
}

struct Bench {
  Bench() {
    MakeDatabase(inst);
    inst.proginfo[97] = "N";
    inst.proginfo[98] = "Y";
    inst.Write();
    frame.StartUp();
    table.feature = pedigree::kSixGeneration;
    frame.printer().Preset(pedigree::kSixGeneration);
    frame.printer().Switch(5) = "1";
  }

  testing_support::Installation inst;
  testing_support::TestPlatform tp;
  frame::Frame frame{tp.platform, frame::ModuleId::Pedigree};
  pedigree::PedigreeTable table{frame};
  pedigree::ChartRun run{frame, table};
};

void BM_SixGenerationChartToFile(benchmark::State& state) {
  static Bench shared;  // built once: writing the database takes a while
  Bench* bench = &shared;
  frame::Printer& printer = bench->frame.printer();
  pedigree::ChartAssembly& assembly = bench->run.assembly();
  printer.OpenDestination();
  long number = 1, charts = 0, reads = 0;
  bench->frame.PedFile().reads = 0;
  for (auto _ : state) {
    if (++charts % kChartsPerFile == 0) {
      state.PauseTiming();
      const std::string file = printer.Destination();
      printer.Close();
      std::filesystem::remove(file);
      printer.OpenDestination();
      state.ResumeTiming();
    }
    assembly.PrepareChartTemplates();
    assembly.AssembleChartPedigree(true, number);
    bench->run.PrintChart();
    number = number % kPeople + 1;
  }
  reads = bench->frame.PedFile().reads;
  printer.Close();
  std::filesystem::remove(printer.Destination());
  state.counters["reads/chart"] = benchmark::Counter(static_cast<double>(reads) / static_cast<double>(charts));
  state.SetItemsProcessed(static_cast<int64_t>(charts));
}
BENCHMARK(BM_SixGenerationChartToFile)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
