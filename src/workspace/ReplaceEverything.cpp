/*
 * Swaps in whole replacement data and swaps it back. Swap is its own inverse, so after Revert the
 * held objects again contain the replacement, ready for a redo.
 */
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
  // Both lists swap together, so categories, projects and planner entries always come from the
  // same source.
  model.projects.SwapRecords(*other_projects_);
  model.hours.SwapRecords(*other_hours_);
}

TChanged TReplaceEverything::Changed() const { return {.place = TChanged::TPlace::Everything}; }

}  // namespace workspace
