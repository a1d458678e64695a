#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "exchange/ExchangeSettings.h"
#include "exchange/ImportRecords.h"
#include "model/DataFileFormats.h"
#include "model/UProjects.h"

namespace exchange {

enum class TExchangeFormat { kICalendar, kCsv };

// The format a file name asks for by its extension, .ics or .csv in any
// letter case; none for any other.
std::optional<TExchangeFormat> FormatOfName(const std::string& path);

// Writes the model in `format` to `sink`.
void Export(const TProjects& projects, const THours& hours, TExchangeFormat format, const TExchangeSettings& settings,
            const datafiles::TextSink& sink);

// Writes the model to the file at `path` in the format its extension asks
// for, replacing the file whole or not at all. Throws std::invalid_argument
// for another extension and platform::FileError when it cannot be written.
void ExportFile(const TProjects& projects, const THours& hours, const std::string& path,
                const TExchangeSettings& settings);

// Writes one project, under its category, with no planner entries, as
// ExportFile writes a whole model.
void ExportProjectFile(const TProject& project, const std::string& path, const TExchangeSettings& settings);

// The largest file an import reads: far beyond any calendar or task list,
// and small enough to hold while its records are built.
inline constexpr int64_t kMaxImportBytes = 256LL * 1024 * 1024;

// Reads the file at `path` as its extension says (or, for another one, as
// its content shows) into records to add. Throws TImportError naming the
// file, and the line where there is one.
TImportRecords ImportFile(const std::string& path, const TExchangeSettings& settings);

}  // namespace exchange
