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

std::string UpperAscii(std::string_view text) {
  std::string upper(text);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return upper;
}

}  // namespace

void AppendFoldedLine(std::string& out, std::string_view line) {
  size_t room = kFoldOctets;
  while (line.size() > room) {
    size_t cut = room;
    while (cut > 1 && IsContinuationByte(line[cut])) --cut;
    out.append(line.substr(0, cut));
    out.append("\r\n ");
    line.remove_prefix(cut);
    room = kFoldOctets - 1;  // the leading blank counts
  }
  out.append(line);
  out.append("\r\n");
}

std::string EscapeText(std::string_view text, bool& lossless) {
  lossless = true;
  std::string escaped;
  escaped.reserve(text.size() + 8);
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    switch (c) {
      case '\\': escaped += "\\\\"; break;
      case ';': escaped += "\\;"; break;
      case ',': escaped += "\\,"; break;
      case '\n': escaped += "\\n"; break;
      case '\r':
        lossless = false;
        escaped += "\\n";
        if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        break;
      default:
        if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7F)
          lossless = false;
        else
          escaped += c;
    }
  }
  return escaped;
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

std::string EscapeExactText(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string marked;
  marked.reserve(text.size());
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '%' || c == '\r' || (byte < 0x20 && c != '\t' && c != '\n') || byte == 0x7F) {
      marked += '%';
      marked += kHex[byte >> 4];
      marked += kHex[byte & 15];
    } else {
      marked += c;
    }
  }
  bool lossless = true;
  return EscapeText(marked, lossless);
}

std::string TContentLine::Parameter(const std::string& parameter_name) const {
  const auto found = parameters.find(parameter_name);
  return found == parameters.end() ? std::string() : found->second;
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
  line.name = UpperAscii(text.substr(0, at));
  while (text[at] == ';') {
    const size_t equals = text.find('=', at + 1);
    if (equals == std::string_view::npos) break;
    std::string name = UpperAscii(text.substr(at + 1, equals - at - 1));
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
    line.parameters[std::move(name)] = std::move(value);
    if (at >= text.size()) break;
  }
  if (at >= text.size() || text[at] != ':')
    throw TImportError(ErrorAt(line.line_number, not_a_line));
  line.value.assign(text.substr(at + 1));
}

}  // namespace exchange
