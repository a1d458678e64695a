#pragma once
#include "exchange/ImportRecords.h"
#include "model/UProjects.h"

namespace exchange {

// Adds the records after those the model holds, changing none of them: a
// category the model already has (in any letter case) is not added again,
// and a planner hour that already holds an entry keeps it, the imported one
// counted as left out. Returns the report of the whole import: what reading
// left out, what was added, and what this left out.
//
// Everything added is appended at the end of its list, so taking the import
// back is removing the last `categories_added`, `projects` and
// `planned_hours` entries again.
struct TAppliedImport {
  TImportReport report;
  size_t categories_added = 0;
};
TAppliedImport ApplyImport(TImportRecords records, TProjects& projects, THours& hours);

}  // namespace exchange
