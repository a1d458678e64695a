// The day planner: the hour slots of the calendar's day, editing and
// clearing their actions, and the refresh after the calendar's buttons.
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "controls/Button.h"
#include "controls/Edit.h"
#include "controls/ListView.h"
#include "controls/MonthCalendar.h"
#include "controls/PageControl.h"
#include "controls/StdLabel.h"
#include "gui/MainWindowFixture.h"
#include "ui/FHour.h"

namespace guitest {
namespace {

// These are row indexes in the hour list, which starts at 1:00 AM, so hour h is row h - 1.
constexpr int kNoon = 11;      // 12:00 M
constexpr int kMidnight = 23;  // 12:00 PM

class PlannerTest : public MainWindowTest {
 protected:
  // The window opens with no categories or projects and with the given Hours.dat text. ClickDay
  // then selects the day with a real click, which loads its slots.
  void OpenOnDay(QDate day, const std::string& hours = "") {
    Open("", "", hours);
    Click(window->pgcMain->Tabs());  // whichever tab; then the Calendar page for sure
    window->pgcMain->SetActivePageIndex(1);
    ClickDay(day);
  }

  void ClickDay(QDate day) {
    TskMonthCalendar* calendar = window->skMonthCalendar1;
    // Months are compared as year * 12 + month. For example, July 2008 is 24103 and June 2008 is
    // 24102, so going from June to July takes one Next click.
    while (calendar->Date().year() * 12 + calendar->Date().month() < day.year() * 12 + day.month())
      Click(calendar->findChild<QToolButton*>("btnNextMonth"));
    while (calendar->Date().year() * 12 + calendar->Date().month() > day.year() * 12 + day.month())
      Click(calendar->findChild<QToolButton*>("btnPrevMonth"));
    // The day's cell is clicked with the mouse, and the assert fails the test if the click picked
    // another date.
    QTest::mouseClick(calendar, Qt::LeftButton, Qt::NoModifier, calendar->DayRect(day).center());
    ASSERT_EQ(calendar->Date(), day);
  }

  // The action is the first sub-item; value(0) gives an empty string when a row has no sub-items.
  QString ActionOf(int row) const { return window->lvwToDo->Row(row).sub_items.value(0); }

  // Edits the selected slot through the hour dialog.
  void EditSlot(int row, const QString& action, std::string* day_label = nullptr,
                std::string* hour_label = nullptr, QString* prefilled = nullptr) {
    ClickRow(window->lvwToDo, row);
    // The handler must be queued before btnEditHour is clicked, because the dialog is modal. It
    // copies the labels and the pre-filled text before replacing that text, then accepts with
    // skButton1.
    driver.Expect([=](QWidget* dialog) {
      auto* hour = qobject_cast<TfrmHour*>(dialog);
      ASSERT_NE(hour, nullptr);
      EXPECT_EQ(hour->windowTitle(), "Edit action");
      if (day_label) *day_label = hour->skStdLabel2->text().toStdString();
      if (hour_label) *hour_label = hour->skStdLabel3->text().toStdString();
      if (prefilled) *prefilled = hour->edtName->text();
      ClearAndType(hour->edtName, action);
      Click(hour->skButton1);
    });
    Click(window->btnEditHour);
  }
};

TEST_F(PlannerTest, ShowsTheStoredActionsOfTheClickedDay) {
  OpenOnDay(QDate(2007, 12, 13), "12/13/2007^12:00 M^Lunch^\r\n12/14/2007^12:00 M^Other^\r\n");
  EXPECT_EQ(ActionOf(kNoon), "Lunch");
  // Only the slot of the stored hour is filled; the next row stays empty.
  EXPECT_EQ(ActionOf(kNoon + 1), "");
  ClickDay(QDate(2007, 12, 14));
  EXPECT_EQ(ActionOf(kNoon), "Other");
  ClickDay(QDate(2007, 12, 15));
  EXPECT_EQ(ActionOf(kNoon), "");
}

TEST_F(PlannerTest, NoonAndMidnightAreDifferentSlotsWithTheirOwnKeys) {
  OpenOnDay(QDate(2008, 7, 5));
  std::string day, hour;
  EditSlot(kNoon, "Lunch", &day, &hour);
  EXPECT_EQ(day, "Day: 7/5/2008");
  EXPECT_EQ(hour, "Hour: 12:00 M");
  EditSlot(kMidnight, "Sleep", nullptr, &hour);
  EXPECT_EQ(hour, "Hour: 12:00 PM");
  // The entries are keyed by day and hour, so noon ("12:00 M") and midnight ("12:00 PM") stay two
  // separate entries on the same day.
  ASSERT_EQ(window->Hours->Count(), 2);
  EXPECT_EQ(window->Hours->Strings(0), "7/5/2008-12:00 M");
  EXPECT_EQ(window->Hours->Strings(1), "7/5/2008-12:00 PM");
  EXPECT_EQ(window->Hours->Objects(1)->Hour, "12:00 PM");
  EXPECT_EQ(ActionOf(kNoon), "Lunch");
  EXPECT_EQ(ActionOf(kMidnight), "Sleep");

  Click(window->btnSave);
  // The saved lines keep the order of the entries.
  EXPECT_EQ(folder.Read("Hours.dat"), "7/5/2008^12:00 M^Lunch^\r\n7/5/2008^12:00 PM^Sleep^\r\n");
}

TEST_F(PlannerTest, EditingTheSameSlotTwiceKeepsOneEntryAndTheSameHourOnTwoDaysTwo) {
  OpenOnDay(QDate(2008, 7, 5));
  EditSlot(3, "First");
  QString prefilled;
  EditSlot(3, " Second ", nullptr, nullptr, &prefilled);
  // The dialog opens pre-filled with the slot's current action. A second edit of the same slot
  // replaces the entry instead of adding one.
  EXPECT_EQ(prefilled, "First");
  ASSERT_EQ(window->Hours->Count(), 1);
  EXPECT_EQ(window->Hours->Objects(0)->Action, " Second ") << "the action is not trimmed";
  ClickDay(QDate(2008, 7, 6));
  EXPECT_EQ(ActionOf(3), "");
  EditSlot(3, "Other day");
  // The same hour on another day is a separate key, so the count grows to two.
  EXPECT_EQ(window->Hours->Count(), 2);
  ClickDay(QDate(2008, 7, 5));
  EXPECT_EQ(ActionOf(3), " Second ");
}

TEST_F(PlannerTest, CancelChangesNoEntry) {
  OpenOnDay(QDate(2008, 7, 5), "7/5/2008^4:00 AM^Keep^\r\n");
  ClickRow(window->lvwToDo, 3);
  driver.Expect([](QWidget* dialog) {
    auto* hour = qobject_cast<TfrmHour*>(dialog);
    ClearAndType(hour->edtName, "Changed");
    // skButton2 closes the dialog without storing the typed text.
    Click(hour->skButton2);
  });
  Click(window->btnEditHour);
  EXPECT_EQ(window->Hours->Objects(0)->Action, "Keep");
  EXPECT_EQ(ActionOf(3), "Keep");
}

TEST_F(PlannerTest, ClearRemovesTheActionWithoutAQuestionAndAnEmptySlotIsLeftAlone) {
  OpenOnDay(QDate(2008, 7, 5), "7/5/2008^4:00 AM^Gone^\r\n7/6/2008^4:00 AM^Stays^\r\n");
  ClickRow(window->lvwToDo, 3);
  // Clearing removes the entry at once, and the entry of the same hour on the next day stays.
  Click(window->skButton3);
  EXPECT_EQ(ActionOf(3), "");
  ASSERT_EQ(window->Hours->Count(), 1);
  EXPECT_EQ(window->Hours->Objects(0)->Action, "Stays");
  // Clearing an already empty slot, and then an untouched one, shows no box and changes nothing.
  Click(window->skButton3);
  ClickRow(window->lvwToDo, 5);
  Click(window->skButton3);
  EXPECT_EQ(window->Hours->Count(), 1);
}

TEST_F(PlannerTest, ClearingNoonLeavesMidnightAndClearingMidnightLeavesNoon) {
  OpenOnDay(QDate(2008, 7, 5),
            "7/5/2008^12:00 M^Lunch^\r\n7/5/2008^12:00 PM^Sleep^\r\n"
            "7/6/2008^12:00 M^Brunch^\r\n7/6/2008^12:00 PM^Late^\r\n");
  ClickRow(window->lvwToDo, kNoon);
  Click(window->skButton3);
  EXPECT_EQ(ActionOf(kNoon), "");
  EXPECT_EQ(ActionOf(kMidnight), "Sleep");

  ClickDay(QDate(2008, 7, 6));
  ClickRow(window->lvwToDo, kMidnight);
  Click(window->skButton3);
  EXPECT_EQ(ActionOf(kNoon), "Brunch");
  EXPECT_EQ(ActionOf(kMidnight), "");

  Click(window->btnSave);
  // The file keeps only the two entries that were not cleared, in their stored order.
  EXPECT_EQ(folder.Read("Hours.dat"), "7/5/2008^12:00 PM^Sleep^\r\n7/6/2008^12:00 M^Brunch^\r\n");
}

TEST_F(PlannerTest, EditAndClearRefuseWhenNoSlotIsSelected) {
  OpenOnDay(QDate(2008, 7, 5));
  TModalDriver::TSeenBox edit, clear;
  driver.AnswerBox(true, &edit);
  Click(window->btnEditHour);
  driver.AnswerBox(true, &clear);
  Click(window->skButton3);
  // With no row selected, both buttons show a box with no Cancel button and touch no entry.
  EXPECT_EQ(edit.text, "Please select a hour to edit!");
  EXPECT_EQ(clear.text, "Please select an action to delete!");
  EXPECT_FALSE(edit.had_cancel);
  EXPECT_EQ(window->Hours->Count(), 0);
}

// The day shown in the leftmost or the rightmost column of the week row that
// holds `day_in_row`, picked with the mouse.
QDate ClickWeekEnd(TskMonthCalendar* calendar, QDate day_in_row, bool leftmost) {
  // The click lands 2 pixels inside the left edge or 3 inside the right edge, which is inside the
  // first or last column. The result is whatever date the click left selected.
  const int y = calendar->DayRect(day_in_row).center().y();
  QTest::mouseClick(calendar, Qt::LeftButton, Qt::NoModifier, QPoint(leftmost ? 2 : calendar->width() - 3, y));
  return calendar->Date();
}

TEST_F(PlannerTest, WeeksStartOnSunday) {
  // June 2008 begins on a Sunday, July 2008 on a Tuesday.
  OpenOnDay(QDate(2008, 6, 18), "6/1/2008^1:00 AM^First Sunday^\r\n");
  TskMonthCalendar* calendar = window->skMonthCalendar1;
  EXPECT_EQ(ClickWeekEnd(calendar, QDate(2008, 6, 4), true), QDate(2008, 6, 1));
  // A click on a day number reloads the list, so the stored Sunday action shows at once.
  EXPECT_EQ(ActionOf(0), "First Sunday") << "a number click";
  EXPECT_EQ(ClickWeekEnd(calendar, QDate(2008, 6, 4), false), QDate(2008, 6, 7));
  ClickDay(QDate(2008, 7, 16));
  EXPECT_EQ(ClickWeekEnd(calendar, QDate(2008, 7, 16), true), QDate(2008, 7, 13));
  EXPECT_EQ(ClickWeekEnd(calendar, QDate(2008, 7, 16), false), QDate(2008, 7, 19));
  // The first row starts with June's last Sunday, which is no day of July.
  EXPECT_EQ(ClickWeekEnd(calendar, QDate(2008, 7, 2), true), QDate(2008, 7, 19));
  // The rightmost day of that first row is Saturday, July 5.
  EXPECT_EQ(ClickWeekEnd(calendar, QDate(2008, 7, 2), false), QDate(2008, 7, 5));
}

TEST_F(PlannerTest, MonthButtonsKeepTheDayLoweredToTheMonthsEndAndRaiseNoNumberClick) {
  OpenOnDay(QDate(2008, 1, 31), "2/29/2008^1:00 AM^Leap^\r\n2/28/2009^1:00 AM^Next^\r\n");
  int number_clicks = 0;
  QObject::connect(window->skMonthCalendar1, &TskMonthCalendar::NumberClick, [&] { ++number_clicks; });
  Click(window->skMonthCalendar1->findChild<QToolButton*>("btnNextMonth"));
  // January 31 plus one month is lowered to February 29 in leap year 2008, and to February 28 in
  // 2009. Going back a year keeps the 28th, not the 29th.
  EXPECT_EQ(window->skMonthCalendar1->Date(), QDate(2008, 2, 29));
  Click(window->skMonthCalendar1->findChild<QToolButton*>("btnNextYear"));
  EXPECT_EQ(window->skMonthCalendar1->Date(), QDate(2009, 2, 28));
  Click(window->skMonthCalendar1->findChild<QToolButton*>("btnPrevYear"));
  EXPECT_EQ(window->skMonthCalendar1->Date(), QDate(2008, 2, 28));
  Click(window->skMonthCalendar1->findChild<QToolButton*>("btnNextYear"));
  EXPECT_EQ(number_clicks, 0);
  // The month buttons raise no NumberClick, so the list still shows the old day.
  EXPECT_EQ(ActionOf(0), "") << "the list waits for the timer";
}

TEST_F(PlannerTest, AfterAMonthButtonTheTimerBringsTheListUpToDate) {
  OpenOnDay(QDate(2008, 1, 31), "1/31/2008^1:00 AM^January^\r\n2/29/2008^1:00 AM^Leap^\r\n");
  EXPECT_FALSE(window->Timer1->isActive());
  // Timer1 starts when the pointer enters the calendar.
  QTest::mouseMove(window->skMonthCalendar1, QPoint(100, 100));
  QTest::mouseMove(window->lvwToDo, QPoint(10, 10));
  if (!window->Timer1->isActive()) {
    // Platforms without a pointer deliver no enter event to a mouse move.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(window->skMonthCalendar1, &enter);
  }
  ASSERT_TRUE(window->Timer1->isActive());
  // Right after Next, the list still shows January, because only the timer's tick refreshes it.
  Click(window->skMonthCalendar1->findChild<QToolButton*>("btnNextMonth"));
  EXPECT_EQ(ActionOf(0), "January");

  // Edited before the tick: the dialog shows what the list shows, the
  // result goes under the day the calendar holds.
  QString prefilled;
  std::string day;
  // The edit is stored under the calendar's date, 2/29/2008, even though the list still shows
  // January.
  EditSlot(1, "Feb slot", &day, nullptr, &prefilled);
  EXPECT_EQ(day, "Day: 2/29/2008");
  EXPECT_EQ(window->Hours->Strings(2), "2/29/2008-2:00 AM");

  // The loop waits up to 5 seconds for the tick to load February into the list.
  for (int waited = 0; ActionOf(0) != "Leap" && waited < 5000; waited += 50) QTest::qWait(50);
  EXPECT_EQ(ActionOf(0), "Leap");
  EXPECT_TRUE(window->Timer1->isActive()) << "once on, the refresh stays on";
  QEvent leave(QEvent::Leave);
  // A Leave event does not stop the refresh timer.
  QApplication::sendEvent(window->skMonthCalendar1, &leave);
  EXPECT_TRUE(window->Timer1->isActive());
}

}  // namespace
}  // namespace guitest
