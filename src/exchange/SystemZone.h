#pragma once
#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "exchange/CivilDate.h"

namespace exchange {

// The system's time zone as the C library applies it: named by TZ, or else
// by the zone file /etc/localtime leads to.

// The zone's name ("Europe/Berlin"), none when the system does not say.
std::optional<std::string> SystemZoneName();

// The zone's VTIMEZONE component for `tzid`, with the offsets (and their
// changes) the zone has in `years`. Empty when `years` is.
std::string SystemZoneComponent(const std::string& tzid, const std::set<int>& years);

// A moment (seconds since 1970 UTC) as the system's local date and hour.
struct TLocalHour {
  TCivilDate date;
  int hour = 0;
  int minute = 0;
  int second = 0;
};
TLocalHour SystemLocalTime(int64_t utc_seconds);

// "20080705T143000", iCalendar's form of a time counted in seconds from
// 1970-01-01 0:00 (of local time or of UTC, whichever the caller counts).
std::string LocalDateTime(int64_t local_seconds);

}  // namespace exchange
