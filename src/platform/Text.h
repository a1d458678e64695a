#pragma once
#include <string>
#include <string_view>

namespace platform {

// Compares two UTF-8 texts without regard to letter case, as the user reads
// them: "work" equals "Work" and "café" equals "CAFÉ".
bool SameTextIgnoringCase(std::string_view a, std::string_view b);

// The lower-case form of one code point (Unicode simple case mapping).
char32_t LowerCase(char32_t code_point);

// `text` with A to Z lowered and every other byte kept: for names that
// match without regard to case the way Windows matches file, section and
// key names.
std::string LowerAscii(std::string_view text);
std::string UpperAscii(std::string_view text);
// The same for one byte, inline for the loops of readers that fold names in
// place.
inline char LowerAsciiChar(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }
inline char UpperAsciiChar(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

// Compares without regard to the case of A to Z, every other byte exactly:
// for names that are ASCII by definition, such as those of protocols.
bool SameTextIgnoringAsciiCase(std::string_view a, std::string_view b);

// `text` without the blanks (space, tab, line breaks) around it.
std::string_view TrimmedOfBlanks(std::string_view text);

// `text` without the spaces and control characters (bytes 0 to 32) around
// it, at its start or at its end: protocol texts treat stray CR, LF and tabs
// at their ends as blanks.
std::string_view TrimmedOfControls(std::string_view text);
std::string_view TrimmedOfControlsAtStart(std::string_view text);
std::string_view TrimmedOfControlsAtEnd(std::string_view text);

}  // namespace platform
