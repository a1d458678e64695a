#pragma once
#include <QDateTime>
#include <QObject>
#include <QTimer>
#include <functional>
#include <optional>

#include "reminders/PlannedReminder.h"

namespace reminders::qt {

// Wakes at the start of each hour and says what is planned for it. The
// hour that has already begun when the clock is switched on is not
// announced. It also wakes once a minute: a machine that slept through the
// start of an hour has its reminder when it wakes, while that hour still
// goes on, and a change of the clock or the zone is followed; a look at the
// clock costs nothing worth measuring.
class TReminderClock : public QObject {
  Q_OBJECT
 public:
  using TNow = std::function<QDateTime()>;
  using TLookup = std::function<std::optional<std::string>(const TPlannerSlot&)>;

  TReminderClock(TLookup lookup, QObject* parent);

  void SetEnabled(bool enabled);
  bool Enabled() const { return enabled_; }
  // Where the clock reads the time; tests set their own.
  void SetNow(TNow now) { now_ = std::move(now); }
  // Looks at the time now and announces an hour that has begun since.
  void Check();

 signals:
  // `action` is UTF-8, as the planner stores it.
  void Due(const reminders::TPlannerSlot& slot, const std::string& action);

 private:
  QDateTime HourStart() const;
  void ScheduleNext();

  TLookup lookup_;
  TNow now_;
  QTimer timer_;
  QDateTime announced_through_;
  bool enabled_ = false;
};

}  // namespace reminders::qt
