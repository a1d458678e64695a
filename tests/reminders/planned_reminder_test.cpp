// Which planned action an hour that begins announces.
#include <gtest/gtest.h>

#include "model/ModelBuilders.h"
#include "reminders/PlannedReminder.h"
#include "support/ScopedEnvironment.h"

namespace {

using reminders::TPlannerSlot;

TEST(PlannedReminder, MidnightBeginsTheLastSlotOfTheDayBeforeAndEmptyActionsAreNoReminder) {
  EXPECT_EQ(reminders::SlotStartingAt({2026, 12, 14}, 15), (TPlannerSlot{{2026, 12, 14}, 15}));
  EXPECT_EQ(reminders::SlotStartingAt({2027, 1, 1}, 0), (TPlannerSlot{{2026, 12, 31}, 24}));
  EXPECT_EQ(reminders::SlotStartingAt({2028, 3, 1}, 0), (TPlannerSlot{{2028, 2, 29}, 24}));

  ScopedEnvironment environment;
  environment.Set("LC_ALL", "C");
  THours hours;
  AddHour(hours, "12/14/2026", "3:00 pm", "Call the designer");
  AddHour(hours, "12/14/2026", "12:00 PM", "Back up the sites");
  AddHour(hours, "12/14/2026", "9:00 AM", "");
  EXPECT_EQ(reminders::PlannedAction(hours, {{2026, 12, 14}, 15}), "Call the designer");
  EXPECT_EQ(reminders::PlannedAction(hours, {{2026, 12, 14}, 24}), "Back up the sites");
  EXPECT_EQ(reminders::PlannedAction(hours, {{2026, 12, 14}, 9}), std::nullopt);
  EXPECT_EQ(reminders::PlannedAction(hours, {{2026, 12, 15}, 15}), std::nullopt);
}

}  // namespace
