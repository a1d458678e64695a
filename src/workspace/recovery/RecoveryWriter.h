#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "workspace/Workspace.h"
#include "workspace/recovery/RecoveryFolder.h"

namespace workspace::recovery {

// Keeps the recovery copy of the workspace's unsaved changes on a thread of
// its own: a moment after a change it writes the whole model there, and
// once nothing is unsaved it removes the copy. The user-interface thread
// only tells it that something changed.
class TRecoveryWriter {
 public:
  // `delay` gathers a burst of edits into one copy; the copy is at most
  // that plus one writing behind the last edit.
  TRecoveryWriter(TWorkspace& workspace, const std::string& data_folder,
                  std::chrono::milliseconds delay = std::chrono::milliseconds(500));
  ~TRecoveryWriter();  // waits for the thread, and leaves the copy as it is
  TRecoveryWriter(const TRecoveryWriter&) = delete;
  TRecoveryWriter& operator=(const TRecoveryWriter&) = delete;

  void ModelChanged();
  // Stops the thread and removes the copy, for an exit that leaves nothing
  // unsaved behind (saved, or the user chose not to).
  void StopAndRemove();
  // Waits until the copy matches the model as it is now (tests, benchmarks).
  void WaitUntilCurrent();

 private:
  void Run();
  // Writes the copy of version `version`, or removes it; false when the
  // user-interface thread needed the model first.
  bool Bring(std::uint64_t& version);
  void Stop();

  TWorkspace& workspace_;
  TOwnRecoveryFolder folder_;
  std::chrono::milliseconds delay_;

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable current_;
  std::uint64_t wanted_ = 0;   // the workspace's version last reported
  std::uint64_t written_ = 0;  // the version the copy (or its absence) matches
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace workspace::recovery
