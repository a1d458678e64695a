/*
 * Turns a short date pattern such as "M/d/yyyy" into slots, one per shown character, and segments,
 * one per run of digits of a field. Format fills those segments from a date, and ValueOf reads
 * them back. PartsOf checks a text against the slots and rejects any field values that can never
 * make a date. Admits accepts texts that are still partly blank, while Parse needs month, day and
 * year all given.
 */
#include "controls/DateMask.h"

#include "platform/Utf8.h"

namespace datemask {
namespace {

constexpr char32_t kBlank = U' ';

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

}  // namespace

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Returns 0 for a month outside 1 to 12; leap years follow the Gregorian rule, so 1900 has 28
  // February days and 2000 has 29.
  if (month < 1 || month > 12) return 0;
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

TDateMask::TDateMask(std::string_view pattern) {
  size_t i = 0;
  // For example, "M/d/yyyy" gives month slots 0 and 1 with a blank lead, "/" at 2, day slots 3 and
  // 4, "/" at 5 and year slots 6 to 9 with lead '0': 10 slots in all.
  while (i < pattern.size()) {
    const char letter = pattern[i];
    if (letter != 'M' && letter != 'd' && letter != 'y') {
      // Any other character becomes one separator slot per code point; NextCodePoint advances i
      // past it.
      slots_.push_back({TField::Separator, platform::NextCodePoint(pattern, i)});
      continue;
    }
    size_t run = 1;
    while (i + run < pattern.size() && pattern[i + run] == letter) ++run;
    const TField field = letter == 'M' ? TField::Month : letter == 'd' ? TField::Day : TField::Year;
    // A year run of one or two letters is two digits wide, a longer run four; month and day are
    // always two.
    const size_t width = field == TField::Year && run > 2 ? 4 : 2;
    const char32_t lead = field == TField::Year || run >= 2 ? U'0' : kBlank;
    segments_.push_back({field, slots_.size(), slots_.size() + width, lead});
    slots_.insert(slots_.end(), width, TSlot{field, 0});
    i += run;
  }
}

bool TDateMask::IsSeparatorAt(size_t position) const {
  return position < slots_.size() && slots_[position].field == TField::Separator;
}

const TSegment* TDateMask::SegmentAt(size_t position) const {
  for (const TSegment& segment : segments_)
    if (position >= segment.begin && position < segment.end) return &segment;
  return nullptr;
}

std::u32string TDateMask::SeparatorAfter(const TSegment& segment) const {
  std::u32string separator;
  // Gathers every separator slot right after the segment; the last segment usually gets an empty
  // text.
  for (size_t i = segment.end; IsSeparatorAt(i); ++i) separator += slots_[i].literal;
  return separator;
}

std::u32string TDateMask::Blank() const {
  std::u32string text;
  for (const TSlot& slot : slots_) text += slot.field == TField::Separator ? slot.literal : kBlank;
  return text;
}

std::u32string TDateMask::Format(TDate date) const {
  std::u32string text = Blank();
  for (const TSegment& segment : segments_) {
    const size_t width = segment.end - segment.begin;
    const int value = segment.field == TField::Month ? date.month
                      : segment.field == TField::Day ? date.day
                                                     : (width == 2 ? date.year % 100 : date.year);
    std::u32string digits;
    for (const char c : std::to_string(value)) digits += static_cast<char32_t>(c);
    // Only the last digits are kept: year 2008 in a two-wide year gives "08", and 12345 in four
    // gives "2345".
    if (digits.size() > width) digits = digits.substr(digits.size() - width);
    // For example, 5 July 2008 with "M/d/yyyy" becomes " 7/ 5/2008".
    digits.insert(0, width - digits.size(), segment.lead);
    text.replace(segment.begin, width, digits);
  }
  return text;
}

bool TDateMask::Fits(std::u32string_view text) const {
  if (text.size() != slots_.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const bool fits = slots_[i].field == TField::Separator ? text[i] == slots_[i].literal
                                                           : IsDigit(text[i]) || text[i] == kBlank;
    if (!fits) return false;
  }
  return true;
}

std::optional<int> TDateMask::ValueOf(std::u32string_view text, const TSegment& segment) const {
  size_t i = segment.begin;
  while (i < segment.end && text[i] == kBlank) ++i;
  // An all-blank field is not entered yet and has no value; a blank after a digit, as in "1 ",
  // also gives none.
  if (i == segment.end) return std::nullopt;
  int value = 0;
  for (; i < segment.end; ++i) {
    if (!IsDigit(text[i])) return std::nullopt;
    value = value * 10 + static_cast<int>(text[i] - U'0');
  }
  // For example, "49" reads as 2049 and "50" as 1950.
  if (segment.field == TField::Year && segment.end - segment.begin == 2)
    value += value < 50 ? 2000 : 1900;  // two digits read as the years 1950 to 2049
  return value;
}

std::optional<TDateMask::TParts> TDateMask::PartsOf(std::u32string_view text) const {
  if (!Fits(text)) return std::nullopt;
  TParts parts;
  for (const TSegment& segment : segments_) {
    const std::optional<int> value = ValueOf(text, segment);
    if (segment.field == TField::Month) parts.month = value;
    if (segment.field == TField::Day) parts.day = value;
    if (segment.field == TField::Year) parts.year = value;
  }
  // Unknown fields pass; for example "2/29/    " is admitted while "2/30/    " is refused.
  if (parts.month && (*parts.month < 1 || *parts.month > 12)) return std::nullopt;
  if (parts.day && (*parts.day < 1 || *parts.day > 31)) return std::nullopt;
  if (parts.year && *parts.year < 1) return std::nullopt;
  // Until the year is known, 29 February may still come to exist.
  if (parts.day && parts.month && *parts.day > DaysInMonth(parts.year.value_or(2000), *parts.month))
    return std::nullopt;
  return parts;
}

bool TDateMask::Admits(std::u32string_view text) const { return PartsOf(text).has_value(); }

std::optional<TDate> TDateMask::Parse(std::u32string_view text) const {
  const std::optional<TParts> parts = PartsOf(text);
  // Parse needs all three fields, unlike Admits, which takes partial texts.
  if (!parts || !parts->month || !parts->day || !parts->year) return std::nullopt;
  return TDate{*parts->year, *parts->month, *parts->day};
}

}  // namespace datemask
