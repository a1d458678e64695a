#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "model/UProjects.h"

namespace find {

enum class TFoundKind { Category, Project, Task, PlannedHour };

// One record whose text holds what was typed. `index` is the category's
// entry in the category list, the project's in the projects, or the planned
// hour's in the planner; `task` the task's entry in its project.
struct TFound {
  TFoundKind kind;
  int index;
  int task;
  bool in_notes;  // the task's notes hold it, not its description
  size_t folded_offset;
  size_t folded_length;
};

// The line the Find window shows for a record: where it is
// ("Marketing › Spring Launch › Design banner set", "Calendar › 12/14/2026 ›
// 3:00 PM"), then, for notes and planned actions, " — " and the text around
// the match; `mark_offset` and `mark_length` give the matched part, in bytes
// of `text` (UTF-8).
struct TFoundLine {
  std::string text;
  size_t mark_offset;
  size_t mark_length;
};

// Every text of the model in its folded form, made once when Find opens
// (the model does not change while the Find window is open), so that each
// key typed is one plain search through them.
class TFindIndex {
 public:
  TFindIndex(const TProjects& projects, const THours& hours);

  // Categories first, then each project followed by its tasks, then the
  // planned hours from the earliest day and hour on. Empty for an empty
  // text.
  std::vector<TFound> Find(std::string_view typed) const;

  TFoundLine Describe(const TFound& found) const;

 private:
  struct TEntry {
    TFoundKind kind;
    int index;
    int task;
    bool notes;
    std::string folded;
  };
  void AddEntry(TFoundKind kind, int index, int task, bool notes, std::string_view text);

  const TProjects& projects_;
  const THours& hours_;
  std::vector<TEntry> entries_;
};

}  // namespace find
