// Loading and saving the data files next to a plain read and write of the
// same bytes, at two sizes to show the growth.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "model/UProjects.h"
#include "platform/FileSystem.h"
#include "support/BenchData.h"

namespace {

// 10,000 x scale projects of 10 tasks and 100,000 x scale planned hours.
benchdata::TBenchFolder Folder(const benchmark::State& state) {
  const int scale = static_cast<int>(state.range(0));
  return benchdata::TBenchFolder(10000 * scale, 100000 * scale);
}

void LoadAndSave(benchmark::State& state) {
  const benchdata::TBenchFolder folder = Folder(state);
  for (auto _ : state) {
    auto projects = std::make_unique<TProjects>();
    auto hours = std::make_unique<THours>();
    projects->LoadProjects();
    hours->LoadHours();
    projects->SaveProjects();
    hours->SaveHours();
    benchmark::DoNotOptimize(projects->Count() + hours->Count());
    // Freeing the model is timed too: the program does it once, on exit,
    // and the allocator may put part of that work off to the next load.
    projects.reset();
    hours.reset();
  }
  state.SetBytesProcessed(state.iterations() * folder.Bytes());
}

void PlainReadAndWrite(benchmark::State& state) {
  const benchdata::TBenchFolder folder = Folder(state);
  for (auto _ : state) {
    for (const char* name : {"Projects.dat", "Hours.dat"}) {
      const std::string bytes = platform::ReadWholeFile(folder.File(name));
      platform::WriteWholeFileAtomically(folder.File(name), bytes);
    }
  }
  state.SetBytesProcessed(state.iterations() * folder.Bytes());
}

// The reference runs first: after a model of millions of records the heap
// is laid out differently, and the plain copy's large buffers then cost it
// page faults that are not its own (up to 1.7x its time, at ten times the
// size).
BENCHMARK(PlainReadAndWrite)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadAndSave)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
