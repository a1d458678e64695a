/*
 * Category list edits for the undo stack, each keeping the index it touched so that Revert and
 * Changed work on that entry. Rename also rewrites the Category field of matching projects and
 * remembers which ones, and delete is refused while CategoryHasProjects finds a project filed
 * under the name.
 */
#include "workspace/CategoryEdits.h"

namespace workspace {

bool CategoryHasProjects(const TProjects& projects, const std::string& category) {
  // Exact string comparison, so a project whose category differs only in letter case does not
  // block a delete.
  for (int p = 0; p < projects.Count(); ++p)
    if (projects.Objects(p)->Category == category) return true;
  return false;
}

TOutcome TAddCategory::Apply(TModel& model) {
  if (model.projects.Categories.IndexOf(name_) >= 0) return TOutcome::Unchanged;
  // The index that Add returns is kept so that Revert deletes that same entry.
  index_ = model.projects.Categories.Add(name_);
  return TOutcome::Changed;
}

void TAddCategory::Revert(TModel& model) { model.projects.Categories.Delete(index_); }

TChanged TAddCategory::Changed() const { return {.place = TChanged::TPlace::Tree, .category = index_}; }

TOutcome TRenameCategory::Apply(TModel& model) {
  TTextList& categories = model.projects.Categories;
  if (index_ < 0 || index_ >= categories.Count()) return TOutcome::Unchanged;
  // Captured on every Apply, so a redo after Revert records the name afresh.
  old_name_ = categories.Strings(index_);
  if (old_name_ == new_name_) return TOutcome::Unchanged;
  categories.SetString(index_, new_name_);
  renamed_.clear();
  for (int p = 0; p < model.projects.Count(); ++p) {
    TProject* project = model.projects.Objects(p);
    if (project->Category != old_name_) continue;
    project->Category = new_name_;
    renamed_.push_back(project);
  }
  return TOutcome::Changed;
}

void TRenameCategory::Revert(TModel& model) {
  model.projects.Categories.SetString(index_, old_name_);
  // Only the projects the rename moved go back: one already filed under the
  // new name before the rename stays there.
  for (TProject* project : renamed_) project->Category = old_name_;
}

TChanged TRenameCategory::Changed() const { return {.place = TChanged::TPlace::Tree, .category = index_}; }

TOutcome TDeleteCategory::Apply(TModel& model) {
  TTextList& categories = model.projects.Categories;
  if (index_ < 0 || index_ >= categories.Count()) return TOutcome::Unchanged;
  if (CategoryHasProjects(model.projects, categories.Strings(index_))) return TOutcome::Refused;
  // Only the text is kept; Revert reinserts it at index_, which puts it back in its former place
  // while the list is as it was right after the delete.
  name_ = categories.Extract(index_).first;
  return TOutcome::Changed;
}

void TDeleteCategory::Revert(TModel& model) { model.projects.Categories.Insert(index_, name_); }

TChanged TDeleteCategory::Changed() const { return {.place = TChanged::TPlace::Tree, .category = index_}; }

}  // namespace workspace
