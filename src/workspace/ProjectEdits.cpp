/*
 * Project list edits that name their project by object identity, not by position or name, since
 * positions shift as other edits run. IndexInList finds the project by pointer before each step
 * and throws when it is gone. Add and delete hold the extracted record in a unique_ptr while it is
 * out of the list, so undo and redo move the same object in and out and references to it stay
 * good.
 */
#include "workspace/ProjectEdits.h"

#include <stdexcept>

namespace workspace {

int IndexOfProject(const TProjects& projects, const TProject& project) {
  for (int p = 0; p < projects.Count(); ++p)
    if (projects.Objects(p) == &project) return p;
  return -1;
}

TProjectFields FieldsOf(const TProject& project) {
  return {project.Name, project.Category, project.StartDate, project.EndDate};
}

namespace {

void SetFields(TProject& project, const TProjectFields& fields) {
  project.Name = fields.name;
  project.Category = fields.category;
  project.StartDate = fields.start_date;
  project.EndDate = fields.end_date;
}

// An edit's project is in the list whenever the edit is undone or redone in
// turn; one that is not means the stack and the model went apart.
int IndexInList(const TProjects& projects, const TProject& project) {
  const int index = IndexOfProject(projects, project);
  if (index < 0) throw std::logic_error("The project of this edit is no longer in the list.");
  return index;
}

}  // namespace

TOutcome TAddProject::Apply(TModel& model) {
  // Built only on the first Apply; a redo reinserts the record that Revert extracted, keeping its
  // tasks and address.
  if (!held_) {
    if (fields_.category.empty()) return TOutcome::Refused;
    held_ = std::make_unique<TProject>();
    SetFields(*held_, fields_);
    if (default_tasks_)
      held_->SetDefaultTasks();
    else
      held_->ClearTasks();
  }
  // Taken before the move, which leaves held_ empty.
  project_ = held_.get();
  model.projects.Add(fields_.name, std::move(held_));
  return TOutcome::Changed;
}

void TAddProject::Revert(TModel& model) {
  held_ = model.projects.Extract(IndexInList(model.projects, *project_)).second;
}

TChanged TAddProject::Changed() const { return {.place = TChanged::TPlace::Tree, .project = project_}; }

TOutcome TEditProject::Apply(TModel& model) {
  const int index = IndexInList(model.projects, project_);
  old_ = FieldsOf(project_);
  // The entry text is kept apart from the fields because Apply sets it to the new name; Revert
  // puts back the old text as it was, which need not equal the old name.
  old_entry_text_ = model.projects.Strings(index);
  if (new_ == old_) return TOutcome::Unchanged;
  if (new_.category.empty()) return TOutcome::Refused;
  Set(model, new_, new_.name);
  return TOutcome::Changed;
}

void TEditProject::Revert(TModel& model) { Set(model, old_, old_entry_text_); }

void TEditProject::Set(TModel& model, const TProjectFields& fields, const std::string& entry_text) {
  SetFields(project_, fields);
  model.projects.SetString(IndexInList(model.projects, project_), entry_text);
}

TChanged TEditProject::Changed() const { return {.place = TChanged::TPlace::Tree, .project = &project_}; }

TOutcome TDeleteProject::Apply(TModel& model) {
  index_ = IndexInList(model.projects, project_);
  auto [text, project] = model.projects.Extract(index_);
  entry_text_ = std::move(text);
  held_ = std::move(project);
  return TOutcome::Changed;
}

void TDeleteProject::Revert(TModel& model) { model.projects.Insert(index_, entry_text_, std::move(held_)); }

TChanged TDeleteProject::Changed() const { return {.place = TChanged::TPlace::Tree, .project = &project_}; }

}  // namespace workspace
