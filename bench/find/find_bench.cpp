// Find over 10,000 projects of 10 tasks and 12,000 planned hours: opening
// the window (folding every text once), and each key typed (the search and
// the lines of one screen of results).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "find/FindIndex.h"
#include "model/UProjects.h"
#include "support/BenchData.h"

namespace {

struct Model {
  TProjects projects;
  THours hours;

  Model() {
    // Every 97th project's tasks have a note to find, with an accent.
    benchdata::AddProjects(projects, 10000, 10, [](int p) {
      return p % 97 == 0 ? "Ask the affiliate manager about the Café banner sizes"
                         : "Some notes about it, with a few more words of text";
    });
    benchdata::AddHours(hours, 12000);
  }
};

const Model& TheModel() {
  static const Model model;
  return model;
}

void OpenFind(benchmark::State& state) {
  for (auto _ : state) {
    const find::TFindIndex index(TheModel().projects, TheModel().hours);
    benchmark::DoNotOptimize(&index);
  }
}

// One key: the search, and the 20 lines a screen of the list shows.
void TypeKey(benchmark::State& state, const char* typed) {
  const find::TFindIndex index(TheModel().projects, TheModel().hours);
  size_t matches = 0;
  for (auto _ : state) {
    const std::vector<find::TFound> found = index.Find(typed);
    for (size_t i = 0; i < found.size() && i < 20; ++i) benchmark::DoNotOptimize(index.Describe(found[i]));
    matches = found.size();
  }
  state.counters["matches"] = static_cast<double>(matches);
}

}  // namespace

BENCHMARK(OpenFind)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TypeKey, one_letter_matching_everything, "o")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TypeKey, a_word_in_some_notes, "affiliate")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TypeKey, with_an_accent, "CAFE")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TypeKey, nothing_matches, "zebra")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
