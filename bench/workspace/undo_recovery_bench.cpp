// The workspace's undo and redo of deleting a project with 20,000 tasks in a
// model of 2,000 projects, and what the recovery copy of the large data set
// (10,000 projects x 10 tasks + 12,000 planner entries, 8.8 MB as files)
// costs the user-interface thread: an edit made while the writer is in the
// middle of a copy, the writer giving way included. The writing itself, on
// the writer's thread, is measured apart.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "support/BenchData.h"
#include "workspace/ProjectEdits.h"
#include "workspace/TaskEdits.h"
#include "workspace/Workspace.h"
#include "workspace/recovery/RecoveryWriter.h"

namespace {

// 2,000 projects, the thousandth with 20,000 tasks, deleted once.
struct DeletedLargeProject {
  DeletedLargeProject() {
    benchdata::AddProjects(workspace.Projects(), 2000, 0);
    benchdata::AddProjects(large, 1, 20000);
    auto [name, project] = large.Extract(0);
    workspace.Projects().Insert(1000, name, std::move(project));
    workspace.Do(std::make_unique<workspace::TDeleteProject>(*workspace.Projects().Objects(1000)));
  }
  TProjects large;
  workspace::TWorkspace workspace;
};

void BM_UndoDeleteOfAProjectWith20000Tasks(benchmark::State& state) {
  DeletedLargeProject model;
  for (auto _ : state) {
    model.workspace.Undo();
    state.PauseTiming();
    model.workspace.Redo();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_UndoDeleteOfAProjectWith20000Tasks)->Unit(benchmark::kMillisecond);

void BM_RedoDeleteOfAProjectWith20000Tasks(benchmark::State& state) {
  DeletedLargeProject model;
  for (auto _ : state) {
    state.PauseTiming();
    model.workspace.Undo();
    state.ResumeTiming();
    model.workspace.Redo();
  }
}
BENCHMARK(BM_RedoDeleteOfAProjectWith20000Tasks)->Unit(benchmark::kMillisecond);

// The large data set in a workspace whose recovery copy goes to a
// temporary folder.
struct LargeDataSet {
  LargeDataSet() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tarvik-bench-XXXXXX").string();
    folder = std::string(::mkdtemp(pattern.data())) + "/";
    benchdata::AddProjects(workspace.Projects(), 10000);
    benchdata::AddHours(workspace.Hours(), 12000);
    writer = std::make_unique<workspace::recovery::TRecoveryWriter>(workspace, folder, std::chrono::milliseconds(0));
    workspace.OnChange([this] { writer->ModelChanged(); });
  }
  ~LargeDataSet() {
    writer->StopAndRemove();
    std::filesystem::remove_all(folder);
  }
  void Tick() {
    TProject& project = *workspace.Projects().Objects(5000);
    workspace.Do(std::make_unique<workspace::TTickTask>(project, 1, !project.Tasks.Objects(1)->Done));
  }
  std::string folder;
  workspace::TWorkspace workspace;
  std::unique_ptr<workspace::recovery::TRecoveryWriter> writer;
};

// Each tick comes 10 ms after the one before, so that the writer is busy
// with the copy the earlier tick asked for.
void BM_RecoveryCopyCostToTheUserInterfaceThread(benchmark::State& state) {
  LargeDataSet data;
  for (auto _ : state) {
    data.Tick();
    state.PauseTiming();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    state.ResumeTiming();
  }
  data.writer->WaitUntilCurrent();
}
BENCHMARK(BM_RecoveryCopyCostToTheUserInterfaceThread)->Unit(benchmark::kMillisecond)->Iterations(200);

// A tick and the whole copy it leads to, written on the writer's thread.
void BM_RecoveryCopyWritten(benchmark::State& state) {
  LargeDataSet data;
  for (auto _ : state) {
    data.Tick();
    data.writer->WaitUntilCurrent();
  }
}
BENCHMARK(BM_RecoveryCopyWritten)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
