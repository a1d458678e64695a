/*
 * Main-thread side of the clock: every setting is stored in the shared TTimerThread under its
 * mutex, and each change that affects ticking goes through RestartClock. RestartClock bumps the
 * generation, which drops ticks handed over before it. It then either resumes or suspends the
 * clock thread (Threaded on), or starts a timer on the main thread through the dispatcher
 * (Threaded off). ClockTick is the tick for both paths. RunInMainThread lets a tick on the clock
 * thread run work on the main thread and wait for it. The destructor only flags the shared state
 * and wakes the thread.
 */
#include "gif/TThreadedTimer.h"

#include <chrono>
#include <exception>
#include <stdexcept>
#include <utility>

#include "gif/TTimerThread.h"
#include "platform/ErrorReport.h"

namespace gif {
namespace {

// Reported once by RestartClock and thrown by RunInMainThread.
constexpr const char* kNoDispatcher = "The clock cannot reach the main thread: no dispatcher is installed";

}  // namespace

// The thread starts suspended because `resumed` is false until a restart finds the clock ticking.
TThreadedTimer::TThreadedTimer() : thread_(TTimerThread::Start(*this)) {}

TThreadedTimer::~TThreadedTimer() {
  TimerHandler dropped;
  {
    std::lock_guard lock(thread_->mutex);
    thread_->enabled = false;
    // The handler is moved out under the lock and destroyed only when the destructor ends, outside
    // the lock. With Owner null, queued ticks no longer call back into this object.
    dropped = std::move(thread_->on_timer);
    thread_->on_timer = nullptr;
    thread_->Owner = nullptr;
    thread_->terminated = true;
  }
  // The thread, a tick waiting for the main thread and a RunInMainThread
  // waiting there all let go; none of them is waited for.
  thread_->WakeEvent.notify_all();
  window_timer_.reset();
}

bool TThreadedTimer::Enabled() const {
  std::lock_guard lock(thread_->mutex);
  return thread_->enabled;
}

void TThreadedTimer::SetEnabled(bool enabled) {
  {
    std::lock_guard lock(thread_->mutex);
    // An unchanged value returns early, so ticks already handed over are not dropped by a new
    // generation.
    if (thread_->enabled == enabled) return;
    thread_->enabled = enabled;
  }
  RestartClock();
}

unsigned TThreadedTimer::Interval() const {
  std::lock_guard lock(thread_->mutex);
  return thread_->interval;
}

void TThreadedTimer::SetInterval(unsigned intervalMs) {
  {
    std::lock_guard lock(thread_->mutex);
    if (thread_->interval == intervalMs) return;
    thread_->interval = intervalMs;
  }
  RestartClock();
}

bool TThreadedTimer::SyncEvent() const {
  std::lock_guard lock(thread_->mutex);
  return thread_->sync_event;
}

void TThreadedTimer::SetSyncEvent(bool syncEvent) {
  std::lock_guard lock(thread_->mutex);
  thread_->sync_event = syncEvent;
}

bool TThreadedTimer::Threaded() const {
  std::lock_guard lock(thread_->mutex);
  return thread_->threaded;
}

void TThreadedTimer::SetThreaded(bool threaded) {
  {
    std::lock_guard lock(thread_->mutex);
    if (thread_->threaded == threaded) return;
    thread_->threaded = threaded;
  }
  RestartClock();
}

TThreadPriority TThreadedTimer::ThreadPriority() const {
  std::lock_guard lock(thread_->mutex);
  return thread_->priority;
}

void TThreadedTimer::SetThreadPriority(TThreadPriority priority) {
  bool threaded = false;
  {
    std::lock_guard lock(thread_->mutex);
    if (thread_->priority == priority) return;
    thread_->priority = priority;
    threaded = thread_->threaded;
  }
  // The priority only matters to the clock thread, which applies it itself once woken.
  if (threaded) RestartClock();
}

void TThreadedTimer::SetOnTimer(TimerHandler handler) {
  bool setChanged = false;
  {
    std::lock_guard lock(thread_->mutex);
    // Only a change between having a handler and having none restarts the clock; swapping one
    // handler for another keeps pending ticks.
    setChanged = static_cast<bool>(thread_->on_timer) != static_cast<bool>(handler);
    std::swap(thread_->on_timer, handler);
  }
  // The handler replaced goes here, outside the lock.
  if (setChanged) RestartClock();
}

void TThreadedTimer::RestartClock() {
  const std::shared_ptr<MainThreadDispatcher> dispatcher = CurrentMainThreadDispatcher();
  std::unique_lock lock(thread_->mutex);
  // Once the destructor has run, nothing restarts.
  if (thread_->terminated) return;
  ++thread_->generation;
  // Ticking needs a non-zero interval, Enabled and a handler together.
  const bool ticking = thread_->interval != 0 && thread_->enabled && thread_->on_timer;
  if (thread_->threaded) {
    thread_->WaitInterval = thread_->interval;
    // A clock that starts from rest begins its wait now, not whenever its
    // thread gets to run; a wait already begun keeps its end.
    if (ticking && !thread_->resumed && !thread_->wait_end)
      thread_->wait_end = TTimerThread::Clock::now() + std::chrono::milliseconds(thread_->WaitInterval);
    // A false value suspends the thread; wait_end is kept for a later resume.
    thread_->resumed = ticking;
    // Said here, on the main thread, where the error handler may show it;
    // the clock thread itself has no way to the main thread without one.
    const bool tellNoDispatcher =
        ticking && thread_->sync_event && !dispatcher && !std::exchange(thread_->reported_no_dispatcher, true);
    lock.unlock();
    thread_->WakeEvent.notify_all();
    // A main-thread timer left from Threaded off is stopped.
    window_timer_.reset();
    if (tellNoDispatcher) platform::ReportError(kNoDispatcher);
    return;
  }
  // Threaded off: the clock thread is suspended and a new main-thread timer replaces the old one.
  thread_->resumed = false;
  const unsigned interval = thread_->interval;
  lock.unlock();
  thread_->WakeEvent.notify_all();
  window_timer_.reset();
  if (!ticking) return;
  if (dispatcher)
    window_timer_ = dispatcher->StartTimer(interval, [this] {
      try {
        ClockTick();
      } catch (...) {
        platform::ReportCurrentException();
      }
    });
  // Without a dispatcher, or when StartTimer gives no timer, this throws.
  if (!window_timer_) throw std::runtime_error("Not enough timers available");
}

void TThreadedTimer::ClockTick() {
  TimerHandler handler;
  {
    std::lock_guard lock(thread_->mutex);
    // The handler is copied under the lock and called outside it, so a SetOnTimer during the call
    // does not destroy the running handler.
    if (!thread_->enabled || !thread_->Owner || !thread_->on_timer) return;
    handler = thread_->on_timer;
  }
  handler(*this);
}

void TThreadedTimer::RunInMainThread(const std::function<void()>& handler) {
  // Non-null only on a clock thread while TickOnClockThread runs a handler.
  const TTimerThread::Tick* tick = TTimerThread::CurrentTick();
  if (!tick) {
    handler();
    return;
  }
  const std::shared_ptr<MainThreadDispatcher> dispatcher = CurrentMainThreadDispatcher();
  if (!dispatcher) throw std::runtime_error(kNoDispatcher);
  struct Call {
    bool done = false;
    std::exception_ptr failure;
  };
  auto call = std::make_shared<Call>();
  TTimerThread& thread = *tick->thread;
  std::unique_lock lock(thread.mutex);
  // A tick already stale at this point returns without running the handler.
  if (thread.terminated || thread.generation != tick->generation) return;
  // The task owns its copy of the handler: the caller may be released and
  // gone while the main thread is still inside it.
  dispatcher->Post([thread = tick->thread, generation = tick->generation, call, handler] {
    bool stale = false;
    {
      std::lock_guard guard(thread->mutex);
      // Staleness is checked again on the main thread, because a restart may have come while the
      // task was queued.
      stale = thread->terminated || thread->generation != generation;
    }
    if (!stale) {
      try {
        handler();
      } catch (...) {
        call->failure = std::current_exception();
      }
    }
    {
      std::lock_guard guard(thread->mutex);
      // `done` is set under the lock so the waiter cannot miss it between its check and its wait.
      call->done = true;
    }
    thread->WakeEvent.notify_all();
  });
  // The wait releases the lock. Destroying the clock sets terminated and wakes it; then a failure
  // is not passed on.
  thread.WakeEvent.wait(lock, [&] { return call->done || thread.terminated; });
  if (call->done && call->failure) std::rethrow_exception(call->failure);
}

}  // namespace gif
