/*
 * Writes the model as CSV text: a byte order mark, the kColumns header, then one row per task, or
 * a single row for a project without tasks, then a row for each category no project uses. The text
 * is built in one string and handed to the sink in pieces. The last piece is always sent, so the
 * sink is called at least once.
 */
#include "exchange/CsvWriter.h"

#include <unordered_set>

#include "exchange/CsvFormat.h"

namespace exchange {
namespace {

constexpr size_t kPieceBytes = 256 * 1024;

void AppendField(std::string& out, std::string_view text) {
  // A field is quoted only when it holds a comma, quote, CR or LF, and each quote inside it is
  // doubled: say "hi" becomes "say ""hi""".
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
    out.append(text);
    return;
  }
  out += '"';
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

void AppendRow(std::string& out, std::initializer_list<std::string_view> fields) {
  bool first = true;
  for (std::string_view field : fields) {
    if (!first) out += ',';
    first = false;
    AppendField(out, field);
  }
  out += "\r\n";
}

}  // namespace

void WriteCsv(const TProjects& projects, const datafiles::TextSink& sink) {
  std::string out = "\xEF\xBB\xBF";
  bool first = true;
  for (std::string_view column : csv::kColumns) {
    if (!first) out += ',';
    first = false;
    out.append(column);
  }
  out += "\r\n";
  std::unordered_set<std::string_view> used_categories;
  for (int i = 0; i < projects.Count(); ++i) {
    const TProject& project = *projects.Objects(i);
    used_categories.insert(project.Category);
    if (project.Tasks.Empty())
      AppendRow(out, {project.Category, project.Name, project.StartDate, project.EndDate, "", "", "", "", ""});
    for (int t = 0; t < project.Tasks.Count(); ++t) {
      const TTask& task = *project.Tasks.Objects(t);
      AppendRow(out, {project.Category, project.Name, project.StartDate, project.EndDate, task.Name, task.Notes,
                      task.StartDate, task.EndDate, task.Done ? csv::kYes : csv::kNo});
    }
    // The size is checked only after each whole project, so a piece may exceed kPieceBytes by one
    // project's rows.
    if (out.size() >= kPieceBytes) {
      sink(out);
      out.clear();
    }
  }
  for (int i = 0; i < projects.Categories.Count(); ++i) {
    const std::string& category = projects.Categories.Strings(i);
    if (!used_categories.contains(category)) AppendRow(out, {category, "", "", "", "", "", "", "", ""});
  }
  sink(out);
}

}  // namespace exchange
