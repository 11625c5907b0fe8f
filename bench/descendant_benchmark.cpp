// The generation search and the 12-generation chart on a database of 30,000
// people, where the root has 20 children, 400 grandchildren and then three
// generations of 2,000 (a list's capacity): 6,421 people on the chart.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <string>

#include "descendant/descendant_search.h"
#include "descendant/twelve_generation_chart.h"
#include "frame/frame.h"
#include "support/installation.h"
#include "support/test_platform.h"

namespace {

constexpr long kPeople = 30000;
constexpr long kListed = 1 + 20 + 400 + 6000;

// People 2 to 21 are the root's children, 22 to 421 his grandchildren with
// five children each (422 to 2421), who have one child each (2422 to 4421),
// who have one child each (4422 to 6421). Everybody else belongs to families
// of five children, outside the root's tree.
void MakeDatabase(testing_support::Installation& inst) {
  for (long k = 1; k <= kPeople; ++k) {
    frame::PersonRecord& p = inst.Person(k, "First" + std::to_string(k), "Middle", "Lastname" + std::to_string(k % 97));
    p.birthDate = "01-02-1850";
    p.deathDate = "11-12-1920";
  }
  long grp = 1;
  auto family = [&](long parent, long firstChild, int count) {
    frame::GroupRecord& group = inst.Family(grp++, parent, {});
    for (int c = 1; c <= count; ++c) {
      group.Child(c) = static_cast<std::int16_t>(firstChild + c - 1);
      inst.Person(firstChild + c - 1).father = static_cast<std::int16_t>(parent);
    }
  };
  family(1, 2, 20);
  for (long c = 2; c <= 21; ++c) family(c, 22 + (c - 2) * 20, 20);
  for (long g = 22; g <= 421; ++g) family(g, 422 + (g - 22) * 5, 5);
  for (long g = 422; g <= 4421; ++g) family(g, g + 2000, 1);
  for (long parent = kListed + 1; parent + 5 <= kPeople; parent += 6) family(parent, parent + 1, 5);
}

// A printer that prints nothing: the search alone.
class NoPrinter : public descendant::GenerationPrinter {
 public:
  void Begin() override {}
  bool PrintList(const descendant::GenerationList& list) override {
    listed += static_cast<long>(list.people.size());
    return true;
  }
  long listed = 0;
};

struct Bench {
  Bench() {
    MakeDatabase(inst);
    inst.Write();
    frame.StartUp();
    frame.printer().Preset(descendant::kTwelveGeneration);
    frame.printer().Switch(5) = "1";  // a print file
    frame.printer().OpenDestination();
  }
  ~Bench() {
    const std::string file = frame.printer().Destination();
    frame.printer().Close();
    std::filesystem::remove(file);
  }

  // A new print file, so that the file of a long run stays small.
  void NewFile() {
    const std::string file = frame.printer().Destination();
    frame.printer().Close();
    std::filesystem::remove(file);
    frame.printer().OpenDestination();
  }

  testing_support::Installation inst;
  testing_support::TestPlatform tp;
  frame::Frame frame{tp.platform, frame::ModuleId::Descendant};
  descendant::DescendantSearch search{frame};
  descendant::TwelveGenerationChart chart{frame, search};
};

Bench& Shared() {
  static Bench bench;  // built once: writing the database takes a while
  return bench;
}

void PeakMemory(benchmark::State& state) {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_GenerationSearch(benchmark::State& state) {
  Bench& bench = Shared();
  bench.frame.PedFile().reads = 0;
  bench.frame.GrpFile().reads = 0;
  long searches = 0, listed = 0;
  for (auto _ : state) {
    NoPrinter printer;
    bench.search.ChooseRoot(descendant::RootPrompt::Search, 1);
    bench.search.LoadRootFamily(descendant::FamilyLoad::WithSpouses);
    bench.search.SearchGenerations({}, printer);
    listed += printer.listed;
    ++searches;
  }
  if (listed != kListed * searches) state.SkipWithError("the search did not list every descendant");
  const auto perPerson = [&](long reads) {
    return benchmark::Counter(static_cast<double>(reads) / static_cast<double>(listed));
  };
  state.counters["PED_reads/person"] = perPerson(bench.frame.PedFile().reads);
  state.counters["GRP_reads/person"] = perPerson(bench.frame.GrpFile().reads);
  state.SetItemsProcessed(listed);
  PeakMemory(state);
}
BENCHMARK(BM_GenerationSearch)->Unit(benchmark::kMillisecond);

void BM_TwelveGenerationChartToFile(benchmark::State& state) {
  Bench& bench = Shared();
  long charts = 0;
  for (auto _ : state) {
    if (++charts % 20 == 0) {
      state.PauseTiming();
      bench.NewFile();
      state.ResumeTiming();
    }
    bench.search.ChooseRoot(descendant::RootPrompt::Search, 1);
    bench.search.LoadRootFamily(descendant::FamilyLoad::WithSpouses);
    bench.search.SearchGenerations({}, bench.chart);
  }
  state.SetItemsProcessed(charts * kListed);
  PeakMemory(state);
}
BENCHMARK(BM_TwelveGenerationChartToFile)->Unit(benchmark::kMillisecond);

}  // namespace
