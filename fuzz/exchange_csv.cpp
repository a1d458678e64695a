// Any bytes read as CSV give records or an import error; and whatever was
// read, exported again, reads back to the same projects file.
#include <cstdint>
#include <string>

#include "exchange/ApplyImport.h"
#include "exchange/CsvReader.h"
#include "exchange/CsvWriter.h"
#include "model/DataFileFormats.h"

namespace {

const exchange::TExchangeSettings kSettings{.date_pattern = "M/d/yyyy", .zone_name = std::nullopt, .stamp_utc = 0};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  TProjects first;
  THours hours;
  try {
    exchange::ApplyImport(exchange::ReadCsv(bytes, "fuzz.csv", kSettings), first, hours);
  } catch (const exchange::TImportError&) {
    return 0;
  }
  std::string table;
  exchange::WriteCsv(first, [&table](std::string_view piece) { table.append(piece); });
  TProjects second;
  exchange::ApplyImport(exchange::ReadCsv(table, "again.csv", kSettings), second, hours);
  if (datafiles::ProjectsText(second) != datafiles::ProjectsText(first)) __builtin_trap();
  return 0;
}
