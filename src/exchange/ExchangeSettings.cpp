/*
 * Fills the settings from the user's short date pattern, the system zone name and the present time
 * in seconds from std::time.
 */
#include "exchange/ExchangeSettings.h"

#include <ctime>

#include "exchange/SystemZone.h"
#include "platform/ShortDate.h"

namespace exchange {

TExchangeSettings TExchangeSettings::FromSystem() {
  return {.date_pattern = platform::ShortDateFormat(),
          .zone_name = SystemZoneName(),
          .stamp_utc = static_cast<int64_t>(std::time(nullptr))};
}

}  // namespace exchange
