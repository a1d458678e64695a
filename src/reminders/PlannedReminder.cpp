/*
 * Turns a clock hour into a planner slot and looks up the action planned for that slot in the
 * hours list.
 */
#include "reminders/PlannedReminder.h"

namespace reminders {

TPlannerSlot SlotStartingAt(platform::TCivilDate date, int hour) {
  if (hour > 0) return {date, hour};
  // Midnight starting the 5th is row 24 of the 4th; going through day numbers carries the step
  // back across month and year ends.
  return {platform::CivilFromDays(platform::DaysFromCivil(date) - 1), 24};
}

std::optional<std::string> PlannedAction(const THours& hours, const TPlannerSlot& slot) {
  const std::string day = platform::FormatShortDate(slot.day.year, slot.day.month, slot.day.day);
  const int entry = hours.IndexOf(PlannerKey(day, HourCaption(slot.row)));
  // A negative index means the key is not in the list.
  if (entry < 0 || hours.Objects(entry)->Action.empty()) return std::nullopt;
  return hours.Objects(entry)->Action;
}

}  // namespace reminders
