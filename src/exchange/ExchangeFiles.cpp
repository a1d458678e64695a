/*
 * Routes export and import by format, with the file's extension choosing the iCalendar or the CSV
 * writer and reader. ExportFile streams the writer's pieces into an atomic file writer and commits
 * only after all of them are written. ImportFile checks the file's size, reads the whole file and,
 * for an unknown extension, looks at its first bytes.
 */
#include "exchange/ExchangeFiles.h"

#include <memory>
#include <stdexcept>

#include "exchange/CsvReader.h"
#include "exchange/CsvWriter.h"
#include "exchange/ICalendarReader.h"
#include "exchange/ICalendarWriter.h"
#include "platform/FileSystem.h"
#include "platform/Text.h"

namespace exchange {

std::optional<TExchangeFormat> FormatOfName(const std::string& path) {
  const std::string lower = platform::LowerAscii(path);
  if (lower.ends_with(".ics")) return TExchangeFormat::kICalendar;
  if (lower.ends_with(".csv")) return TExchangeFormat::kCsv;
  return std::nullopt;
}

void Export(const TProjects& projects, const THours& hours, TExchangeFormat format, const TExchangeSettings& settings,
            const datafiles::TextSink& sink) {
  if (format == TExchangeFormat::kICalendar)
    WriteICalendar(projects, hours, settings, sink);
  else
    WriteCsv(projects, sink);
}

void ExportFile(const TProjects& projects, const THours& hours, const std::string& path,
                const TExchangeSettings& settings) {
  const auto format = FormatOfName(path);
  if (!format)
    throw std::invalid_argument("\"" + path + "\" names neither an iCalendar file (.ics) nor a CSV file (.csv).");
  platform::TAtomicFileWriter file(path);
  // If the writer throws, control leaves before Flush and Commit are reached.
  Export(projects, hours, *format, settings, [&file](std::string_view piece) { file.Write(piece); });
  file.Flush();
  file.Commit();
}

void ExportProjectFile(const TProject& project, const std::string& path, const TExchangeSettings& settings) {
  // The writers write whole models: a copy of the project makes one.
  TProjects alone;
  // An empty category is not added to the list. Tasks are copied together with their list texts,
  // and the empty THours() below gives no planner entries.
  if (!project.Category.empty()) alone.Categories.Add(project.Category);
  auto copy = std::make_unique<TProject>();
  copy->Name = project.Name;
  copy->Category = project.Category;
  copy->StartDate = project.StartDate;
  copy->EndDate = project.EndDate;
  for (int t = 0; t < project.Tasks.Count(); ++t) {
    const TTask& task = *project.Tasks.Objects(t);
    copy->Tasks.Add(project.Tasks.Strings(t), std::make_unique<TTask>(task));
  }
  alone.Add(project.Name, std::move(copy));
  ExportFile(alone, THours(), path, settings);
}

TImportRecords ImportFile(const std::string& path, const TExchangeSettings& settings) {
  const auto stamp = platform::StampOf(path);
  // When no stamp is available, the size goes unchecked before reading. The MB figures in the
  // message are rounded down.
  if (stamp && stamp->size > kMaxImportBytes)
    throw TImportError("File \"" + path + "\" is " + std::to_string(stamp->size >> 20) + " MB, more than the " +
                       std::to_string(kMaxImportBytes >> 20) +
                       " MB an import reads; no calendar or task list is that large.");
  std::string bytes;
  try {
    bytes = platform::ReadWholeFile(path);
  } catch (const platform::FileError& error) {
    // File errors become TImportError, so callers of ImportFile handle a failed read the same way
    // as bad content.
    throw TImportError(error.what());
  }
  std::optional<TExchangeFormat> format = FormatOfName(path);
  if (!format) {
    // Fifteen bytes after an optional byte order mark, the length of begin:vcalendar, are compared
    // with it ignoring case. Anything else is read as CSV, and the CSV reader reports its own
    // error for text that is not CSV.
    const std::string_view start = std::string_view(bytes).substr(bytes.starts_with("\xEF\xBB\xBF") ? 3 : 0, 15);
    format = platform::LowerAscii(start) == "begin:vcalendar" ? TExchangeFormat::kICalendar : TExchangeFormat::kCsv;
  }
  return *format == TExchangeFormat::kICalendar ? ReadICalendar(bytes, path, settings) : ReadCsv(bytes, path, settings);
}

}  // namespace exchange
