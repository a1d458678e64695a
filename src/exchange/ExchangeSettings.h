#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace exchange {

// What exported and imported dates are read and written with.
struct TExchangeSettings {
  // The short date pattern the stored date texts are in ("M/d/yyyy").
  std::string date_pattern;
  // The zone planner hours are local to; none writes them as floating time.
  std::optional<std::string> zone_name;
  // Written as each record's DTSTAMP (seconds since 1970 UTC).
  int64_t stamp_utc = 0;

  // The user's short date format, the system's zone and the present moment.
  static TExchangeSettings FromSystem();
};

}  // namespace exchange
