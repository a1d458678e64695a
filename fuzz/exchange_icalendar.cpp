// Any bytes read as an iCalendar file give records or an import error; and
// whatever was read, exported again, reads back to the same data files.
#include <cstdint>
#include <string>

#include "exchange/ApplyImport.h"
#include "exchange/ICalendarReader.h"
#include "exchange/ICalendarWriter.h"
#include "model/DataFileFormats.h"

namespace {

const exchange::TExchangeSettings kSettings{.date_pattern = "M/d/yyyy", .zone_name = std::nullopt, .stamp_utc = 0};

struct TModel {
  TProjects projects;
  THours hours;
  std::string Files() const {
    return datafiles::CategoriesText(projects.Categories) + '\0' + datafiles::ProjectsText(projects) + '\0' +
           datafiles::HoursText(hours);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  TModel first;
  try {
    exchange::ApplyImport(exchange::ReadICalendar(bytes, "fuzz.ics", kSettings), first.projects, first.hours);
  } catch (const exchange::TImportError&) {
    return 0;
  }
  std::string calendar;
  exchange::WriteICalendar(first.projects, first.hours, kSettings,
                           [&calendar](std::string_view piece) { calendar.append(piece); });
  TModel second;
  exchange::ApplyImport(exchange::ReadICalendar(calendar, "again.ics", kSettings), second.projects, second.hours);
  if (second.Files() != first.Files()) __builtin_trap();
  return 0;
}
