/*
 * Parses a profile text once into a list of sections, each a vector of entries with lower-cased
 * keys, plus a map from each lower-cased, trimmed section name to its place in that list. Find
 * applies the same lowering and trimming to the name it is asked for. Value scans a section's
 * entries in order and stops at the first matching key, so when a key repeats, its first value
 * counts. ProfileRules decide what ends a line, what counts as a section line, and how values are
 * unquoted and cut.
 */
#include "platform/ProfileText.h"

#include "platform/Text.h"

namespace platform {
namespace {

// The name a section line opens, if `line` (trimmed, not empty) is one.
std::optional<std::string_view> SectionName(std::string_view line, const ProfileRules& rules) {
  // The constructor skips empty lines, so `line` always has a first byte here.
  if (line.front() != '[') return std::nullopt;
  if (rules.loose_section_lines) {
    const std::size_t close = line.find(']');
    return line.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1);
  }
  // Under the strict rule "[]" names the empty section, while a lone "[" is no section line.
  if (line.size() < 2 || line.back() != ']') return std::nullopt;
  return line.substr(1, line.size() - 2);
}

std::string_view Unquoted(std::string_view value) {
  // Only a matching pair comes off: "'x'" gives x, while "\"x'" and a lone "\"" are kept as they
  // are.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    return value.substr(1, value.size() - 2);
  return value;
}

}  // namespace

ProfileText::ProfileText(std::string_view text, const ProfileRules& rules) {
  // When a lone CR ends a line, "\r\n" splits into a line and an empty line, and the empty line is
  // then skipped.
  const std::string_view line_ends = rules.lone_carriage_return_ends_line ? "\r\n" : "\n";
  std::vector<Entry>* current = nullptr;
  while (!text.empty()) {
    const std::size_t end = text.find_first_of(line_ends);
    const std::string_view line = TrimmedOfBlanks(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.empty() || line.front() == ';') continue;
    if (const auto name = SectionName(line, rules)) {
      // The stored index is that of the section about to be appended; a repeated name finds its
      // entry already there and leaves the map as it is.
      const auto [it, inserted] = section_index_.try_emplace(LowerAscii(TrimmedOfBlanks(*name)), sections_.size());
      // Lines before the first section and in a repeated one have no place:
      // the first section of a name counts.
      current = inserted ? &sections_.emplace_back() : nullptr;
      continue;
    }
    const std::size_t equals = line.find('=');
    // Lines without "=", and lines that belong to no counted section, are dropped.
    if (current == nullptr || equals == std::string_view::npos) continue;
    std::string_view value = TrimmedOfBlanks(line.substr(equals + 1));
    if (rules.unquote_values) value = Unquoted(value);
    // The cut comes after unquoting: with a limit of 3, "\"abcd\"" is stored as abc.
    current->push_back({LowerAscii(TrimmedOfBlanks(line.substr(0, equals))),
                        std::string(value.substr(0, rules.max_value_bytes))});
  }
}

const std::vector<ProfileText::Entry>* ProfileText::Find(std::string_view section) const {
  const auto it = section_index_.find(LowerAscii(TrimmedOfBlanks(section)));
  // The pointer stays valid for the object's life, since sections_ grows only during construction.
  return it == section_index_.end() ? nullptr : &sections_[it->second];
}

bool ProfileText::HasSection(std::string_view section) const { return Find(section) != nullptr; }

std::optional<std::string_view> ProfileText::Value(std::string_view section, std::string_view key) const {
  const std::string wanted = LowerAscii(TrimmedOfBlanks(key));
  for (const Entry& entry : Entries(section))
    if (entry.key == wanted) return std::string_view(entry.value);
  return std::nullopt;
}

std::span<const ProfileText::Entry> ProfileText::Entries(std::string_view section) const {
  const std::vector<Entry>* found = Find(section);
  if (found == nullptr) return {};
  return *found;
}

}  // namespace platform
