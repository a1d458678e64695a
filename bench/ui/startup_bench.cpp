// Start-up of the main window over the large data set (10,000 projects x 10
// tasks + 12,000 planner entries, 8.8 MB as files), no recovery copy left:
// creating the window, which loads the files and fills the tree, and
// showing it until its queued start-up work has run. Closing it is not
// timed. Built from an earlier checkout too, to compare the two.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/AppFolder.h"
#include "ui/FMain.h"

namespace {

class LargeDataFolder {
 public:
  LargeDataFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tarvik-bench-XXXXXX").string();
    path_ = std::string(::mkdtemp(pattern.data())) + "/";
    platform::SetAppFolder(path_);
    TProjects projects;
    for (int c = 0; c < 50; ++c) projects.Categories.Add("Category " + std::to_string(c));
    for (int p = 0; p < 10000; ++p) {
      auto project = std::make_unique<TProject>();
      project->Name = "Project number " + std::to_string(p);
      project->Category = "Category " + std::to_string(p % 50);
      project->StartDate = " 7/ 5/2008";
      project->EndDate = "12/31/2008";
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
    for (int h = 0; h < 12000; ++h) {
      const std::string day = std::to_string(1 + h / 24 % 12) + "/" + std::to_string(1 + h / 288 % 28) + "/2008";
      const std::string hour = HourCaption(1 + h % 24);
      hours.Add(PlannerKey(day, hour), std::make_unique<TToDoHour>(day, hour, "Call the designer"));
    }
    hours.SaveHours();
  }
  ~LargeDataFolder() { std::filesystem::remove_all(path_); }

 private:
  std::string path_;
};

void BM_StartUpWithTheLargeDataSet(benchmark::State& state) {
  const LargeDataFolder folder;
  for (auto _ : state) {
    auto window = std::make_unique<TfrmMain>();
    window->Timer2->stop();  // no update check: nothing is looked up outside the machine
    window->show();
    QApplication::processEvents();
    state.PauseTiming();
    window.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartUpWithTheLargeDataSet)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  ::setenv("LC_ALL", "C", 1);
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
