// The backup a save makes first, next to a plain copy of the same files.
#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include "model/UProjects.h"
#include "platform/AppFolder.h"
#include "platform/FileSystem.h"
#include "workspace/backup/DatedBackup.h"

namespace {

// The data set of the data-file benchmark: 10,000 projects of 10 tasks in
// 50 categories and 100,000 planner entries, written by the program.
class BenchFolder {
 public:
  BenchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tarvik-bench-XXXXXX").string();
    path_ = std::string(::mkdtemp(pattern.data())) + "/";
    platform::SetAppFolder(path_);
    TProjects projects;
    for (int c = 0; c < 50; ++c) projects.Categories.Add("Category " + std::to_string(c));
    for (int p = 0; p < 10000; ++p) {
      auto project = std::make_unique<TProject>();
      project->Name = "Project number " + std::to_string(p);
      project->Category = "Category " + std::to_string(p % 50);
      for (int t = 0; t < 10; ++t) {
        const std::string name = "Task " + std::to_string(t) + " of project " + std::to_string(p);
        project->Tasks.Add(name, std::make_unique<TTask>(t % 3 == 0, name, "Some notes about it", " 7/ 6/2008",
                                                         " 7/10/2008"));
      }
      const std::string name = project->Name;
      projects.Add(name, std::move(project));
    }
    projects.SaveCategories();
    projects.SaveProjects();
    THours hours;
    for (int h = 0; h < 100000; ++h) {
      const std::string day = std::to_string(1 + h / 24 % 12) + "/" + std::to_string(1 + h / 288 % 28) + "/2008";
      const std::string hour = HourCaption(1 + h % 24);
      hours.Add(PlannerKey(day, hour), std::make_unique<TToDoHour>(day, hour, "Call the designer"));
    }
    hours.SaveHours();
  }
  ~BenchFolder() { std::filesystem::remove_all(path_); }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// Every file new since the last backup: each is read, compared with the
// newest backup's copy and copied.
void BackUpChangedFiles(benchmark::State& state) {
  BenchFolder folder;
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
  BenchFolder folder;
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
  BenchFolder folder;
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
