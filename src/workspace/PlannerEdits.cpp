/*
 * Planner slot edits, keyed by PlannerKey of day and hour. Setting either adds an entry or changes
 * the action of the one found, and remembers which it did; clearing extracts the entry whole, with
 * its key text, and puts it back at its old index.
 */
#include "workspace/PlannerEdits.h"

namespace workspace {

TOutcome TSetPlannerAction::Apply(TModel& model) {
  const std::string key = PlannerKey(day_, hour_);
  // A redo after an undone add: the very entry taken out in Revert goes back in, not a new one.
  if (held_) {
    index_ = model.hours.Add(key, std::move(held_));
    return TOutcome::Changed;
  }
  index_ = model.hours.IndexOf(key);
  added_ = index_ < 0;
  if (added_) {
    index_ = model.hours.Add(key, std::make_unique<TToDoHour>(day_, hour_, action_));
    return TOutcome::Changed;
  }
  TToDoHour& entry = *model.hours.Objects(index_);
  if (entry.Action == action_) return TOutcome::Unchanged;
  old_action_ = entry.Action;
  entry.Action = action_;
  return TOutcome::Changed;
}

void TSetPlannerAction::Revert(TModel& model) {
  if (added_)
    held_ = model.hours.Extract(index_).second;
  else
    model.hours.Objects(index_)->Action = old_action_;
}

TChanged TSetPlannerAction::Changed() const {
  return {.place = TChanged::TPlace::Planner, .planner_day = day_, .planner_hour = hour_};
}

TOutcome TClearPlannerAction::Apply(TModel& model) {
  index_ = model.hours.IndexOf(PlannerKey(day_, hour_));
  if (index_ < 0) return TOutcome::Unchanged;
  auto [text, entry] = model.hours.Extract(index_);
  entry_text_ = std::move(text);
  held_ = std::move(entry);
  return TOutcome::Changed;
}

// The stored key text is reused rather than rebuilt from day and hour, so its letter case stays.
void TClearPlannerAction::Revert(TModel& model) { model.hours.Insert(index_, entry_text_, std::move(held_)); }

TChanged TClearPlannerAction::Changed() const {
  return {.place = TChanged::TPlace::Planner, .planner_day = day_, .planner_hour = hour_};
}

}  // namespace workspace
