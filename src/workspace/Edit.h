#pragma once
#include <string>

#include "model/UProjects.h"

namespace workspace {

// The user's data as one whole: what every edit works on.
struct TModel {
  TProjects& projects;
  THours& hours;
};

// What an edit did, for the view to show and select after it, or after its
// undo. A project is named by its record, which stays the same object
// through deletes and their undo.
struct TChanged {
  enum class TPlace { Tree, Tasks, Planner, Everything };
  TPlace place = TPlace::Tree;
  int category = -1;                  // the category entry to select, if any
  const TProject* project = nullptr;  // the project to select, if any
  int task = -1;                      // the task row to select, if any
  std::string planner_day = {};       // the planner slot's day and hour,
  std::string planner_hour = {};      // as the planner stores them
};

enum class TOutcome {
  Changed,
  Unchanged,  // the edit would change nothing, so it is no step to undo
  Refused,    // a rule of the model forbids it
};

// One change a user can make. Apply changes the model and keeps whatever
// Revert needs to put back exactly what was there, in the same order and
// the same records; Apply after Revert makes the change again. An Apply that
// does not answer Changed leaves the model untouched.
class TEdit {
 public:
  virtual ~TEdit() = default;
  virtual TOutcome Apply(TModel& model) = 0;
  virtual void Revert(TModel& model) = 0;
  // What to show after Apply (after Revert, the same place).
  virtual TChanged Changed() const = 0;
};

}  // namespace workspace
