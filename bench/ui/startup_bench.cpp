// Start-up of the main window over the large data set (10,000 projects x 10
// tasks + 12,000 planner entries, 8.8 MB as files), no recovery copy left:
// creating the window, which loads the files and fills the tree, and
// showing it until its queued start-up work has run. Closing it is not
// timed. Built from an earlier checkout too, to compare the two.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTimer>
#include <cstdlib>
#include <memory>

#include "support/BenchData.h"
#include "ui/FMain.h"

namespace {

void BM_StartUpWithTheLargeDataSet(benchmark::State& state) {
  const benchdata::TBenchFolder folder(10000, 12000);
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
