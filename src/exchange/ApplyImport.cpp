#include "exchange/ApplyImport.h"

#include <unordered_set>

#include "platform/Text.h"
#include "platform/Utf8.h"

namespace exchange {
namespace {

// A planner key folded the way the planner's look-up compares keys, so
// that the model's keys can be looked up in a set rather than list by list.
std::string Folded(std::string_view text) {
  std::string folded;
  folded.reserve(text.size());
  for (size_t position = 0; position < text.size();)
    platform::AppendUtf8(folded, platform::LowerCase(platform::NextCodePoint(text, position)));
  return folded;
}

}  // namespace

TImportReport ApplyImport(TImportRecords records, TProjects& projects, THours& hours) {
  TImportReport report = std::move(records.report);

  // Only categories the model had before count: the imported list may name
  // the same category twice, as the file it came from did.
  const int categories_before = projects.Categories.Count();
  auto had_category = [&](const std::string& name) {
    for (int i = 0; i < categories_before; ++i)
      if (platform::SameTextIgnoringCase(projects.Categories.Strings(i), name)) return true;
    return false;
  };
  for (std::string& name : records.categories) {
    if (had_category(name)) continue;
    projects.Categories.Add(std::move(name));
  }

  projects.Reserve(static_cast<size_t>(projects.Count()) + records.projects.size());
  for (std::unique_ptr<TProject>& project : records.projects) {
    report.tasks += static_cast<size_t>(project->Tasks.Count());
    std::string name = project->Name;
    projects.Add(std::move(name), std::move(project));
    ++report.projects;
  }

  std::unordered_set<std::string> planned;
  planned.reserve(static_cast<size_t>(hours.Count()));
  for (int i = 0; i < hours.Count(); ++i) planned.insert(Folded(hours.Strings(i)));
  size_t occupied = 0;
  hours.Reserve(static_cast<size_t>(hours.Count()) + records.hours.size());
  for (std::unique_ptr<TToDoHour>& entry : records.hours) {
    std::string key = PlannerKey(entry->Day, entry->Hour);
    if (planned.contains(Folded(key))) {
      ++occupied;
      continue;
    }
    hours.Add(std::move(key), std::move(entry));
    ++report.planned_hours;
  }
  report.LeaveOut(occupied, "planner hours that already held an entry, which keeps its action");
  return report;
}

}  // namespace exchange
