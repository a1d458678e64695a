// Export to iCalendar and CSV, and import back, next to a Save of the same
// data: 10,000 projects of 10 tasks and 12,000 planner entries.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "exchange/ApplyImport.h"
#include "exchange/ExchangeFiles.h"
#include "model/UProjects.h"
#include "platform/AppFolder.h"

namespace {

const exchange::TExchangeSettings kSettings{
    .date_pattern = "M/d/yyyy", .zone_name = std::string("Europe/Berlin"), .stamp_utc = 0};

// The data set, its folder, and its exported files, made once.
class DataSet {
 public:
  static DataSet& Get() {
    static DataSet data;
    return data;
  }
  TProjects projects;
  THours hours;
  std::string File(const char* name) const { return path_ + name; }

 private:
  DataSet() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tarvik-bench-XXXXXX").string();
    path_ = std::string(::mkdtemp(pattern.data())) + "/";
    platform::SetAppFolder(path_);
    for (int c = 0; c < 50; ++c) projects.Categories.Add("Category " + std::to_string(c));
    for (int p = 0; p < 10000; ++p) {
      auto project = std::make_unique<TProject>();
      project->Name = "Project number " + std::to_string(p);
      project->Category = "Category " + std::to_string(p % 50);
      project->StartDate = " 7/ 5/2008";
      project->EndDate = "12/31/2008";
      for (int t = 0; t < 10; ++t) {
        const std::string name = "Task " + std::to_string(t) + " of project " + std::to_string(p);
        project->Tasks.Add(
            name, std::make_unique<TTask>(t % 3 == 0, name, "Some notes about it", " 7/ 6/2008", " 7/10/2008"));
      }
      const std::string name = project->Name;
      projects.Add(name, std::move(project));
    }
    for (int h = 0; h < 12000; ++h) {
      const std::string day = std::to_string(1 + h / 24 % 12) + "/" + std::to_string(1 + h / 288 % 28) + "/2008";
      const std::string hour = HourCaption(1 + h % 24);
      hours.Add(PlannerKey(day, hour), std::make_unique<TToDoHour>(day, hour, "Call the designer"));
    }
    exchange::ExportFile(projects, hours, File("data.ics"), kSettings);
    exchange::ExportFile(projects, hours, File("data.csv"), kSettings);
  }
  ~DataSet() { std::filesystem::remove_all(path_); }

  std::string path_;
};

void Save(benchmark::State& state) {
  DataSet& data = DataSet::Get();
  for (auto _ : state) {
    data.projects.SaveCategories();
    data.projects.SaveProjects();
    data.hours.SaveHours();
  }
  state.SetBytesProcessed(state.iterations() *
                          static_cast<int64_t>(std::filesystem::file_size(data.File("Projects.dat")) +
                                               std::filesystem::file_size(data.File("Hours.dat"))));
}

void Export(benchmark::State& state, const char* name) {
  DataSet& data = DataSet::Get();
  for (auto _ : state) exchange::ExportFile(data.projects, data.hours, data.File(name), kSettings);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(data.File(name))));
}

void Import(benchmark::State& state, const char* name) {
  DataSet& data = DataSet::Get();
  for (auto _ : state) {
    auto projects = std::make_unique<TProjects>();
    auto hours = std::make_unique<THours>();
    const auto applied = exchange::ApplyImport(exchange::ImportFile(data.File(name), kSettings), *projects, *hours);
    benchmark::DoNotOptimize(applied.report.projects);
    projects.reset();
    hours.reset();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(data.File(name))));
}

BENCHMARK(Save)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Export, icalendar, "data.ics")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Export, csv, "data.csv")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Import, icalendar, "data.ics")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Import, csv, "data.csv")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
