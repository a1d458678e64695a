#include "model/UProjects.h"

#include <array>
#include <cmath>
#include <unordered_set>

namespace {

constexpr std::array<const char*, 11> kDefaultTasks = {
    "Purchase Domain Name",   "Purchase Web Hosting",  "Develop Info Product",
    "Write Web Sales Copy",   "Header & Box Graphics", "Setup Web Sites Pages",
    "Gather Testimonial",     "New Click Bank Account", "Solo & Affiliate Ads",
    "Send Mailing To Lists",  "Sell one",
};

}  // namespace

void TProject::ClearTasks() { Tasks.Clear(); }

void TProject::SetDefaultTasks() {
  ClearTasks();
  for (const char* name : kDefaultTasks) Tasks.Add(name, std::make_unique<TTask>(false, name, "", "", ""));
}

int TProject::DoneCount() const {
  int done = 0;
  for (int i = 0; i < Tasks.Count(); ++i)
    if (Tasks.Objects(i)->Done) ++done;
  return done;
}

int TProject::PercentDone() const {
  if (Tasks.Empty()) return 0;
  // Extended precision and rounding half to even, so that the gauge shows
  // what users of earlier versions saw: 1 of 8 is 12, 3 of 8 is 38.
  const long double share = static_cast<long double>(DoneCount()) / Tasks.Count() * 100.0L;
  return static_cast<int>(std::nearbyintl(share));
}

std::string PlannerKey(const std::string& day, const std::string& hour) {
  std::string key;
  key.reserve(day.size() + 1 + hour.size());
  key.append(day).append(1, '-').append(hour);
  return key;
}

std::string HourCaption(int row) {
  if (row < 12) return std::to_string(row) + ":00 AM";
  if (row == 12) return "12:00 M";
  return std::to_string(row - 12) + ":00 PM";
}

TProject* TProjects::FindProjectByName(const std::string& name, int& index) const {
  for (int i = 0; i < Count(); ++i) {
    if (Objects(i)->Name == name) {
      index = i;
      return Objects(i);
    }
  }
  return nullptr;
}

void TProjects::AddMissingCategories() {
  // Membership is by exact name, as the tree files projects; an empty name
  // is no category at all, and the tree shows such projects apart.
  std::unordered_set<std::string> known;
  for (int c = 0; c < Categories.Count(); ++c) known.insert(Categories.Strings(c));
  for (int p = 0; p < Count(); ++p) {
    const std::string& category = Objects(p)->Category;
    if (!category.empty() && known.insert(category).second) Categories.Add(category);
  }
}

void TProjects::SwapRecords(TProjects& other) {
  std::swap(static_cast<TStringList<TProject>&>(*this), static_cast<TStringList<TProject>&>(other));
  std::swap(Categories, other.Categories);
}

void THours::SwapRecords(THours& other) {
  std::swap(static_cast<TStringList<TToDoHour>&>(*this), static_cast<TStringList<TToDoHour>&>(other));
}
