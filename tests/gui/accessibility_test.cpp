// What a screen reader finds in the main window and the dialogs: every
// control the focus can reach has a name and a role, the gauge a value,
// the calendar its days, the frame its buttons.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QTest>

#include "controls/Edit.h"
#include "controls/Gauge.h"
#include "controls/LinkLabel.h"
#include "controls/ListView.h"
#include "controls/MessageBox.h"
#include "controls/MonthCalendar.h"
#include "controls/PageControl.h"
#include "controls/TreeView.h"
#include "gui/MainWindowFixture.h"
#include "ui/FBackups.h"
#include "ui/FCategory.h"
#include "ui/FChooseFile.h"
#include "ui/FFind.h"
#include "ui/FHour.h"
#include "ui/FNewProject.h"
#include "ui/FTask.h"

namespace guitest {
namespace {

// Returns the interface Qt keeps for the object, or null when none exists.
QAccessibleInterface* Of(QObject* object) { return QAccessible::queryAccessibleInterface(object); }

// A null node reads as "(none)", so a failure message still shows where a name was missing.
std::string Name(QAccessibleInterface* node) { return node ? node->text(QAccessible::Name).toStdString() : "(none)"; }

// Every control a user can reach with Tab, with what it lacks.
void FindNameless(QAccessibleInterface* node, std::vector<std::string>& nameless) {
  // Walks the subtree depth first. An invisible child is skipped together with everything below
  // it, so controls on a hidden page or in a closed dialog are never reported.
  for (int i = 0; i < node->childCount(); ++i) {
    QAccessibleInterface* child = node->child(i);
    if (!child || child->state().invisible) continue;
    auto* widget = qobject_cast<QWidget*>(child->object());
    if (!widget) continue;  // cells and days are checked on their own
    // Only enabled widgets that Tab can reach are judged. A name that is blank after trimming, no
    // role, or the generic Client role each count as missing, and the entry reads
    // class:objectName:name:role.
    if (widget->focusPolicy() & Qt::TabFocus && widget->isEnabled()) {
      const QAccessible::Role role = child->role();
      if (child->text(QAccessible::Name).trimmed().isEmpty() || role == QAccessible::NoRole ||
          role == QAccessible::Client)
        nameless.push_back(widget->metaObject()->className() + (":" + widget->objectName().toStdString()) + ":" +
                           Name(child) + ":" + std::to_string(role));
    }
    // Recurses below every widget, reported or not, so controls nested inside containers are
    // checked too.
    FindNameless(child, nameless);
  }
}

// The names of the children that can be pressed.
std::set<std::string> Pressable(QAccessibleInterface* node) {
  std::set<std::string> names;
  for (int i = 0; i < node->childCount(); ++i) {
    QAccessibleInterface* child = node->child(i);
    // Null children, and children without an action interface, are passed over; only those
    // offering the press action add their name.
    QAccessibleActionInterface* actions = child ? child->actionInterface() : nullptr;
    if (actions && actions->actionNames().contains(QAccessibleActionInterface::pressAction()))
      names.insert(Name(child));
  }
  return names;
}

class AccessibilityTest : public MainWindowTest {};

TEST_F(AccessibilityTest, EveryFocusableControlOfTheWindowAndTheDialogsHasANameAndARole) {
  // Only a first link is configured, so lblLink1URL gets text while lblLink2URL stays empty, which
  // the last two checks rely on.
  folder.Write("dbconfig.dat", "[Settings]\r\nLink1URL=http://a.test/\r\nLink1Name=Forum\r\n");
  // One category with one project and one task, so that the tree and task list have rows to name.
  Open("Work\r\n", "Header^Site^Work^1/1/2008^2/1/2008^\r\n^True^,^Write copy^,^^,^^,^^\r\nEndProject\r\n");
  std::vector<std::string> nameless;
  // Each page is made active in turn, because FindNameless skips whatever is invisible and would
  // otherwise miss the other page's controls.
  for (int page = 0; page < 2; ++page) {
    window->pgcMain->SetActivePageIndex(page);
    FindNameless(Of(window.get()), nameless);
  }
  TTextList categories;
  // Each dialog is built directly with the window as its parent, and is only shown, never run, so
  // no driver answer is needed.
  TfrmCreateProject project(categories, *window->msgMain, window.get());
  TfrmTask task(*window->msgMain, window.get());
  TfrmCategory category(*window->msgMain, window.get());
  TfrmHour hour(*window->msgMain, window.get());
  const find::TFindIndex index(*window->Projects, *window->Hours);
  TfrmFind find(index, window.get());
  TfrmBackups backups({}, window.get());
  TfrmChooseFile chooser("Import", TfrmChooseFile::TPurpose::Open, QString::fromStdString(folder.Path().string()),
                         QString(), window.get());
  for (QDialog* dialog :
       std::initializer_list<QDialog*>{&project, &task, &category, &hour, &find, &backups, &chooser}) {
    // Shown before the walk because hidden controls are skipped, then hidden again so the next
    // dialog is walked alone.
    dialog->show();
    FindNameless(Of(dialog), nameless);
    // Each dialog's frame must offer a pressable Close.
    EXPECT_TRUE(Pressable(Of(dialog)).count("Close")) << dialog->windowTitle().toStdString();
    dialog->hide();
  }
  // Comparing against an empty vector prints every nameless control when the check fails.
  EXPECT_EQ(nameless, std::vector<std::string>{});
  EXPECT_EQ(Name(Of(task.edtName)), "Description:") << "a field is named by its caption";

  EXPECT_EQ(Name(Of(window->tvwMain)), "Projects");
  EXPECT_EQ(Name(Of(window->lvwItems)), "Tasks");
  EXPECT_EQ(Name(Of(window->lvwToDo)), "Day planner");
  // The frame buttons are direct children of the window's own interface.
  const std::set<std::string> frame = Pressable(Of(window.get()));
  for (const char* button : {"Minimize", "Maximize", "Close"}) EXPECT_TRUE(frame.count(button)) << button;

  QAccessibleInterface* link = Of(window->lblLink1URL);
  EXPECT_EQ(link->role(), QAccessible::Link);
  EXPECT_EQ(Name(link), "Forum");
  EXPECT_TRUE(link->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
  // The second link label is invisible and takes no focus, so the walk above never reached it.
  EXPECT_TRUE(Of(window->lblLink2URL)->state().invisible) << "a label without a link is not shown";
  EXPECT_EQ(window->lblLink2URL->focusPolicy(), Qt::NoFocus);
}

TEST_F(AccessibilityTest, GaugeTreeAndDoneCellsSayWhatTheyShow) {
  Open("Work\r\n",
       "Header^Site^Work^1/1/2008^2/1/2008^\r\n^True^,^Write copy^,^^,^^,^^\r\n"
       "^False^,^Proofread^,^^,^^,^^\r\nEndProject\r\n");
  ClickNode(Node("Site", "Work"));
  QAccessibleInterface* gauge = Of(window->MainGauge);
  EXPECT_EQ(gauge->role(), QAccessible::ProgressBar);
  EXPECT_EQ(Name(gauge), "Progress:");
  ASSERT_NE(gauge->valueInterface(), nullptr);
  // One of the two tasks is done, so the gauge reads 1 of 2, which is 50.
  EXPECT_EQ(gauge->valueInterface()->currentValue().toInt(), 50);
  EXPECT_EQ(gauge->text(QAccessible::Value), "1/2 tasks  50%");

  QApplication::processEvents();  // the views lay out their rows
  QAccessibleTableInterface* tree = Of(window->tvwMain)->tableInterface();
  ASSERT_NE(tree, nullptr);
  // Row 0 is the category Work and row 1 its project Site, which is shown as a child after the
  // click.
  EXPECT_EQ(tree->cellAt(0, 0)->text(QAccessible::Description), "Category");
  EXPECT_EQ(tree->cellAt(1, 0)->text(QAccessible::Description), "Project");

  QAccessibleTableInterface* tasks = Of(window->lvwItems)->tableInterface();
  ASSERT_NE(tasks, nullptr);
  EXPECT_EQ(Name(tasks->cellAt(0, 0)), "Done");
  EXPECT_EQ(Name(tasks->cellAt(1, 0)), "Not done");
  // The same table interface is asked again after the change, so the cell's name must follow the
  // check state live.
  window->lvwItems->SetChecked(1, true);
  EXPECT_EQ(Name(tasks->cellAt(1, 0)), "Done");
}

TEST_F(AccessibilityTest, TheCalendarIsATableOfNamedDaysWithItsButtonsNamed) {
  Open();
  TskMonthCalendar* calendar = window->skMonthCalendar1;
  window->pgcMain->SetActivePageIndex(1);
  // 13 December 2007 is shown in a grid whose first cell is 25 November, as the next checks
  // require.
  calendar->SetDate(QDate(2007, 12, 13));
  calendar->setFocus();
  QAccessibleInterface* table = Of(calendar);
  EXPECT_EQ(table->role(), QAccessible::Table);
  EXPECT_EQ(Name(table), "Calendar");
  std::set<std::string> buttons;
  std::vector<QAccessibleInterface*> days;
  for (int i = 0; i < table->childCount(); ++i) {
    QAccessibleInterface* child = table->child(i);
    if (child->role() == QAccessible::Cell)
      days.push_back(child);
    else
      buttons.insert(Name(child));
  }
  EXPECT_EQ(buttons, (std::set<std::string>{"Previous year", "Previous month", "Next month", "Next year"}));
  // Six weeks of seven days make 42 day cells.
  ASSERT_EQ(days.size(), 42u);
  EXPECT_EQ(days.front()->text(QAccessible::Name), QLocale().toString(QDate(2007, 11, 25), QLocale::LongFormat));
  // 25 November plus 18 days: 5 reach 30 November, 1 more reaches 1 December, and 12 more reach 13
  // December.
  QAccessibleInterface* selected = days[18];  // Thursday of the third week
  EXPECT_EQ(selected->text(QAccessible::Name), QLocale().toString(QDate(2007, 12, 13), QLocale::LongFormat));
  EXPECT_TRUE(selected->state().selected);
  // The days are the last 42 children, after the buttons, so the selected day's index is offset by
  // the number of other children.
  EXPECT_EQ(table->indexOfChild(selected), table->childCount() - 42 + 18);
  // The focus child equals the selected day exactly when the calendar itself has focus.
  EXPECT_EQ(table->focusChild() == selected, calendar->hasFocus());
  calendar->SetDate(QDate::currentDate());
  // Today's cell index is its distance in days from the first shown day; with today's month shown,
  // it falls within 0 to 41.
  const int today = static_cast<int>(calendar->FirstShownDay().daysTo(QDate::currentDate()));
  EXPECT_EQ(days[static_cast<size_t>(today)]->text(QAccessible::Description), "Today");
}

}  // namespace
}  // namespace guitest
