#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "model/UProjects.h"
#include "workspace/Edit.h"
#include "workspace/ModelLock.h"

namespace workspace {

// The one owner of the user's data while the program runs. Every change
// goes through Do as an edit, so that it can be undone and redone in any
// number of steps, and the workspace knows at every moment whether the
// model differs from what was last loaded or saved.
class TWorkspace {
 public:
  TWorkspace();
  ~TWorkspace();
  TWorkspace(const TWorkspace&) = delete;
  TWorkspace& operator=(const TWorkspace&) = delete;

  TProjects& Projects() { return *projects_; }
  THours& Hours() { return *hours_; }
  const TProjects& Projects() const { return *projects_; }
  const THours& Hours() const { return *hours_; }

  // Applies the edit; only a Changed one becomes an undo step, and it drops
  // the steps that were undone before it.
  TOutcome Do(std::unique_ptr<TEdit> edit);
  bool CanUndo() const { return done_ > 0; }
  bool CanRedo() const { return done_ < edits_.size(); }
  // What the step undone or redone changed; none when there was no step.
  std::optional<TChanged> Undo();
  std::optional<TChanged> Redo();

  bool Unsaved() const { return clean_ != done_; }
  // The model is now what the data files hold.
  void MarkSaved();

  // Counts the model's changes, undo and redo included.
  std::uint64_t Version() const { return version_; }

  // Called on the user-interface thread after every change of the model or
  // of Unsaved().
  void OnChange(std::function<void()> observer) { observers_.push_back(std::move(observer)); }

  TModelLock& Lock() { return lock_; }

 private:
  TModel Model() { return {*projects_, *hours_}; }
  void Changed();

  TModelLock lock_;
  // Freed projects before planner entries, as the window always did.
  std::unique_ptr<THours> hours_;
  std::unique_ptr<TProjects> projects_;
  std::vector<std::unique_ptr<TEdit>> edits_;
  std::size_t done_ = 0;
  // The number of steps done when the model was last what the files hold;
  // none once those steps were dropped.
  std::optional<std::size_t> clean_ = 0;
  std::uint64_t version_ = 0;
  std::vector<std::function<void()>> observers_;
};

}  // namespace workspace
