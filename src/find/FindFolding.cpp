#include "find/FindFolding.h"

#include "platform/Utf8.h"

namespace find {
namespace {

// The folded letter of each code point from U+00C0 to U+00FF, as one
// ASCII letter, or 0 where the letter keeps its own (lower-case) form:
// AE, thorn, sharp s, and the multiplication and division signs.
constexpr char kLatin1Letters[] =
    "aaaaaa\0ceeeeiiii"   // U+00C0 A-grave ... U+00CF I-diaeresis
    "dnooooo\0ouuuuy\0\0"  // U+00D0 eth ... U+00DF sharp s
    "aaaaaa\0ceeeeiiii"   // U+00E0 a-grave ... U+00EF i-diaeresis
    "dnooooo\0ouuuuy\0y";  // U+00F0 eth ... U+00FF y-diaeresis
static_assert(sizeof(kLatin1Letters) == 0x40 + 1);

size_t Utf8Length(char32_t code_point) {
  return code_point < 0x80 ? 1 : code_point < 0x800 ? 2 : code_point < 0x10000 ? 3 : 4;
}

char32_t FoldCodePoint(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c + ('a' - 'A');
  if (c >= 0xC0 && c <= 0xFF) {
    if (const char letter = kLatin1Letters[c - 0xC0]) return static_cast<unsigned char>(letter);
    return c == 0xC6 || c == 0xDE ? c + 0x20 : c;  // AE and thorn in lower case
  }
  switch (c) {
    case 0x0160: case 0x0161: return 's';  // S and s with caron
    case 0x017D: case 0x017E: return 'z';  // Z and z with caron
    case 0x0178: return 'y';               // Y with diaeresis
    case 0x0152: return 0x0153;            // OE in lower case
    default: return c;
  }
}

// Calls `each(original_offset, folded, valid)` for every character of
// `text` in turn; a byte that starts no UTF-8 sequence is not valid.
template <typename Each>
void ForEachFolded(std::string_view text, Each each) {
  for (size_t at = 0; at < text.size();) {
    const size_t start = at;
    if (static_cast<unsigned char>(text[at]) < 0x80) {
      const char c = text[at++];
      each(start, static_cast<char32_t>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c), true);
      continue;
    }
    const char32_t code_point = platform::NextCodePoint(text, at);
    const bool valid = code_point != platform::kReplacementCharacter || text.substr(start, 3) == "\xEF\xBF\xBD";
    each(start, valid ? FoldCodePoint(code_point) : code_point, valid);
  }
}

}  // namespace

std::string FoldForFind(std::string_view text) {
  std::string folded;
  folded.reserve(text.size());
  ForEachFolded(text, [&](size_t at, char32_t c, bool valid) {
    if (c < 0x80)
      folded += static_cast<char>(c);
    else if (valid)
      platform::AppendUtf8(folded, c);
    else
      folded += text[at];
  });
  return folded;
}

TTextSpan OriginalSpan(std::string_view text, size_t folded_offset, size_t folded_length) {
  const size_t folded_end = folded_offset + folded_length;
  size_t folded_at = 0;
  size_t start = text.size();
  size_t end = text.size();
  ForEachFolded(text, [&](size_t at, char32_t c, bool valid) {
    if (folded_at == folded_offset && start == text.size()) start = at;
    if (folded_at == folded_end && end == text.size()) end = at;
    folded_at += valid ? Utf8Length(c) : 1;
  });
  if (start > end) start = end;
  return {start, end - start};
}

}  // namespace find
