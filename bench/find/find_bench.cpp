// Find over 10,000 projects of 10 tasks and 12,000 planned hours: opening
// the window (folding every text once), and each key typed (the search and
// the lines of one screen of results).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "find/FindIndex.h"
#include "model/UProjects.h"

namespace {

struct Model {
  TProjects projects;
  THours hours;

  Model() {
    for (int c = 0; c < 50; ++c) projects.Categories.Add("Category " + std::to_string(c));
    for (int p = 0; p < 10000; ++p) {
      auto project = std::make_unique<TProject>();
      project->Name = "Project number " + std::to_string(p);
      project->Category = "Category " + std::to_string(p % 50);
      for (int t = 0; t < 10; ++t) {
        const std::string name = "Task " + std::to_string(t) + " of project " + std::to_string(p);
        const std::string notes = p % 97 == 0 ? "Ask the affiliate manager about the Café banner sizes"
                                              : "Some notes about it, with a few more words of text";
        project->Tasks.Add(name, std::make_unique<TTask>(false, name, notes, " 7/ 6/2008", " 7/10/2008"));
      }
      const std::string name = project->Name;
      projects.Add(name, std::move(project));
    }
    for (int h = 0; h < 12000; ++h) {
      const std::string day = std::to_string(1 + h / 24 % 12) + "/" + std::to_string(1 + h / 288 % 28) + "/2026";
      const std::string hour = HourCaption(1 + h % 24);
      hours.Add(PlannerKey(day, hour), std::make_unique<TToDoHour>(day, hour, "Call the designer"));
    }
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
