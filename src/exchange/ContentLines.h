#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace exchange {

// iCalendar's content lines (RFC 5545, section 3.1): NAME;PARAM=value:VALUE,
// ended by CR LF and folded so that no line is longer than 75 octets.

// Appends `line` folded, with CR LF after each piece. A fold never splits
// a UTF-8 sequence.
void AppendFoldedLine(std::string& out, std::string_view line);
// Folds what `out` holds from `line_begin` on, a line just appended in
// place, and ends it with CR LF.
void EndLine(std::string& out, size_t line_begin);

// Appends a TEXT value escaped (backslash, ";", ",", line breaks as \n).
// Returns whether reading it back gives `text` exactly: not when the text
// holds a CR (each line break reads back as LF) or a control character that
// TEXT cannot hold at all, which is dropped.
bool AppendEscapedText(std::string& out, std::string_view text);
std::string EscapeText(std::string_view text);
// Our own X-TARVIK- properties hold texts exactly: as TEXT, with "%", CR and
// the control characters TEXT cannot hold written as "%" and two hex
// digits, which every reader passes through untouched.
void AppendExactText(std::string& out, std::string_view text);
// The text of an escaped TEXT value; for a list value (CATEGORIES) only up
// to the first unescaped ",", whose position `end` receives.
std::string UnescapeText(std::string_view value, size_t* end = nullptr);

// One unfolded content line: names and parameter names in upper case. It
// looks into the reader's text, and holds until the reader's next line.
struct TContentLine {
  std::string_view name;
  std::vector<std::pair<std::string_view, std::string_view>> parameters;
  std::string_view value;
  size_t line_number = 0;  // of the first of its folded lines

  std::string_view Parameter(std::string_view parameter_name) const;
  // The value's text, unescaped as TEXT, and as AppendExactText wrote it
  // where the property is one of ours.
  std::string Text() const;
};

// Reads the content lines of a file, unfolding them. Lines may end in
// CR LF or LF alone, as files from other programs do. Throws TImportError
// naming `source` and the line for a NUL byte or bytes that are not UTF-8
// anywhere in the file (when it is made), and for a line longer than any
// record needs or a line without a ":" (when it is read).
class TContentLineReader {
 public:
  TContentLineReader(std::string_view bytes, std::string source);
  bool Next(TContentLine& line);
  std::string ErrorAt(size_t line_number, const std::string& what) const;

 private:
  std::string_view PhysicalLine();
  std::string_view Unfolded(std::string_view first_line, size_t line_number);
  void Parse(std::string_view text, TContentLine& line);
  void RaiseNames(std::string_view text, TContentLine& line);

  std::string_view bytes_;
  std::string source_;
  size_t position_ = 0;
  size_t line_number_ = 0;  // of the physical line last read
  size_t first_line_number_ = 0;
  std::string unfolded_;  // a line that was folded, or whose names were not in upper case
};

// The longest unfolded content line or CSV record read: room for a name of
// several hundred thousand characters, while a file of noise or a line of
// 100 MB is refused before it takes much memory.
inline constexpr size_t kMaxRecordBytes = 16 * 1024 * 1024;

}  // namespace exchange
