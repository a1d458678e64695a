/*
 * Parses the iCalendar date-time, UTC-offset and RRULE texts of zones and events, and tells which
 * offset a zone has at a local time. OffsetAtLocal takes the observance whose onset is the latest
 * not after that time. It weighs first onsets, RDATE onsets, and yearly-rule onsets of that year
 * and the year before. SystemLocalSeconds uses it to turn a zoned value into UTC and then into the
 * system's local time.
 */
#include "exchange/ZoneRules.h"

#include <algorithm>
#include <charconv>

#include "exchange/SystemZone.h"
#include "platform/Text.h"

namespace exchange {
namespace {

bool ReadDigits(std::string_view text, size_t at, size_t count, int& value) {
  // A text too short for the field fails here, so callers check no lengths before reading each
  // field.
  if (at + count > text.size()) return false;
  value = 0;
  for (size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
  }
  return true;
}

// The double modulo keeps the result in 0 to 6 (0 = Sunday) for negative day counts too.
int WeekdayOf(int64_t days) { return static_cast<int>(((days + 4) % 7 + 7) % 7); }  // 1970-01-01 was a Thursday

// The day of the `week`th `weekday` of a month: 2 and Sunday give the
// second Sunday, -1 the last.
int64_t NthWeekdayOfMonth(int year, int month, int week, int weekday) {
  if (week > 0) {
    const int64_t first = DaysFromCivil({year, month, 1});
    // March 2024 starts on a Friday (5): the second Sunday is day 1 + (0 - 5 + 7) % 7 + 7, that is
    // March 10.
    return first + (weekday - WeekdayOf(first) + 7) % 7 + 7 * (week - 1);
  }
  const int64_t last = DaysFromCivil({year, month, DaysInMonth(year, month)});
  // March 2024 ends on a Sunday, so the last Sunday (-1) is the 31st itself: (0 - 0 + 7) % 7 is 0.
  return last - (WeekdayOf(last) - weekday + 7) % 7 - 7 * (-week - 1);
}

}  // namespace

std::optional<TDateTimeValue> ParseDateTimeValue(const TContentLine& line) {
  auto value = ParseDateTimeText(line.value);
  // Only zoned local times take TZID; UTC and all-day values ignore it.
  if (value && !value->utc && !value->all_day) value->tzid = line.Parameter("TZID");
  return value;
}

std::optional<TDateTimeValue> ParseDateTimeText(std::string_view text) {
  TDateTimeValue value;
  if (!ReadDigits(text, 0, 4, value.date.year) || !ReadDigits(text, 4, 2, value.date.month) ||
      !ReadDigits(text, 6, 2, value.date.day))
    return std::nullopt;
  if (value.date.year < 1 || value.date.month < 1 || value.date.month > 12 || value.date.day < 1 ||
      value.date.day > DaysInMonth(value.date.year, value.date.month))
    return std::nullopt;
  if (text.size() == 8) {
    value.all_day = true;
    return value;
  }
  int hour = 0, minute = 0, second = 0;
  // A second of 60 passes, as a leap second, and is folded to 59 below.
  if (text.size() < 15 || text[8] != 'T' || !ReadDigits(text, 9, 2, hour) || !ReadDigits(text, 11, 2, minute) ||
      !ReadDigits(text, 13, 2, second) || hour > 23 || minute > 59 || second > 60)
    return std::nullopt;
  value.second_of_day = hour * 3600 + minute * 60 + std::min(second, 59);
  // Sixteen characters must end in 'Z'; every other length but 15 is refused on the next line.
  value.utc = text.size() == 16 && text[15] == 'Z';
  if (!value.utc && text.size() != 15) return std::nullopt;
  return value;
}

std::optional<int32_t> ParseUtcOffset(std::string_view text) {
  if (text.size() != 5 && text.size() != 7) return std::nullopt;
  if (text[0] != '+' && text[0] != '-') return std::nullopt;
  int hours = 0, minutes = 0, seconds = 0;
  if (!ReadDigits(text, 1, 2, hours) || !ReadDigits(text, 3, 2, minutes)) return std::nullopt;
  if (text.size() == 7 && !ReadDigits(text, 5, 2, seconds)) return std::nullopt;
  // "-053000" gives -(5*3600 + 30*60) = -19800.
  const int32_t magnitude = hours * 3600 + minutes * 60 + seconds;
  return text[0] == '-' ? -magnitude : magnitude;
}

void ForEachRulePart(std::string_view rule,
                     const std::function<void(const std::string& name, std::string_view value)>& part) {
  while (!rule.empty()) {
    // With no ';' left, find gives npos and min makes the part the rest of the text.
    const size_t end = std::min(rule.find(';'), rule.size());
    const std::string_view part_text = rule.substr(0, end);
    // Skips the ';'. After the last part, min clamps to the size, empties `rule` and ends the
    // loop.
    rule.remove_prefix(std::min(end + 1, rule.size()));
    const size_t equals = part_text.find('=');
    if (equals == std::string_view::npos) continue;
    part(platform::UpperAscii(part_text.substr(0, equals)), part_text.substr(equals + 1));
  }
}

void ReadYearlyRule(std::string_view rule, TZoneRules::Observance& observance) {
  static constexpr std::string_view kWeekdays[] = {"SU", "MO", "TU", "WE", "TH", "FR", "SA"};
  bool yearly = false;
  int month = 0, week = 0, weekday = -1;
  ForEachRulePart(rule, [&](const std::string& key, std::string_view value) {
    if (key == "FREQ") yearly = value == "YEARLY";
    if (key == "BYMONTH") std::from_chars(value.data(), value.data() + value.size(), month);
    // The weekday comes from the last two letters: "-1SU" gives Sunday and week -1, "2SU" week 2,
    // "SU" alone week 1. A leading '+' is stepped over because from_chars does not take it.
    if (key == "BYDAY" && value.size() >= 2) {
      for (int day = 0; day < 7; ++day)
        if (value.ends_with(kWeekdays[day])) weekday = day;
      const std::string_view number = value.substr(0, value.size() - 2);
      if (number.empty())
        week = 1;
      else
        std::from_chars(number.data() + (number[0] == '+'), number.data() + number.size(), week);
    }
    if (key == "UNTIL") {
      if (auto parsed = ParseDateTimeText(value)) observance.until = parsed->Seconds();
    }
  });
  // Another frequency, or a missing or out-of-range part, leaves by_month at 0. The observance
  // then counts only its first onset and RDATEs.
  if (yearly && month >= 1 && month <= 12 && weekday >= 0 && week != 0 && week >= -5 && week <= 5) {
    observance.by_month = month;
    observance.by_week = week;
    observance.by_weekday = weekday;
  }
}

std::optional<int32_t> TZoneRules::OffsetAtLocal(int64_t local_seconds) const {
  std::optional<int64_t> latest_onset;
  std::optional<int32_t> offset;
  auto consider = [&](int64_t onset, const Observance& observance) {
    // With `<=`, of two equal onsets the one considered first keeps its offset.
    if (onset > local_seconds || (latest_onset && onset <= *latest_onset)) return;
    latest_onset = onset;
    offset = observance.offset_to;
  };
  // Floors the division as LocalDateTime does, so a time before 1970 belongs to its own year.
  const int year = CivilFromDays((local_seconds >= 0 ? local_seconds : local_seconds - 86399) / 86400).year;
  for (const Observance& observance : observances_) {
    consider(observance.first_onset, observance);
    for (int64_t onset : observance.more_onsets) consider(onset, observance);
    if (observance.by_month == 0) continue;
    // Each yearly onset takes the first onset's time of day, kept within 0 to 86399 even when that
    // onset is negative.
    const int64_t time_of_day = ((observance.first_onset % 86400) + 86400) % 86400;
    // The year before counts too: in January, the latest onset, such as the last October's, lies
    // there.
    for (int y : {year - 1, year}) {
      const int64_t onset =
          NthWeekdayOfMonth(y, observance.by_month, observance.by_week, observance.by_weekday) * 86400 + time_of_day;
      // UNTIL is in UTC; in local time it is off by hours, which no rule
      // that ends months apart from its next onset notices.
      if (onset < observance.first_onset || (observance.until && onset > *observance.until + 86400)) continue;
      consider(onset, observance);
    }
  }
  return offset;
}

int64_t SystemLocalSeconds(const TDateTimeValue& value, const std::map<std::string, TZoneRules>& zones) {
  std::optional<int64_t> utc;
  if (value.utc) {
    utc = value.Seconds();
  } else if (!value.tzid.empty()) {
    if (const auto zone = zones.find(value.tzid); zone != zones.end())
      if (const auto offset = zone->second.OffsetAtLocal(value.Seconds())) utc = value.Seconds() - *offset;
  }
  if (!utc) return value.Seconds();
  const TLocalHour local = SystemLocalTime(*utc);
  // Counted like Seconds(): local seconds from 1970-01-01 0:00.
  return DaysFromCivil(local.date) * 86400 + local.hour * 3600 + local.minute * 60 + local.second;
}

}  // namespace exchange
