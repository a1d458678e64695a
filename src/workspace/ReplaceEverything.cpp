#include "workspace/ReplaceEverything.h"

#include <utility>

#include "model/DataFileFormats.h"

namespace workspace {

TOutcome TReplaceEverything::Apply(TModel& model) {
  // Compared as the files would hold them: the same bytes are no change.
  if (datafiles::CategoriesText(model.projects.Categories) == datafiles::CategoriesText(other_projects_->Categories) &&
      datafiles::ProjectsText(model.projects) == datafiles::ProjectsText(*other_projects_) &&
      datafiles::HoursText(model.hours) == datafiles::HoursText(*other_hours_))
    return TOutcome::Unchanged;
  Swap(model);
  return TOutcome::Changed;
}

void TReplaceEverything::Revert(TModel& model) { Swap(model); }

void TReplaceEverything::Swap(TModel& model) {
  std::swap(model.projects.Categories, other_projects_->Categories);
  std::swap(static_cast<TStringList<TProject>&>(model.projects), static_cast<TStringList<TProject>&>(*other_projects_));
  std::swap(static_cast<TStringList<TToDoHour>&>(model.hours), static_cast<TStringList<TToDoHour>&>(*other_hours_));
}

TChanged TReplaceEverything::Changed() const { return {.place = TChanged::TPlace::Everything}; }

}  // namespace workspace
