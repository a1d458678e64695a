/*
 * Holds the model and a linear undo history: Do applies an edit under the change lock and appends
 * it, Undo and Redo move done_ back and forth over edits_, and MarkSaved notes which done_ matches
 * the files. Each change bumps version_ and then runs the observers once the lock is let go.
 */
#include "workspace/Workspace.h"

namespace workspace {

TWorkspace::TWorkspace() : hours_(std::make_unique<THours>()), projects_(std::make_unique<TProjects>()) {}

TWorkspace::~TWorkspace() {
  // The undone edits hold records of their own; they go before the model
  // they were taken from.
  edits_.clear();
  projects_.reset();
  hours_.reset();
}

TOutcome TWorkspace::Do(std::unique_ptr<TEdit> edit) {
  TOutcome outcome;
  {
    auto lock = lock_.ForChange();
    TModel model = Model();
    outcome = edit->Apply(model);
    if (outcome != TOutcome::Changed) return outcome;
    // Drops the undone steps. If the saved point was one of them (clean_ 5, done_ 3), no undo can
    // reach it again, so Unsaved() stays true until the next MarkSaved.
    edits_.resize(done_);
    if (clean_ && *clean_ > done_) clean_.reset();
    edits_.push_back(std::move(edit));
    ++done_;
    ++version_;
  }
  Changed();
  return outcome;
}

std::optional<TChanged> TWorkspace::Undo() {
  if (!CanUndo()) return std::nullopt;
  TEdit& edit = *edits_[done_ - 1];
  {
    auto lock = lock_.ForChange();
    TModel model = Model();
    edit.Revert(model);
    --done_;
    ++version_;
  }
  Changed();
  return edit.Changed();
}

std::optional<TChanged> TWorkspace::Redo() {
  if (!CanRedo()) return std::nullopt;
  TEdit& edit = *edits_[done_];
  {
    auto lock = lock_.ForChange();
    TModel model = Model();
    edit.Apply(model);
    ++done_;
    ++version_;
  }
  Changed();
  return edit.Changed();
}

void TWorkspace::MarkSaved() {
  {
    auto lock = lock_.ForChange();
    clean_ = done_;
    ++version_;
  }
  Changed();
}

void TWorkspace::Changed() {
  for (const auto& observer : observers_) observer();
}

}  // namespace workspace
