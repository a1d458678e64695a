#include "workspace/recovery/RecoveryWriter.h"

#include <exception>

#include "workspace/recovery/RecoveryCopy.h"

namespace workspace::recovery {

namespace {

// Thrown inside the copy's writing when a change is waiting for the model.
struct TGiveWay {};

}  // namespace

TRecoveryWriter::TRecoveryWriter(TWorkspace& workspace, const std::string& data_folder,
                                 std::chrono::milliseconds delay)
    : workspace_(workspace),
      folder_(data_folder),
      delay_(delay),
      wanted_(workspace.Version()),
      written_(workspace.Version()),
      thread_([this] { Run(); }) {}

TRecoveryWriter::~TRecoveryWriter() { Stop(); }

void TRecoveryWriter::Stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void TRecoveryWriter::StopAndRemove() {
  Stop();
  folder_.Remove();
}

void TRecoveryWriter::ModelChanged() {
  {
    std::lock_guard lock(mutex_);
    wanted_ = workspace_.Version();
  }
  wake_.notify_all();
}

void TRecoveryWriter::WaitUntilCurrent() {
  std::unique_lock lock(mutex_);
  current_.wait(lock, [this] { return written_ == wanted_ || stopping_; });
}

void TRecoveryWriter::Run() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stopping_ || written_ != wanted_; });
    if (stopping_) break;
    // A burst of edits, a held Ctrl+Z say, becomes one copy.
    wake_.wait_for(lock, delay_, [this] { return stopping_; });
    if (stopping_) break;
    lock.unlock();
    std::uint64_t version = 0;
    bool done = false;
    try {
      done = Bring(version);
    } catch (const std::exception&) {
      // A full disk, say: the data files are untouched, and the next change
      // tries again.
      done = true;
    }
    lock.lock();
    if (done) {
      written_ = version;
      current_.notify_all();
    }
  }
  current_.notify_all();
}

bool TRecoveryWriter::Bring(std::uint64_t& version) {
  std::vector<std::string> copy;
  bool unsaved = false;
  {
    auto model = workspace_.Lock().ForReading();
    version = workspace_.Version();
    unsaved = workspace_.Unsaved();
    if (unsaved) {
      try {
        const TModelLock& model_lock = workspace_.Lock();
        copy = CopyPieces(workspace_.Projects(), workspace_.Hours(), [&model_lock] {
          if (model_lock.ShouldYield()) throw TGiveWay{};
        });
      } catch (const TGiveWay&) {
        return false;
      }
    }
  }
  // The disk is slow; the model is the user's again while the copy goes
  // there.
  if (unsaved)
    folder_.WriteCopy(copy);
  else
    folder_.Remove();
  return true;
}

}  // namespace workspace::recovery
