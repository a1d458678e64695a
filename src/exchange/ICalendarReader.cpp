#include "exchange/ICalendarReader.h"

#include <algorithm>
#include <deque>
#include <map>
#include <optional>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "exchange/ContentLines.h"
#include "exchange/ICalendarFormat.h"
#include "exchange/ICalendarNames.h"
#include "exchange/ICalendarValues.h"
#include "exchange/ZoneRules.h"
#include "platform/ShortDate.h"
#include "platform/Text.h"

namespace exchange {
namespace {

using ical::ComponentOf;
using ical::DurationSeconds;
using ical::NameOf;
using ical::NumberOf;
using ical::RepeatsOf;
using ical::TComponent;
using ical::TName;

// An event is planned at each hour it covers, up to a year of them; a file
// cannot make the planner grow without bound.
constexpr int64_t kMostHoursAnEvent = 366 * 24;
constexpr size_t kMostHoursAFile = 1'000'000;
constexpr std::string_view kImportedCategory = "Imported";

// A to-do of the file. Its project or task is made at its END, in the
// file's order, the order the model frees its records in: making a task for
// every to-do and freeing those that turned out to be projects left the
// record pools' free lists scattered, and every later load and import
// slower. A to-do without a parent is a project, one with a parent almost
// always a task; the few whose parent is not in the file after all become
// projects once the whole file is read.
struct TTodo {
  std::string_view uid, parent;  // see TCalendarReader::Kept
  std::optional<long> order;
  std::optional<std::string> category;  // ours, else the first of CATEGORIES
  std::unique_ptr<TProject> project;
  std::unique_ptr<TTask> task;
};

// A DATE or DATE-TIME property of a to-do, read at the to-do's END and only
// when no stored date text of ours comes with it, as one always does in our
// own files.
struct TDateProperty {
  std::string_view value, zone;  // see TCalendarReader::Kept

  // As ParseDateTimeValue reads the line.
  std::optional<TDateTimeValue> Parsed() const {
    auto parsed = ParseDateTimeText(value);
    if (parsed && !parsed->utc && !parsed->all_day) parsed->tzid = zone;
    return parsed;
  }
};

// What the lines of the to-do being read have said. Its texts are read
// straight into strings that its project or task then takes over.
struct TOpenTodo {
  std::string name, notes, start_date, end_date;
  bool done = false;
  std::optional<TDateProperty> start, due;  // anybody's
  // Our exact texts win over the standard properties in any order.
  bool exact_name = false, exact_notes = false, our_start = false, our_end = false;
};

// A date of a to-do in a named zone: the zone's VTIMEZONE may follow it in
// the file, so its text waits until the whole file is read.
struct TZonedDate {
  std::string* text;
  TDateTimeValue value;
};

struct TEvent {
  std::optional<long> order;
  std::string summary;
  std::optional<std::string> exact_summary, day, hour;  // ours
  std::optional<TDateTimeValue> start, end;
  std::string duration, rule;
};

// The records being read, and what the file's lines have said so far.
class TCalendarReader {
 public:
  TCalendarReader(std::string_view bytes, const std::string& source, const TExchangeSettings& settings)
      : bytes_(bytes), lines_(bytes, source), settings_(settings) {}

  TImportRecords Read();

 private:
  struct TOpen {
    std::string name;
    TComponent component;
    size_t line;
  };

  // The to-dos sorted into projects and their tasks, each in the file's
  // order. The tasks of all projects stand in one array, those of the
  // project at to-do p from tasks_from[p] on: a list for each project would
  // take an allocation or more for each.
  struct TGroupedTodos {
    std::vector<TTodo*> projects, tasks;
    std::vector<size_t> tasks_from;

    std::span<TTodo*> TasksOf(size_t project) {
      return std::span(tasks).subspan(tasks_from[project], tasks_from[project + 1] - tasks_from[project]);
    }
  };

  void ReadComponents();
  void Begin(const TContentLine& line);
  void End(const TContentLine& line);
  void TakeProperty(TName name, const TContentLine& line);
  std::string_view Kept(std::string_view value);
  void TakeCalendarProperty(TName name, const TContentLine& line);
  void TakeTodoProperty(TName name, const TContentLine& line);
  void EndTodo();
  void SetDate(std::string& text, const TDateProperty& property);
  void TakeEventProperty(TName name, const TContentLine& line);
  void TakeZoneProperty(TName name, const TContentLine& line);
  std::vector<size_t> ProjectOfEachTodo() const;
  TGroupedTodos GroupedTodos();
  static std::unique_ptr<TProject> ProjectOf(TTodo& todo, std::string name, std::string start_date,
                                             std::string end_date);
  void AddProjectsAndTasks();
  void AddHours();
  void PlanEvent(const TEvent& event, std::unordered_set<std::string>& planned);
  std::string DateText(const TDateTimeValue& value) const;

  std::string_view bytes_;
  TContentLineReader lines_;
  const TExchangeSettings& settings_;
  std::vector<TOpen> open_;
  std::deque<std::string> kept_;
  TImportRecords records_;
  std::optional<std::vector<std::string>> categories_;  // ours, in order
  std::vector<TTodo> todos_;
  TOpenTodo open_todo_;
  std::vector<TZonedDate> zoned_dates_;
  std::vector<TEvent> events_;
  std::map<std::string, TZoneRules> zones_;
  std::string zone_id_;
  std::optional<TZoneRules::Observance> observance_;
  size_t other_records_ = 0;
  size_t endless_events_ = 0;
};

}  // namespace

void TCalendarReader::ReadComponents() {
  TContentLine line;
  bool any = false;
  while (lines_.Next(line)) {
    const TName name = NameOf(line.name);
    if (!any && !(name == TName::kBegin && platform::SameTextIgnoringAsciiCase(line.value, "VCALENDAR")))
      throw TImportError(
          lines_.ErrorAt(line.line_number, "this is no iCalendar file: it does not begin with BEGIN:VCALENDAR."));
    any = true;
    if (name == TName::kBegin) {
      Begin(line);
      continue;
    }
    if (open_.empty())
      throw TImportError(lines_.ErrorAt(line.line_number, "a line stands after the calendar's END:VCALENDAR."));
    if (name == TName::kEnd)
      End(line);
    else
      TakeProperty(name, line);
  }
  if (!any) throw TImportError(lines_.ErrorAt(1, "the file is empty, so it holds no calendar."));
  if (!open_.empty())
    throw TImportError(
        lines_.ErrorAt(open_.back().line, "the file is cut off: BEGIN:" + open_.back().name +
                                              " of this line is never closed by END:" + open_.back().name + "."));
}

void TCalendarReader::Begin(const TContentLine& line) {
  std::string kind = platform::UpperAscii(line.value);
  const TComponent component = ComponentOf(kind);
  if (open_.empty() != (component == TComponent::kCalendar))
    throw TImportError(lines_.ErrorAt(line.line_number, open_.empty()
                                                            ? "BEGIN:" + kind + " stands outside any calendar."
                                                            : "a calendar begins inside another."));
  if (open_.size() > 64) throw TImportError(lines_.ErrorAt(line.line_number, "the records nest too deep."));
  const bool top = open_.size() == 1;
  if (top && component == TComponent::kTodo) {
    todos_.emplace_back();
    open_todo_ = {};
  } else if (top && component == TComponent::kEvent) {
    events_.emplace_back();
  } else if (top && component == TComponent::kZone) {
    zone_id_.clear();
  } else if (open_.size() == 2 && open_[1].component == TComponent::kZone &&
             (kind == "STANDARD" || kind == "DAYLIGHT")) {
    observance_.emplace();
  } else if (top) {
    ++other_records_;
  }
  open_.push_back({std::move(kind), component, line.line_number});
}

void TCalendarReader::End(const TContentLine& line) {
  // The names on the stack are in upper case already.
  if (!platform::SameTextIgnoringAsciiCase(line.value, open_.back().name))
    throw TImportError(lines_.ErrorAt(line.line_number, "END:" + platform::UpperAscii(line.value) +
                                                            " does not close BEGIN:" + open_.back().name + " of line " +
                                                            std::to_string(open_.back().line) + "."));
  if (open_.size() == 2 && open_[1].component == TComponent::kTodo) EndTodo();
  if (open_.size() == 3 && open_[1].component == TComponent::kZone && observance_) {
    zones_[zone_id_].Add(std::move(*observance_));
    observance_.reset();
  }
  open_.pop_back();
}

// Only the properties of the calendar itself and of its to-dos, events and
// zones count; those of alarms and other nested components do not.
void TCalendarReader::TakeProperty(TName name, const TContentLine& line) {
  const TComponent top = open_.size() >= 2 ? open_[1].component : TComponent::kCalendar;
  if (open_.size() == 1)
    TakeCalendarProperty(name, line);
  else if (open_.size() == 2 && top == TComponent::kTodo)
    TakeTodoProperty(name, line);
  else if (open_.size() == 2 && top == TComponent::kEvent)
    TakeEventProperty(name, line);
  else if (top == TComponent::kZone)
    TakeZoneProperty(name, line);
}

// A value that is needed after its line: a look into the file where the
// line stands in it as it is, which it almost always does, else a copy.
// UIDs and dates are kept this way, several for every to-do of the file.
std::string_view TCalendarReader::Kept(std::string_view value) {
  const std::less<const char*> before;
  if (value.empty()) return {};
  if (!before(value.data(), bytes_.data()) && !before(bytes_.data() + bytes_.size(), value.data() + value.size()))
    return value;
  return kept_.emplace_back(value);
}

void TCalendarReader::TakeCalendarProperty(TName name, const TContentLine& line) {
  switch (name) {
    case TName::kUndatedDay:
      events_.emplace_back();
      events_.back().day = line.Text();
      break;
    case TName::kUndatedHour:
    case TName::kUndatedAction:
    case TName::kUndatedOrder: {
      // Each follows the undated day it belongs to.
      if (events_.empty() || !events_.back().day || events_.back().start) break;
      TEvent& undated = events_.back();
      if (name == TName::kUndatedHour)
        undated.hour = line.Text();
      else if (name == TName::kUndatedAction)
        undated.summary = line.Text();
      else
        undated.order = NumberOf(line.value);
      break;
    }
    case TName::kOurCategoryCount:
    case TName::kOurCategory:
      if (!categories_) categories_.emplace();
      if (name == TName::kOurCategory) categories_->push_back(line.Text());
      break;
    default:
      break;
  }
}

void TCalendarReader::TakeTodoProperty(TName name, const TContentLine& line) {
  TTodo& todo = todos_.back();
  switch (name) {
    case TName::kUid:
      todo.uid = Kept(line.value);
      break;
    case TName::kRelatedTo: {
      const std::string_view type = line.Parameter("RELTYPE");
      if (type.empty() || platform::SameTextIgnoringAsciiCase(type, "PARENT")) todo.parent = Kept(line.value);
      break;
    }
    case TName::kSummary:
      if (!open_todo_.exact_name) open_todo_.name = UnescapeText(line.value);
      break;
    case TName::kOurSummary:
      open_todo_.name = line.Text();
      open_todo_.exact_name = true;
      break;
    case TName::kDescription:
      if (!open_todo_.exact_notes) open_todo_.notes = UnescapeText(line.value);
      break;
    case TName::kOurDescription:
      open_todo_.notes = line.Text();
      open_todo_.exact_notes = true;
      break;
    case TName::kCategories:
      // A project has one category; the first is taken, unless ours says it.
      if (!todo.category) {
        size_t first_ends = 0;
        todo.category = UnescapeText(line.value, &first_ends);
      }
      break;
    case TName::kOurCategory:
      todo.category = line.Text();
      break;
    case TName::kDtStart:
      open_todo_.start = {Kept(line.value), Kept(line.Parameter("TZID"))};
      break;
    case TName::kDue:
      open_todo_.due = {Kept(line.value), Kept(line.Parameter("TZID"))};
      break;
    case TName::kOurStart:
      open_todo_.start_date = line.Text();
      open_todo_.our_start = true;
      break;
    case TName::kOurEnd:
      open_todo_.end_date = line.Text();
      open_todo_.our_end = true;
      break;
    case TName::kStatus:
      open_todo_.done = platform::SameTextIgnoringAsciiCase(line.value, "COMPLETED");
      break;
    case TName::kCompleted:
      open_todo_.done = true;
      break;
    case TName::kOurOrder:
      todo.order = NumberOf(line.value);
      break;
    default:
      break;
  }
}

void TCalendarReader::EndTodo() {
  TTodo& todo = todos_.back();
  TOpenTodo& read = open_todo_;
  if (todo.parent.empty())
    todo.project = ProjectOf(todo, std::move(read.name), std::move(read.start_date), std::move(read.end_date));
  else
    todo.task = std::make_unique<TTask>(read.done, std::move(read.name), std::move(read.notes),
                                        std::move(read.start_date), std::move(read.end_date));
  // Our stored date texts win over the dates of DTSTART and DUE.
  std::string& start = todo.project ? todo.project->StartDate : todo.task->StartDate;
  std::string& end = todo.project ? todo.project->EndDate : todo.task->EndDate;
  if (!read.our_start && read.start) SetDate(start, *read.start);
  if (!read.our_end && read.due) SetDate(end, *read.due);
}

void TCalendarReader::SetDate(std::string& text, const TDateProperty& property) {
  const auto value = property.Parsed();
  if (!value) return;
  if (!value->all_day && !value->utc && !value->tzid.empty())
    zoned_dates_.push_back({&text, *value});
  else
    text = DateText(*value);
}

void TCalendarReader::TakeEventProperty(TName name, const TContentLine& line) {
  TEvent& event = events_.back();
  switch (name) {
    case TName::kSummary:
      event.summary = UnescapeText(line.value);
      break;
    case TName::kOurSummary:
      event.exact_summary = line.Text();
      break;
    case TName::kDtStart:
      event.start = ParseDateTimeValue(line);
      break;
    case TName::kDtEnd:
      event.end = ParseDateTimeValue(line);
      break;
    case TName::kDuration:
      event.duration = line.value;
      break;
    case TName::kRRule:
      event.rule = line.value;
      break;
    case TName::kOurDay:
      event.day = line.Text();
      break;
    case TName::kOurHour:
      event.hour = line.Text();
      break;
    case TName::kOurOrder:
      event.order = NumberOf(line.value);
      break;
    default:
      break;
  }
}

void TCalendarReader::TakeZoneProperty(TName name, const TContentLine& line) {
  if (!observance_) {
    if (name == TName::kTzId) zone_id_ = line.value;
    return;
  }
  switch (name) {
    case TName::kDtStart:
      if (const auto start = ParseDateTimeValue(line)) observance_->first_onset = start->Seconds();
      break;
    case TName::kTzOffsetFrom:
      observance_->offset_from = ParseUtcOffset(line.value).value_or(0);
      break;
    case TName::kTzOffsetTo:
      observance_->offset_to = ParseUtcOffset(line.value).value_or(0);
      break;
    case TName::kRRule:
      ReadYearlyRule(line.value, *observance_);
      break;
    case TName::kRDate: {
      std::string_view dates = line.value;
      while (!dates.empty()) {
        const size_t comma = std::min(dates.find(','), dates.size());
        if (const auto onset = ParseDateTimeText(dates.substr(0, comma)))
          observance_->more_onsets.push_back(onset->Seconds());
        dates.remove_prefix(std::min(comma + 1, dates.size()));
      }
      break;
    }
    default:
      break;
  }
}

std::string TCalendarReader::DateText(const TDateTimeValue& value) const {
  const TCivilDate date = value.all_day ? value.date : CivilFromDays(SystemLocalSeconds(value, zones_) / 86400);
  return platform::FormatDate(settings_.date_pattern, date.year, date.month, date.day);
}

// Puts the items in the order their X-TARVIK-ORDER gives when every one
// has it, else leaves them in the file's order.
template <typename T>
void SortByOrder(std::span<T*> items) {
  if (!std::all_of(items.begin(), items.end(), [](const T* item) { return item->order.has_value(); })) return;
  auto earlier = [](const T* a, const T* b) { return *a->order < *b->order; };
  // Our own files have them in order: the check spares the sort's buffer,
  // which it would take for the ten tasks of each project anew.
  if (!std::is_sorted(items.begin(), items.end(), earlier)) std::stable_sort(items.begin(), items.end(), earlier);
}

// The project of each to-do: the ancestor that has no parent in the file.
// A loop of parents makes the to-do a project of its own. Files mostly
// follow a to-do without parent with its children, ours always do, so the
// last such to-do is tried before every to-do is looked up by its UID.
std::vector<size_t> TCalendarReader::ProjectOfEachTodo() const {
  std::unordered_map<std::string_view, size_t> by_uid;
  std::vector<size_t> root(todos_.size());
  size_t last_without_parent = todos_.size();
  for (size_t i = 0; i < todos_.size(); ++i) {
    if (todos_[i].parent.empty()) {
      root[i] = last_without_parent = i;
      continue;
    }
    if (last_without_parent < todos_.size() && todos_[last_without_parent].uid == todos_[i].parent) {
      root[i] = last_without_parent;
      continue;
    }
    if (by_uid.empty()) {
      by_uid.reserve(todos_.size());
      for (size_t k = 0; k < todos_.size(); ++k)
        if (!todos_[k].uid.empty()) by_uid.emplace(todos_[k].uid, k);
    }
    size_t at = i;
    for (size_t steps = 0;; ++steps) {
      if (todos_[at].parent.empty()) break;
      const auto parent = by_uid.find(todos_[at].parent);
      if (parent == by_uid.end()) break;
      if (steps > todos_.size()) {
        at = i;
        break;
      }
      at = parent->second;
    }
    root[i] = at;
  }
  return root;
}

TCalendarReader::TGroupedTodos TCalendarReader::GroupedTodos() {
  const std::vector<size_t> root = ProjectOfEachTodo();
  TGroupedTodos grouped;
  grouped.tasks_from.resize(todos_.size() + 1);
  for (size_t i = 0; i < todos_.size(); ++i) {
    if (root[i] == i)
      grouped.projects.push_back(&todos_[i]);
    else
      ++grouped.tasks_from[root[i] + 1];
  }
  for (size_t i = 1; i < grouped.tasks_from.size(); ++i) grouped.tasks_from[i] += grouped.tasks_from[i - 1];
  grouped.tasks.resize(grouped.tasks_from.back());
  std::vector<size_t> next_task(grouped.tasks_from.begin(), grouped.tasks_from.end() - 1);
  for (size_t i = 0; i < todos_.size(); ++i)
    if (root[i] != i) grouped.tasks[next_task[root[i]]++] = &todos_[i];
  return grouped;
}

// The project takes the name and dates its to-do was read with.
std::unique_ptr<TProject> TCalendarReader::ProjectOf(TTodo& todo, std::string name, std::string start_date,
                                                     std::string end_date) {
  const bool ours = todo.order.has_value();
  auto project = std::make_unique<TProject>();
  project->Name = std::move(name);
  project->Category = todo.category ? std::move(*todo.category) : ours ? std::string() : std::string(kImportedCategory);
  project->StartDate = std::move(start_date);
  project->EndDate = std::move(end_date);
  return project;
}

void TCalendarReader::AddProjectsAndTasks() {
  TGroupedTodos grouped = GroupedTodos();
  SortByOrder(std::span(grouped.projects));
  TNamedCategories named_categories;
  records_.projects.reserve(grouped.projects.size());
  for (TTodo* todo : grouped.projects) {
    std::unique_ptr<TProject> project =
        todo->project ? std::move(todo->project)
                      : ProjectOf(*todo, std::move(todo->task->Name), std::move(todo->task->StartDate),
                                  std::move(todo->task->EndDate));
    if (!project->Category.empty()) named_categories.Note(project->Category);
    const std::span children = grouped.TasksOf(static_cast<size_t>(todo - todos_.data()));
    SortByOrder(children);
    project->Tasks.Reserve(children.size());
    for (TTodo* child : children) {
      std::string entry_text = child->task->Name;
      project->Tasks.Add(std::move(entry_text), std::move(child->task));
    }
    records_.projects.push_back(std::move(project));
  }
  records_.categories = categories_ ? std::move(*categories_) : named_categories.Take();
}

void TCalendarReader::PlanEvent(const TEvent& event, std::unordered_set<std::string>& planned) {
  TImportReport& report = records_.report;
  if (!event.start) return report.LeaveOut(1, "events without a start time");
  if (event.start->all_day) return report.LeaveOut(1, "all-day events, which have no hour to plan");
  const int64_t start = SystemLocalSeconds(*event.start, zones_);
  int64_t end = start;
  if (event.end && !event.end->all_day)
    end = SystemLocalSeconds(*event.end, zones_);
  else if (const auto duration = DurationSeconds(event.duration))
    end = start + *duration;
  const int64_t first_hour = (start >= 0 ? start : start - 3599) / 3600;
  int64_t last_hour = end > start ? (end - 1 >= 0 ? end - 1 : end - 3600) / 3600 : first_hour;
  if (last_hour - first_hour >= kMostHoursAnEvent) {
    report.LeaveOut(static_cast<size_t>(last_hour - first_hour + 1 - kMostHoursAnEvent),
                    "hours of events longer than a year, beyond their first year");
    last_hour = first_hour + kMostHoursAnEvent - 1;
  }
  if (!event.rule.empty()) {
    if (const auto repeats = RepeatsOf(event.rule, *event.start))
      report.LeaveOut(static_cast<size_t>(*repeats),
                      "repeats of recurring events, planned at their first occurrence only");
    else
      ++endless_events_;
  }
  for (int64_t hour = first_hour; hour <= last_hour; ++hour) {
    if (records_.hours.size() >= kMostHoursAFile) {
      report.LeaveOut(static_cast<size_t>(last_hour - hour + 1), "hours beyond the million a file may plan");
      return;
    }
    // The planner's last slot, 12:00 PM, is the hour from midnight on:
    // an hour at 0:00 belongs to the day before.
    int64_t day = (hour >= 0 ? hour : hour - 23) / 24;
    int slot = static_cast<int>(hour - day * 24);
    if (slot == 0) --day, slot = 24;
    const TCivilDate date = CivilFromDays(day);
    auto entry =
        std::make_unique<TToDoHour>(platform::FormatDate(settings_.date_pattern, date.year, date.month, date.day),
                                    HourCaption(slot), event.exact_summary.value_or(event.summary));
    if (!planned.insert(platform::LowerAscii(PlannerKey(entry->Day, entry->Hour))).second) {
      report.LeaveOut(1, "hours another event of the file already planned");
      continue;
    }
    records_.hours.push_back(std::move(entry));
  }
}

void TCalendarReader::AddHours() {
  std::vector<TEvent*> events;
  events.reserve(events_.size());
  for (TEvent& event : events_) events.push_back(&event);
  SortByOrder(std::span(events));
  // Entries of ours come first, as they were; the other events are planned
  // at the hours they cover where these left room.
  std::vector<TEvent*> to_plan;
  records_.hours.reserve(events.size());
  for (TEvent* event : events) {
    if (!(event->day && event->hour)) {
      to_plan.push_back(event);
      continue;
    }
    records_.hours.push_back(
        std::make_unique<TToDoHour>(std::move(*event->day), std::move(*event->hour),
                                    std::move(event->exact_summary ? *event->exact_summary : event->summary)));
  }
  if (to_plan.empty()) return;
  std::unordered_set<std::string> planned;
  for (const auto& entry : records_.hours) planned.insert(platform::LowerAscii(PlannerKey(entry->Day, entry->Hour)));
  for (TEvent* event : to_plan) PlanEvent(*event, planned);
}

TImportRecords TCalendarReader::Read() {
  ReadComponents();
  // Every zone of the file is known now.
  for (const TZonedDate& date : zoned_dates_) *date.text = DateText(date.value);
  AddProjectsAndTasks();
  AddHours();
  records_.report.LeaveOut(other_records_, "journal entries and other records that are neither to-dos nor events");
  if (endless_events_ > 0)
    records_.report.notes.push_back(std::to_string(endless_events_) +
                                    " events repeat without end; each is planned at its first occurrence only");
  return std::move(records_);
}

TImportRecords ReadICalendar(std::string_view bytes, const std::string& source, const TExchangeSettings& settings) {
  return TCalendarReader(bytes, source, settings).Read();
}

}  // namespace exchange
