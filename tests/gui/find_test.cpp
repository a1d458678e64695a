// Find: the window lists what the typed text matches, the keys move through
// it from the field, and the chosen record is shown and takes the keyboard.
#include <QAction>
#include <QListView>
#include <QTest>

#include "controls/Edit.h"
#include "controls/ListView.h"
#include "controls/MonthCalendar.h"
#include "controls/PageControl.h"
#include "controls/TreeView.h"
#include "gui/MainWindowFixture.h"
#include "support/ScopedEnvironment.h"
#include "ui/FFind.h"

namespace guitest {
namespace {

// The data gives one task note with lowercase "affiliate" and one planned hour with uppercase
// "AFFILIATE", so a single search finds matches in the tree and in the calendar, whatever their
// case.
class FindTest : public MainWindowTest {
 protected:
  void SetUp() override {
    // The locale is fixed before Open so the listed dates and times take the form the expected
    // strings spell out, such as 12/14/2026 and 3:00 PM.
    environment.Set("LC_ALL", "C");
    Open("Marketing\r\n",
         "Header^Spring Launch^Marketing^^^\r\n"
         "^False^,^Design banner set^,^ask about the affiliate sizes^,^^,^^\r\n"
         "^False^,^Write sales copy^,^^,^^,^^\r\n"
         "EndProject\r\n",
         "12/14/2026^3:00 PM^Call the AFFILIATE manager^\r\n");
  }

  // Ctrl+F, then `keys` typed in the Find window; what it listed.
  QStringList FindAndType(const QString& text, std::initializer_list<Qt::Key> keys) {
    QStringList listed;
    // The handler captures listed by reference and runs while Ctrl+F is being handled, so listed
    // is already filled when FindAndType returns.
    driver.Expect([&](QWidget* modal) {
      auto* find = qobject_cast<TfrmFind*>(modal);
      ASSERT_NE(find, nullptr);
      // The search field must have the focus as soon as the window opens.
      EXPECT_EQ(QApplication::focusWidget(), find->edtFind);
      QTest::keyClicks(find->edtFind, text);
      // The list is read after the text is typed but before the keys, so it holds the matches for
      // the full text.
      for (int row = 0; row < find->lstFound->model()->rowCount(); ++row)
        listed << find->lstFound->model()->index(row, 0).data().toString();
      // The keys go to the search field, not to the list, so Down and Return must work from the
      // field.
      for (const Qt::Key key : keys) QTest::keyClick(find->edtFind, key);
    });
    QTest::keyClick(window.get(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(driver.Pending(), 0);
    return listed;
  }

  // Kept as a member so its settings last as long as the fixture.
  ScopedEnvironment environment;
};

TEST_F(FindTest, EnterGoesToTheFirstMatchAndTheListShowingItTakesTheKeyboard) {
  const QStringList listed = FindAndType("affiliate", {Qt::Key_Return});
  // The match is made regardless of case. Tree records come first, as category › project › task —
  // note, and then calendar entries, as date › time — text.
  EXPECT_EQ(listed, QStringList({"Marketing › Spring Launch › Design banner set — ask about the affiliate sizes",
                                 "Calendar › 12/14/2026 › 3:00 PM — Call the AFFILIATE manager"}));
  // Page 0 holds the tree and the task list.
  EXPECT_EQ(window->pgcMain->ActivePageIndex(), 0);
  EXPECT_EQ(window->tvwMain->currentItem(), Node("Spring Launch", "Marketing"));
  // Row 0 is "Design banner set", the task whose note matched.
  EXPECT_EQ(window->lvwItems->SelectedRow(), 0);
  EXPECT_EQ(window->focusWidget(), window->lvwItems);
}

TEST_F(FindTest, DownThenEnterGoesToThePlannedHourOnItsDay) {
  // Down moves from the first match to the second one, the planned hour.
  FindAndType("AFFIL", {Qt::Key_Down, Qt::Key_Return});
  EXPECT_EQ(window->pgcMain->ActivePageIndex(), 1);
  EXPECT_EQ(window->skMonthCalendar1->Date(), QDate(2026, 12, 14));
  // The planner has one row per hour, with 9:00 AM at row 8, so 3:00 PM (15:00) falls at row 14.
  EXPECT_EQ(window->lvwToDo->SelectedRow(), 14);  // 3:00 PM
  EXPECT_EQ(window->focusWidget(), window->lvwToDo);
}

TEST_F(FindTest, EscapeClosesTheWindowAndChangesNothing) {
  QTreeWidgetItem* before = window->tvwMain->currentItem();
  FindAndType("sales", {Qt::Key_Escape});
  EXPECT_EQ(window->tvwMain->currentItem(), before);
  // -1 means no row is selected, so the "sales" match was never opened.
  EXPECT_EQ(window->lvwItems->SelectedRow(), -1);
}

}  // namespace
}  // namespace guitest
