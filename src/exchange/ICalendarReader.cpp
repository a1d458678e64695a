#include "exchange/ICalendarReader.h"

#include <algorithm>
#include <charconv>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "exchange/ContentLines.h"
#include "exchange/ICalendarFormat.h"
#include "exchange/ZoneRules.h"
#include "platform/ShortDate.h"
#include "platform/Text.h"

namespace exchange {
namespace {

// An event is planned at each hour it covers, up to a year of them; a file
// cannot make the planner grow without bound.
constexpr int64_t kMostHoursAnEvent = 366 * 24;
constexpr size_t kMostHoursAFile = 1'000'000;
constexpr std::string_view kImportedCategory = "Imported";

struct TTodo {
  std::string_view uid, parent;  // see TCalendarReader::Kept
  std::optional<long> order;
  std::string summary, notes;
  std::optional<std::string> category;
  // Our exact texts, which win over the standard properties in any order.
  std::optional<std::string> exact_summary, exact_notes, exact_category;
  std::optional<std::string> start_text, end_text;  // ours
  std::optional<TDateTimeValue> start, due;         // anybody's
  bool done = false;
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
  void ReadComponents();
  std::string_view Kept(std::string_view value);
  void TakeTodoProperty(TTodo& todo, const TContentLine& line);
  void TakeEventProperty(TEvent& event, const TContentLine& line) const;
  void TakeZoneProperty(const TContentLine& line);
  void AddProjectsAndTasks();
  void AddHours();
  void PlanEvent(const TEvent& event, std::unordered_set<std::string>& planned);
  std::string DateText(const std::optional<std::string>& ours, const std::optional<TDateTimeValue>& value) const;

  std::string_view bytes_;
  TContentLineReader lines_;
  const TExchangeSettings& settings_;
  std::deque<std::string> kept_;
  TImportRecords records_;
  std::optional<std::vector<std::string>> categories_;  // ours, in order
  std::vector<TTodo> todos_;
  std::vector<TEvent> events_;
  std::map<std::string, TZoneRules> zones_;
  std::string zone_id_;
  std::optional<TZoneRules::Observance> observance_;
  size_t other_records_ = 0;
  size_t endless_events_ = 0;
};

std::optional<long> NumberOf(std::string_view text) {
  long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Seconds of an iCalendar DURATION ("PT1H30M", "P1D", "-PT15M"); none for
// anything else.
std::optional<int64_t> DurationSeconds(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) negative = text[0] == '-', text.remove_prefix(1);
  if (text.empty() || text[0] != 'P') return std::nullopt;
  int64_t total = 0, number = 0;
  bool digits = false;
  for (char c : text.substr(1)) {
    if (c >= '0' && c <= '9') {
      number = std::min<int64_t>(number * 10 + (c - '0'), 1'000'000'000);
      digits = true;
      continue;
    }
    const int64_t unit = c == 'W' ? 604800 : c == 'D' ? 86400 : c == 'H' ? 3600 : c == 'M' ? 60 : c == 'S' ? 1 : 0;
    if (c == 'T') continue;
    if (unit == 0 || !digits) return std::nullopt;
    total += number * unit;
    number = 0;
    digits = false;
  }
  return negative ? -total : total;
}

// How many times after the first a rule repeats the event; none when it
// repeats without end.
std::optional<int64_t> RepeatsOf(std::string_view rule, const TDateTimeValue& start) {
  std::optional<int64_t> count;
  std::optional<TDateTimeValue> until;
  std::string frequency;
  int64_t interval = 1;
  while (!rule.empty()) {
    const size_t end = std::min(rule.find(';'), rule.size());
    const std::string_view part = rule.substr(0, end);
    rule.remove_prefix(std::min(end + 1, rule.size()));
    const size_t equals = part.find('=');
    if (equals == std::string_view::npos) continue;
    const std::string key = platform::UpperAscii(part.substr(0, equals));
    const std::string_view value = part.substr(equals + 1);
    if (key == "COUNT") count = NumberOf(value);
    if (key == "INTERVAL") interval = std::max(1L, NumberOf(value).value_or(1));
    if (key == "FREQ") frequency = platform::UpperAscii(value);
    if (key == "UNTIL") until = ParseDateTimeText(value);
  }
  if (count) return std::max<int64_t>(*count - 1, 0);
  if (!until) return std::nullopt;
  // Stepping by the rule's period counts the repeats of the plain rules;
  // BYDAY and its kin may add more, which the report then undercounts.
  const int64_t last = until->Seconds();
  int64_t repeats = 0;
  TCivilDate date = start.date;
  for (int64_t step = 1; repeats < 100'000; ++step) {
    if (frequency == "DAILY")
      date = CivilFromDays(DaysFromCivil(start.date) + step * interval);
    else if (frequency == "WEEKLY")
      date = CivilFromDays(DaysFromCivil(start.date) + 7 * step * interval);
    else if (frequency == "MONTHLY" || frequency == "YEARLY") {
      const int64_t months =
          (start.date.year * 12 + start.date.month - 1) + step * interval * (frequency == "YEARLY" ? 12 : 1);
      date = {static_cast<int>(months / 12), static_cast<int>(months % 12) + 1, start.date.day};
      if (date.day > DaysInMonth(date.year, date.month)) continue;
    } else {
      break;
    }
    if (DaysFromCivil(date) * 86400 + start.second_of_day > last) break;
    ++repeats;
  }
  return repeats;
}

}  // namespace

// A value that is needed after its line: a look into the file where the
// line stands in it as it is, which it almost always does, else a copy.
// UIDs are kept this way, one or two for every to-do of the file.
std::string_view TCalendarReader::Kept(std::string_view value) {
  const std::less<const char*> before;
  if (!before(value.data(), bytes_.data()) && !before(bytes_.data() + bytes_.size(), value.data() + value.size()))
    return value;
  return kept_.emplace_back(value);
}

void TCalendarReader::TakeTodoProperty(TTodo& todo, const TContentLine& line) {
  const std::string_view name = line.name;  // compared by length first
  if (name == "UID")
    todo.uid = Kept(line.value);
  else if (name == "RELATED-TO") {
    const std::string type = platform::UpperAscii(line.Parameter("RELTYPE"));
    if (type.empty() || type == "PARENT") todo.parent = Kept(line.value);
  } else if (name == "SUMMARY")
    todo.summary = line.Text();
  else if (name == ical::kSummary)
    todo.exact_summary = line.Text();
  else if (name == "DESCRIPTION")
    todo.notes = line.Text();
  else if (name == ical::kDescription)
    todo.exact_notes = line.Text();
  else if (name == "CATEGORIES") {
    size_t first_ends = 0;  // a project has one category; the first is taken
    if (!todo.category) todo.category = UnescapeText(line.value, &first_ends);
  } else if (name == ical::kCategory)
    todo.exact_category = line.Text();
  else if (name == "DTSTART")
    todo.start = ParseDateTimeValue(line);
  else if (name == "DUE")
    todo.due = ParseDateTimeValue(line);
  else if (name == ical::kStart)
    todo.start_text = line.Text();
  else if (name == ical::kEnd)
    todo.end_text = line.Text();
  else if (name == "STATUS")
    todo.done = platform::SameTextIgnoringAsciiCase(line.value, "COMPLETED");
  else if (name == "COMPLETED")
    todo.done = true;
  else if (name == ical::kOrder)
    todo.order = NumberOf(line.value);
}

void TCalendarReader::TakeEventProperty(TEvent& event, const TContentLine& line) const {
  const std::string_view name = line.name;
  if (name == "SUMMARY")
    event.summary = line.Text();
  else if (name == ical::kSummary)
    event.exact_summary = line.Text();
  else if (name == "DTSTART")
    event.start = ParseDateTimeValue(line);
  else if (name == "DTEND")
    event.end = ParseDateTimeValue(line);
  else if (name == "DURATION")
    event.duration = line.value;
  else if (name == "RRULE")
    event.rule = line.value;
  else if (name == ical::kDay)
    event.day = line.Text();
  else if (name == ical::kHour)
    event.hour = line.Text();
  else if (name == ical::kOrder)
    event.order = NumberOf(line.value);
}

void TCalendarReader::TakeZoneProperty(const TContentLine& line) {
  if (!observance_) {
    if (line.name == "TZID") zone_id_ = line.value;
    return;
  }
  if (line.name == "DTSTART") {
    if (const auto start = ParseDateTimeValue(line)) observance_->first_onset = start->Seconds();
  } else if (line.name == "TZOFFSETFROM") {
    observance_->offset_from = ParseUtcOffset(line.value).value_or(0);
  } else if (line.name == "TZOFFSETTO") {
    observance_->offset_to = ParseUtcOffset(line.value).value_or(0);
  } else if (line.name == "RRULE") {
    ReadYearlyRule(line.value, *observance_);
  } else if (line.name == "RDATE") {
    std::string_view dates = line.value;
    while (!dates.empty()) {
      const size_t comma = std::min(dates.find(','), dates.size());
      if (const auto onset = ParseDateTimeText(dates.substr(0, comma)))
        observance_->more_onsets.push_back(onset->Seconds());
      dates.remove_prefix(std::min(comma + 1, dates.size()));
    }
  }
}

void TCalendarReader::ReadComponents() {
  struct TOpen {
    std::string name;
    size_t line;
  };
  std::vector<TOpen> open;
  TContentLine line;
  bool any = false;
  while (lines_.Next(line)) {
    const std::string_view name = line.name;
    if (!any && !(name == "BEGIN" && platform::SameTextIgnoringAsciiCase(line.value, "VCALENDAR")))
      throw TImportError(
          lines_.ErrorAt(line.line_number, "this is no iCalendar file: it does not begin with BEGIN:VCALENDAR."));
    any = true;
    if (name == "BEGIN") {
      const std::string kind = platform::UpperAscii(line.value);
      if (open.empty() != (kind == "VCALENDAR"))
        throw TImportError(lines_.ErrorAt(line.line_number, open.empty()
                                                                ? "BEGIN:" + kind + " stands outside any calendar."
                                                                : "a calendar begins inside another."));
      if (open.size() > 64) throw TImportError(lines_.ErrorAt(line.line_number, "the records nest too deep."));
      const bool top = open.size() == 1;
      if (top && kind == "VTODO")
        todos_.emplace_back();
      else if (top && kind == "VEVENT")
        events_.emplace_back();
      else if (top && kind == "VTIMEZONE")
        zone_id_.clear();
      else if (open.size() == 2 && open[1].name == "VTIMEZONE" && (kind == "STANDARD" || kind == "DAYLIGHT"))
        observance_.emplace();
      else if (top)
        ++other_records_;
      open.push_back({kind, line.line_number});
      continue;
    }
    if (open.empty())
      throw TImportError(lines_.ErrorAt(line.line_number, "a line stands after the calendar's END:VCALENDAR."));
    if (name == "END") {
      const std::string kind = platform::UpperAscii(line.value);
      if (kind != open.back().name)
        throw TImportError(lines_.ErrorAt(line.line_number, "END:" + kind +
                                                                " does not close BEGIN:" + open.back().name +
                                                                " of line " + std::to_string(open.back().line) + "."));
      if (open.size() == 3 && open[1].name == "VTIMEZONE" && observance_) {
        zones_[zone_id_].Add(std::move(*observance_));
        observance_.reset();
      }
      open.pop_back();
      continue;
    }
    const std::string& where = open.back().name;
    if (open.size() == 1 && name == ical::kUndatedDay) {
      events_.emplace_back();
      events_.back().day = line.Text();
    } else if (open.size() == 1 && !events_.empty() && events_.back().day && !events_.back().start &&
               (name == ical::kUndatedHour || name == ical::kUndatedAction || name == ical::kUndatedOrder)) {
      TEvent& undated = events_.back();
      if (name == ical::kUndatedHour)
        undated.hour = line.Text();
      else if (name == ical::kUndatedAction)
        undated.summary = line.Text();
      else
        undated.order = NumberOf(line.value);
    } else if (open.size() == 1 && (name == ical::kCategoryCount || name == ical::kCategory)) {
      if (!categories_) categories_.emplace();
      if (name == ical::kCategory) categories_->push_back(line.Text());
    } else if (open.size() == 2 && where == "VTODO") {
      TakeTodoProperty(todos_.back(), line);
    } else if (open.size() == 2 && where == "VEVENT") {
      TakeEventProperty(events_.back(), line);
    } else if (open.size() >= 2 && open[1].name == "VTIMEZONE") {
      TakeZoneProperty(line);
    }
  }
  if (!any) throw TImportError(lines_.ErrorAt(1, "the file is empty, so it holds no calendar."));
  if (!open.empty())
    throw TImportError(lines_.ErrorAt(open.back().line, "the file is cut off: BEGIN:" + open.back().name +
                                                            " of this line is never closed by END:" + open.back().name +
                                                            "."));
}

std::string TCalendarReader::DateText(const std::optional<std::string>& ours,
                                      const std::optional<TDateTimeValue>& value) const {
  if (ours) return *ours;
  if (!value) return {};
  const TCivilDate date = value->all_day ? value->date : CivilFromDays(SystemLocalSeconds(*value, zones_) / 86400);
  return platform::FormatDate(settings_.date_pattern, date.year, date.month, date.day);
}

// Puts the items in the order their X-TARVIK-ORDER gives when every one
// has it, else leaves them in the file's order.
template <typename T>
void SortByOrder(std::vector<T*>& items) {
  if (!std::all_of(items.begin(), items.end(), [](const T* item) { return item->order.has_value(); })) return;
  std::stable_sort(items.begin(), items.end(), [](const T* a, const T* b) { return *a->order < *b->order; });
}

void TCalendarReader::AddProjectsAndTasks() {
  // The project of each to-do: the ancestor that has no parent in the file.
  // A loop of parents makes the to-do a project of its own. Files mostly
  // follow a to-do without parent with its children, ours always do, so the
  // last such to-do is tried before every to-do is looked up by its UID.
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
  std::vector<TTodo*> projects;
  std::unordered_map<size_t, std::vector<TTodo*>> tasks;
  for (size_t i = 0; i < todos_.size(); ++i) {
    if (root[i] == i)
      projects.push_back(&todos_[i]);
    else
      tasks[root[i]].push_back(&todos_[i]);
  }
  SortByOrder(projects);

  std::vector<std::string> seen_categories;
  // Rows name the same few categories over and over: the names met so far
  // spare most of the comparisons that ignore case.
  std::unordered_set<std::string> met;
  auto note_category = [&](const std::string& name) {
    if (!met.insert(name).second) return;
    for (const std::string& seen : seen_categories)
      if (platform::SameTextIgnoringCase(seen, name)) return;
    seen_categories.push_back(name);
  };
  for (TTodo* todo : projects) {
    const bool ours = todo->order.has_value();
    auto project = std::make_unique<TProject>();
    project->Name = std::move(todo->exact_summary ? *todo->exact_summary : todo->summary);
    if (todo->exact_category) todo->category = std::move(todo->exact_category);
    project->Category = todo->category ? *todo->category : ours ? std::string() : std::string(kImportedCategory);
    project->StartDate = DateText(todo->start_text, todo->start);
    project->EndDate = DateText(todo->end_text, todo->due);
    if (!project->Category.empty()) note_category(project->Category);
    std::vector<TTodo*>& children = tasks[static_cast<size_t>(todo - todos_.data())];
    SortByOrder(children);
    project->Tasks.Reserve(children.size());
    for (TTodo* child : children) {
      auto task =
          std::make_unique<TTask>(child->done, std::move(child->exact_summary ? *child->exact_summary : child->summary),
                                  std::move(child->exact_notes ? *child->exact_notes : child->notes),
                                  DateText(child->start_text, child->start), DateText(child->end_text, child->due));
      std::string entry_text = task->Name;
      project->Tasks.Add(std::move(entry_text), std::move(task));
    }
    records_.projects.push_back(std::move(project));
  }
  records_.categories = categories_ ? std::move(*categories_) : std::move(seen_categories);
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
  for (TEvent& event : events_) events.push_back(&event);
  SortByOrder(events);
  std::unordered_set<std::string> planned;
  for (TEvent* event : events) {
    if (event->day && event->hour) {
      records_.hours.push_back(
          std::make_unique<TToDoHour>(*event->day, *event->hour, event->exact_summary.value_or(event->summary)));
      planned.insert(platform::LowerAscii(PlannerKey(*event->day, *event->hour)));
    }
  }
  for (TEvent* event : events)
    if (!(event->day && event->hour)) PlanEvent(*event, planned);
}

TImportRecords TCalendarReader::Read() {
  ReadComponents();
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
