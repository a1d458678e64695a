#pragma once
#include <compare>
#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

// A day of the proleptic Gregorian calendar.
struct TCivilDate {
  int year = 1970;
  int month = 1;
  int day = 1;
  auto operator<=>(const TCivilDate&) const = default;
};

// Days since 1970-01-01, and back.
int64_t DaysFromCivil(const TCivilDate& date);
TCivilDate CivilFromDays(int64_t days);
int DaysInMonth(int year, int month);

// Reads a stored date text with the short date pattern it was written with
// ("M/d/yyyy"). The date fields pad unfilled digits with blanks (" 7/ 5/2008"),
// so blanks before a number are passed over. None for a text that is no
// date of that pattern: blank, cut short, edited by hand, or a day the month
// does not have.
std::optional<TCivilDate> ParseStoredDate(std::string_view pattern, std::string_view text);

}  // namespace platform
