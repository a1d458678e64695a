#pragma once
#include <memory>
#include <string>
#include <vector>

#include "workspace/Edit.h"

namespace workspace {

// A new category at the end of the list; a name the list holds already, in
// any letter case, changes nothing.
class TAddCategory : public TEdit {
 public:
  explicit TAddCategory(std::string name) : name_(std::move(name)) {}
  TOutcome Apply(TModel& model) override;
  void Revert(TModel& model) override;
  TChanged Changed() const override;

 private:
  std::string name_;
  int index_ = -1;
};

// Renames the category entry at `index`, and with it every project filed
// under its old name exactly.
class TRenameCategory : public TEdit {
 public:
  TRenameCategory(int index, std::string name) : index_(index), new_name_(std::move(name)) {}
  TOutcome Apply(TModel& model) override;
  void Revert(TModel& model) override;
  TChanged Changed() const override;

 private:
  int index_;
  std::string new_name_;
  std::string old_name_;
  std::vector<TProject*> renamed_;
};

// Deletes the category entry at `index`; refused while a project is filed
// under it.
class TDeleteCategory : public TEdit {
 public:
  explicit TDeleteCategory(int index) : index_(index) {}
  TOutcome Apply(TModel& model) override;
  void Revert(TModel& model) override;
  TChanged Changed() const override;

 private:
  int index_;
  std::string name_;
};

// Whether any project is filed under exactly this category name.
bool CategoryHasProjects(const TProjects& projects, const std::string& category);

}  // namespace workspace
