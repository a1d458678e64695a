#pragma once
#include <string>
#include <string_view>

#include "exchange/ExchangeSettings.h"
#include "exchange/ImportRecords.h"

namespace exchange {

// Reads CSV with our header, or any header that names a task or a project
// column (letter case aside; other columns are passed over and said once),
// into records to add. Comma, semicolon or tab separated, as spreadsheets
// write it; UTF-8, or Windows-1252 where the bytes are not UTF-8. Throws
// TImportError naming `source` and the line for what is not such a file or
// is cut off.
TImportRecords ReadCsv(std::string_view bytes, const std::string& source, const TExchangeSettings& settings);

}  // namespace exchange
