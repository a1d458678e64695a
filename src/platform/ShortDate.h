#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The user's short date pattern in the notation the data files were written
// with: M, MM, d, dd, yy, yyyy and literal separators. Taken from the locale's
// LC_TIME (glibc's D_FMT) without padding, so en_US gives "M/d/yyyy"; a locale
// that says nothing (C, POSIX) gives "M/d/yyyy" too.
std::string ShortDateFormat();

// Maps a strftime date pattern such as "%m/%d/%Y" onto the notation above.
std::string ShortDatePatternFromStrftime(std::string_view strftime_format);

// Formats a calendar date with such a pattern ("M/d/yyyy": 12/13/2007).
std::string FormatDate(std::string_view pattern, int year, int month, int day);

struct TCalendarDate {
  int year, month, day;
  auto operator<=>(const TCalendarDate&) const = default;
};

// Reads a date written with such a pattern, as the date field stores it
// (blanks before a number allowed: " 7/ 5/2008"); none for a text that is no
// date of that pattern or a day that does not exist. A two-digit year is
// taken as 20yy.
std::optional<TCalendarDate> ParseDate(std::string_view pattern, std::string_view text);

// Formats with ShortDateFormat().
std::string FormatShortDate(int year, int month, int day);

}  // namespace platform
