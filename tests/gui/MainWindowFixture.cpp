/*
 * Drives the main window the way a user would, for the window tests. Open writes the given data
 * files into the test's folder, then builds and shows the window with its update check pointed at
 * the local update server. The helpers find and click tree nodes and list rows, or run the
 * new-category, new-project and add-task commands. Each command helper queues its dialog's answer
 * on the modal driver before it starts the command, because the dialog runs its own event loop and
 * the driver fills it in from there. TearDown then checks that every queued answer was used and
 * that no window opened unasked.
 */
#include "gui/MainWindowFixture.h"
#include "skin/qt/QtText.h"

#include <QComboBox>
#include <QTest>

#include "controls/Button.h"
#include "controls/Edit.h"
#include "controls/ListView.h"
#include "controls/TreeView.h"
#include "ui/FCategory.h"
#include "ui/FNewProject.h"
#include "ui/FTask.h"

namespace guitest {

void MainWindowTest::TearDown() {
  // A queued answer that was never used means the command under test did not open the dialog or
  // box the test expected.
  EXPECT_EQ(driver.Pending(), 0) << "a dialog or message that was expected did not open";
  // gtest builds the streamed message only when the check fails, so front() is reached only when
  // at least one entry exists.
  EXPECT_TRUE(driver.Unexpected().empty()) << "unexpected: " << driver.Unexpected().front();
  window.reset();
}

// An empty argument writes no file, so Open() with no arguments starts the window on an empty
// folder.
void MainWindowTest::Open(const std::string& categories, const std::string& projects, const std::string& hours) {
  if (!categories.empty()) folder.Write("categories.dat", categories);
  if (!projects.empty()) folder.Write("projects.dat", projects);
  if (!hours.empty()) folder.Write("Hours.dat", hours);
  window = std::make_unique<TfrmMain>();
  // Both settings are assigned after construction and before show().
  window->UpdateBaseUrl = updates.BaseUrl();
  window->UpdateTimeLimits = update_time_limits;
  window->show();
  // Waits until the window is on screen, so that later clicks land on laid-out widgets.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
}

// Searches two levels only. With an empty category the text is matched against top-level nodes;
// otherwise it is matched against the children of each top-level node whose text equals the
// category. The first match in tree order is returned, or null if there is none.
QTreeWidgetItem* MainWindowTest::Node(const std::string& text, const std::string& category) const {
  const QString wanted = ToQ(text);
  for (int c = 0; c < window->tvwMain->topLevelItemCount(); ++c) {
    QTreeWidgetItem* top = window->tvwMain->topLevelItem(c);
    if (category.empty()) {
      if (top->text(0) == wanted) return top;
      continue;
    }
    if (top->text(0) != ToQ(category)) continue;
    for (int p = 0; p < top->childCount(); ++p)
      if (top->child(p)->text(0) == wanted) return top->child(p);
  }
  return nullptr;
}

// A null node fails the test here rather than crashing. The row is scrolled into view first, so
// that its rectangle lies inside the viewport when its centre is clicked.
void MainWindowTest::ClickNode(QTreeWidgetItem* node) {
  ASSERT_NE(node, nullptr);
  window->tvwMain->scrollToItem(node);
  const QRect place = window->tvwMain->visualItemRect(node);
  QTest::mouseClick(window->tvwMain->viewport(), Qt::LeftButton, Qt::NoModifier, place.center());
}

// Flattens the two levels into lines with children indented by two spaces; for example, category
// Work holding project Site gives {"Work", "  Site"}.
std::vector<std::string> MainWindowTest::TreeText() const {
  std::vector<std::string> lines;
  for (int c = 0; c < window->tvwMain->topLevelItemCount(); ++c) {
    QTreeWidgetItem* top = window->tvwMain->topLevelItem(c);
    lines.push_back(top->text(0).toStdString());
    for (int p = 0; p < top->childCount(); ++p) lines.push_back("  " + top->child(p)->text(0).toStdString());
  }
  return lines;
}

void MainWindowTest::ClickRow(QWidget* list, int row) {
  // The caller must pass a TskListView, since the cast is not checked.
  auto* view = static_cast<TskListView*>(list);
  // Aims at column 1, because column 0 of the task list holds the done cell that the accessibility
  // test names "Done"/"Not done".
  const QModelIndex index = view->model()->index(row, 1);
  view->scrollTo(index);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(index).center());
}

void MainWindowTest::NewCategory(const std::string& name) {
  // The answer is queued before the action is triggered, because the dialog runs inside trigger();
  // name is captured by copy so that it outlives this call.
  driver.Expect([name](QWidget* dialog) {
    auto* category = qobject_cast<TfrmCategory*>(dialog);
    ASSERT_NE(category, nullptr);
    EXPECT_EQ(category->windowTitle(), "Add new category");
    TypeInto(category->edtName, QString::fromStdString(name));
    Click(category->skButton1);
  });
  window->NewCategory1->trigger();
}

void MainWindowTest::NewProject(const std::string& name, const std::string& category) {
  driver.Expect([name, category](QWidget* dialog) {
    auto* project = qobject_cast<TfrmCreateProject*>(dialog);
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(project->windowTitle(), "Create new project");
    TypeInto(project->edtName, QString::fromStdString(name));
    // Only a category that is given is chosen; otherwise the dialog keeps its own selection, which
    // the dialogs test shows to be the first category.
    if (!category.empty()) project->cbxCategories->setCurrentText(QString::fromStdString(category));
    Click(project->skButton1);
  });
  // The project dialog is reached through the btn1 button, not through a menu action.
  Click(window->btn1);
}

void MainWindowTest::AddTask(const std::string& name, bool done) {
  driver.Expect([name, done](QWidget* dialog) {
    auto* task = qobject_cast<TfrmTask*>(dialog);
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->windowTitle(), "Add task");
    TypeInto(task->edtName, QString::fromStdString(name));
    // A click toggles the box, so done=true relies on a new task starting unchecked.
    if (done) Click(task->chkDone);
    Click(task->skButton1);
  });
  Click(window->btnAdd);
}

}  // namespace guitest
