// The name finder on a database of 30,000 people: opening it (the PED file
// read and the index sorted), one keystroke's new list, one keystroke in the
// window (the list and the window drawn), and the memory the index keeps.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <string>
#include <vector>

#include "frame/frame.h"
#include "frame/name_finder.h"
#include "frame/name_index.h"
#include "support/installation.h"
#include "support/test_platform.h"

namespace {

constexpr long kPeople = 30000;

// Names from small lists, mixed so that a search of two letters finds a few
// hundred to a few thousand people, as in a real tree.
// clang-format off
const char* const kLast[] = {
    "Smith", "Johnson", "Williams", "Brown", "Jones", "Garcia", "Miller", "Davis", "Rodriguez", "Martinez",
    "Hernandez", "Lopez", "Gonzalez", "Wilson", "Anderson", "Thomas", "Taylor", "Moore", "Jackson", "Martin",
    "Lee", "Perez", "Thompson", "White", "Harris", "Sanchez", "Clark", "Ramirez", "Lewis", "Robinson",
    "Walker", "Young", "Allen", "King", "Wright", "Scott", "Torres", "Nguyen", "Hill", "Flores",
    "Green", "Adams", "Nelson", "Baker", "Hall", "Rivera", "Campbell", "Mitchell", "Carter", "Roberts",
    "M\x81ller", "Schr\x94" "der", "Garc\xa1" "a", "Strau\xe1", "Van Der Berg", "O'Brien", "De la Cruz",
};
const char* const kFirst[] = {
    "James", "Mary", "John", "Patricia", "Robert", "Jennifer", "Michael", "Linda", "William", "Elizabeth",
    "David", "Barbara", "Richard", "Susan", "Joseph", "Jessica", "Thomas", "Sarah", "Charles", "Karen",
    "Jos\x82", "Ren\x82" "e", "Anna", "Lewis", "Henry", "Margaret", "George", "Dorothy", "Edward", "Helen",
};
const char* const kMiddle[] = {"", "Ann", "Lee", "Marie", "Anderson", "James", "Rose", "Paul", "Jean", "Ray"};
// clang-format on

// A name of the list for person k, each list mixed by its own salt.
template <typename T, std::size_t N>
const char* Pick(const T (&list)[N], long k, unsigned salt) {
  std::uint32_t h = static_cast<std::uint32_t>(k) * 2654435761u ^ salt;
  h ^= h >> 15;
  h *= 2246822519u;
  h ^= h >> 13;
  return list[h % N];
}

struct Bench {
  Bench() {
    for (long k = 1; k <= kPeople; ++k) {
      frame::PersonRecord& p = inst.Person(k, Pick(kFirst, k, 1), Pick(kMiddle, k, 2), Pick(kLast, k, 3));
      p.birthDate = "0" + std::to_string(1 + k % 9) + "-1" + std::to_string(k % 10) + "-1850";
      p.deathDate = k % 3 == 0 ? "" : "11-12-1920";
    }
    inst.Write();
    frame.StartUp();
  }

  testing_support::Installation inst;
  testing_support::TestPlatform tp;
  frame::Frame frame{tp.platform, frame::ModuleId::Pedigree};
};

Bench& Shared() {
  static Bench bench;  // built once: writing the database takes a while
  return bench;
}

std::size_t HeapInUse() { return mallinfo2().uordblks; }

// Opening: every record read, the names folded and the index sorted.
void BM_FinderOpen(benchmark::State& state) {
  Bench& bench = Shared();
  std::size_t people = 0, bytes = 0, heap = 0;
  for (auto _ : state) {
    const std::size_t before = HeapInUse();
    frame::NameIndex index = frame::NameIndex::Read(bench.frame.PedFile(), bench.frame.PedMaximum());
    heap = HeapInUse() - before;
    people = index.Size();
    bytes = index.MemoryBytes();
    benchmark::DoNotOptimize(index);
  }
  state.counters["people"] = static_cast<double>(people);
  state.counters["index_MB"] = static_cast<double>(bytes) / 1e6;
  state.counters["heap_MB"] = static_cast<double>(heap) / 1e6;
}
BENCHMARK(BM_FinderOpen)->Unit(benchmark::kMillisecond);

// One keystroke's new list: every person matched against the search.
void BM_FinderKeystroke(benchmark::State& state, const char* search) {
  Bench& bench = Shared();
  const frame::NameIndex index = frame::NameIndex::Read(bench.frame.PedFile(), bench.frame.PedMaximum());
  std::vector<std::uint32_t> found;
  for (auto _ : state) {
    index.Match(search, found);
    benchmark::DoNotOptimize(found.data());
  }
  state.counters["matches"] = static_cast<double>(found.size());
}
BENCHMARK_CAPTURE(BM_FinderKeystroke, empty, "")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FinderKeystroke, two_letters, "jo")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FinderKeystroke, surname, "smith")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FinderKeystroke, two_words, "smith jo")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FinderKeystroke, accented, "muller")->Unit(benchmark::kMicrosecond);

// A keystroke in the window: the key read, the new list and the window drawn.
// Each round types a letter and takes it back again: two keystrokes.
void BM_FinderWindowKeystroke(benchmark::State& state) {
  Bench& bench = Shared();
  frame::NameFinder finder(bench.frame.console(), bench.frame.PedFile(), bench.frame.config());
  finder.Index();
  constexpr int kRounds = 100;
  std::string keys;
  for (int r = 0; r < kRounds; ++r) keys += "n{Bksp}";
  keys += "{Esc}";
  long keystrokes = 0;
  for (auto _ : state) {
    bench.tp.keyboard.Type(keys);
    benchmark::DoNotOptimize(finder.Choose("jo"));
    keystrokes += 2 * kRounds;
  }
  state.SetItemsProcessed(keystrokes);  // keystrokes a second
}
BENCHMARK(BM_FinderWindowKeystroke)->Unit(benchmark::kMillisecond);

}  // namespace
