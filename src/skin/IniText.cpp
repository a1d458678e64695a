/*
 * Reads a skin's INI text under the skin's own profile rules and collects the numbered keys of a
 * section, such as the keys with indexes 0, 1 and 2 after a prefix, into a map ordered by index.
 * Only indexes below the given count are kept.
 */
#include "skin/IniText.h"

#include <charconv>
#include <optional>
#include <string>

#include "platform/Text.h"

namespace skin {
namespace {

constexpr platform::ProfileRules kSkinRules{.lone_carriage_return_ends_line = false,
                                            .loose_section_lines = false,
                                            .unquote_values = false,
                                            .max_value_bytes = std::string_view::npos};

// The index a key names when it is written as a plain decimal number, the
// way the skin writes "0", "1", ...: "07" or "+7" name no index.
std::optional<int> CanonicalIndex(std::string_view key) {
  // "0" is the only index that may start with a zero. from_chars rejects "+7" and numbers too
  // large for an int. Trailing text such as "7a" fails the end check, and "-3" is parsed and then
  // refused by the sign check.
  if (key.empty() || (key.size() > 1 && key[0] == '0')) return std::nullopt;
  int value = 0;
  const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), value);
  if (error != std::errc() || end != key.data() + key.size() || value < 0) return std::nullopt;
  return value;
}

}  // namespace

IniText::IniText(std::string_view text) : ProfileText(text, kSkinRules) {}

std::map<int, std::string_view> IniText::IndexedValues(std::string_view section, std::string_view prefix,
                                                       int count) const {
  std::map<int, std::string_view> values;
  const std::string lower_prefix = platform::LowerAscii(prefix);
  for (const Entry& entry : Entries(section)) {
    const std::string_view name = entry.key;
    // The entry key is compared with the lower-cased prefix. With prefix "Image", the key
    // "image12" gives index 12, which is kept only when count is above 12.
    if (!name.starts_with(lower_prefix)) continue;
    const std::optional<int> index = CanonicalIndex(name.substr(lower_prefix.size()));
    // try_emplace keeps the first value met for an index, so a repeated key does not replace an
    // earlier one.
    if (index && *index < count) values.try_emplace(*index, entry.value);
  }
  return values;
}

}  // namespace skin
