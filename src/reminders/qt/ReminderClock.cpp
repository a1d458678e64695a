/*
 * Wakes on a single-shot timer at least once a minute, and just after each hour begins. When the
 * current hour is later than the last one announced, it turns that hour into a planner slot, asks
 * lookup_ for its action, and emits Due if there is one. SetEnabled(true) records the current hour
 * as already announced, so enabling never reports the hour already under way.
 */
#include "reminders/qt/ReminderClock.h"

#include <algorithm>

namespace reminders::qt {
namespace {

// Capping each sleep at a minute means a clock set forward or a resume from suspend is noticed
// within that time.
constexpr qint64 kLongestSleepMs = 60'000;
// The timer may fire a little early; waking just after the hour begins
// spares a second wake.
constexpr qint64 kAfterTheHourMs = 20;

}  // namespace

TReminderClock::TReminderClock(TLookup lookup, QObject* parent)
    : QObject(parent), lookup_(std::move(lookup)), now_(&QDateTime::currentDateTime) {
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, &TReminderClock::Check);
}

void TReminderClock::SetEnabled(bool enabled) {
  enabled_ = enabled;
  if (!enabled) {
    timer_.stop();
    return;
  }
  announced_through_ = HourStart();
  ScheduleNext();
}

QDateTime TReminderClock::HourStart() const {
  const QDateTime now = now_();
  // Minutes and seconds are dropped: 14:37 on a day gives 14:00 on that day.
  return QDateTime(now.date(), QTime(now.time().hour(), 0));
}

void TReminderClock::Check() {
  if (!enabled_) return;
  const QDateTime hour = HourStart();
  // Only a later hour counts; after the clock is set back, nothing is announced until the time
  // passes the last hour announced.
  if (hour > announced_through_) {
    announced_through_ = hour;
    const TPlannerSlot slot =
        SlotStartingAt({hour.date().year(), hour.date().month(), hour.date().day()}, hour.time().hour());
    if (const std::optional<std::string> action = lookup_(slot)) emit Due(slot, *action);
  }
  ScheduleNext();
}

void TReminderClock::ScheduleNext() {
  // At 14:59:30 the wait is 30,000 + 20 ms; at 14:10 it would be 3,000,020 ms and is clamped to
  // 60,000, while a negative value is clamped to 0.
  const qint64 to_next_hour = now_().msecsTo(HourStart().addSecs(3600)) + kAfterTheHourMs;
  timer_.start(static_cast<int>(std::clamp<qint64>(to_next_hour, 0, kLongestSleepMs)));
}

}  // namespace reminders::qt
