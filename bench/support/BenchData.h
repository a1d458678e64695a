#pragma once
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "model/UProjects.h"
#include "platform/AppFolder.h"

// The data the benchmarks measure with, built one way for all of them so
// that their figures speak of the same files: projects of ten tasks in 50
// categories, dated in 2008, and planned hours 24 a day.
namespace benchdata {

// The notes of every task of project `p`; the same short text unless a
// benchmark needs words to find.
using TNotesOf = std::function<std::string(int project)>;
inline std::string PlainNotes(int) { return "Some notes about it"; }

// `count` projects of `tasks_each` tasks, and the 50 categories they name.
inline void AddProjects(TProjects& projects, int count, int tasks_each = 10, const TNotesOf& notes_of = PlainNotes) {
  if (projects.Categories.Empty())
    for (int c = 0; c < 50; ++c) projects.Categories.Add("Category " + std::to_string(c));
  for (int p = 0; p < count; ++p) {
    auto project = std::make_unique<TProject>();
    project->Name = "Project number " + std::to_string(p);
    project->Category = "Category " + std::to_string(p % 50);
    project->StartDate = " 7/ 5/2008";
    project->EndDate = "12/31/2008";
    const std::string notes = notes_of(p);
    for (int t = 0; t < tasks_each; ++t) {
      const std::string name = "Task " + std::to_string(t) + " of project " + std::to_string(p);
      project->Tasks.Add(name, std::make_unique<TTask>(t % 3 == 0, name, notes, " 7/ 6/2008", " 7/10/2008"));
    }
    const std::string name = project->Name;
    projects.Add(name, std::move(project));
  }
}

// `count` planned hours, 24 a day from the first of January 2008 on.
inline void AddHours(THours& hours, int count) {
  for (int h = 0; h < count; ++h) {
    const std::string day = std::to_string(1 + h / 24 % 12) + "/" + std::to_string(1 + h / 288 % 28) + "/2008";
    const std::string hour = HourCaption(1 + h % 24);
    hours.Add(PlannerKey(day, hour), std::make_unique<TToDoHour>(day, hour, "Call the designer"));
  }
}

// A temporary application folder, removed at the end; the program reads
// and writes its files there from now on.
class TBenchFolder {
 public:
  TBenchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tarvik-bench-XXXXXX").string();
    path_ = std::string(::mkdtemp(pattern.data())) + "/";
    platform::SetAppFolder(path_);
  }
  // With the data files of `projects` projects and `hours` planned hours,
  // written by the program.
  TBenchFolder(int projects, int hours) : TBenchFolder() {
    TProjects project_list;
    AddProjects(project_list, projects);
    project_list.SaveCategories();
    project_list.SaveProjects();
    THours hour_list;
    AddHours(hour_list, hours);
    hour_list.SaveHours();
  }
  ~TBenchFolder() { std::filesystem::remove_all(path_); }
  TBenchFolder(const TBenchFolder&) = delete;
  TBenchFolder& operator=(const TBenchFolder&) = delete;

  const std::string& Path() const { return path_; }
  std::string File(const char* name) const { return path_ + name; }
  // The bytes of the projects and planner files.
  int64_t Bytes() const {
    return static_cast<int64_t>(std::filesystem::file_size(File("Projects.dat")) +
                                std::filesystem::file_size(File("Hours.dat")));
  }

 private:
  std::string path_;
};

}  // namespace benchdata
