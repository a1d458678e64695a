#include "exchange/ContentLines.h"

#include "exchange/ImportRecords.h"
#include "platform/Utf8.h"

namespace exchange {
namespace {

constexpr size_t kFoldOctets = 75;

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

bool IsValidUtf8(std::string_view text) {
  for (size_t position = 0; position < text.size();) {
    const unsigned char byte = static_cast<unsigned char>(text[position]);
    if (byte < 0x80) {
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

void AssignUpperAscii(std::string& target, std::string_view text) {
  target.assign(text);
  for (char& c : target)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
}

// What TEXT writes otherwise than as itself, and the bytes it cannot hold.
struct TTextBytes {
  bool special[256] = {};
  constexpr TTextBytes() {
    for (int c = 0; c < 0x20; ++c) special[c] = c != '\t';
    special[0x7F] = special[static_cast<unsigned char>('\\')] = special[static_cast<unsigned char>(';')] =
        special[static_cast<unsigned char>(',')] = special[static_cast<unsigned char>('%')] = true;
  }
};
constexpr TTextBytes kTextBytes;

size_t PlainRun(std::string_view text, size_t from) {
  while (from < text.size() && !kTextBytes.special[static_cast<unsigned char>(text[from])]) ++from;
  return from;
}

}  // namespace

void EndLine(std::string& out, size_t line_begin) {
  if (out.size() - line_begin > kFoldOctets) {
    const std::string line = out.substr(line_begin);
    out.resize(line_begin);
    std::string_view rest = line;
    size_t room = kFoldOctets;
    while (rest.size() > room) {
      size_t cut = room;
      while (cut > 1 && IsContinuationByte(rest[cut])) --cut;
      out.append(rest.substr(0, cut));
      out.append("\r\n ");
      rest.remove_prefix(cut);
      room = kFoldOctets - 1;  // the leading blank counts
    }
    out.append(rest);
  }
  out.append("\r\n");
}

void AppendFoldedLine(std::string& out, std::string_view line) {
  const size_t begin = out.size();
  out.append(line);
  EndLine(out, begin);
}

bool AppendEscapedText(std::string& out, std::string_view text) {
  bool lossless = true;
  for (size_t i = 0; i < text.size(); ++i) {
    const size_t run_end = PlainRun(text, i);
    out.append(text.substr(i, run_end - i));
    if (run_end == text.size()) break;
    i = run_end;
    const char c = text[i];
    switch (c) {
      case '\\': out += "\\\\"; break;
      case ';': out += "\\;"; break;
      case ',': out += "\\,"; break;
      case '%': out += '%'; break;
      case '\n': out += "\\n"; break;
      case '\r':
        lossless = false;
        out += "\\n";
        if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        break;
      default: lossless = false;  // a control character TEXT cannot hold
    }
  }
  return lossless;
}

std::string EscapeText(std::string_view text) {
  std::string escaped;
  AppendEscapedText(escaped, text);
  return escaped;
}

void AppendExactText(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (size_t i = 0; i < text.size(); ++i) {
    const size_t run_end = PlainRun(text, i);
    out.append(text.substr(i, run_end - i));
    if (run_end == text.size()) break;
    i = run_end;
    const char c = text[i];
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\' || c == ';' || c == ',') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    }
  }
}

std::string UnescapeText(std::string_view value, size_t* end) {
  std::string text;
  text.reserve(value.size());
  size_t i = 0;
  for (; i < value.size(); ++i) {
    const char c = value[i];
    if (c == ',' && end != nullptr) break;
    if (c != '\\' || i + 1 == value.size()) {
      text += c;
      continue;
    }
    const char next = value[++i];
    text += next == 'n' || next == 'N' ? '\n' : next;
  }
  if (end != nullptr) *end = i;
  return text;
}

std::string TContentLine::Parameter(const std::string& parameter_name) const {
  for (const auto& [name, value] : parameters)
    if (name == parameter_name) return value;
  return {};
}

std::string TContentLine::Text() const {
  std::string text = UnescapeText(value);
  if (!name.starts_with("X-TARVIK-")) return text;
  auto hex = [](char c) { return c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1; };
  std::string exact;
  exact.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && hex(text[i + 1]) >= 0 && hex(text[i + 2]) >= 0) {
      exact += static_cast<char>(hex(text[i + 1]) * 16 + hex(text[i + 2]));
      i += 2;
    } else {
      exact += text[i];
    }
  }
  return exact;
}

TContentLineReader::TContentLineReader(std::string_view bytes, std::string source)
    : bytes_(bytes), source_(std::move(source)) {
  if (bytes_.starts_with("\xEF\xBB\xBF")) position_ = 3;
}

std::string TContentLineReader::ErrorAt(size_t line_number, const std::string& what) const {
  return "File \"" + source_ + "\", line " + std::to_string(line_number) + ": " + what;
}

std::string_view TContentLineReader::PhysicalLine() {
  const size_t end = bytes_.find('\n', position_);
  std::string_view line = bytes_.substr(position_, end == std::string_view::npos ? end : end - position_);
  position_ = end == std::string_view::npos ? bytes_.size() : end + 1;
  ++line_number_;
  if (line.ends_with('\r')) line.remove_suffix(1);
  return line;
}

bool TContentLineReader::Next(TContentLine& line) {
  unfolded_.clear();
  while (unfolded_.empty()) {
    if (position_ >= bytes_.size()) return false;
    const std::string_view first = PhysicalLine();
    if (first.size() > kMaxRecordBytes)
      throw TImportError(ErrorAt(line_number_, "the line is longer than " + std::to_string(kMaxRecordBytes >> 20) +
                                                   " MB, which no calendar entry needs."));
    unfolded_.assign(first);
  }
  line.line_number = line_number_;
  if (first_line_number_ == 0) first_line_number_ = line_number_;
  while (position_ < bytes_.size() && (bytes_[position_] == ' ' || bytes_[position_] == '\t')) {
    const std::string_view more = PhysicalLine().substr(1);
    if (unfolded_.size() + more.size() > kMaxRecordBytes)
      throw TImportError(ErrorAt(line.line_number, "the entry is longer than " +
                                                       std::to_string(kMaxRecordBytes >> 20) +
                                                       " MB, which no calendar entry needs."));
    unfolded_.append(more);
  }
  if (unfolded_.find('\0') != std::string::npos)
    throw TImportError(ErrorAt(line.line_number, "it holds a NUL byte, so this is no iCalendar text."));
  if (!IsValidUtf8(unfolded_))
    throw TImportError(ErrorAt(line.line_number, "it is not UTF-8 text, as iCalendar files are."));
  Parse(line);
  return true;
}

void TContentLineReader::Parse(TContentLine& line) const {
  line.parameters.clear();
  const std::string not_a_line = line.line_number == first_line_number_
                                     ? "this is no iCalendar file: it does not begin with BEGIN:VCALENDAR."
                                     : "this is no iCalendar line (NAME:value).";
  const std::string_view text = unfolded_;
  size_t at = text.find_first_of(";:");
  if (at == std::string_view::npos || at == 0)
    throw TImportError(ErrorAt(line.line_number, not_a_line));
  AssignUpperAscii(line.name, text.substr(0, at));
  while (text[at] == ';') {
    const size_t equals = text.find('=', at + 1);
    if (equals == std::string_view::npos) break;
    std::string name;
    AssignUpperAscii(name, text.substr(at + 1, equals - at - 1));
    std::string value;
    at = equals + 1;
    if (at < text.size() && text[at] == '"') {
      const size_t close = text.find('"', at + 1);
      if (close == std::string_view::npos) break;
      value.assign(text.substr(at + 1, close - at - 1));
      at = close + 1;
    } else {
      const size_t stop = text.find_first_of(";:", at);
      if (stop == std::string_view::npos) break;
      value.assign(text.substr(at, stop - at));
      at = stop;
    }
    line.parameters.emplace_back(std::move(name), std::move(value));
    if (at >= text.size()) break;
  }
  if (at >= text.size() || text[at] != ':')
    throw TImportError(ErrorAt(line.line_number, not_a_line));
  line.value.assign(text.substr(at + 1));
}

}  // namespace exchange
