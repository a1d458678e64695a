#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// `text`, a profile file, with `key` of `section` set to `value`, or
// removed when there is no value; every other line as it was. Sections and
// keys match as ProfileFile reads them, without regard to letter case; a
// key that repeats is left once, as readers take the first.
std::string WithProfileValue(std::string_view text, std::string_view section, std::string_view key,
                             std::optional<std::string_view> value);

// Sets (or, without a value, removes) one value of the profile file at
// `path`, written whole and atomically; a missing file is made.
void WriteProfileValue(const std::string& path, std::string_view section, std::string_view key,
                       std::optional<std::string_view> value);

}  // namespace platform
