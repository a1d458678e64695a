#pragma once
#include <cstdint>
#include <string_view>

namespace exchange::ical {

// The names the reader acts on. A file has a million lines or more: each
// line's name is looked up once, and the reader switches on the result.
enum class TName : uint8_t {
  kOther,
  kBegin,
  kEnd,
  kUid,
  kRelatedTo,
  kSummary,
  kDescription,
  kCategories,
  kDtStart,
  kDue,
  kDtEnd,
  kDuration,
  kRRule,
  kRDate,
  kStatus,
  kCompleted,
  kTzId,
  kTzOffsetFrom,
  kTzOffsetTo,
  kOurSummary,
  kOurDescription,
  kOurCategory,
  kOurCategoryCount,
  kOurStart,
  kOurEnd,
  kOurDay,
  kOurHour,
  kOurOrder,
  kUndatedDay,
  kUndatedHour,
  kUndatedAction,
  kUndatedOrder,
};

// The name's entry above, or kOther for a name the reader does not act on.
// Names are compared as they stand: the line reader has made them upper case.
TName NameOf(std::string_view name);

// The components whose lines the reader takes.
enum class TComponent : uint8_t { kCalendar, kTodo, kEvent, kZone, kOther };

TComponent ComponentOf(std::string_view name);

}  // namespace exchange::ical
