#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "workspace/Edit.h"

namespace workspace {

// Records added at the ends of the category, project and planner lists in
// one step, as an import adds them. The first Apply runs `append`, which
// may only add at the ends; Revert takes those tails off and keeps them, so
// that a redo puts back the very same records. The first project added is
// what the window shows after it.
class TAppendRecords : public TEdit {
 public:
  using TAppend = std::function<void(TModel&)>;
  explicit TAppendRecords(TAppend append) : append_(std::move(append)) {}
  TOutcome Apply(TModel& model) override;
  void Revert(TModel& model) override;
  TChanged Changed() const override;

 private:
  template <typename T>
  using TTail = std::vector<std::pair<std::string, std::unique_ptr<T>>>;

  TAppend append_;
  int categories_before_ = 0;
  int projects_before_ = 0;
  int hours_before_ = 0;
  const TProject* first_project_ = nullptr;
  TTail<TNoObject> categories_;
  TTail<TProject> projects_;
  TTail<TToDoHour> hours_;
};

}  // namespace workspace
