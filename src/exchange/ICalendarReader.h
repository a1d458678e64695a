#pragma once
#include <string>
#include <string_view>

#include "exchange/ExchangeSettings.h"
#include "exchange/ImportRecords.h"

namespace exchange {

// Reads an iCalendar file, ours or another program's, into records to add.
// A VTODO without a parent is a project, its descendants its tasks; a
// VEVENT is planned at each hour it covers on its days, at its first
// occurrence only; the X-TARVIK- properties of our own files give back
// every record exactly. Throws TImportError naming `source` and the line
// for anything that is not an iCalendar file or is cut off.
TImportRecords ReadICalendar(std::string_view bytes, const std::string& source, const TExchangeSettings& settings);

}  // namespace exchange
