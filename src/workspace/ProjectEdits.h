#pragma once
#include <memory>
#include <string>

#include "workspace/Edit.h"

namespace workspace {

// What the project dialog sets.
struct TProjectFields {
  std::string name;
  std::string category;
  std::string start_date;
  std::string end_date;

  bool operator==(const TProjectFields&) const = default;
};

// A new project at the end of the list, with the default tasks or none.
// Refused without a category: a project filed under no category would be
// shown nowhere.
class TAddProject : public TEdit {
 public:
  TAddProject(TProjectFields fields, bool default_tasks) : fields_(std::move(fields)), default_tasks_(default_tasks) {}
  TOutcome Apply(TModel& model) override;
  void Revert(TModel& model) override;
  TChanged Changed() const override;
  TProject* Added() const { return project_; }

 private:
  TProjectFields fields_;
  bool default_tasks_;
  TProject* project_ = nullptr;
  std::unique_ptr<TProject> held_;  // while the add is undone
};

// Sets a project's fields and the text of its list entry; its tasks and
// its place stay.
class TEditProject : public TEdit {
 public:
  TEditProject(TProject& project, TProjectFields fields) : project_(project), new_(std::move(fields)) {}
  TOutcome Apply(TModel& model) override;
  void Revert(TModel& model) override;
  TChanged Changed() const override;

 private:
  void Set(TModel& model, const TProjectFields& fields, const std::string& entry_text);

  TProject& project_;
  TProjectFields new_;
  TProjectFields old_;
  std::string old_entry_text_;
};

// Takes a project with all its tasks out of the list, keeping it whole to
// put it back in its place.
class TDeleteProject : public TEdit {
 public:
  explicit TDeleteProject(TProject& project) : project_(project) {}
  TOutcome Apply(TModel& model) override;
  void Revert(TModel& model) override;
  TChanged Changed() const override;

 private:
  TProject& project_;
  int index_ = -1;
  std::string entry_text_;
  std::unique_ptr<TProject> held_;
};

// The position of `project` in the list, or -1.
int IndexOfProject(const TProjects& projects, const TProject& project);

TProjectFields FieldsOf(const TProject& project);

}  // namespace workspace
