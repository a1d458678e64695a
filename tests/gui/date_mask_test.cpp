/*
 * Tests the date mask, which formats, parses and judges date texts in a fixed-width pattern, and
 * the typing rules, which turn a key, an erase or a paste into a new text and cursor. Typed()
 * replays keys the way the date field does, feeding each result into the next key with the
 * selection collapsed, so each case reads as a key sequence and its end state. Positions count
 * char32_t units, one per character, so separators beyond ASCII take one place each.
 */
#include <gtest/gtest.h>

#include "controls/DateMask.h"
#include "controls/DateTyping.h"

using datemask::TDate;
using datemask::TDateMask;
using datemask::TEraseDirection;
using datemask::TFieldText;

namespace {

// The US short form used by most cases: month and day are padded with a blank to two places, so
// every full text is 10 characters long.
const TDateMask kUs("M/d/yyyy");

// Used only for failure messages: characters beyond ASCII print as '?' so the output stays
// readable.
std::string Narrow(const std::u32string& text) {
  std::string narrow;
  for (const char32_t c : text) narrow += c < 0x80 ? static_cast<char>(c) : '?';
  return narrow;
}

// Types `keys` one by one into `text` with the cursor at `cursor`, as the
// field does, each refused key leaving the text alone. "\b" is Backspace,
// "\x7f" Delete.
TFieldText Typed(const TDateMask& mask, std::u32string text, size_t cursor, std::u32string_view keys,
                 size_t selection_end = 0) {
  // The selection runs from the cursor to selection_end; when selection_end is 0 or lies before
  // the cursor, the selection is empty.
  TFieldText field{std::move(text), cursor};
  datemask::TSelection selection{cursor, std::max(cursor, selection_end)};
  for (const char32_t key : keys) {
    // Backspace erases backward and Delete erases forward; both use the current selection.
    if (key == U'\b' || key == U'\x7f') {
      field = Erase(mask, field.text, selection,
                    key == U'\b' ? TEraseDirection::Backward : TEraseDirection::Forward);
    } else if (auto typed = Type(mask, field.text, selection, key)) {
      field = *typed;
    }
    // The selection collapses to the new cursor after every key, so only the first key can replace
    // a selection.
    selection = {field.cursor, field.cursor};
  }
  return field;
}

}  // namespace

TEST(DateMaskTest, SingleDigitsAreLedByABlankUnlessThePatternPadsWithZeros) {
  EXPECT_EQ(kUs.Format({2008, 7, 5}), U" 7/ 5/2008");
  EXPECT_EQ(kUs.Format({2007, 12, 13}), U"12/13/2007");
  EXPECT_EQ(TDateMask("dd.MM.yyyy").Format({2008, 7, 5}), U"05.07.2008");
  // yy keeps the last two digits of the year, and d and M still pad with a blank.
  EXPECT_EQ(TDateMask("d/M/yy").Format({2008, 7, 5}), U" 5/ 7/08");
  EXPECT_EQ(TDateMask("yyyy-M-d").Format({2008, 7, 5}), U"2008- 7- 5");
}

TEST(DateMaskTest, ParsesOnlyTextsThatAreADateInThePatternsForm) {
  EXPECT_EQ(kUs.Parse(U" 7/ 5/2008"), (TDate{2008, 7, 5}));
  EXPECT_EQ(kUs.Parse(U"02/29/2008"), (TDate{2008, 2, 29}));
  // Each of these fails for one of the following reasons: unpadded parts, a trailing blank, an
  // empty or partial part, month 13 or 0, 30 February, 29 February of 2007, a wrong separator, a
  // letter, an empty text, or year 0000.
  for (const char32_t* no_date : {U"7/5/2008", U" 7/ 5/2008 ", U"  / 5/2008", U"1 / 5/2008", U"13/ 5/2008",
                                  U" 0/ 5/2008", U" 2/30/2008", U" 2/29/2007", U" 7- 5/2008", U" 7/ 5/    ",
                                  U" 7/ 5/200a", U"", U" 7/ 5/0000"})
    EXPECT_FALSE(kUs.Parse(no_date)) << Narrow(no_date);
  // With yy, 00 must give 2000 for 29 February to parse, so the year is read in the 2000s here.
  EXPECT_EQ(TDateMask("d/M/yy").Parse(U"29/ 2/00"), (TDate{2000, 2, 29}));
}

TEST(DateMaskTest, AdmitsUnfinishedPartsButNoPartOrDayThatCannotExist) {
  // Blanks stand for digits not yet typed. " 2/29/    " and "02/29/202 " are admitted because the
  // year can still become a leap year.
  for (const char32_t* unfinished : {U"  /  /    ", U"1 /  /    ", U" 2/3 /    ", U" 2/29/    ", U"02/29/202 "})
    EXPECT_TRUE(kUs.Admits(unfinished)) << Narrow(unfinished);
  // "1 /  /   " is one place short of the pattern, and "1x" holds a letter; the rest name a month,
  // day or year that cannot exist.
  for (const char32_t* impossible : {U"13/  /    ", U"  /32/    ", U" 2/30/    ", U" 2/29/2023", U"  /  /0000",
                                     U"1 /  /   ", U"1x/  /    "})
    EXPECT_FALSE(kUs.Admits(impossible)) << Narrow(impossible);
}

TEST(DateMaskTest, LongerPatternsAndSeparatorsBeyondAsciiKeepOnePositionPerCharacter) {
  // Slovenian and Japanese short dates run past 10 characters.
  const TDateMask slovenian("d. M. yyyy");
  // The ". " separators take two places each, so the text is 12 characters long.
  EXPECT_EQ(slovenian.Format({2008, 7, 5}), U" 5.  7. 2008");
  EXPECT_EQ(slovenian.Parse(U" 5.  7. 2008"), (TDate{2008, 7, 5}));
  const TDateMask japanese("yyyy\u5e74M\u6708d\u65e5");
  EXPECT_EQ(japanese.Format({2008, 7, 5}), U"2008\u5e74 7\u6708 5\u65e5");
  EXPECT_EQ(japanese.Parse(U"2008\u5e7412\u670831\u65e5"), (TDate{2008, 12, 31}));
  EXPECT_FALSE(japanese.Parse(U"2008\u5e74 7\u6708 5\u65e5 "));
  EXPECT_FALSE(japanese.Parse(U"2008/ 7\u6708 5\u65e5"));
  // The CJK year, month and day marks sit at 4, 7 and 10; 0, 5, 6 and 9 hold digits or pad blanks,
  // and 11 is one past the end.
  for (const size_t separator : {4, 7, 10}) EXPECT_TRUE(japanese.IsSeparatorAt(separator)) << separator;
  for (const size_t digit : {0, 5, 6, 9, 11}) EXPECT_FALSE(japanese.IsSeparatorAt(digit)) << digit;
}

// The keys as a user types them into a field showing 12/10/2026.
TEST(DateTypingTest, DigitsOverwriteSkipSeparatorsAndAPartIsJudgedWhenComplete) {
  struct Case {
    const char* what;
    size_t cursor, selection_end;
    std::u32string keys;
    TFieldText expected;
  };
  const Case cases[] = {
      {"Home, then a whole date", 0, 0, U"01022009", {U"01/02/2009", 10}},
      {"the month's 0 waits for its 1", 0, 0, U"0", {U"02/10/2026", 1}},
      {"a first digit that cannot stay is typed afresh", 3, 0, U"0", {U"12/0 /2026", 4}},
      {"... and completed", 3, 0, U"05", {U"12/05/2026", 6}},
      {"select-all, then a date with separators", 0, 10, U"1/2/2009", {U" 1/ 2/2009", 10}},
      {"select-all, then the shown form", 0, 10, U" 7/ 5/2008", {U" 7/ 5/2008", 10}},
      {"a separator after a full part is passed over", 0, 0, U"11/", {U"11/10/2026", 3}},
      {"month 13 is refused, the field stays", 0, 0, U"13", {U"12/10/2026", 1}},
      {"day 31 of a 30-day month is refused", 0, 0, U"11/31", {U"11/30/2026", 4}},
      {"past the end the text does not grow", 10, 0, U"1", {U"12/10/2026", 10}},
      {"letters are refused", 0, 0, U"a", {U"12/10/2026", 0}},
      {"Backspace clears the digit before, over a separator", 3, 0, U"\b", {U"1 /10/2026", 1}},
      {"Backspace twice clears the part", 3, 0, U"\b\b", {U"  /10/2026", 0}},
      {"Delete clears the digit at the cursor and moves on", 2, 0, U"\x7f\x7f", {U"12/  /2026", 6}},
      {"Backspace clears a selection", 3, 10, U"\b", {U"12/  /    ", 3}},
  };
  // Each case starts from "12/10/2026"; the expected cursor is the position after the last key.
  for (const Case& c : cases)
    EXPECT_EQ(Typed(kUs, U"12/10/2026", c.cursor, c.keys, c.selection_end), c.expected) << c.what;
  // " 2/31": clearing the 1 of 12 leaves a lead blank, and February has no 31st.
  EXPECT_EQ(Typed(kUs, U"12/31/2026", 1, U"\b"), (TFieldText{U"  /31/2026", 0}));
  // Two-digit patterns pad what a separator ends with zeros.
  EXPECT_EQ(Typed(TDateMask("dd.MM.yyyy"), U"05.07.2008", 0, U"1.2.2009", 10), (TFieldText{U"01.02.2009", 10}));
  // A year completed on 29 February must be a leap year.
  EXPECT_EQ(Typed(kUs, U" 2/29/2024", 6, U"2023", 10), (TFieldText{U" 2/29/202 ", 9}));
}

TEST(DateTypingTest, TextsNotInTheFormGiveWayToTheFirstKeyAndPastesAreAllOrNothing) {
  for (const char32_t* foreign : {U"", U"next week", U"2008-07-05", U"7/5/2008"}) {
    // Any text not in the mask's form, including an empty one, gives way to the blank mask before
    // the first key, so 3 lands at position 0 and the cursor moves to 1.
    EXPECT_EQ(Typed(kUs, foreign, 0, U"3"), (TFieldText{U"3 /  /    ", 1})) << Narrow(foreign);
    EXPECT_EQ(Typed(kUs, foreign, 0, U"\b"), (TFieldText{U"  /  /    ", 0})) << Narrow(foreign);
  }
  // A paste must parse as a whole date, with the trailing newline dropped here; it replaces the
  // selection and leaves the cursor at the end, 10.
  EXPECT_EQ(Paste(kUs, U"12/10/2026", {0, 10}, U"1/2/2009\n"), (TFieldText{U" 1/ 2/2009", 10}));
  EXPECT_EQ(Paste(kUs, U"", {0, 0}, U"12/24/2008"), (TFieldText{U"12/24/2008", 10}));
  // A paste that does not parse yields no value, so the field keeps its text.
  EXPECT_FALSE(Paste(kUs, U"12/10/2026", {0, 10}, U"2008-07-05"));
  EXPECT_FALSE(Paste(kUs, U"12/10/2026", {0, 10}, U"not a date"));
}
