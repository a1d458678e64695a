// Reminders through the desktop's notification service, played by a
// stand-in on the test's own session bus, with the time set by the test.
#include <QAction>
#include <QTest>

#include "controls/ListView.h"
#include "controls/MonthCalendar.h"
#include "controls/PageControl.h"
#include "gui/MainWindowFixture.h"
#include "platform/AppFolder.h"
#include "platform/FileSystem.h"
#include "reminders/NotificationRecorder.h"
#include "reminders/qt/ReminderClock.h"
#include "support/ScopedEnvironment.h"

namespace guitest {
namespace {

class RemindersTest : public MainWindowTest {
 protected:
  void SetUp() override {
    environment.Set("LC_ALL", "C");
    Open("", "",
         "12/14/2026^2:00 PM^Already going on^\r\n"
         "12/14/2026^3:00 PM^Call the designer & the <b>copywriter</b>^\r\n"
         "12/14/2026^4:00 PM^Missed while asleep^\r\n"
         "12/14/2026^12:00 PM^Back up the sites^\r\n");
    window->ReminderClock1->SetNow([this] { return now; });
    // The program starts now, in the middle of an hour.
    window->ReminderClock1->SetEnabled(true);
  }

  // The time moves on to `time` and the clock looks; the notifications the
  // service has shown since the start.
  std::vector<TNotificationRecorder::TShown> At(const QDateTime& time) {
    now = time;
    const size_t before = recorder.Shown().size();
    window->ReminderClock1->Check();
    // Where no reminder is due the wait runs out; the caller judges what was
    // shown.
    static_cast<void>(QTest::qWaitFor([&] { return recorder.Shown().size() > before; }, 500));
    return recorder.Shown();
  }

  ScopedEnvironment environment;
  TNotificationRecorder recorder;
  QDateTime now{QDate(2026, 12, 14), QTime(14, 30)};
};

TEST_F(RemindersTest, EachHourThatBeginsAnnouncesItsActionOnceAndNotTheHourAlreadyBegun) {
  EXPECT_TRUE(At(QDateTime(QDate(2026, 12, 14), QTime(14, 59))).empty());
  const auto shown = At(QDateTime(QDate(2026, 12, 14), QTime(15, 0, 0, 20)));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].app_name, "Project Tarvik");
  EXPECT_EQ(shown[0].summary, "3:00 PM");
  // The service reads markup in the body, so the action's own "<" and "&"
  // are escaped.
  EXPECT_EQ(shown[0].body, "Call the designer &amp; the &lt;b&gt;copywriter&lt;/b&gt;");
  EXPECT_TRUE(shown[0].actions.contains("default"));
  EXPECT_EQ(shown[0].hints.value("desktop-entry").toString(), "tarvik");
  EXPECT_EQ(At(QDateTime(QDate(2026, 12, 14), QTime(15, 40))).size(), 1u);
  // The machine slept from 15:40 to 0:20: the hour from midnight still goes
  // on and is announced; 4:00 PM is over and is not.
  const auto after_sleep = At(QDateTime(QDate(2026, 12, 15), QTime(0, 20)));
  ASSERT_EQ(after_sleep.size(), 2u);
  EXPECT_EQ(after_sleep[1].summary, "12:00 PM");
  EXPECT_EQ(after_sleep[1].body, "Back up the sites");
}

TEST_F(RemindersTest, ClickingANotificationShowsItsDayAndHourOnTheCalendarPage) {
  ASSERT_EQ(At(QDateTime(QDate(2026, 12, 15), QTime(0, 0, 1))).size(), 1u);
  window->showMinimized();
  recorder.Click(0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return window->pgcMain->ActivePageIndex() == 1; }, 2000));
  EXPECT_FALSE(window->isMinimized());
  EXPECT_EQ(window->skMonthCalendar1->Date(), QDate(2026, 12, 14));
  EXPECT_EQ(window->lvwToDo->SelectedRow(), 23);  // 12:00 PM
}

TEST_F(RemindersTest, TheSystemMenuItemTurnsThemOffAndTheChoiceIsKept) {
  ASSERT_TRUE(window->actRemind->isChecked());
  window->actRemind->trigger();
  EXPECT_TRUE(At(QDateTime(QDate(2026, 12, 14), QTime(15, 0, 1))).empty());
  EXPECT_EQ(platform::ReadWholeFile(platform::AppFolder() + "settings.ini"), "[Reminders]\r\nEnabled=0\r\n");
  window.reset();
  Open();
  EXPECT_FALSE(window->actRemind->isChecked());
}

}  // namespace
}  // namespace guitest
