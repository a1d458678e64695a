#pragma once
#include <memory>
#include <string>

#include "workspace/Edit.h"

namespace workspace {

// What the task dialog sets.
struct TTaskFields {
  bool done = false;
  std::string name;
  std::string notes;
  std::string start_date;
  std::string end_date;

  bool operator==(const TTaskFields&) const = default;
};

// A new task at the end of the project's list, keyed by its name.
class TAddTask : public TEdit {
 public:
  TAddTask(TProject& project, TTaskFields fields) : project_(project), fields_(std::move(fields)) {}
  TOutcome Apply(TModel& model) override;
  void Revert(TModel& model) override;
  TChanged Changed() const override;

 private:
  TProject& project_;
  TTaskFields fields_;
  std::unique_ptr<TTask> held_;  // while the add is undone
};

// Sets the fields of task `row`; its key text and its place stay.
class TEditTask : public TEdit {
 public:
  TEditTask(TProject& project, int row, TTaskFields fields) : project_(project), row_(row), new_(std::move(fields)) {}
  TOutcome Apply(TModel& model) override;
  void Revert(TModel& model) override;
  TChanged Changed() const override;

 private:
  TProject& project_;
  int row_;
  TTaskFields new_;
  TTaskFields old_;
};

// Ticks or unticks task `row`.
class TTickTask : public TEdit {
 public:
  TTickTask(TProject& project, int row, bool done) : project_(project), row_(row), done_(done) {}
  TOutcome Apply(TModel& model) override;
  void Revert(TModel& model) override;
  TChanged Changed() const override;

 private:
  TProject& project_;
  int row_;
  bool done_;
};

// Takes task `row` out of the project, keeping it to put it back.
class TDeleteTask : public TEdit {
 public:
  TDeleteTask(TProject& project, int row) : project_(project), row_(row) {}
  TOutcome Apply(TModel& model) override;
  void Revert(TModel& model) override;
  TChanged Changed() const override;

 private:
  TProject& project_;
  int row_;
  std::string entry_text_;
  std::unique_ptr<TTask> held_;
};

TTaskFields FieldsOf(const TTask& task);

}  // namespace workspace
