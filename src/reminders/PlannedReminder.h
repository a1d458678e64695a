#pragma once
#include <optional>
#include <string>

#include "model/UProjects.h"
#include "platform/CivilDate.h"
#include "platform/ShortDate.h"

namespace reminders {

// A slot of the planner: the day it is listed under and its hour row, 1
// ("1:00 AM") to 24 ("12:00 PM", the hour from midnight on).
struct TPlannerSlot {
  platform::TCivilDate day;
  int row;
  bool operator==(const TPlannerSlot&) const = default;
};

// The slot whose hour begins at `hour` (0 to 23) o'clock on `date`: the row
// of that hour on the same day, and at midnight the last row of the day
// before.
TPlannerSlot SlotStartingAt(platform::TCivilDate date, int hour);

// The action planned for `slot`, found as the planner finds it (its day in
// the short date format and the hour's caption, in any letter case), or
// none where nothing, or an empty action, is planned.
std::optional<std::string> PlannedAction(const THours& hours, const TPlannerSlot& slot);

}  // namespace reminders
