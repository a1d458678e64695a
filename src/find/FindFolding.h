#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace find {

// The form Find compares texts in: letters in lower case and the letters of
// Windows-1252 without their accents ("Café" and "CAFE" both give "cafe"),
// so that a user finds a record however its text was typed. Letters beyond
// that code page keep their case and marks. UTF-8 in, UTF-8 out; bytes that
// are no UTF-8 pass through unchanged.
std::string FoldForFind(std::string_view text);

// Where a match found in FoldForFind(text), `folded_length` bytes from
// `folded_offset`, lies in `text` itself: the part of the original the
// window marks.
struct TTextSpan {
  size_t offset;
  size_t length;
};
TTextSpan OriginalSpan(std::string_view text, size_t folded_offset, size_t folded_length);

}  // namespace find
