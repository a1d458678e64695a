/*
 * Writes and reads iCalendar content lines. Writing escapes text values and then folds each
 * finished line in EndLine. Reading starts when TContentLineReader checks the whole buffer once
 * for NUL and bad UTF-8. Next then takes physical lines, joins folded ones into unfolded_, and
 * Parse splits name, parameters and value into views of either the input bytes or unfolded_.
 * Because unfolded_ is reused, those views hold only until the following Next.
 */
#include "exchange/ContentLines.h"

#include <algorithm>
#include <array>

#include "exchange/ImportRecords.h"
#include "model/ByteScan.h"
#include "platform/Text.h"
#include "platform/Utf8.h"

namespace exchange {
namespace {

// The most octets a line may hold, not counting its CR LF.
constexpr size_t kFoldOctets = 75;

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// What TEXT writes otherwise than as itself, and the bytes it cannot hold.
struct TTextBytes {
  // Indexed by unsigned byte value. Marked are the control characters except tab, DEL, backslash,
  // ";", "," and "%"; bytes from 0x80 up stay unmarked, so UTF-8 sequences pass as plain text.
  bool special[256] = {};
  constexpr TTextBytes() {
    for (int c = 0; c < 0x20; ++c) special[c] = c != '\t';
    special[0x7F] = special[static_cast<unsigned char>('\\')] = special[static_cast<unsigned char>(';')] =
        special[static_cast<unsigned char>(',')] = special[static_cast<unsigned char>('%')] = true;
  }
};
constexpr TTextBytes kTextBytes;

// The index of the first marked byte at or after `from`, or text.size() when there is none.
size_t PlainRun(std::string_view text, size_t from) {
  while (from < text.size() && !kTextBytes.special[static_cast<unsigned char>(text[from])]) ++from;
  return from;
}

// The offset of the first NUL byte or the first byte that starts no valid
// UTF-8 sequence, or npos. Almost every byte of a calendar is plain ASCII,
// which is passed over a word at a time.
size_t FirstNulOrInvalidUtf8(std::string_view text) {
  // Nonzero when the word holds a NUL byte or any byte with its high bit set.
  auto nul_or_non_ascii = [](uint64_t word) { return bytescan::BytesBelow(word, 1) | (word & bytescan::kHighBits); };
  // Four words are looked at together: a file of tens of megabytes is
  // checked before its first line is read.
  auto plain_block = [&](size_t at) {
    const char* p = text.data() + at;
    return (nul_or_non_ascii(bytescan::Load(p)) | nul_or_non_ascii(bytescan::Load(p + 8)) |
            nul_or_non_ascii(bytescan::Load(p + 16)) | nul_or_non_ascii(bytescan::Load(p + 24))) == 0;
  };
  // Each pass skips plain blocks and runs, then looks at the one byte that stopped them. A NUL is
  // reported at once; a non-ASCII byte is decoded as one code point.
  for (size_t position = 0; position < text.size();) {
    while (text.size() - position >= 32 && plain_block(position)) position += 32;
    position += bytescan::PlainRun(text.substr(position), nul_or_non_ascii);
    if (position == text.size()) break;
    if (text[position] == '\0') return position;
    const size_t before = position;
    // NextCodePoint advances `position` past the sequence. A replacement character means the
    // sequence was invalid, unless the input itself held that character's three bytes, which are
    // valid.
    if (platform::NextCodePoint(text, position) == platform::kReplacementCharacter &&
        text.substr(before, 3) != "\xEF\xBF\xBD")
      return before;
  }
  return std::string_view::npos;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// What the scan of a name tells apart. Names are compared in upper case,
// so the scan that finds the end of the name also notes a lower-case letter.
enum TNameByte : uint8_t { kInName = 0, kLowerCase = 1, kNameEnd = 2 };
constexpr auto kNameBytes = [] {
  std::array<uint8_t, 256> kinds{};
  for (int c = 'a'; c <= 'z'; ++c) kinds[c] = kLowerCase;
  kinds[';'] = kinds[':'] = kNameEnd;
  return kinds;
}();

// The end of the name at the start of `text`, its first ";" or ":";
// `lower` learns whether a lower-case letter comes before it.
size_t NameEnd(std::string_view text, bool& lower) {
  uint8_t seen = kInName;
  size_t at = 0;
  for (; at < text.size(); ++at) {
    const uint8_t kind = kNameBytes[static_cast<unsigned char>(text[at])];
    if (kind == kNameEnd) break;
    // kNameEnd never reaches here, so `seen` ends as either kInName or kLowerCase.
    seen |= kind;
  }
  lower = seen != kInName;
  return at;
}

// The end of an unquoted parameter value: the next ";" or ":".
size_t ValueEnd(std::string_view text, size_t from) {
  while (from < text.size() && kNameBytes[static_cast<unsigned char>(text[from])] != kNameEnd) ++from;
  return from;
}

bool HasLowerCase(std::string_view name) {
  return std::any_of(name.begin(), name.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

}  // namespace

// For example, a 160-byte ASCII line becomes 75 bytes, then a blank and 74 bytes, then a blank and
// the last 11 bytes. Each physical line is then at most 75 octets, the leading blank included.
void EndLine(std::string& out, size_t line_begin) {
  if (out.size() - line_begin > kFoldOctets) {
    // Copied out because `out` is cut back and refilled with these same bytes.
    const std::string line = out.substr(line_begin);
    out.resize(line_begin);
    std::string_view rest = line;
    size_t room = kFoldOctets;
    while (rest.size() > room) {
      // The cut moves back off continuation bytes, so a multi-byte character starts the next
      // piece. It stays at least 1, so every piece takes a byte and the loop ends.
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

// Plain runs are copied whole; the switch handles the byte that ended the run, and the loop's
// increment steps past it.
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
        // "%" needs escaping only in AppendExactText; TEXT holds it as itself.
        out += '%';
        break;
      case '\n':
        out += "\\n";
        break;
      // A CR, or a CR LF pair taken together, becomes one escaped line break, which reads back as
      // LF.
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

// The lossless flag is dropped; callers that need it call AppendEscapedText.
std::string EscapeText(std::string_view text) {
  std::string escaped;
  AppendEscapedText(escaped, text);
  return escaped;
}

// Control characters other than tab and LF, and "%" itself, are written as "%" plus two upper-case
// hex digits so that Text() restores them: a CR becomes %0D and a percent sign %25.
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

// Without `end` the whole value is unescaped and commas stay as text. With `end`, reading stops at
// the first unescaped comma: for a\,b,c it gives "a,b" and sets *end to 4, and the caller resumes
// after it.
std::string UnescapeText(std::string_view value, size_t* end) {
  const bool plain =
      value.find('\\') == std::string_view::npos && (end == nullptr || value.find(',') == std::string_view::npos);
  // Nothing to unescape, so the value is copied as it stands.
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
    // A backslash that ends the value is kept as itself.
    if (c != '\\' || i + 1 == value.size()) {
      text += c;
      continue;
    }
    const char next = value[++i];
    // An escaped n or N is a line break; any other escaped character stands for itself.
    text += next == 'n' || next == 'N' ? '\n' : next;
  }
  if (end != nullptr) *end = i;
  return text;
}

// An exact match against names that Parse has raised to upper case. An absent parameter yields an
// empty view, just as an empty one does.
std::string_view TContentLine::Parameter(std::string_view parameter_name) const {
  for (const auto& [parameter, value] : parameters)
    if (parameter == parameter_name) return value;
  return {};
}

std::string TContentLine::Text() const {
  std::string text = UnescapeText(value);
  // Percent decoding happens only for X-TARVIK- properties, and only after the TEXT unescaping.
  if (!name.starts_with("X-TARVIK-") || text.find('%') == std::string::npos) return text;
  auto hex = [](char c) { return c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1; };
  std::string exact;
  exact.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // Only "%" followed by two upper-case hex digits is decoded; anything else, such as %0d, stays
    // literal.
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
  // A leading UTF-8 byte order mark is skipped.
  if (bytes_.starts_with("\xEF\xBB\xBF")) position_ = 3;
  // Checked once for the whole file, which is quicker than line by line.
  const size_t bad = FirstNulOrInvalidUtf8(bytes_);
  if (bad == std::string_view::npos) return;
  auto line_of = [&](size_t offset) {
    // Lines count from 1: one more than the LF bytes before the offset.
    return 1 + static_cast<size_t>(std::count(bytes_.begin(), bytes_.begin() + static_cast<long>(offset), '\n'));
  };
  // A NUL anywhere says more than bytes that are not UTF-8 before it: the
  // file is no text at all.
  if (const size_t nul = bytes_.find('\0', bad); nul != std::string_view::npos)
    throw TImportError(ErrorAt(line_of(nul), "it holds a NUL byte, so this is no iCalendar text."));
  throw TImportError(ErrorAt(line_of(bad), "it is not UTF-8 text, as iCalendar files are."));
}

std::string TContentLineReader::ErrorAt(size_t line_number, const std::string& what) const {
  return "File \"" + source_ + "\", line " + std::to_string(line_number) + ": " + what;
}

// Drops the LF and a CR before it; the file's last line may have no LF, and then position_ goes to
// the end.
std::string_view TContentLineReader::PhysicalLine() {
  const size_t end = bytes_.find('\n', position_);
  std::string_view line = bytes_.substr(position_, end == std::string_view::npos ? end : end - position_);
  position_ = end == std::string_view::npos ? bytes_.size() : end + 1;
  ++line_number_;
  if (line.ends_with('\r')) line.remove_suffix(1);
  return line;
}

// Empty physical lines are skipped, and false comes back once the bytes run out. Each physical
// line is limited here, and Unfolded limits the joined total.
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
  // Lets Parse tell a file that does not open as iCalendar from a bad line further on.
  if (first_line_number_ == 0) first_line_number_ = line_number_;
  // A next line that begins with a space or tab continues this one.
  if (position_ < bytes_.size() && IsBlank(bytes_[position_])) text = Unfolded(text, line.line_number);
  Parse(text, line);
  return true;
}

// Only a folded line is copied: the others are looked at where they stand.
std::string_view TContentLineReader::Unfolded(std::string_view first_line, size_t line_number) {
  // The returned view looks into unfolded_, so it is valid until that buffer is next reassigned.
  unfolded_.assign(first_line);
  while (position_ < bytes_.size() && IsBlank(bytes_[position_])) {
    // Exactly one leading blank is dropped: the one that folding put in.
    const std::string_view more = PhysicalLine().substr(1);
    if (unfolded_.size() + more.size() > kMaxRecordBytes)
      throw TImportError(ErrorAt(line_number, "the entry is longer than " + std::to_string(kMaxRecordBytes >> 20) +
                                                  " MB, which no calendar entry needs."));
    unfolded_.append(more);
  }
  return unfolded_;
}

// For example, SUMMARY;LANGUAGE=en:Lunch gives the name SUMMARY, the parameter LANGUAGE with the
// value en, and the value Lunch.
void TContentLineReader::Parse(std::string_view text, TContentLine& line) {
  auto not_a_line = [&] {
    return TImportError(
        ErrorAt(line.line_number, line.line_number == first_line_number_
                                      ? "this is no iCalendar file: it does not begin with BEGIN:VCALENDAR."
                                      : "this is no iCalendar line (NAME:value)."));
  };
  bool lower = false;
  size_t at = NameEnd(text, lower);
  // A line with no ";" or ":", or one that starts with either, has no name.
  if (at == text.size() || at == 0) throw not_a_line();
  line.name = text.substr(0, at);
  line.parameters.clear();
  // A missing "=", an unclosed quote or an unquoted value running to the end leaves `at` off a
  // ":", so the check below throws.
  while (text[at] == ';') {
    const size_t equals = text.find('=', at + 1);
    if (equals == std::string_view::npos) break;
    const std::string_view parameter = text.substr(at + 1, equals - at - 1);
    at = equals + 1;
    // A quoted value may hold ";" and ":"; the quotes are not kept.
    if (at < text.size() && text[at] == '"') {
      const size_t close = text.find('"', at + 1);
      if (close == std::string_view::npos) break;
      line.parameters.emplace_back(parameter, text.substr(at + 1, close - at - 1));
      at = close + 1;
    } else {
      const size_t stop = ValueEnd(text, at);
      if (stop == text.size()) break;
      line.parameters.emplace_back(parameter, text.substr(at, stop - at));
      at = stop;
    }
    if (at >= text.size()) break;
  }
  if (at >= text.size() || text[at] != ':') throw not_a_line();
  line.value = text.substr(at + 1);
  // NameEnd looked only at the property name; parameter names are checked here. Values keep their
  // case.
  for (const auto& parameter : line.parameters) lower = lower || HasLowerCase(parameter.first);
  if (lower) RaiseNames(text, line);
}

// Names are compared in upper case; the few files that write them
// otherwise have the line copied and raised.
void TContentLineReader::RaiseNames(std::string_view text, TContentLine& line) {
  // A line already in unfolded_ is raised in place; any other line is copied there first, since
  // the input bytes are read-only.
  if (text.data() != unfolded_.data()) unfolded_.assign(text);
  // Maps a view into `text` to the same offset in unfolded_, so that every view the line holds
  // points into the raised copy.
  auto moved = [&](std::string_view part) {
    return std::string_view(unfolded_.data() + (part.data() - text.data()), part.size());
  };
  auto raised = [&](std::string_view part) {
    const size_t at = static_cast<size_t>(part.data() - text.data());
    for (size_t i = at; i < at + part.size(); ++i) unfolded_[i] = platform::UpperAsciiChar(unfolded_[i]);
    return moved(part);
  };
  line.name = raised(line.name);
  for (auto& [parameter, value] : line.parameters) {
    parameter = raised(parameter);
    value = moved(value);
  }
  line.value = moved(line.value);
}

}  // namespace exchange
