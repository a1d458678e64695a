/*
 * Checks the platform text helpers: SameTextIgnoringCase folds letters beyond ASCII, such as
 * accented and ligature letters in UTF-8, while the Ascii helpers fold only plain letters and the
 * Trimmed helpers strip only control bytes or blanks from the ends.
 */
#include <gtest/gtest.h>

#include "platform/Text.h"

namespace {

TEST(SameTextIgnoringCase, ComparesLettersOfAnyAlphabet) {
  EXPECT_TRUE(platform::SameTextIgnoringCase("work", "Work"));
  EXPECT_TRUE(platform::SameTextIgnoringCase("12/13/2007-9:00 am", "12/13/2007-9:00 AM"));
  EXPECT_TRUE(platform::SameTextIgnoringCase("café", "CAFÉ"));
  EXPECT_TRUE(platform::SameTextIgnoringCase("œuvre", "ŒUVRE"));
  EXPECT_TRUE(platform::SameTextIgnoringCase("", ""));
  EXPECT_FALSE(platform::SameTextIgnoringCase("work", "works"));
  // An unaccented letter never matches an accented one, only its own other case.
  EXPECT_FALSE(platform::SameTextIgnoringCase("cafe", "café"));
}

TEST(AsciiText, FoldsComparesAndTrimsOnlyAscii) {
  // The bytes 0xE9 and 0xC9 lie above ASCII, so the folding leaves them as they are and the
  // comparison below sees them as different.
  EXPECT_EQ(platform::UpperAscii("content-type: caf\xE9"), "CONTENT-TYPE: CAF\xE9");
  EXPECT_EQ(platform::LowerAscii("Set-Cookie \xC9"), "set-cookie \xC9");
  EXPECT_TRUE(platform::SameTextIgnoringAsciiCase("Content-Length", "CONTENT-length"));
  EXPECT_FALSE(platform::SameTextIgnoringAsciiCase("caf\xE9", "CAF\xC9"));
  EXPECT_FALSE(platform::SameTextIgnoringAsciiCase("path", "paths"));
  EXPECT_EQ(platform::TrimmedOfControls("\x01\t a b\x1F\r\n"), "a b");
  EXPECT_EQ(platform::TrimmedOfControls("\x7F x \xA0"), "\x7F x \xA0");  // DEL and high bytes are text
  EXPECT_EQ(platform::TrimmedOfControlsAtStart(" \x02x "), "x ");
  EXPECT_EQ(platform::TrimmedOfControlsAtEnd(" x\x1F"), " x");
  // The trailing space and vertical tab are removed, but the leading 0x01 stays because it is a
  // control, not a blank.
  EXPECT_EQ(platform::TrimmedOfBlanks("\x01 x \v"), "\x01 x");
}

}  // namespace
