#include "exchange/ContentLines.h"

#include <algorithm>

#include "exchange/ImportRecords.h"
#include "model/ByteScan.h"
#include "platform/Text.h"
#include "platform/Utf8.h"

namespace exchange {
namespace {

constexpr size_t kFoldOctets = 75;

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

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
      case '\\':
        out += "\\\\";
        break;
      case ';':
        out += "\\;";
        break;
      case ',':
        out += "\\,";
        break;
      case '%':
        out += '%';
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        lossless = false;
        out += "\\n";
        if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        break;
      default:
        lossless = false;  // a control character TEXT cannot hold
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
  const bool plain =
      value.find('\\') == std::string_view::npos && (end == nullptr || value.find(',') == std::string_view::npos);
  if (plain) {
    if (end != nullptr) *end = value.size();
    return std::string(value);
  }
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

std::string_view TContentLine::Parameter(std::string_view parameter_name) const {
  for (const auto& [parameter, value] : parameters)
    if (parameter == parameter_name) return value;
  return {};
}

std::string TContentLine::Text() const {
  std::string text = UnescapeText(value);
  if (!name.starts_with("X-TARVIK-") || text.find('%') == std::string::npos) return text;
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

size_t FirstInvalidUtf8(std::string_view text) {
  auto non_ascii = [](uint64_t word) { return word & bytescan::kHighBits; };
  for (size_t position = 0; position < text.size();) {
    position += bytescan::PlainRun(text.substr(position), non_ascii);
    if (position == text.size()) break;
    const size_t before = position;
    if (platform::NextCodePoint(text, position) == platform::kReplacementCharacter &&
        text.substr(before, 3) != "\xEF\xBF\xBD")
      return before;
  }
  return std::string_view::npos;
}

TContentLineReader::TContentLineReader(std::string_view bytes, std::string source)
    : bytes_(bytes), source_(std::move(source)) {
  if (bytes_.starts_with("\xEF\xBB\xBF")) position_ = 3;
  // Checked once for the whole file, which is quicker than line by line.
  auto line_of = [&](size_t offset) {
    return 1 + static_cast<size_t>(std::count(bytes_.begin(), bytes_.begin() + static_cast<long>(offset), '\n'));
  };
  if (const size_t nul = bytes_.find('\0'); nul != std::string_view::npos)
    throw TImportError(ErrorAt(line_of(nul), "it holds a NUL byte, so this is no iCalendar text."));
  if (const size_t bad = FirstInvalidUtf8(bytes_); bad != std::string_view::npos)
    throw TImportError(ErrorAt(line_of(bad), "it is not UTF-8 text, as iCalendar files are."));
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
  std::string_view text;
  while (text.empty()) {
    if (position_ >= bytes_.size()) return false;
    text = PhysicalLine();
    if (text.size() > kMaxRecordBytes)
      throw TImportError(ErrorAt(line_number_, "the line is longer than " + std::to_string(kMaxRecordBytes >> 20) +
                                                   " MB, which no calendar entry needs."));
  }
  line.line_number = line_number_;
  if (first_line_number_ == 0) first_line_number_ = line_number_;
  auto continues = [&] { return position_ < bytes_.size() && (bytes_[position_] == ' ' || bytes_[position_] == '\t'); };
  if (continues()) {
    unfolded_.assign(text);
    while (continues()) {
      const std::string_view more = PhysicalLine().substr(1);
      if (unfolded_.size() + more.size() > kMaxRecordBytes)
        throw TImportError(ErrorAt(line.line_number, "the entry is longer than " +
                                                         std::to_string(kMaxRecordBytes >> 20) +
                                                         " MB, which no calendar entry needs."));
      unfolded_.append(more);
    }
    text = unfolded_;
  }
  Parse(text, line);
  return true;
}

void TContentLineReader::Parse(std::string_view text, TContentLine& line) {
  auto not_a_line = [&] {
    return TImportError(
        ErrorAt(line.line_number, line.line_number == first_line_number_
                                      ? "this is no iCalendar file: it does not begin with BEGIN:VCALENDAR."
                                      : "this is no iCalendar line (NAME:value)."));
  };
  // Scanned by hand: find_first_of looks each byte up in the set anew.
  auto name_or_value_end = [&](size_t from) {
    while (from < text.size() && text[from] != ';' && text[from] != ':') ++from;
    return from;
  };
  size_t at = name_or_value_end(0);
  if (at == text.size() || at == 0) throw not_a_line();
  const TRange name{0, at};
  parameter_ranges_.clear();
  while (text[at] == ';') {
    const size_t equals = text.find('=', at + 1);
    if (equals == std::string_view::npos) break;
    const TRange parameter{at + 1, equals - at - 1};
    at = equals + 1;
    if (at < text.size() && text[at] == '"') {
      const size_t close = text.find('"', at + 1);
      if (close == std::string_view::npos) break;
      parameter_ranges_.push_back({parameter, {at + 1, close - at - 1}});
      at = close + 1;
    } else {
      const size_t stop = name_or_value_end(at);
      if (stop == text.size()) break;
      parameter_ranges_.push_back({parameter, {at, stop - at}});
      at = stop;
    }
    if (at >= text.size()) break;
  }
  if (at >= text.size() || text[at] != ':') throw not_a_line();

  // Names are compared in upper case; the few files that write them
  // otherwise have the line copied and raised.
  auto has_lower = [&](TRange range) {
    for (size_t i = range.at; i < range.at + range.size; ++i)
      if (platform::UpperAsciiChar(text[i]) != text[i]) return true;
    return false;
  };
  bool lower = has_lower(name);
  for (const auto& parameter : parameter_ranges_) lower = lower || has_lower(parameter.first);
  if (lower) {
    if (text.data() != unfolded_.data()) unfolded_.assign(text);
    auto raise = [&](TRange range) {
      for (size_t i = range.at; i < range.at + range.size; ++i)
        unfolded_[i] = platform::UpperAsciiChar(unfolded_[i]);
    };
    raise(name);
    for (const auto& parameter : parameter_ranges_) raise(parameter.first);
    text = unfolded_;
  }
  auto view = [&](TRange range) { return text.substr(range.at, range.size); };
  line.name = view(name);
  line.parameters.clear();
  for (const auto& [parameter, value] : parameter_ranges_) line.parameters.emplace_back(view(parameter), view(value));
  line.value = text.substr(at + 1);
}

}  // namespace exchange
