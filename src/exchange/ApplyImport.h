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
// Everything added is appended at the end of its list, so that taking the
// import back is taking those ends off again.
TImportReport ApplyImport(TImportRecords records, TProjects& projects, THours& hours);

}  // namespace exchange
