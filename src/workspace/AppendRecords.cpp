/*
 * Lets an import's additions be undone and redone as one step by remembering list lengths. The
 * first Apply runs the callback once after noting each list's count; Revert cuts every list back
 * to those counts and parks the removed entries in the tails, and each later Apply appends the
 * tails again, so the same record objects return and the first-project pointer stays valid.
 */
#include "workspace/AppendRecords.h"

#include <algorithm>

namespace workspace {
namespace {

template <typename T>
void TakeTail(TStringList<T>& list, int keep, std::vector<std::pair<std::string, std::unique_ptr<T>>>& tail) {
  tail.clear();
  tail.reserve(static_cast<size_t>(list.Count() - keep));
  // Taken from the end, so that no entry after it has to move.
  while (list.Count() > keep) tail.push_back(list.Extract(list.Count() - 1));
  // Entries come off backwards, so reversing restores list order: with 5 entries and keep 3,
  // entries 4 then 3 are taken, giving [3, 4].
  std::reverse(tail.begin(), tail.end());
}

template <typename T>
void PutTailBack(TStringList<T>& list, std::vector<std::pair<std::string, std::unique_ptr<T>>>& tail) {
  list.Reserve(static_cast<size_t>(list.Count()) + tail.size());
  for (auto& [text, object] : tail) list.Add(std::move(text), std::move(object));
  tail.clear();
}

}  // namespace

TOutcome TAppendRecords::Apply(TModel& model) {
  if (!append_) {
    PutTailBack(model.projects.Categories, categories_);
    PutTailBack(model.projects, projects_);
    PutTailBack(model.hours, hours_);
    return TOutcome::Changed;
  }
  categories_before_ = model.projects.Categories.Count();
  projects_before_ = model.projects.Count();
  hours_before_ = model.hours.Count();
  append_(model);
  // Cleared so that a redo takes the tail branch instead of running the import again.
  append_ = nullptr;
  if (model.projects.Count() > projects_before_) first_project_ = model.projects.Objects(projects_before_);
  const bool added = model.projects.Categories.Count() != categories_before_ ||
                     model.projects.Count() != projects_before_ || model.hours.Count() != hours_before_;
  return added ? TOutcome::Changed : TOutcome::Unchanged;
}

void TAppendRecords::Revert(TModel& model) {
  TakeTail(model.projects.Categories, categories_before_, categories_);
  TakeTail(model.projects, projects_before_, projects_);
  TakeTail(model.hours, hours_before_, hours_);
}

TChanged TAppendRecords::Changed() const {
  return {.place = TChanged::TPlace::Everything, .project = first_project_};
}

}  // namespace workspace
