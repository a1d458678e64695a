#pragma once
#include <memory>
#include <string>

#include "workspace/Edit.h"

namespace workspace {

// Sets the action of one planner slot, adding its entry when it has none.
// An entry found keeps its day and hour as stored: its key names this slot,
// perhaps in another letter case ("9:00 am").
class TSetPlannerAction : public TEdit {
 public:
  TSetPlannerAction(std::string day, std::string hour, std::string action)
      : day_(std::move(day)), hour_(std::move(hour)), action_(std::move(action)) {}
  TOutcome Apply(TModel& model) override;
  void Revert(TModel& model) override;
  TChanged Changed() const override;

 private:
  std::string day_, hour_, action_;
  int index_ = -1;
  bool added_ = false;
  std::string old_action_;
  std::unique_ptr<TToDoHour> held_;  // an added entry, while the add is undone
};

// Removes the entry of one planner slot, keeping it to put it back.
class TClearPlannerAction : public TEdit {
 public:
  TClearPlannerAction(std::string day, std::string hour) : day_(std::move(day)), hour_(std::move(hour)) {}
  TOutcome Apply(TModel& model) override;
  void Revert(TModel& model) override;
  TChanged Changed() const override;

 private:
  std::string day_, hour_;
  int index_ = -1;
  std::string entry_text_;
  std::unique_ptr<TToDoHour> held_;
};

}  // namespace workspace
