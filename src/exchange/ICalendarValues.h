#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "exchange/ZoneRules.h"

namespace exchange::ical {

// A whole number as the text holds it and nothing else; none otherwise.
std::optional<long> NumberOf(std::string_view text);

// Seconds of an iCalendar DURATION ("PT1H30M", "P1D", "-PT15M"); none for
// anything else.
std::optional<int64_t> DurationSeconds(std::string_view text);

// How many times after the first an RRULE repeats an event that starts at
// `start`; none when it repeats without end.
std::optional<int64_t> RepeatsOf(std::string_view rule, const TDateTimeValue& start);

}  // namespace exchange::ical
