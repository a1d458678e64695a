#pragma once
#include <memory>

#include "workspace/Edit.h"

namespace workspace {

// Puts other categories, projects and planner entries in place of all the
// user's data (a restored backup or recovery copy, an import), keeping what
// was there to swap it back. The model's knowledge of its files stays: a
// later save writes over the files that were loaded.
class TReplaceEverything : public TEdit {
 public:
  TReplaceEverything(std::unique_ptr<TProjects> projects, std::unique_ptr<THours> hours)
      : other_projects_(std::move(projects)), other_hours_(std::move(hours)) {}
  TOutcome Apply(TModel& model) override;
  void Revert(TModel& model) override;
  TChanged Changed() const override;

 private:
  void Swap(TModel& model);

  std::unique_ptr<TProjects> other_projects_;
  std::unique_ptr<THours> other_hours_;
};

}  // namespace workspace
