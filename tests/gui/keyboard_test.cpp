// The main window from the keyboard alone: a key for every command, the
// pages, and the month calendar and date drop-down driven by keys.
#include <QAction>
#include <QApplication>
#include <QTest>

#include "controls/Button.h"
#include "controls/DateEdit.h"
#include "controls/Edit.h"
#include "controls/ListView.h"
#include "controls/MonthCalendar.h"
#include "controls/PageControl.h"
#include "controls/TreeView.h"
#include "gui/MainWindowFixture.h"
#include "ui/FHour.h"

namespace guitest {
namespace {

// A dated project with one task, for tests that need a project node and a task row to edit.
const std::string kSiteProject =
    "Header^Site^Work^1/1/2008^2/1/2008^\r\n^False^,^Write copy^,^^,^^,^^\r\nEndProject\r\n";

class KeyboardTest : public MainWindowTest {
 protected:
  // Key clicks go to the focus widget, so each test waits for the window to become active before
  // it presses anything.
  void OpenActive(const std::string& categories = "", const std::string& projects = "", const std::string& hours = "") {
    Open(categories, projects, hours);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }
  // Sends the key to the widget that has the focus, or to the window when none does. This way
  // shortcuts and widget keys are reached as a user's key press would reach them.
  void Press(int key, Qt::KeyboardModifiers modifiers = {}) const {
    QWidget* focused = QApplication::focusWidget();
    QTest::keyClick(focused ? focused : window.get(), static_cast<Qt::Key>(key), modifiers);
  }
  // The caption of the dialog a key opens; the dialog is cancelled.
  std::string DialogOpenedBy(int key, Qt::KeyboardModifiers modifiers = {}) {
    // "(none)" stays when no dialog opens, so the failing expectation prints a readable value.
    std::string caption = "(none)";
    driver.Expect([&caption](QWidget* dialog) {
      caption = dialog->windowTitle().toStdString();
      // Rejecting cancels the dialog, so the key's command changes nothing.
      static_cast<QDialog*>(dialog)->reject();
    });
    Press(key, modifiers);
    // After the dialog closes the window is activated again, so the next Press finds a focus
    // widget.
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    return caption;
  }
};

TEST_F(KeyboardTest, EveryBarCommandIsAWindowCommandWithItsKey) {
  OpenActive("Work\r\n");
  EXPECT_EQ(QApplication::focusWidget(), window->tvwMain) << "the tree has the focus at start-up";
  // Maps each action's caption to its shortcut text; an empty string means the action has no key.
  std::map<std::string, std::string> commands;
  for (const QAction* action : window->actions())
    commands[action->text().toStdString()] = action->shortcut().toString().toStdString();
  // Commands with no key are still required to exist as window actions.
  for (const auto& [text, key] : std::map<std::string, std::string>{{"New Project", "Ctrl+N"},
                                                                    {"New Category", "Ctrl+Shift+N"},
                                                                    {"Help", "F1"},
                                                                    {"Check Updates", ""},
                                                                    {"Make Money", ""}}) {
    ASSERT_TRUE(commands.count(text)) << text;
    EXPECT_EQ(commands[text], key) << text;
  }
  EXPECT_EQ(window->btn1->toolTip(), "New Project (Ctrl+N)");
  EXPECT_EQ(window->btnHelp->toolTip(), "Help (F1)");
  // Toolbar buttons take no focus, so clicking them leaves the keyboard with the tree or the list.
  EXPECT_EQ(window->btn1->focusPolicy(), Qt::NoFocus);
  EXPECT_EQ(DialogOpenedBy(Qt::Key_N, Qt::ControlModifier), "Create new project");
  // Ctrl+N and Ctrl+Shift+N differ only by Shift, yet must open different dialogs.
  EXPECT_EQ(DialogOpenedBy(Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier), "Add new category");
}

TEST_F(KeyboardTest, EnterAndF2EditWhatTheFocusedTreeOrListHasSelected) {
  OpenActive("Work\r\n", kSiteProject);
  ClickNode(Node("Site", "Work"));
  window->tvwMain->setFocus();
  // F2 and Enter act on what the focused view has selected: in the tree they edit the project, and
  // after a row click in the list they edit the task.
  EXPECT_EQ(DialogOpenedBy(Qt::Key_F2), "Edit current project");
  EXPECT_EQ(DialogOpenedBy(Qt::Key_Return), "Edit current project");
  ClickRow(window->lvwItems, 0);
  EXPECT_EQ(DialogOpenedBy(Qt::Key_Return), "Edit task");
  EXPECT_EQ(DialogOpenedBy(Qt::Key_F2), "Edit task");

  window->pgcMain->SetActivePageIndex(1);
  // Rows are hourly, so row 8 is 9:00 AM.
  ClickRow(window->lvwToDo, 8);  // 9:00 AM
  driver.Expect([](QWidget* dialog) {
    auto* hour = qobject_cast<TfrmHour*>(dialog);
    ASSERT_NE(hour, nullptr);
    TypeInto(hour->edtName, QStringLiteral("Call Bob"));
    QTest::keyClick(hour->edtName, Qt::Key_Return);
  });
  Press(Qt::Key_F2);
  // sub_items.value(0) is the row's first sub-column, the hour's text; QList::value gives an empty
  // string when that column is absent.
  EXPECT_EQ(window->lvwToDo->Row(8).sub_items.value(0), "Call Bob");
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  // Delete clears the selected hour with no dialog.
  Press(Qt::Key_Delete);
  EXPECT_EQ(window->lvwToDo->Row(8).sub_items.value(0), "");
}

TEST_F(KeyboardTest, CtrlTabAndCtrlPageKeysTurnThePagesButTurnTheYearInTheCalendar) {
  OpenActive();
  const auto page = [this] { return window->pgcMain->ActivePageIndex(); };
  Press(Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(page(), 1);
  Press(Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(page(), 0) << "the pages go round";
  // Ctrl+Shift+Backtab turns back one page, from 0 round to 1.
  Press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(page(), 1);
  Press(Qt::Key_PageUp, Qt::ControlModifier);
  EXPECT_EQ(page(), 0);
  Press(Qt::Key_PageDown, Qt::ControlModifier);
  EXPECT_EQ(page(), 1);

  TskMonthCalendar* calendar = window->skMonthCalendar1;
  // The date is set first so the year step below starts from a known day.
  calendar->SetDate(QDate(2007, 12, 13));
  window->tvwMain->setFocus();
  Press(Qt::Key_Tab);  // the page's tab
  Press(Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), calendar) << "Tab reaches the calendar";
  // With the calendar focused, Ctrl+PageUp moves back one year, from 2007-12-13 to 2006-12-13,
  // instead of turning the page, so the page stays 1.
  Press(Qt::Key_PageUp, Qt::ControlModifier);
  EXPECT_EQ(calendar->Date(), QDate(2006, 12, 13));
  EXPECT_EQ(page(), 1);
}

TEST_F(KeyboardTest, CalendarKeysMoveTheDayAndThePlannerFollows) {
  OpenActive("", "", "12/14/2007^9:00 AM^Call^\r\n");
  window->pgcMain->SetActivePageIndex(1);
  TskMonthCalendar* calendar = window->skMonthCalendar1;
  // TabFocus is what lets Tab reach the calendar in the other test.
  EXPECT_TRUE(calendar->focusPolicy() & Qt::TabFocus);
  calendar->SetDate(QDate(2007, 12, 13));
  calendar->setFocus();
  // Planned marks days that have hours: the 14th does, the 13th does not.
  EXPECT_TRUE(calendar->Planned(QDate(2007, 12, 14)));
  EXPECT_FALSE(calendar->Planned(QDate(2007, 12, 13)));

  Press(Qt::Key_Right);
  EXPECT_EQ(calendar->Date(), QDate(2007, 12, 14));
  EXPECT_EQ(window->lvwToDo->Row(8).sub_items.value(0), "Call") << "the planner follows each move";
  // Each key starts from the previous date. Left goes to the 13th, Down adds a week (20th), Up
  // takes it back (13th), PageUp and PageDown change the month, End goes to the 31st, Right
  // crosses into 2008-01-01, and Home stays on the 1st.
  const std::pair<int, QDate> moves[] = {
      {Qt::Key_Left, QDate(2007, 12, 13)},     {Qt::Key_Down, QDate(2007, 12, 20)},
      {Qt::Key_Up, QDate(2007, 12, 13)},       {Qt::Key_PageUp, QDate(2007, 11, 13)},
      {Qt::Key_PageDown, QDate(2007, 12, 13)}, {Qt::Key_End, QDate(2007, 12, 31)},
      {Qt::Key_Right, QDate(2008, 1, 1)},      {Qt::Key_Home, QDate(2008, 1, 1)},
  };
  for (const auto& [key, date] : moves) {
    Press(key);
    EXPECT_EQ(calendar->Date(), date) << QKeySequence(key).toString().toStdString();
  }
  // 2008-01-01 has no planned hour, so row 8 is empty.
  EXPECT_EQ(window->lvwToDo->Row(8).sub_items.value(0), "");
  // Ctrl+PageDown adds one year: 2008-01-01 becomes 2009-01-01.
  Press(Qt::Key_PageDown, Qt::ControlModifier);
  EXPECT_EQ(calendar->Date(), QDate(2009, 1, 1));
}

TEST_F(KeyboardTest, TheDateDropDownTakesADayWithEnterAndEscapeLeavesTheText) {
  // A bare host widget, so the date field is tested apart from the main window.
  QWidget host;
  auto* field = new TskDateEdit(&host);
  host.show();
  host.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
  // TextFor yields a date in the field's own format, so the expectations do not depend on how
  // dates are written.
  field->setText(field->TextFor(QDate(2008, 7, 5)));
  field->setFocus();
  const auto drop_down_and = [field](std::initializer_list<Qt::Key> keys) {
    // Alt+Down opens the drop-down calendar.
    QTest::keyClick(field, Qt::Key_Down, Qt::AltModifier);
    auto* calendar = field->findChild<TskMonthCalendar*>("DropDownCalendar");
    ASSERT_NE(calendar, nullptr);
    for (const Qt::Key key : keys) QTest::keyClick(QApplication::focusWidget(), key);
    // Lets the drop-down close and the field update before the text is checked.
    QApplication::processEvents();
  };
  // Right then Down moves from 7/5 to 7/6 and then to 7/13. Escape throws the choice away, so the
  // text stays 7/5, while the same moves ending in Return give 7/13.
  drop_down_and({Qt::Key_Right, Qt::Key_Down, Qt::Key_Escape});
  EXPECT_EQ(field->text(), field->TextFor(QDate(2008, 7, 5)));
  drop_down_and({Qt::Key_Right, Qt::Key_Down, Qt::Key_Return});
  EXPECT_EQ(field->text(), field->TextFor(QDate(2008, 7, 13)));
}

TEST_F(KeyboardTest, AnEmptyTreeOrListStillShowsTheFocus) {
  OpenActive();
  for (QAbstractItemView* view :
       {static_cast<QAbstractItemView*>(window->tvwMain), static_cast<QAbstractItemView*>(window->lvwItems)}) {
    // The focus moves to a button first, so the unfocused grab shows no focus mark.
    window->btnAdd->setFocus();
    const QImage unfocused = view->viewport()->grab().toImage();
    view->setFocus();
    const QImage focused = view->viewport()->grab().toImage();
    // Any pixel difference shows a focus mark is drawn even though the view has no items.
    EXPECT_NE(focused, unfocused) << view->objectName().toStdString();
  }
}

}  // namespace
}  // namespace guitest
