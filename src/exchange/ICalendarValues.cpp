/*
 * Parses iCalendar value texts: plain whole numbers, DURATION values and the repeat count of an
 * RRULE. RepeatsOf reads the rule's parts through ForEachRulePart, using NumberOf for COUNT and
 * INTERVAL. Without COUNT, it steps dates forward from the start with the civil-date helpers until
 * it passes UNTIL.
 */
#include "exchange/ICalendarValues.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "exchange/CivilDate.h"
#include "platform/Text.h"

namespace exchange::ical {

std::optional<long> NumberOf(std::string_view text) {
  long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars must consume the whole text, so "12a", " 12", "+12" and the empty text all give
  // none.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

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
    // A unit letter with no digits before it, or any other letter, rejects the text; "PT1H30M"
    // gives 3600 + 30*60 = 5400.
    if (unit == 0 || !digits) return std::nullopt;
    total += number * unit;
    number = 0;
    digits = false;
  }
  return negative ? -total : total;
}

std::optional<int64_t> RepeatsOf(std::string_view rule, const TDateTimeValue& start) {
  std::optional<int64_t> count;
  std::optional<TDateTimeValue> until;
  std::string frequency;
  int64_t interval = 1;
  ForEachRulePart(rule, [&](const std::string& key, std::string_view value) {
    if (key == "COUNT") count = NumberOf(value);
    if (key == "INTERVAL") interval = std::max(1L, NumberOf(value).value_or(1));
    if (key == "FREQ") frequency = platform::UpperAscii(value);
    if (key == "UNTIL") until = ParseDateTimeText(value);
  });
  // COUNT wins over UNTIL and includes the first occurrence, so COUNT=5 gives 4 and COUNT=0 gives
  // 0.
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
      // A day the month lacks is passed over without counting: monthly from 31 January, step 1
      // lands on 31 February and is skipped, step 2 counts 31 March.
      if (date.day > DaysInMonth(date.year, date.month)) continue;
    } else {
      break;
    }
    // An occurrence exactly at UNTIL still counts: DAILY with INTERVAL=2 from the 1st until the
    // 7th at the same time counts the 3rd, 5th and 7th, giving 3.
    if (DaysFromCivil(date) * 86400 + start.second_of_day > last) break;
    ++repeats;
  }
  return repeats;
}

}  // namespace exchange::ical
