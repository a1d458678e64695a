/*
 * Converts between calendar dates and a count of days since 1970-01-01, and reads date texts
 * written with a short date pattern. DaysFromCivil and CivilFromDays undo each other. Both work in
 * 400-year eras whose years start in March, so a leap day falls last in its year. ParseStoredDate
 * uses DaysInMonth to reject days the month does not have.
 */
#include "platform/CivilDate.h"

namespace platform {

// The day counts follow Howard Hinnant's well-known civil calendar
// algorithms, valid far beyond any year a date field can hold.
int64_t DaysFromCivil(const TCivilDate& date) {
  // Years counted from March put January and February in the year before; for 1970-01-01 this
  // gives y 1969, era 4 and year_of_era 369.
  const int64_t y = date.year - (date.month <= 2 ? 1 : 0);
  // Division rounds toward zero, so a negative year steps down one more era.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t year_of_era = y - era * 400;
  // Days are counted from 1 March, with January as shifted month 10: (153*10+2)/5 = 306 for 1
  // January.
  const int64_t day_of_year = (153 * (date.month + (date.month > 2 ? -3 : 9)) + 2) / 5 + date.day - 1;
  const int64_t day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  // Traced for 1970-01-01, day_of_era = 369*365 + 92 - 3 + 306 = 135080, and 4*146097 + 135080 -
  // 719468 = 0.
  return era * 146097 + day_of_era - 719468;
}

TCivilDate CivilFromDays(int64_t days) {
  days += 719468;
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const int64_t day_of_era = days - era * 146097;
  const int64_t year_of_era = (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
  const int64_t day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  const int64_t shifted_month = (5 * day_of_year + 2) / 153;
  const int day = static_cast<int>(day_of_year - (153 * shifted_month + 2) / 5 + 1);
  // shifted_month 0 to 9 are March to December; 10 and 11 are January and February, which belong
  // to the next year.
  const int month = static_cast<int>(shifted_month < 10 ? shifted_month + 3 : shifted_month - 9);
  const int year = static_cast<int>(year_of_era + era * 400 + (month <= 2 ? 1 : 0));
  return {year, month, day};
}

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  // month must be 1 to 12; ParseStoredDate tests this before it calls here.
  return month == 2 && leap ? 29 : kDays[month - 1];
}

std::optional<TCivilDate> ParseStoredDate(std::string_view pattern, std::string_view text) {
  TCivilDate date;
  bool has_day = false, has_month = false, has_year = false;
  size_t at = 0;
  auto read_number = [&](size_t most_digits, int& value) {
    while (at < text.size() && text[at] == ' ') ++at;
    size_t digits = 0;
    value = 0;
    while (at < text.size() && digits < most_digits && text[at] >= '0' && text[at] <= '9') {
      value = value * 10 + (text[at++] - '0');
      ++digits;
    }
    return digits > 0;
  };
  // Each run of one letter is one field. A 'y' run longer than two reads four digits, while 'M'
  // and 'd' read at most two digits whatever the run. Any other character must appear run times,
  // with no blanks skipped. For "M/d/yyyy" and " 7/ 5/2008" this gives month 7, day 5 and year
  // 2008.
  for (size_t i = 0; i < pattern.size();) {
    const char letter = pattern[i];
    size_t run = 1;
    while (i + run < pattern.size() && pattern[i + run] == letter) ++run;
    i += run;
    switch (letter) {
      case 'M':
        if (!read_number(2, date.month)) return std::nullopt;
        has_month = true;
        break;
      case 'd':
        if (!read_number(2, date.day)) return std::nullopt;
        has_day = true;
        break;
      case 'y': {
        int year = 0;
        if (!read_number(run <= 2 ? 2 : 4, year)) return std::nullopt;
        // Two-digit years as the short date format reads them: up to 29 in
        // this century, from 30 in the last.
        date.year = run <= 2 ? (year < 30 ? 2000 + year : 1900 + year) : year;
        has_year = true;
        break;
      }
      default:
        for (size_t k = 0; k < run; ++k, ++at)
          if (at >= text.size() || text[at] != letter) return std::nullopt;
    }
  }
  while (at < text.size() && text[at] == ' ') ++at;
  // Trailing blanks pass, but any other leftover text fails; a field named twice keeps its last
  // value.
  if (at != text.size() || !has_day || !has_month || !has_year) return std::nullopt;
  // A year of 0 fails as well.
  if (date.year < 1 || date.month < 1 || date.month > 12 || date.day < 1 ||
      date.day > DaysInMonth(date.year, date.month))
    return std::nullopt;
  return date;
}

}  // namespace platform
