/*
 * Provides case folding and trimming for names and text. The ASCII helpers fold only A to Z byte
 * by byte and compare bytes otherwise. LowerCase maps one code point through towlower_l in a
 * private C.UTF-8 locale and falls back to a small Latin table. SameTextIgnoringCase walks two
 * UTF-8 texts side by side, comparing ASCII bytes directly and decoding every other character
 * before folding it.
 */
#include "platform/Text.h"

#include <locale.h>
#include <wctype.h>

#include "platform/Utf8.h"

namespace platform {
namespace {

// A UTF-8 character-type locale of our own for towlower_l, leaving the
// process-wide locale alone; none when the system has no such locale, and
// then the Latin table below still covers what Windows-1252 can hold.
locale_t Utf8CharacterTypes() {
  // The locale is made on the first call and kept for the rest of the process; a null result is
  // remembered too, so the lookup is not retried.
  static const locale_t types = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
  return types;
}

char32_t LatinLowerCase(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 32;
  // Code points 0xC0 to 0xDE are Latin-1 capitals except 0xD7, the multiplication sign; each
  // lowers by 32, e.g. 0xC9 to 0xE9.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  // These are the capitals Windows-1252 holds outside Latin-1.
  switch (c) {
    case 0x0152: return 0x0153;  // OE ligature
    case 0x0160: return 0x0161;  // S caron
    case 0x0178: return 0x00FF;  // Y diaeresis
    case 0x017D: return 0x017E;  // Z caron
    default: return c;
  }
}

// The unsigned cast keeps bytes 0x80 and up from counting as controls.
bool IsControlOrSpace(char c) { return static_cast<unsigned char>(c) <= ' '; }

}  // namespace

char32_t LowerCase(char32_t c) {
  // ASCII is folded directly, without a locale call.
  if (c < 0x80) return c >= 'A' && c <= 'Z' ? c + 32 : c;
  const locale_t types = Utf8CharacterTypes();
  if (types != static_cast<locale_t>(nullptr))
    return static_cast<char32_t>(::towlower_l(static_cast<wint_t>(c), types));
  return LatinLowerCase(c);
}

std::string LowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = LowerAsciiChar(c);
  return lower;
}

std::string UpperAscii(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = UpperAsciiChar(c);
  return upper;
}

bool SameTextIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (UpperAsciiChar(a[i]) != UpperAsciiChar(b[i])) return false;
  return true;
}

std::string_view TrimmedOfBlanks(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n\v\f";
  const size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  // Once a non-blank byte exists, find_last_not_of finds one too: " a b\t" gives "a b".
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::string_view TrimmedOfControls(std::string_view text) {
  return TrimmedOfControlsAtEnd(TrimmedOfControlsAtStart(text));
}

std::string_view TrimmedOfControlsAtStart(std::string_view text) {
  while (!text.empty() && IsControlOrSpace(text.front())) text.remove_prefix(1);
  return text;
}

std::string_view TrimmedOfControlsAtEnd(std::string_view text) {
  while (!text.empty() && IsControlOrSpace(text.back())) text.remove_suffix(1);
  return text;
}

bool SameTextIgnoringCase(std::string_view a, std::string_view b) {
  size_t i = 0;
  size_t j = 0;
  while (i < a.size() && j < b.size()) {
    const auto ca = static_cast<unsigned char>(a[i]);
    const auto cb = static_cast<unsigned char>(b[j]);
    if (ca < 0x80 && cb < 0x80) {  // the common case, without decoding
      // Equal bytes skip the fold; otherwise A to Z are lowered before the bytes are compared
      // again.
      if (ca != cb && LowerCase(ca) != LowerCase(cb)) return false;
      ++i, ++j;
      continue;
    }
    // NextCodePoint moves i and j past the character it decodes, so the two texts can advance by
    // different numbers of bytes.
    if (LowerCase(NextCodePoint(a, i)) != LowerCase(NextCodePoint(b, j))) return false;
  }
  // Both texts must be used up, so "ab" does not equal "abc".
  return i == a.size() && j == b.size();
}

}  // namespace platform
