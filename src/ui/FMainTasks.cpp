// The project summary, the task list and Save.
#include <memory>

#include "controls/DateEdit.h"
#include "controls/Edit.h"
#include "controls/Gauge.h"
#include "controls/ListView.h"
#include "controls/MessageBox.h"
#include "controls/StdLabel.h"
#include "platform/ScopedFlag.h"
#include "skin/qt/QtText.h"
#include "ui/FMain.h"
#include "ui/FTask.h"
#include "workspace/TaskEdits.h"

namespace {

// The same text CreateSummary gives the gauge at start.
const QString kEmptyProgressText = QStringLiteral("0/0 tasks  ");

// Reads the dialog's fields in the order TTaskFields takes them: done, name, notes, start date,
// end date.
workspace::TTaskFields FieldsOf(const TfrmTask& dialog) {
  return {dialog.chkDone->isChecked(), dialog.edtName->text().toStdString(), dialog.memNotes->Text().toStdString(),
          dialog.edtStartDate->text().toStdString(), dialog.edtEndDate->text().toStdString()};
}

}  // namespace

// Needs a current project, which is dereferenced unchecked. Each task becomes one row with an
// empty caption, its done flag as the tick, and its name, notes and dates as sub-items, in the
// column order CreateTasksPage set.
void TfrmMain::ShowProjectSummary() {
  // The list reports the rows being filled, cleared or deleted; none of that
  // is a tick to write back.
  const TScopedFlag suppress(SuppressChange);
  const TProject& project = *CurrentProject;
  std::vector<TListRow> rows;
  rows.reserve(static_cast<size_t>(project.Tasks.Count()));
  for (int i = 0; i < project.Tasks.Count(); ++i) {
    const TTask& task = *project.Tasks.Objects(i);
    rows.push_back({QString(), task.Done, {ToQ(task.Name), ToQ(task.Notes), ToQ(task.StartDate), ToQ(task.EndDate)}});
  }
  lvwItems->SetRows(std::move(rows));
  lblProjName->setText(ToQ("Project Name:  " + project.Name));
  lblStartDate->setText(ToQ("Start Date:  " + project.StartDate));
  lblEndDate->setText(ToQ("End Date:  " + project.EndDate));
  ShowProgress();
}

void TfrmMain::ClearProjectSummary() {
  const TScopedFlag suppress(SuppressChange);
  lvwItems->ClearRows();
  lblProjName->setText(QStringLiteral("Project Name:  "));
  lblStartDate->setText(QStringLiteral("Start Date: "));
  lblEndDate->setText(QStringLiteral("End Date: "));
  MainGauge->SetValue(0);
  MainGauge->SetProgressText(kEmptyProgressText);
}

// Does nothing with no project open; with 3 of 4 tasks done, the text reads "3/4 tasks  ".
void TfrmMain::ShowProgress() {
  if (!CurrentProject) return;
  MainGauge->SetValue(CurrentProject->PercentDone());
  MainGauge->SetProgressText(QStringLiteral("%1/%2 tasks  ")
                                 .arg(CurrentProject->DoneCount())
                                 .arg(CurrentProject->Tasks.Count()));
}

void TfrmMain::lvwItemsChange(int Row) {
  if (SuppressChange || !CurrentProject) return;
  // A row must lie within both the project's tasks and the list's rows.
  if (Row < 0 || Row >= CurrentProject->Tasks.Count() || Row >= lvwItems->RowCount()) return;
  // A change of selection reports the row's check state unchanged; that is
  // no edit.
  Workspace->Do(std::make_unique<workspace::TTickTask>(*CurrentProject, Row, lvwItems->Checked(Row)));
  ShowProgress();
}

void TfrmMain::btnAddClick() {
  // A caption that trims to the bare "Project Name:" counts as no project, as ClearProjectSummary
  // leaves it; a project with an empty name shows the same caption and is refused too.
  if (lblProjName->text().trimmed() == QStringLiteral("Project Name:") || !CurrentProject) {
    msgMain->Inform("You have to create a new project or open an existing before add tasks!");
    return;
  }
  const auto dialog = std::make_unique<TfrmTask>(*msgMain, this);
  dialog->setWindowTitle(QStringLiteral("Add task"));
  if (dialog->exec() != QDialog::Accepted) return;
  Workspace->Do(std::make_unique<workspace::TAddTask>(*CurrentProject, FieldsOf(*dialog)));
  // The whole list and the progress are rebuilt from the project.
  ShowProjectSummary();
}

void TfrmMain::btnEditClick() {
  if (lvwItems->RowCount() == 0) {
    msgMain->Inform("There is not tasks to edit!");
    return;
  }
  const int row = lvwItems->SelectedRow();
  if (row < 0) {
    msgMain->Inform("Please select a task to edit!");
    return;
  }
  // The list row serves as the task index, since ShowProjectSummary builds one row per task, in
  // order.
  const TTask& task = *CurrentProject->Tasks.Objects(row);
  const auto dialog = std::make_unique<TfrmTask>(*msgMain, this);
  dialog->setWindowTitle(QStringLiteral("Edit task"));
  dialog->edtName->setText(ToQ(task.Name));
  dialog->memNotes->SetText(ToQ(task.Notes));
  dialog->chkDone->setChecked(task.Done);
  dialog->edtStartDate->setText(ToQ(task.StartDate));
  dialog->edtEndDate->setText(ToQ(task.EndDate));
  if (dialog->exec() != QDialog::Accepted) return;
  // An edit the workspace reports as no change leaves the list as it is.
  if (Workspace->Do(std::make_unique<workspace::TEditTask>(*CurrentProject, row, FieldsOf(*dialog))) !=
      workspace::TOutcome::Changed)
    return;
  ShowProjectSummary();
  // The edited row is selected again once the rows are rebuilt.
  lvwItems->SelectRow(row);
}

void TfrmMain::lvwItemsDblClick() { btnEditClick(); }

void TfrmMain::btnRemoveClick() {
  if (lvwItems->RowCount() == 0) {
    msgMain->Inform("There is not tasks to remove!");
    return;
  }
  if (lvwItems->SelectedRow() < 0) {
    msgMain->Inform("Please select a task to remove!");
    return;
  }
  if (!msgMain->Confirm("Are you sure do you want remove this taks?")) return;
  {
    // Held through the delete so that removing the row from the list reaches no lvwItemsChange.
    const TScopedFlag suppress(SuppressChange);
    // The row is read again: the list may have changed while the question
    // was open.
    const int row = lvwItems->SelectedRow();
    if (row < 0) return;
    Workspace->Do(std::make_unique<workspace::TDeleteTask>(*CurrentProject, row));
    // Only that row is removed from the list, rather than the list being rebuilt.
    lvwItems->DeleteRow(row);
  }
  ShowProgress();
}

void TfrmMain::lvwItemsKeyDown(int Key, bool* Handled) {
  if (Key != Qt::Key_Delete) return;
  *Handled = true;
  // Handled is already set, so Delete counts as taken even when the removal below is refused.
  btnRemoveClick();
}

void TfrmMain::btnSaveClick() { SaveChanges(); }
