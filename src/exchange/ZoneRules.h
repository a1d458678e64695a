#pragma once
#include <functional>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "exchange/CivilDate.h"
#include "exchange/ContentLines.h"

namespace exchange {

// A DATE or DATE-TIME value of iCalendar as written: all-day, in UTC, in a
// named zone, or floating (local wherever it is read).
struct TDateTimeValue {
  TCivilDate date;
  bool all_day = false;
  int64_t second_of_day = 0;
  bool utc = false;
  std::string tzid;

  int64_t Seconds() const { return DaysFromCivil(date) * 86400 + second_of_day; }
};
std::optional<TDateTimeValue> ParseDateTimeValue(const TContentLine& line);
// The same for a bare value ("20071213T090000Z", as RRULE's UNTIL has it).
std::optional<TDateTimeValue> ParseDateTimeText(std::string_view text);

// The offsets of one VTIMEZONE: each STANDARD or DAYLIGHT observance with
// its onset and, as zones are written, a yearly rule for the onset
// (FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU) or further onsets as RDATE.
class TZoneRules {
 public:
  struct Observance {
    int64_t first_onset = 0;  // local seconds, in the offset before it
    int32_t offset_from = 0;
    int32_t offset_to = 0;
    int by_month = 0;    // 0: no yearly rule
    int by_week = 0;     // 1 to 5 from the month's start, -1 to -5 from its end
    int by_weekday = 0;  // 0 = Sunday
    std::optional<int64_t> until;
    std::vector<int64_t> more_onsets;
  };

  void Add(Observance observance) { observances_.push_back(std::move(observance)); }
  // The offset that applies at a local time; none when the zone has no
  // observance that has begun by then.
  std::optional<int32_t> OffsetAtLocal(int64_t local_seconds) const;

 private:
  std::vector<Observance> observances_;
};

// Reads TZOFFSETFROM/TZOFFSETTO ("+0100", "-053000"); none for anything else.
std::optional<int32_t> ParseUtcOffset(std::string_view text);
// Calls `part` with each NAME=value part of an RRULE ("FREQ=YEARLY;BYMONTH=3"),
// the name in upper case; a part without "=" is passed over.
void ForEachRulePart(std::string_view rule,
                     const std::function<void(const std::string& name, std::string_view value)>& part);
// Reads the parts of a yearly RRULE the zones use into `observance`.
void ReadYearlyRule(std::string_view rule, TZoneRules::Observance& observance);

// The local time of the system a value stands for: converted from UTC or
// from its zone, or taken as it stands when floating or in a zone that
// the file does not describe.
int64_t SystemLocalSeconds(const TDateTimeValue& value, const std::map<std::string, TZoneRules>& zones);

}  // namespace exchange
