#include "find/FindIndex.h"

#include <algorithm>
#include <optional>
#include <tuple>

#include "find/FindFolding.h"
#include "platform/CivilDate.h"
#include "platform/ShortDate.h"

namespace find {
namespace {

constexpr std::string_view kPlaceSeparator = " \u203A ";
constexpr std::string_view kTextSeparator = " \u2014 ";
// Notes can be long; the line shows this much of them on each side of the
// match.
constexpr size_t kExcerptContext = 40;

// Planned hours in the order of the calendar: by day, then by the hour's row.
// A day that is no date of the short date format comes last.
std::vector<int> HoursInCalendarOrder(const THours& hours) {
  const std::string pattern = platform::ShortDateFormat();
  std::vector<std::string> captions;
  for (int row = 1; row <= 24; ++row) captions.push_back(HourCaption(row));
  std::vector<std::tuple<std::optional<platform::TCivilDate>, int, int>> keyed;
  keyed.reserve(hours.Count());
  for (int i = 0; i < hours.Count(); ++i) {
    const TToDoHour& hour = *hours.Objects(i);
    const int row = static_cast<int>(std::find(captions.begin(), captions.end(), hour.Hour) - captions.begin()) + 1;
    keyed.emplace_back(platform::ParseStoredDate(pattern, hour.Day), row, i);
  }
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    const auto& [day_a, row_a, i_a] = a;
    const auto& [day_b, row_b, i_b] = b;
    if (day_a.has_value() != day_b.has_value()) return day_a.has_value();
    if (day_a != day_b) return *day_a < *day_b;
    return row_a < row_b;
  });
  std::vector<int> order;
  order.reserve(keyed.size());
  for (const auto& entry : keyed) order.push_back(std::get<2>(entry));
  return order;
}

// A line break would end the window's one-line row; a blank of the same
// length keeps every offset.
std::string OneLine(std::string_view text) {
  std::string line(text);
  std::replace(line.begin(), line.end(), '\r', ' ');
  std::replace(line.begin(), line.end(), '\n', ' ');
  return line;
}

bool ContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The part of `text` around the span, cut at whole characters, with "…"
// where something was left out; the span's offset is moved to match.
std::string Excerpt(std::string_view text, TTextSpan& span) {
  size_t from = span.offset > kExcerptContext ? span.offset - kExcerptContext : 0;
  size_t to = std::min(text.size(), span.offset + span.length + kExcerptContext);
  while (from > 0 && ContinuationByte(text[from])) --from;
  while (to < text.size() && ContinuationByte(text[to])) ++to;
  std::string excerpt = from > 0 ? "\u2026" : "";
  span.offset = span.offset - from + excerpt.size();
  excerpt += OneLine(text.substr(from, to - from));
  if (to < text.size()) excerpt += "\u2026";
  return excerpt;
}

}  // namespace

TFindIndex::TFindIndex(const TProjects& projects, const THours& hours) : projects_(projects), hours_(hours) {
  for (int c = 0; c < projects.Categories.Count(); ++c)
    AddEntry(TFoundKind::Category, c, -1, false, projects.Categories.Strings(c));
  for (int p = 0; p < projects.Count(); ++p) {
    const TProject& project = *projects.Objects(p);
    AddEntry(TFoundKind::Project, p, -1, false, project.Name);
    for (int t = 0; t < project.Tasks.Count(); ++t) {
      const TTask& task = *project.Tasks.Objects(t);
      AddEntry(TFoundKind::Task, p, t, false, task.Name);
      AddEntry(TFoundKind::Task, p, t, true, task.Notes);
    }
  }
  for (const int h : HoursInCalendarOrder(hours)) AddEntry(TFoundKind::PlannedHour, h, -1, false, hours.Objects(h)->Action);
}

void TFindIndex::AddEntry(TFoundKind kind, int index, int task, bool notes, std::string_view text) {
  if (!text.empty()) entries_.push_back({kind, index, task, notes, FoldForFind(text)});
}

std::vector<TFound> TFindIndex::Find(std::string_view typed) const {
  std::vector<TFound> found;
  const std::string folded = FoldForFind(typed);
  if (folded.empty()) return found;
  for (const TEntry& entry : entries_) {
    const size_t at = entry.folded.find(folded);
    if (at == std::string::npos) continue;
    // A task whose description and notes both hold the text is listed once,
    // by its description.
    if (entry.notes && !found.empty() && found.back().kind == TFoundKind::Task && found.back().index == entry.index &&
        found.back().task == entry.task)
      continue;
    found.push_back({entry.kind, entry.index, entry.task, entry.notes, at, folded.size()});
  }
  return found;
}

TFoundLine TFindIndex::Describe(const TFound& found) const {
  TFoundLine line;
  // The text the match is in ends the line; `matched` is that text.
  auto end_with = [&](std::string_view matched) {
    TTextSpan span = OriginalSpan(matched, found.folded_offset, found.folded_length);
    std::string shown = found.in_notes || found.kind == TFoundKind::PlannedHour ? Excerpt(matched, span) : OneLine(matched);
    line.mark_offset = line.text.size() + span.offset;
    line.mark_length = span.length;
    line.text += shown;
  };
  auto place = [&](std::string_view step) {
    line.text += OneLine(step);
    line.text += kPlaceSeparator;
  };
  switch (found.kind) {
    case TFoundKind::Category: end_with(projects_.Categories.Strings(found.index)); break;
    case TFoundKind::Project: {
      const TProject& project = *projects_.Objects(found.index);
      place(project.Category);
      end_with(project.Name);
      break;
    }
    case TFoundKind::Task: {
      const TProject& project = *projects_.Objects(found.index);
      const TTask& task = *project.Tasks.Objects(found.task);
      place(project.Category);
      place(project.Name);
      if (!found.in_notes) {
        end_with(task.Name);
        break;
      }
      line.text += OneLine(task.Name);
      line.text += kTextSeparator;
      end_with(task.Notes);
      break;
    }
    case TFoundKind::PlannedHour: {
      const TToDoHour& hour = *hours_.Objects(found.index);
      place("Calendar");
      place(hour.Day);
      line.text += OneLine(hour.Hour);
      line.text += kTextSeparator;
      end_with(hour.Action);
      break;
    }
  }
  return line;
}

}  // namespace find
