/*
 * Turns CSV bytes into import records. ReadCsv drops a UTF-8 byte order mark, refuses text with a
 * NUL byte, rereads bytes that are not UTF-8 as Windows-1252, and guesses the delimiter from the
 * first line. TRecordReader then splits the text into records, and the first non-blank record is
 * the header. A header that is exactly kColumns, in order, marks the file as ours: its fields and
 * dates are kept verbatim and consecutive rows build projects. For any other header, names are
 * matched trimmed and lower-cased against the aliases, ISO dates are reformatted, and rows gather
 * into projects by category and name.
 */
#include "exchange/CsvReader.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <vector>

#include "exchange/ContentLines.h"
#include "exchange/CsvFormat.h"
#include "platform/Cp1252.h"
#include "platform/ShortDate.h"
#include "platform/Text.h"
#include "platform/Utf8.h"

namespace exchange {
namespace {

constexpr std::string_view kImportedCategory = "Imported";

std::string ErrorAt(const std::string& source, size_t line, const std::string& what) {
  return "File \"" + source + "\", line " + std::to_string(line) + ": " + what;
}

// The names other programs give our columns, in lower case.
const std::map<std::string, csv::Column, std::less<>>& ColumnNames() {
  // Built once, on the first call. Keys are lower case because ReadCsv trims and lower-cases each
  // header name before looking it up. ReadCsv tries the exact names of kColumns first, so these
  // entries only catch other spellings.
  static const std::map<std::string, csv::Column, std::less<>> names = {
      {"category", csv::kCategory},
      {"categories", csv::kCategory},
      {"section", csv::kCategory},
      {"project", csv::kProject},
      {"project name", csv::kProject},
      {"list", csv::kProject},
      {"list name", csv::kProject},
      {"folder", csv::kProject},
      {"project start", csv::kProjectStart},
      {"project end", csv::kProjectEnd},
      {"project due", csv::kProjectEnd},
      {"task", csv::kTask},
      {"task name", csv::kTask},
      {"name", csv::kTask},
      {"title", csv::kTask},
      {"subject", csv::kTask},
      {"content", csv::kTask},
      {"summary", csv::kTask},
      {"to-do", csv::kTask},
      {"todo", csv::kTask},
      {"notes", csv::kNotes},
      {"note", csv::kNotes},
      {"description", csv::kNotes},
      {"details", csv::kNotes},
      {"body", csv::kNotes},
      {"task start", csv::kTaskStart},
      {"start", csv::kTaskStart},
      {"start date", csv::kTaskStart},
      {"task end", csv::kTaskEnd},
      {"end", csv::kTaskEnd},
      {"end date", csv::kTaskEnd},
      {"due", csv::kTaskEnd},
      {"due date", csv::kTaskEnd},
      {"deadline", csv::kTaskEnd},
      {"done", csv::kDone},
      {"completed", csv::kDone},
      {"complete", csv::kDone},
      {"status", csv::kDone},
      {"is completed", csv::kDone},
  };
  return names;
}

// ASCII bytes pass one at a time, and any other sequence is decoded by NextCodePoint. A
// replacement character counts as invalid unless its bytes really are the encoded U+FFFD (EF BF
// BD), so a UTF-8 file holding that character is still read as UTF-8.
bool IsValidUtf8(std::string_view text) {
  for (size_t position = 0; position < text.size();) {
    if (static_cast<unsigned char>(text[position]) < 0x80) {
      ++position;
      continue;
    }
    const size_t before = position;
    if (platform::NextCodePoint(text, position) == platform::kReplacementCharacter &&
        text.substr(before, 3) != "\xEF\xBF\xBD")
      return false;
  }
  return true;
}

// Splits the text into records of fields, RFC 4180 style.
class TRecordReader {
 public:
  TRecordReader(std::string_view text, std::string source, char delimiter)
      : text_(text), source_(std::move(source)), delimiter_(delimiter) {}

  // The next record and the line it begins on; false at the end.
  bool Next(std::vector<std::string>& fields, size_t& line) {
    if (at_ >= text_.size()) return false;
    // The strings are kept from row to row, so that their room is reused.
    for (std::string& field : fields) field.clear();
    // A record has at least one field, so an empty line yields a single empty field, which ReadCsv
    // treats as a blank row.
    size_t count = 1;
    if (fields.empty()) fields.emplace_back();
    line = line_;
    size_t bytes = 0;
    while (at_ < text_.size()) {
      const char c = text_[at_];
      std::string& field = fields[count - 1];
      // A quote opens a quoted field only at the field's start; a quote inside unquoted text is
      // kept literally. After a closing quote, the rest up to the delimiter joins the same field:
      // "a"b,c gives ab and c.
      if (c == '"' && field.empty() && !after_quote_) {
        ReadQuoted(field, line);
        after_quote_ = true;
      } else if (c == delimiter_) {
        ++at_;
        if (++count > fields.size()) fields.emplace_back();
        after_quote_ = false;
      } else if (c == '\r' || c == '\n') {
        // CR LF counts as one line break; a lone CR or a lone LF also ends the record.
        at_ += c == '\r' && at_ + 1 < text_.size() && text_[at_ + 1] == '\n' ? 2 : 1;
        ++line_;
        after_quote_ = false;
        fields.resize(count);
        return true;
      } else {
        size_t end = at_ + 1;
        while (end < text_.size() && text_[end] != delimiter_ && text_[end] != '\r' && text_[end] != '\n') ++end;
        field.append(text_.substr(at_, end - at_));
        // Together with the ++bytes below, an unquoted run counts its full length. A delimiter or
        // a whole quoted field counts one byte here, since ReadQuoted limits the quoted text
        // itself.
        bytes += end - at_ - 1;
        at_ = end;
      }
      if (++bytes > kMaxRecordBytes)
        throw TImportError(
            ErrorAt(source_, line,
                    "the row is longer than " + std::to_string(kMaxRecordBytes >> 20) + " MB, which no task needs."));
    }
    after_quote_ = false;
    fields.resize(count);
    return true;
  }

 private:
  // Starts on the opening quote and copies up to each next quote. A doubled quote adds one quote
  // and reading goes on; a single quote ends the field. Line breaks inside advance line_. An
  // overlong field is reported at the record's first line, and a field with no closing quote at
  // the line where the field began.
  void ReadQuoted(std::string& field, size_t record_line) {
    const size_t begun = line_;
    ++at_;
    for (;;) {
      const size_t quote = text_.find('"', at_);
      if (quote == std::string_view::npos)
        throw TImportError(
            ErrorAt(source_, begun, "the file is cut off: the quoted field begun on this line never ends."));
      const std::string_view piece = text_.substr(at_, quote - at_);
      if (field.size() + piece.size() > kMaxRecordBytes)
        throw TImportError(
            ErrorAt(source_, record_line,
                    "the row is longer than " + std::to_string(kMaxRecordBytes >> 20) + " MB, which no task needs."));
      CountLines(piece);
      field.append(piece);
      at_ = quote + 1;
      if (at_ < text_.size() && text_[at_] == '"') {
        field += '"';
        ++at_;
        continue;
      }
      return;
    }
  }

  void CountLines(std::string_view piece) {
    for (size_t i = 0; i < piece.size(); ++i)
      if (piece[i] == '\n' || (piece[i] == '\r' && (i + 1 == piece.size() || piece[i + 1] != '\n'))) ++line_;
  }

  std::string_view text_;
  std::string source_;
  char delimiter_;
  size_t at_ = 0;
  size_t line_ = 1;
  bool after_quote_ = false;
};

// The candidate found most often in the first line wins, and ties go to the earlier of comma,
// semicolon and tab. With none found the delimiter is a comma. For a;b;c,d the semicolon's two
// beat the comma's one.
char DelimiterOf(std::string_view text) {
  const std::string_view first_line = text.substr(0, text.find_first_of("\r\n"));
  size_t best_count = 0;
  char best = ',';
  for (char candidate : {',', ';', '\t'}) {
    const size_t count = static_cast<size_t>(std::count(first_line.begin(), first_line.end(), candidate));
    if (count > best_count) best_count = count, best = candidate;
  }
  return best;
}

// Takes the part after the last slash, or the whole string when there is none. It drops the last
// extension unless the dot leads the name, so Tasks.old.csv becomes Tasks.old while .csv stays
// .csv. An empty result becomes Imported.
std::string FileStem(const std::string& source) {
  std::string name = source.substr(source.find_last_of('/') + 1);
  if (const size_t dot = name.find_last_of('.'); dot != std::string::npos && dot > 0) name.erase(dot);
  return name.empty() ? std::string("Imported") : name;
}

bool IsYes(std::string_view text) {
  const std::string lower = platform::LowerAscii(platform::TrimmedOfBlanks(text));
  return lower == "yes" || lower == "y" || lower == "true" || lower == "1" || lower == "x" || lower == "done" ||
         lower == "completed" || lower == "complete";
}

// Another program's date: an ISO date ("2024-03-15", a time after it
// passed over) becomes the short date; anything else is kept as text.
std::string ForeignDate(std::string_view text, const std::string& pattern) {
  // Returns true with the number in value when count digits stand from position from. Returns
  // false at the text's end or on any non-digit.
  auto digits = [&](size_t from, size_t count, int& value) {
    value = 0;
    for (size_t i = from; i < from + count; ++i) {
      if (i >= text.size() || text[i] < '0' || text[i] > '9') return false;
      value = value * 10 + (text[i] - '0');
    }
    return true;
  };
  int year = 0, month = 0, day = 0;
  // Needs four digits, a dash, two digits, a dash and two digits, followed by the end, a T or a
  // space. The month must be 1 to 12 and the day 1 to 31; otherwise the text is returned as it
  // stands.
  if (text.size() >= 10 && text[4] == '-' && text[7] == '-' && digits(0, 4, year) && digits(5, 2, month) &&
      digits(8, 2, day) && (text.size() == 10 || text[10] == 'T' || text[10] == ' ') && month >= 1 && month <= 12 &&
      day >= 1 && day <= 31)
    return platform::FormatDate(pattern, year, month, day);
  return std::string(text);
}

}  // namespace

TImportRecords ReadCsv(std::string_view bytes, const std::string& source, const TExchangeSettings& settings) {
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  if (const size_t nul = bytes.find('\0'); nul != std::string_view::npos) {
    const size_t line =
        1 + static_cast<size_t>(std::count(bytes.begin(), bytes.begin() + static_cast<long>(nul), '\n'));
    throw TImportError(ErrorAt(source, line, "it holds a NUL byte, so this is no CSV text."));
  }
  TImportRecords records;
  std::string converted;
  if (!IsValidUtf8(bytes)) {
    converted = platform::Cp1252ToUtf8(bytes);
    bytes = converted;
    records.report.notes.push_back("the file is not UTF-8; it was read as Windows-1252 text");
  }

  TRecordReader reader(bytes, source, DelimiterOf(bytes));
  std::vector<std::string> fields;
  size_t line = 0;
  // Until the header is known, and in other programs' files, a row of
  // blanks is an empty row; in ours a name may be all blanks.
  bool ours = false;
  // Reads ours by reference, so once the header is known, our rows count spaces as content.
  auto blank = [&] {
    for (const std::string& field : fields)
      if (!(ours ? field : platform::TrimmedOfBlanks(field)).empty()) return false;
    return true;
  };
  bool found_header = false;
  while (!found_header && reader.Next(fields, line)) found_header = !blank();
  if (!found_header) throw TImportError(ErrorAt(source, 1, "the file holds no header row, so it is no CSV of tasks."));

  std::array<std::optional<size_t>, csv::kColumns.size()> column_at;
  std::vector<std::string> unknown;
  // A file is ours only when it has exactly as many fields as kColumns and, as checked below, each
  // trimmed lower-case name equals kColumns at its own place.
  ours = fields.size() == csv::kColumns.size();
  for (size_t i = 0; i < fields.size(); ++i) {
    const std::string name = platform::LowerAscii(platform::TrimmedOfBlanks(fields[i]));
    if (i < csv::kColumns.size() && name != platform::LowerAscii(csv::kColumns[i])) ours = false;
    std::optional<csv::Column> column;
    for (size_t c = 0; c < csv::kColumns.size(); ++c)
      if (name == platform::LowerAscii(csv::kColumns[c])) column = static_cast<csv::Column>(c);
    if (!column)
      if (const auto other = ColumnNames().find(name); other != ColumnNames().end()) column = other->second;
    // The first column naming a field wins. Later duplicates and unmatched names are listed in the
    // report, while columns with empty names are skipped silently.
    if (column && !column_at[*column])
      column_at[*column] = i;
    else if (!name.empty())
      unknown.push_back(fields[i]);
  }
  if (!column_at[csv::kTask] && !column_at[csv::kProject])
    throw TImportError(ErrorAt(source, line,
                               "no column of the header row names a task or a project, so this is no "
                               "CSV of tasks (ours begins: Category,Project,Project Start,...)."));
  if (!unknown.empty()) {
    std::string note = "columns not read:";
    for (size_t i = 0; i < unknown.size(); ++i) note += (i ? ", " : " ") + unknown[i];
    records.report.notes.push_back(note);
  }

  auto field = [&](csv::Column column) -> std::string_view {
    if (!column_at[column] || *column_at[column] >= fields.size()) return {};
    return fields[*column_at[column]];
  };
  auto date = [&](csv::Column column) {
    return ours ? std::string(field(column))
                : ForeignDate(platform::TrimmedOfBlanks(field(column)), settings.date_pattern);
  };
  TNamedCategories categories;
  const std::string file_project = FileStem(source);
  // Our rows come a project at a time, and two projects may share a name;
  // other programs' rows may mix projects, which gather by name.
  TProject* current = nullptr;
  bool current_takes_tasks = false;
  std::map<std::pair<std::string, std::string>, TProject*> foreign_projects;
  while (reader.Next(fields, line)) {
    if (blank()) continue;
    std::string category(field(csv::kCategory)), name(field(csv::kProject));
    const bool has_task = !field(csv::kTask).empty() || !field(csv::kNotes).empty() ||
                          !field(csv::kTaskStart).empty() || !field(csv::kTaskEnd).empty() ||
                          !field(csv::kDone).empty();
    // Other programs' rows default to the Imported category. When such a row holds a task, it also
    // defaults to a project named after the file, so tasks without a project column still land in
    // a project.
    if (!ours) {
      if (category.empty()) category = kImportedCategory;
      if (name.empty() && has_task) name = file_project;
    }
    const std::string start = date(csv::kProjectStart), end = date(csv::kProjectEnd);
    // A row with nothing but a category still records that category, which is how WriteCsv writes
    // categories without projects.
    if (name.empty() && start.empty() && end.empty() && !has_task) {
      if (!category.empty()) categories.Note(category);
      continue;
    }
    if (!category.empty()) categories.Note(category);
    TProject* project = nullptr;
    if (ours) {
      // In our files, a row continues the current project only when it and the previous row both
      // hold a task and the category, name and both dates match. A row without a task always
      // starts a new project, so a task-less project followed by one with the same name stays two
      // projects.
      const bool same = current && current_takes_tasks && has_task && current->Category == category &&
                        current->Name == name && current->StartDate == start && current->EndDate == end;
      project = same ? current : nullptr;
    } else if (const auto found = foreign_projects.find({category, name}); found != foreign_projects.end()) {
      project = found->second;
    }
    if (project == nullptr) {
      auto fresh = std::make_unique<TProject>();
      fresh->Category = category;
      fresh->Name = name;
      fresh->StartDate = start;
      fresh->EndDate = end;
      project = fresh.get();
      records.projects.push_back(std::move(fresh));
      if (!ours) foreign_projects[{category, name}] = project;
    }
    current = project;
    current_takes_tasks = has_task;
    if (!has_task) continue;
    const std::string_view done = field(csv::kDone);
    // Our files are matched exactly against Yes, with case and blanks counting; other files go
    // through IsYes.
    auto task = std::make_unique<TTask>(ours ? done == csv::kYes : IsYes(done), std::string(field(csv::kTask)),
                                        std::string(field(csv::kNotes)), date(csv::kTaskStart), date(csv::kTaskEnd));
    // The entry text is copied on its own line because task is moved in the same call, and the
    // order in which arguments are evaluated is unspecified.
    std::string entry_text = task->Name;
    project->Tasks.Add(std::move(entry_text), std::move(task));
  }
  records.categories = categories.Take();
  return records;
}

}  // namespace exchange
