// Find (Ctrl+F): the Find window over the model, and going to what the user
// chose there: the record is selected where the window shows it, and the
// list or tree that shows it takes the keyboard, so that Enter or Delete
// act on it next.
#include <QAction>
#include <QDate>
#include <QTreeWidgetItem>

#include "controls/ListView.h"
#include "controls/MonthCalendar.h"
#include "controls/PageControl.h"
#include "controls/TreeView.h"
#include "find/FindIndex.h"
#include "platform/CivilDate.h"
#include "platform/ShortDate.h"
#include "skin/qt/QtText.h"
#include "ui/FFind.h"
#include "ui/FMain.h"
#include "ui/Handler.h"

namespace {

// The indices of pgcMain's pages; SelectTasksPage also uses 0 for the tasks page.
constexpr int kTasksPage = 0;
constexpr int kCalendarPage = 1;

// With a null parent the top-level nodes are searched. The first node whose caption equals the
// name is returned, or null when none matches.
QTreeWidgetItem* ChildNamed(QTreeWidget& tree, QTreeWidgetItem* parent, const std::string& name) {
  const QString text = ToQ(name);
  const int count = parent ? parent->childCount() : tree.topLevelItemCount();
  for (int i = 0; i < count; ++i) {
    QTreeWidgetItem* node = parent ? parent->child(i) : tree.topLevelItem(i);
    if (node->text(0) == text) return node;
  }
  return nullptr;
}

}  // namespace

void TfrmMain::CreateFindCommand() {
  auto* find = new QAction(QStringLiteral("Find..."), this);
  find->setObjectName(QStringLiteral("actFind"));
  find->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
  connect(find, &QAction::triggered, this, Handler(this, &TfrmMain::FindClick));
  addAction(find);
}

void TfrmMain::FindClick() {
  // The index is built anew on each Find, so it reflects the model as it is now.
  const find::TFindIndex index(*Projects, *Hours);
  TfrmFind dialog(index, this);
  if (dialog.exec() == QDialog::Accepted && dialog.Chosen()) GoToFound(*dialog.Chosen());
}

void TfrmMain::GoToFound(const find::TFound& found) {
  if (found.kind == find::TFoundKind::PlannedHour) {
    // The hour's row is the one whose caption equals hour.Hour. When none matches, row ends at
    // RowCount and nothing gets selected; a Day text that does not parse moves nothing at all.
    const TToDoHour& hour = *Hours->Objects(found.index);
    const std::optional<platform::TCivilDate> day = platform::ParseStoredDate(platform::ShortDateFormat(), hour.Day);
    int row = 0;
    while (row < lvwToDo->RowCount() && lvwToDo->Row(row).caption.toStdString() != hour.Hour) ++row;
    if (day) ShowPlannedHour(QDate(day->year, day->month, day->day), row);
    return;
  }
  // A category is found by its entry in the category list and anything else by its project's
  // category; a project or a task then needs its project node under that category.
  const std::string category =
      found.kind == find::TFoundKind::Category ? Projects->Categories.Strings(found.index) : Projects->Objects(found.index)->Category;
  QTreeWidgetItem* node = ChildNamed(*tvwMain, nullptr, category);
  if (node && found.kind != find::TFoundKind::Category) node = ChildNamed(*tvwMain, node, Projects->Objects(found.index)->Name);
  if (!node) return;
  pgcMain->SetActivePageIndex(kTasksPage);
  tvwMain->setCurrentItem(node);
  tvwMain->scrollToItem(node);
  // A category or project leaves the keyboard in the tree; a task selects row found.task of the
  // task list and focuses that list.
  if (found.kind != find::TFoundKind::Task) {
    tvwMain->setFocus();
    return;
  }
  lvwItems->SelectRow(found.task);
  lvwItems->setFocus();
}

void TfrmMain::ShowPlannedHour(QDate day, int row) {
  // The day is set and the planner refilled before a row is selected, so that the rows show that
  // day's hours; a row out of range selects nothing, but the list still takes the focus.
  pgcMain->SetActivePageIndex(kCalendarPage);
  skMonthCalendar1->SetDate(day);
  RefreshDayPlanner();
  if (row >= 0 && row < lvwToDo->RowCount()) lvwToDo->SelectRow(row);
  lvwToDo->setFocus();
}
