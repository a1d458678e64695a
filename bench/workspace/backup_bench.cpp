// The backup a save makes first, next to a plain copy of the same files.
#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/FileSystem.h"
#include "support/BenchData.h"
#include "workspace/backup/DatedBackup.h"

namespace {

// The data set of the data-file benchmark: 10,000 projects of 10 tasks in
// 50 categories and 100,000 planner entries, written by the program.
constexpr int kProjects = 10000;
constexpr int kHours = 100000;

// Every file new since the last backup: each is read, compared with the
// newest backup's copy and copied.
void BackUpChangedFiles(benchmark::State& state) {
  const benchdata::TBenchFolder folder(kProjects, kHours);
  std::time_t now = std::time(nullptr);
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(folder.Path() + "backups");
    state.ResumeTiming();
    benchmark::DoNotOptimize(backup::BackUpDataFiles(folder.Path(), ++now));
  }
}

// Only the planner changed: the other two files are read, compared and
// linked to the newest backup's copies.
void BackUpOneChangedFile(benchmark::State& state) {
  const benchdata::TBenchFolder folder(kProjects, kHours);
  std::time_t now = std::time(nullptr);
  const std::string hours = platform::ReadWholeFile(folder.Path() + "Hours.dat");
  for (auto _ : state) {
    state.PauseTiming();
    platform::WriteWholeFileAtomically(folder.Path() + "Hours.dat", hours + std::to_string(now) + "^h^a^\r\n");
    state.ResumeTiming();
    benchmark::DoNotOptimize(backup::BackUpDataFiles(folder.Path(), ++now));
  }
}

void PlainCopy(benchmark::State& state) {
  const benchdata::TBenchFolder folder(kProjects, kHours);
  std::filesystem::create_directory(folder.Path() + "copy");
  for (auto _ : state)
    for (const char* name : {"categories.dat", "Projects.dat", "Hours.dat"})
      platform::WriteWholeFileAtomically(folder.Path() + "copy/" + name,
                                         platform::ReadWholeFile(folder.Path() + name));
}

BENCHMARK(PlainCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(BackUpChangedFiles)->Unit(benchmark::kMillisecond);
BENCHMARK(BackUpOneChangedFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
