/*
 * Edits on one project's task list, held by a reference to the project and by row number.
 * Row-based edits check their row with IsRow on Apply and answer Unchanged for a row out of range;
 * add and delete keep the task object itself while it is out of the list, so a redo restores the
 * same task.
 */
#include "workspace/TaskEdits.h"

namespace workspace {

namespace {

void SetFields(TTask& task, const TTaskFields& fields) {
  task.Done = fields.done;
  task.Name = fields.name;
  task.Notes = fields.notes;
  task.StartDate = fields.start_date;
  task.EndDate = fields.end_date;
}

bool IsRow(const TProject& project, int row) { return row >= 0 && row < project.Tasks.Count(); }

}  // namespace

TTaskFields FieldsOf(const TTask& task) { return {task.Done, task.Name, task.Notes, task.StartDate, task.EndDate}; }

TOutcome TAddTask::Apply(TModel&) {
  if (!held_)
    held_ = std::make_unique<TTask>(fields_.done, fields_.name, fields_.notes, fields_.start_date, fields_.end_date);
  project_.Tasks.Add(fields_.name, std::move(held_));
  return TOutcome::Changed;
}

// Takes the last task, which is the one Apply added as long as later changes to this task list
// were undone before it.
void TAddTask::Revert(TModel&) { held_ = project_.Tasks.Extract(project_.Tasks.Count() - 1).second; }

TChanged TAddTask::Changed() const { return {.place = TChanged::TPlace::Tasks, .project = &project_}; }

TOutcome TEditTask::Apply(TModel&) {
  if (!IsRow(project_, row_)) return TOutcome::Unchanged;
  TTask& task = *project_.Tasks.Objects(row_);
  old_ = FieldsOf(task);
  if (old_ == new_) return TOutcome::Unchanged;
  SetFields(task, new_);
  return TOutcome::Changed;
}

void TEditTask::Revert(TModel&) { SetFields(*project_.Tasks.Objects(row_), old_); }

TChanged TEditTask::Changed() const { return {.place = TChanged::TPlace::Tasks, .project = &project_, .task = row_}; }

TOutcome TTickTask::Apply(TModel&) {
  // Unchanged when the task already has done_, which is what lets Revert simply write the
  // opposite.
  if (!IsRow(project_, row_) || project_.Tasks.Objects(row_)->Done == done_) return TOutcome::Unchanged;
  project_.Tasks.Objects(row_)->Done = done_;
  return TOutcome::Changed;
}

void TTickTask::Revert(TModel&) { project_.Tasks.Objects(row_)->Done = !done_; }

TChanged TTickTask::Changed() const { return {.place = TChanged::TPlace::Tasks, .project = &project_, .task = row_}; }

TOutcome TDeleteTask::Apply(TModel&) {
  if (!IsRow(project_, row_)) return TOutcome::Unchanged;
  auto [text, task] = project_.Tasks.Extract(row_);
  entry_text_ = std::move(text);
  held_ = std::move(task);
  return TOutcome::Changed;
}

// Back at its former row, with its former entry text.
void TDeleteTask::Revert(TModel&) { project_.Tasks.Insert(row_, entry_text_, std::move(held_)); }

TChanged TDeleteTask::Changed() const { return {.place = TChanged::TPlace::Tasks, .project = &project_, .task = row_}; }

}  // namespace workspace
