#pragma once
#include <atomic>
#include <mutex>

namespace workspace {

// The model is read by the recovery writer on its own thread while the user
// works on it. A change comes first: it asks the reader to give way, which
// the reader does within one piece of its output, so that the user never
// waits for a whole copy to be written.
class TModelLock {
 public:
  // Held by the user-interface thread while it changes the model.
  std::unique_lock<std::mutex> ForChange() {
    yield_requested_.store(true, std::memory_order_relaxed);
    std::unique_lock lock(mutex_);
    yield_requested_.store(false, std::memory_order_relaxed);
    return lock;
  }

  // Held by a reader on another thread; it looks at ShouldYield() often.
  std::unique_lock<std::mutex> ForReading() { return std::unique_lock(mutex_); }
  bool ShouldYield() const { return yield_requested_.load(std::memory_order_relaxed); }

 private:
  std::mutex mutex_;
  std::atomic<bool> yield_requested_ = false;
};

}  // namespace workspace
