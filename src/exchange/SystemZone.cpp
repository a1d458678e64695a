/*
 * Reads the system's time zone through the C library and writes it as an iCalendar VTIMEZONE.
 * SystemZoneComponent probes each requested year with localtime_r, day by day, and halves each day
 * that holds an offset change down to its second. It then writes one STANDARD or DAYLIGHT
 * observance per change, and LocalDateTime formats their local onsets. SystemZoneName takes the
 * zone's name from TZ or from the /etc/localtime link, cut to what follows "zoneinfo/".
 */
#include "exchange/SystemZone.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "exchange/ContentLines.h"

namespace exchange {
namespace {

constexpr std::string_view kZoneInfo = "zoneinfo/";

// The last "zoneinfo/" counts, so "/usr/share/zoneinfo/Europe/Berlin" gives "Europe/Berlin"; a
// name without it comes back whole.
std::string AfterZoneInfo(std::string path) {
  const size_t at = path.rfind(kZoneInfo);
  return at == std::string::npos ? path : path.substr(at + kZoneInfo.size());
}

struct TOffsetAt {
  long offset = 0;  // seconds ahead of UTC
  bool daylight = false;
  std::string abbreviation;
};

TOffsetAt OffsetAt(int64_t utc_seconds) {
  const std::time_t moment = static_cast<std::time_t>(utc_seconds);
  std::tm local{};
  // When localtime_r fails, every field keeps its default: offset 0, not daylight, no
  // abbreviation.
  if (localtime_r(&moment, &local) == nullptr) return {};
  return {local.tm_gmtoff, local.tm_isdst > 0, local.tm_zone != nullptr ? local.tm_zone : ""};
}

std::string OffsetText(long offset) {
  const char sign = offset < 0 ? '-' : '+';
  const long magnitude = offset < 0 ? -offset : offset;
  char text[32];
  // Seconds are written only when the offset has them: 3600 gives "+0100", -19800 gives "-0530",
  // 3661 gives "+010101".
  if (magnitude % 60 != 0)
    std::snprintf(text, sizeof text, "%c%02ld%02ld%02ld", sign, magnitude / 3600, magnitude / 60 % 60, magnitude % 60);
  else
    std::snprintf(text, sizeof text, "%c%02ld%02ld", sign, magnitude / 3600, magnitude / 60 % 60);
  return text;
}


void AppendObservance(std::string& out, int64_t onset_utc, const TOffsetAt& before, const TOffsetAt& after) {
  const char* kind = after.daylight ? "DAYLIGHT" : "STANDARD";
  AppendFoldedLine(out, std::string("BEGIN:") + kind);
  // An observance begins at the local time of the offset it ends.
  AppendFoldedLine(out, "DTSTART:" + LocalDateTime(onset_utc + before.offset));
  AppendFoldedLine(out, "TZOFFSETFROM:" + OffsetText(before.offset));
  AppendFoldedLine(out, "TZOFFSETTO:" + OffsetText(after.offset));
  if (!after.abbreviation.empty()) AppendFoldedLine(out, "TZNAME:" + EscapeText(after.abbreviation));
  AppendFoldedLine(out, std::string("END:") + kind);
}

}  // namespace

std::string LocalDateTime(int64_t local_seconds) {
  // Floors the division so that times before 1970 fall on the day before: -1 gives days -1 and
  // second_of_day 86399, that is 1969-12-31 at 23:59:59.
  const int64_t days = local_seconds >= 0 ? local_seconds / 86400 : (local_seconds - 86399) / 86400;
  const int64_t second_of_day = local_seconds - days * 86400;
  char text[16];
  std::snprintf(text, sizeof text, "T%02d%02d%02d", static_cast<int>(second_of_day / 3600),
                static_cast<int>(second_of_day / 60 % 60), static_cast<int>(second_of_day % 60));
  return BasicDate(CivilFromDays(days)) + text;
}

std::optional<std::string> SystemZoneName() {
  if (const char* tz = std::getenv("TZ"); tz != nullptr) {
    std::string name = tz;
    if (name.starts_with(':')) name.erase(0, 1);
    if (name.empty()) return "UTC";  // what the C library takes an empty TZ for
    return AfterZoneInfo(name);
  }
  char target[4096];
  const ssize_t length = ::readlink("/etc/localtime", target, sizeof target - 1);
  if (length <= 0) return std::nullopt;
  const std::string path(target, static_cast<size_t>(length));
  // A link that leads outside any zoneinfo directory gives no name.
  if (path.find(kZoneInfo) == std::string::npos) return std::nullopt;
  return AfterZoneInfo(path);
}

std::string SystemZoneComponent(const std::string& tzid, const std::set<int>& years) {
  if (years.empty()) return {};
  // Makes the C library take up the current TZ before localtime_r is asked about any moment.
  tzset();
  std::string out;
  AppendFoldedLine(out, "BEGIN:VTIMEZONE");
  AppendFoldedLine(out, "TZID:" + EscapeText(tzid));
  std::optional<TOffsetAt> known;
  for (int year : years) {
    const int64_t start = DaysFromCivil({year, 1, 1}) * 86400;
    const int64_t end = DaysFromCivil({year + 1, 1, 1}) * 86400;
    TOffsetAt current = OffsetAt(start);
    // An opening observance is written for the first year, and for a later year whose first offset
    // differs from where the year before ended. It goes from the offset to itself. Its onset is
    // the year's start minus that offset, so its DTSTART reads local midnight of January 1.
    if (!known || known->offset != current.offset || known->daylight != current.daylight)
      AppendObservance(out, start - current.offset, current, current);
    // Offsets change at most a few times a year and never twice a day, so
    // a walk by the day finds every change, and halving finds its second.
    for (int64_t day = start; day < end; day += 86400) {
      const TOffsetAt next = OffsetAt(day + 86400);
      if (next.offset == current.offset && next.daylight == current.daylight) continue;
      int64_t before = day, after = day + 86400;
      // Keeps `before` on the old offset and `after` on the new one, so the loop ends with `after`
      // as the first second of the new offset.
      while (after - before > 1) {
        const int64_t middle = before + (after - before) / 2;
        const TOffsetAt at = OffsetAt(middle);
        (at.offset == current.offset && at.daylight == current.daylight ? before : after) = middle;
      }
      const TOffsetAt changed = OffsetAt(after);
      // The onset goes in as UTC; AppendObservance adds the old offset, giving DTSTART in the
      // local time before the change.
      AppendObservance(out, after, current, changed);
      current = changed;
    }
    // Remembered so that the next year, if it begins on the same offset, gets no second opening
    // observance.
    known = current;
  }
  AppendFoldedLine(out, "END:VTIMEZONE");
  return out;
}

TLocalHour SystemLocalTime(int64_t utc_seconds) {
  const std::time_t moment = static_cast<std::time_t>(utc_seconds);
  std::tm local{};
  if (localtime_r(&moment, &local) == nullptr) return {};
  // tm_year counts from 1900 and tm_mon from 0. When localtime_r fails, every field stays zero.
  return {{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday}, local.tm_hour, local.tm_min, local.tm_sec};
}

}  // namespace exchange
