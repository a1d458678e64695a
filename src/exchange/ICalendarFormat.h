#pragma once
#include <string_view>

// The names our iCalendar files give what the standard properties cannot
// say exactly; every record still carries its values in the standard ones.
namespace exchange::ical {

inline constexpr std::string_view kProductId = "-//Project Tarvik//EN";
// On the calendar: how many categories follow, then one per category, in
// the model's order, those without projects included. On a project: its
// exact category, where CATEGORIES could not hold it.
inline constexpr std::string_view kCategoryCount = "X-TARVIK-CATEGORY-COUNT";
inline constexpr std::string_view kCategory = "X-TARVIK-CATEGORY";
// On a record: its place among its kind (projects, the project's tasks,
// planner entries), which calendar servers do not keep.
inline constexpr std::string_view kOrder = "X-TARVIK-ORDER";
// The stored date texts, as they stand.
inline constexpr std::string_view kStart = "X-TARVIK-START";
inline constexpr std::string_view kEnd = "X-TARVIK-END";
// A planner entry's day and hour texts, which make its key.
inline constexpr std::string_view kDay = "X-TARVIK-DAY";
inline constexpr std::string_view kHour = "X-TARVIK-HOUR";
// On the calendar, one after the other for each planner entry whose day
// or hour is no date or time: a VEVENT must have a start, and calendar
// programs refuse one without.
inline constexpr std::string_view kUndatedDay = "X-TARVIK-UNDATED-DAY";
inline constexpr std::string_view kUndatedHour = "X-TARVIK-UNDATED-HOUR";
inline constexpr std::string_view kUndatedAction = "X-TARVIK-UNDATED-ACTION";
inline constexpr std::string_view kUndatedOrder = "X-TARVIK-UNDATED-ORDER";
// The exact text of SUMMARY, DESCRIPTION or a project's category where
// the standard property could not hold it (a CR, a control character).
inline constexpr std::string_view kSummary = "X-TARVIK-SUMMARY";
inline constexpr std::string_view kDescription = "X-TARVIK-DESCRIPTION";

}  // namespace exchange::ical
