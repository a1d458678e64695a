/*
 * Tests for the workspace's edit stack, built on a fixture with three categories, three projects
 * and one planner hour. Each edit object goes through Do, which answers Changed, Unchanged or
 * Refused. Only a Changed edit becomes an undo step, and Undo and Redo must give back the same
 * text the three data files would hold. Unsaved is measured against the last MarkSaved, or against
 * the starting model before any save, and every change is reported to the callback given to
 * OnChange.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "model/DataFileFormats.h"
#include "model/ModelBuilders.h"
#include "workspace/AppendRecords.h"
#include "workspace/CategoryEdits.h"
#include "workspace/PlannerEdits.h"
#include "workspace/ProjectEdits.h"
#include "workspace/ReplaceEverything.h"
#include "workspace/TaskEdits.h"
#include "workspace/Workspace.h"

namespace workspace {
namespace {

// The bytes the three files would hold: what an undo must give back.
std::string Files(const TWorkspace& workspace) {
  return datafiles::CategoriesText(workspace.Projects().Categories) + "|" +
         datafiles::ProjectsText(workspace.Projects()) + "|" + datafiles::HoursText(workspace.Hours());
}

// The fixture holds the categories "Work", "Home" and "work", which differ only in case, so that
// exact and case-blind comparisons give different results. Site has the tasks Draw (not done, with
// a note holding ^ and |) and Write (done). Garden is filed under Home, Lower under "work", and
// one planner slot carries the action "Call".
class EditsTest : public ::testing::Test {
 protected:
  EditsTest() {
    TProjects& projects = ws.Projects();
    projects.Categories.Add("Work");
    projects.Categories.Add("Home");
    projects.Categories.Add("work");
    TProject& site = ::AddProject(projects, "Site", "Work", "1/1/2008", "2/1/2008");
    ::AddTask(site, false, "Draw", "notes^with|bytes");
    ::AddTask(site, true, "Write");
    ::AddProject(projects, "Garden", "Home");
    ::AddProject(projects, "Lower", "work");
    AddHour(ws.Hours(), "12/13/2007", "9:00 AM", "Call");
  }
  // Looks the project up by its position each time, so the result follows what an undo or redo has
  // put back.
  TProject& Project(int index) { return *ws.Projects().Objects(index); }

  TWorkspace ws;
};

TEST_F(EditsTest, EveryEditUndoesToTheSameBytesAndRedoesToItsResult) {
  // Each entry is a factory rather than an edit, so every pass gets a fresh edit. The [&] lambdas
  // look up Project(0) only when called, which is after the previous pass's final undo.
  const std::vector<std::pair<const char*, std::function<std::unique_ptr<TEdit>()>>> edits = {
      {"add category", [] { return std::make_unique<TAddCategory>("Shop"); }},
      {"rename category", [] { return std::make_unique<TRenameCategory>(0, "Job"); }},
      {"delete category", [] { return std::make_unique<TDeleteCategory>(0); }},
      {"add project", [] { return std::make_unique<TAddProject>(TProjectFields{"New", "Home", "a", "b"}, true); }},
      {"edit project", [&] { return std::make_unique<TEditProject>(Project(0), TProjectFields{"Web", "Home", "x", "y"}); }},
      {"delete project", [&] { return std::make_unique<TDeleteProject>(Project(0)); }},
      {"add task", [&] { return std::make_unique<TAddTask>(Project(1), TTaskFields{true, "Dig", "deep", "1", "2"}); }},
      {"edit task", [&] { return std::make_unique<TEditTask>(Project(0), 1, TTaskFields{false, "Read", "", "", ""}); }},
      {"tick task", [&] { return std::make_unique<TTickTask>(Project(0), 0, true); }},
      {"delete task", [&] { return std::make_unique<TDeleteTask>(Project(0), 0); }},
      {"set action", [] { return std::make_unique<TSetPlannerAction>("12/13/2007", "9:00 AM", "Meet"); }},
      {"new action", [] { return std::make_unique<TSetPlannerAction>("12/14/2007", "12:00 M", "Lunch"); }},
      {"clear action", [] { return std::make_unique<TClearPlannerAction>("12/13/2007", "9:00 AM"); }},
      {"append records", [] { return std::make_unique<TAppendRecords>([](TModel& model) {
         model.projects.Categories.Add("Imported");
         ::AddTask(::AddProject(model.projects, "From a file", "Imported"), false, "Read");
         AddHour(model.hours, "1/2/2008", "1:00 PM", "Planned");
       }); }},
      {"replace everything", [] { return std::make_unique<TReplaceEverything>(std::make_unique<TProjects>(), std::make_unique<THours>()); }},
  };
  // A category without projects, for the delete to be allowed.
  ws.Projects().Objects(0)->Category = "Home";
  for (const auto& [name, make] : edits) {
    SCOPED_TRACE(name);
    const std::string before = Files(ws);
    // Only a Changed edit is a step; an Unchanged or Refused one would make the Undo below fail.
    ASSERT_EQ(ws.Do(make()), TOutcome::Changed);
    const std::string after = Files(ws);
    EXPECT_NE(after, before);
    EXPECT_TRUE(ws.Unsaved());
    ASSERT_TRUE(ws.Undo());
    EXPECT_EQ(Files(ws), before);
    // Undoing back to the starting model counts as saved even though MarkSaved was never called.
    EXPECT_FALSE(ws.Unsaved());
    ASSERT_TRUE(ws.Redo());
    EXPECT_EQ(Files(ws), after);
    // The last undo puts the model back to `before`, so every edit in the list starts from the
    // same fixture.
    ASSERT_TRUE(ws.Undo());
  }
}

// "Already" is filed under "Job", which is not in the category list, before any rename gives that
// name to category 0.
TEST_F(EditsTest, CategoryRulesRenameExactlyAndKeepCategoriesInUse) {
  ::AddProject(ws.Projects(), "Already", "Job");
  // Renaming "Work" to "Job" moves only the projects whose category is exactly "Work". Lower,
  // under "work", keeps its category.
  ASSERT_EQ(ws.Do(std::make_unique<TRenameCategory>(0, "Job")), TOutcome::Changed);
  EXPECT_EQ(Project(0).Category, "Job");
  EXPECT_EQ(Project(2).Category, "work") << "membership compares exactly";
  // The undo turns back only the projects the rename moved, so "Already", which was under "Job"
  // before the rename, stays there.
  ws.Undo();
  EXPECT_EQ(Project(0).Category, "Work");
  EXPECT_EQ(Project(3).Category, "Job") << "a project filed under the new name before stays there";

  // Category 1 is "Home", and Garden is still filed under it.
  EXPECT_EQ(ws.Do(std::make_unique<TDeleteCategory>(1)), TOutcome::Refused);
  // "HOME" differs from "Home" only in case, and the add is Unchanged rather than a fourth
  // category.
  EXPECT_EQ(ws.Do(std::make_unique<TAddCategory>("HOME")), TOutcome::Unchanged);
  EXPECT_EQ(ws.Do(std::make_unique<TAddProject>(TProjectFields{"Lost", "", "", ""}, false)), TOutcome::Refused);
  EXPECT_EQ(ws.Do(std::make_unique<TEditProject>(Project(0), TProjectFields{"Site", "", "", ""})), TOutcome::Refused);
  // After these edits the fixture counts are unchanged, and CanUndo is false: the rename was
  // undone, and Unchanged or Refused edits pushed no step.
  EXPECT_EQ(ws.Projects().Categories.Count(), 3);
  EXPECT_EQ(ws.Projects().Count(), 4);
  EXPECT_FALSE(ws.CanUndo());
}

// Each edit below asks for what the model already holds. Task 1 is already done, FieldsOf copies
// the current fields, category 1 is already "Home", slot 9:00 AM already says "Call", and 1/1/2000
// has no slot to clear. None of them may add a step or mark the model unsaved.
TEST_F(EditsTest, EditsThatChangeNothingAreNoStepAndLeaveTheModelSaved) {
  EXPECT_EQ(ws.Do(std::make_unique<TTickTask>(Project(0), 1, true)), TOutcome::Unchanged);
  EXPECT_EQ(ws.Do(std::make_unique<TEditTask>(Project(0), 0, FieldsOf(*Project(0).Tasks.Objects(0)))),
            TOutcome::Unchanged);
  EXPECT_EQ(ws.Do(std::make_unique<TEditProject>(Project(0), FieldsOf(Project(0)))), TOutcome::Unchanged);
  EXPECT_EQ(ws.Do(std::make_unique<TRenameCategory>(1, "Home")), TOutcome::Unchanged);
  EXPECT_EQ(ws.Do(std::make_unique<TSetPlannerAction>("12/13/2007", "9:00 AM", "Call")), TOutcome::Unchanged);
  EXPECT_EQ(ws.Do(std::make_unique<TClearPlannerAction>("1/1/2000", "9:00 AM")), TOutcome::Unchanged);
  EXPECT_FALSE(ws.CanUndo());
  EXPECT_FALSE(ws.Unsaved());
}

TEST_F(EditsTest, UnsavedFollowsSavesUndoAndRedo) {
  int reports = 0;
  // There are seven calls from the Do to the last Undo below, and the count expected at the end is
  // seven.
  ws.OnChange([&] { ++reports; });
  ws.Do(std::make_unique<TTickTask>(Project(0), 0, true));
  ws.MarkSaved();
  EXPECT_FALSE(ws.Unsaved());
  ws.Undo();
  EXPECT_TRUE(ws.Unsaved()) << "undoing past a save";
  ws.Redo();
  EXPECT_FALSE(ws.Unsaved());
  ws.Undo();
  // A new Do after an undo drops the redo step, and the state that was saved goes with it. From
  // here no undo or redo can reach a saved state again.
  ws.Do(std::make_unique<TTickTask>(Project(0), 1, false));
  ws.Undo();
  EXPECT_TRUE(ws.Unsaved()) << "the saved state was dropped with the redo step";
  EXPECT_EQ(reports, 7);
}

TEST_F(EditsTest, UndoingTheDeleteOfAProjectPutsBackTheSameRecordsInPlace) {
  TProject& site = Project(0);
  // With Site's two tasks this makes 20002 tasks, so the last one is at index 20001.
  for (int t = 0; t < 20000; ++t) ::AddTask(site, t % 2 == 0, "Task " + std::to_string(t));
  const TTask* last_task = site.Tasks.Objects(20001);
  const std::string before = Files(ws);
  ws.Do(std::make_unique<TDeleteProject>(site));
  EXPECT_EQ(ws.Projects().Count(), 2);
  const std::optional<TChanged> changed = ws.Undo();
  ASSERT_TRUE(changed);
  // The undo reports the same project object and puts it back at index 0. The task at index 20001
  // is the same pointer as before, so the records are put back themselves and not rebuilt as
  // copies.
  EXPECT_EQ(changed->project, &site);
  EXPECT_EQ(ws.Projects().Objects(0), &site);
  EXPECT_EQ(site.Tasks.Objects(20001), last_task);
  EXPECT_EQ(Files(ws), before);
}

}  // namespace
}  // namespace workspace
