// Export to iCalendar and CSV, and import back, next to a Save of the same
// data: 10,000 projects of 10 tasks and 12,000 planner entries.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "exchange/ApplyImport.h"
#include "exchange/ExchangeFiles.h"
#include "model/UProjects.h"
#include "support/BenchData.h"

namespace {

// Export and import share these settings, so each import reads the files with the same date
// pattern and zone that DataSet wrote them with.
const exchange::TExchangeSettings kSettings{
    .date_pattern = "M/d/yyyy", .zone_name = std::string("Europe/Berlin"), .stamp_utc = 0};

// The data set, its folder, and its exported files, made once.
class DataSet {
 public:
  // The function-local static is built on the first call, which every benchmark makes before its
  // timed loop, so building the model and writing both exchange files is never timed.
  static DataSet& Get() {
    static DataSet data;
    return data;
  }
  TProjects projects;
  THours hours;
  std::string File(const char* name) const { return folder_.File(name); }

 private:
  // The body runs after every member, folder_ included, is constructed, so the folder exists when
  // the two exports write into it.
  DataSet() {
    benchdata::AddProjects(projects, 10000);
    benchdata::AddHours(hours, 12000);
    exchange::ExportFile(projects, hours, File("data.ics"), kSettings);
    exchange::ExportFile(projects, hours, File("data.csv"), kSettings);
  }
  benchdata::TBenchFolder folder_;
};

void Save(benchmark::State& state) {
  DataSet& data = DataSet::Get();
  for (auto _ : state) {
    // Each iteration rewrites the data files from the same unchanged model, so every pass does the
    // same work.
    data.projects.SaveCategories();
    data.projects.SaveProjects();
    data.hours.SaveHours();
  }
  // Only Projects.dat and Hours.dat count as bytes; the categories file is saved in each pass but
  // left out of the figure.
  state.SetBytesProcessed(state.iterations() *
                          static_cast<int64_t>(std::filesystem::file_size(data.File("Projects.dat")) +
                                               std::filesystem::file_size(data.File("Hours.dat"))));
}

void Export(benchmark::State& state, const char* name) {
  DataSet& data = DataSet::Get();
  // This overwrites the file DataSet wrote; the model never changes, so the import benchmarks
  // still read the same content.
  for (auto _ : state) exchange::ExportFile(data.projects, data.hours, data.File(name), kSettings);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(data.File(name))));
}

void Import(benchmark::State& state, const char* name) {
  DataSet& data = DataSet::Get();
  for (auto _ : state) {
    // A fresh model each pass keeps one import from adding to the records of the one before, and
    // freeing it inside the loop is timed with it.
    auto projects = std::make_unique<TProjects>();
    auto hours = std::make_unique<THours>();
    const auto report = exchange::ApplyImport(exchange::ImportFile(data.File(name), kSettings), *projects, *hours);
    benchmark::DoNotOptimize(report.projects);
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
