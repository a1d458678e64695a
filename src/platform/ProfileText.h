#pragma once
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

// Where the readers of profile texts part ways. The defaults are the rules
// Windows programs read their profile files with; the skin compiler reads
// its INI text more literally.
struct ProfileRules {
  // A carriage return on its own ends a line, as a line feed does.
  bool lone_carriage_return_ends_line = true;
  // "[name" opens a section even without its "]" or with text after it;
  // otherwise only a whole "[name]" line does.
  bool loose_section_lines = true;
  // One pair of matching quotes (" or ') around a value comes off.
  bool unquote_values = true;
  // A longer value is cut to this many bytes.
  std::size_t max_value_bytes = 2047;
};

// A profile text ("[Section]" lines, then "Key=Value" lines) held in memory.
// Section and key names match without regard to ASCII letter case, blanks
// around names and values are dropped, lines starting with ';' are comments,
// and lines before the first section are ignored. Where a section or a key
// repeats, the first one counts. Values are kept as bytes.
class ProfileText {
 public:
  struct Entry {
    std::string key;  // lower case
    std::string value;
  };

  explicit ProfileText(std::string_view text, const ProfileRules& rules = {});

  bool HasSection(std::string_view section) const;
  std::optional<std::string_view> Value(std::string_view section, std::string_view key) const;
  // The section's entries in the order of the text; none for a missing section.
  std::span<const Entry> Entries(std::string_view section) const;

 private:
  const std::vector<Entry>* Find(std::string_view section) const;

  std::vector<std::vector<Entry>> sections_;
  std::unordered_map<std::string, std::size_t> section_index_;  // lower-case name
};

}  // namespace platform
