#pragma once
#include "model/DataFileFormats.h"
#include "model/UProjects.h"

namespace exchange {

// Writes the projects and tasks as CSV (RFC 4180), one row a task, UTF-8
// with a byte order mark so that spreadsheets take it for UTF-8, CR LF after
// each row. A project without tasks is a row with the task columns empty; a
// category without projects is a row with only its name. Dates are the
// stored texts.
void WriteCsv(const TProjects& projects, const datafiles::TextSink& sink);

}  // namespace exchange
