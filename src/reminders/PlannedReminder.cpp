#include "reminders/PlannedReminder.h"

#include <chrono>

namespace reminders {

TPlannerSlot SlotStartingAt(platform::TCalendarDate date, int hour) {
  if (hour > 0) return {date, hour};
  using namespace std::chrono;
  const year_month_day before{sys_days{year_month_day{year{date.year}, month{static_cast<unsigned>(date.month)},
                                                      day{static_cast<unsigned>(date.day)}}} -
                              days{1}};
  return {{static_cast<int>(before.year()), static_cast<int>(static_cast<unsigned>(before.month())),
           static_cast<int>(static_cast<unsigned>(before.day()))},
          24};
}

std::optional<std::string> PlannedAction(const THours& hours, const TPlannerSlot& slot) {
  const std::string day = platform::FormatShortDate(slot.day.year, slot.day.month, slot.day.day);
  const int entry = hours.IndexOf(PlannerKey(day, HourCaption(slot.row)));
  if (entry < 0 || hours.Objects(entry)->Action.empty()) return std::nullopt;
  return hours.Objects(entry)->Action;
}

}  // namespace reminders
