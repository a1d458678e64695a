#pragma once
#include <string_view>

// Splitting protocol texts; their trimming and letter case are platform's
// ASCII helpers (platform/Text.h).
namespace net_text {

// Takes the text up to the first `separator` out of `text` and returns it;
// the separator goes too. Without a separator the whole text is taken.
std::string_view Fetch(std::string_view& text, std::string_view separator);

}  // namespace net_text
