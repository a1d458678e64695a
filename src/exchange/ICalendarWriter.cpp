/*
 * Writes projects, their tasks and planner hours as one VCALENDAR, piece by piece, to a text sink.
 * WriteICalendar sets the order: calendar properties and categories, planner entries with no
 * usable day or hour as calendar-level exact texts, an optional time zone component, a VTODO per
 * project followed by one per task, then a VEVENT per dated hour. Every line goes through
 * TCalendarOut, which buffers the text, hands it to the sink after a record once the buffer
 * reaches kPieceBytes, and needs a final Flush. UIDs join a record's index with a hash of its
 * texts, so the same data gives the same UIDs.
 */
#include "exchange/ICalendarWriter.h"

#include <cstdio>
#include <ctime>
#include <set>

#include "exchange/CivilDate.h"
#include "exchange/ContentLines.h"
#include "exchange/ICalendarFormat.h"
#include "exchange/SystemZone.h"

namespace exchange {
namespace {

// Buffer size at which a finished record hands the text to the sink; one record may push the
// buffer past it.
constexpr size_t kPieceBytes = 256 * 1024;

// A 64-bit FNV-1a hash: UIDs must be the same for the same files on every
// machine, which std::hash does not promise.
uint64_t Fnv1a(std::initializer_list<std::string_view> texts) {
  uint64_t hash = 0xcbf29ce484222325ULL;
  for (std::string_view text : texts) {
    for (char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
    hash = (hash ^ 0xFF) * 0x100000001b3ULL;  // so that "ab","c" and "a","bc" differ
  }
  return hash;
}

std::string Hex(uint64_t value) {
  char text[24];
  // Sixteen lowercase hex digits, zero-padded, so the hash part of every UID has the same length.
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

std::string UtcStamp(int64_t seconds) { return LocalDateTime(seconds) + "Z"; }

class TCalendarOut {
 public:
  // The sink and settings are held by reference and must outlive this object; the DTSTAMP line is
  // built once from settings.stamp_utc and reused by every component.
  TCalendarOut(const datafiles::TextSink& sink, const TExchangeSettings& settings)
      : sink_(sink), settings_(settings), stamp_("DTSTAMP:" + UtcStamp(settings.stamp_utc)) {}

  void Line(std::string_view line) { AppendFoldedLine(out_, line); }

  void Line(std::string_view name, std::string_view value) {
    const size_t begin = Begin(name);
    out_.append(value);
    EndLine(out_, begin);
  }

  // A TEXT property; where it cannot say the text exactly, the exact text
  // follows under `exact_name`.
  void Text(std::string_view name, std::string_view text, std::string_view exact_name) {
    const size_t begin = Begin(name);
    const bool lossless = AppendEscapedText(out_, text);
    EndLine(out_, begin);
    // The exact copy is added only when escaping lost something, so ordinary text yields a single
    // line.
    if (!lossless) Exact(exact_name, text);
  }

  void Exact(std::string_view name, std::string_view text) {
    const size_t begin = Begin(name);
    AppendExactText(out_, text);
    EndLine(out_, begin);
  }

  void Stamp() { Line(stamp_); }

  // The stored date texts, and the dates they stand for where they are
  // dates. DUE must be later than DTSTART, so a start that is not earlier
  // than the end is said only in the stored text.
  void Dates(const std::string& start_text, const std::string& end_text) {
    const auto start = ParseStoredDate(settings_.date_pattern, start_text);
    const auto end = ParseStoredDate(settings_.date_pattern, end_text);
    // With start 5 March and end 2 March, only DUE is written, plus both stored texts; a start
    // that does not parse survives only as its stored text.
    if (start && (!end || DaysFromCivil(*start) < DaysFromCivil(*end))) Line("DTSTART;VALUE=DATE", BasicDate(*start));
    if (end) Line("DUE;VALUE=DATE", BasicDate(*end));
    if (!start_text.empty()) Exact(ical::kStart, start_text);
    if (!end_text.empty()) Exact(ical::kEnd, end_text);
  }

  void Order(int index) { Line(ical::kOrder, std::to_string(index)); }

  void RecordDone() {
    // The size is checked only here, between records, so each sink call ends at a record boundary
    // except the last.
    if (out_.size() >= kPieceBytes) Flush();
  }

  void Flush() {
    if (!out_.empty()) sink_(out_);
    out_.clear();
  }

  // Text added through Raw goes in as given, without the folding that Line applies.
  std::string& Raw() { return out_; }

 private:
  // Appends "name:" and returns the line's start offset, so EndLine can work on the whole line
  // from there.
  size_t Begin(std::string_view name) {
    const size_t begin = out_.size();
    out_.append(name);
    out_ += ':';
    return begin;
  }

  const datafiles::TextSink& sink_;
  const TExchangeSettings& settings_;
  std::string stamp_;
  std::string out_;
};

void WriteProject(TCalendarOut& out, const TProject& project, int index) {
  // The fourth project gets "tarvik-p3-" and 16 hex digits hashed from its name and category. Its
  // tasks add "-t<n>-" and a hash of their own name, and point back to the project with
  // RELATED-TO.
  const std::string uid = "tarvik-p" + std::to_string(index) + "-" + Hex(Fnv1a({project.Name, project.Category}));
  out.Line("BEGIN:VTODO");
  out.Line("UID", uid);
  out.Stamp();
  out.Text("SUMMARY", project.Name, ical::kSummary);
  if (!project.Category.empty()) out.Text("CATEGORIES", project.Category, ical::kCategory);
  out.Dates(project.StartDate, project.EndDate);
  out.Line("PERCENT-COMPLETE", std::to_string(project.PercentDone()));
  out.Order(index);
  out.Line("END:VTODO");
  out.RecordDone();
  for (int t = 0; t < project.Tasks.Count(); ++t) {
    const TTask& task = *project.Tasks.Objects(t);
    out.Line("BEGIN:VTODO");
    out.Line("UID", uid + "-t" + std::to_string(t) + "-" + Hex(Fnv1a({task.Name})));
    out.Stamp();
    out.Line("RELATED-TO;RELTYPE=PARENT", uid);
    out.Text("SUMMARY", task.Name, ical::kSummary);
    if (!task.Notes.empty()) out.Text("DESCRIPTION", task.Notes, ical::kDescription);
    out.Dates(task.StartDate, task.EndDate);
    out.Line("STATUS", task.Done ? "COMPLETED" : "NEEDS-ACTION");
    out.Order(t);
    out.Line("END:VTODO");
    out.RecordDone();
  }
}

// A parameter value holding ":", ";" or "," must be quoted.
std::string ParameterValue(const std::string& value) {
  return value.find_first_of(":;,") == std::string::npos ? value : "\"" + value + "\"";
}

std::string LocalDateTime(const TCivilDate& date, int hour) {
  char text[16];
  std::snprintf(text, sizeof text, "T%02d0000", hour);
  return BasicDate(date) + text;
}

// Planner entries whose day or hour is no date or time, on the calendar.
void WriteUndatedHours(TCalendarOut& out, const THours& hours, const TExchangeSettings& settings) {
  for (int i = 0; i < hours.Count(); ++i) {
    const TToDoHour& entry = *hours.Objects(i);
    // Entries WriteHour can place are skipped here. The rest are written as exact texts, with
    // their index i under the undated order property.
    if (ParseStoredDate(settings.date_pattern, entry.Day) && SlotHourOfCaption(entry.Hour)) continue;
    out.Exact(ical::kUndatedDay, entry.Day);
    out.Exact(ical::kUndatedHour, entry.Hour);
    out.Exact(ical::kUndatedAction, entry.Action);
    out.Line(ical::kUndatedOrder, std::to_string(i));
  }
}

void WriteHour(TCalendarOut& out, const TToDoHour& entry, int index, const TExchangeSettings& settings) {
  const auto day = ParseStoredDate(settings.date_pattern, entry.Day);
  const auto slot = SlotHourOfCaption(entry.Hour);
  if (!day || !slot) return;
  out.Line("BEGIN:VEVENT");
  out.Line("UID", "tarvik-h" + std::to_string(index) + "-" + Hex(Fnv1a({entry.Day, entry.Hour})));
  out.Stamp();
  // The slot runs from 1 to 24, so "12:00 PM" (24) starts at hour 0 of the next day. "11:00 PM"
  // (23) starts at 23, and its one-hour end rolls to hour 0 of the next day.
  const int64_t start_days = DaysFromCivil(*day) + *slot / 24;
  const int start_hour = *slot % 24;
  const int64_t end_days = start_days + (start_hour + 1) / 24;
  // With a zone name the times are local to that TZID; without one they carry no zone at all.
  const std::string zone = settings.zone_name ? ";TZID=" + ParameterValue(*settings.zone_name) : std::string();
  out.Line("DTSTART" + zone, LocalDateTime(CivilFromDays(start_days), start_hour));
  out.Line("DTEND" + zone, LocalDateTime(CivilFromDays(end_days), (start_hour + 1) % 24));
  out.Text("SUMMARY", entry.Action, ical::kSummary);
  out.Exact(ical::kDay, entry.Day);
  out.Exact(ical::kHour, entry.Hour);
  out.Order(index);
  out.Line("END:VEVENT");
  out.RecordDone();
}

// The years the planner entries fall in, for the zone's offsets.
std::set<int> YearsPlanned(const THours& hours, const TExchangeSettings& settings) {
  std::set<int> years;
  for (int i = 0; i < hours.Count(); ++i) {
    const TToDoHour& entry = *hours.Objects(i);
    if (!SlotHourOfCaption(entry.Hour)) continue;
    if (const auto day = ParseStoredDate(settings.date_pattern, entry.Day)) {
      years.insert(day->year);
      if (day->month == 12 && day->day == 31) years.insert(day->year + 1);  // its last slot is in the next year
    }
  }
  return years;
}

}  // namespace

// Reads captions such as "9:00 AM", "12:00 M" or "3:00 PM" as slot hours from 1 to 24: AM hours
// stay as they are, noon is 12 and PM adds 12, so "12:00 PM" is 24. "12:00 AM" and any caption
// with other text give none.
std::optional<int> SlotHourOfCaption(std::string_view caption) {
  int hour = 0;
  size_t at = 0;
  while (at < caption.size() && at < 2 && caption[at] >= '0' && caption[at] <= '9')
    hour = hour * 10 + (caption[at++] - '0');
  if (at == 0 || hour < 1 || hour > 12) return std::nullopt;
  const std::string_view rest = caption.substr(at);
  if (rest == ":00 AM" && hour < 12) return hour;
  if (rest == ":00 M" && hour == 12) return 12;
  if (rest == ":00 PM") return hour + 12;
  return std::nullopt;
}

void WriteICalendar(const TProjects& projects, const THours& hours, const TExchangeSettings& settings,
                    const datafiles::TextSink& sink) {
  TCalendarOut out(sink, settings);
  out.Line("BEGIN:VCALENDAR");
  out.Line("VERSION:2.0");
  out.Line("PRODID", ical::kProductId);
  out.Line("CALSCALE:GREGORIAN");
  out.Line(ical::kCategoryCount, std::to_string(projects.Categories.Count()));
  for (int i = 0; i < projects.Categories.Count(); ++i) out.Exact(ical::kCategory, projects.Categories.Strings(i));
  WriteUndatedHours(out, hours, settings);
  // The years come from the same entries WriteHour places, including the following year for 31
  // December.
  if (settings.zone_name) out.Raw() += SystemZoneComponent(*settings.zone_name, YearsPlanned(hours, settings));
  for (int i = 0; i < projects.Count(); ++i) WriteProject(out, *projects.Objects(i), i);
  for (int i = 0; i < hours.Count(); ++i) WriteHour(out, *hours.Objects(i), i, settings);
  out.Line("END:VCALENDAR");
  // The final flush sends whatever remains, including a tail smaller than kPieceBytes.
  out.Flush();
}

}  // namespace exchange
