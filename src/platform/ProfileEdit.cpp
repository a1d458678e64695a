/*
 * Sets or removes one key in a profile text and saves the result. WithProfileValue splits the text
 * into lines, walks them while tracking whether the current section has the wanted name, puts the
 * entry on the first matching key line and erases any later ones. When no key line was found, it
 * inserts the entry after the section's last non-blank line, or appends a new section at the end.
 * WriteProfileValue reads the file, applies this, and writes the file atomically only when the
 * bytes differ.
 */
#include "platform/ProfileEdit.h"

#include <vector>

#include "platform/FileSystem.h"
#include "platform/Text.h"

namespace platform {
namespace {

// A section line's name, or none for any other line.
std::optional<std::string_view> SectionName(std::string_view line) {
  line = TrimmedOfBlanks(line);
  if (!line.starts_with('[')) return std::nullopt;
  // A missing "]" takes the rest of the line and text after "]" is dropped, so "[Day" and "[Day]
  // x" both name Day.
  const auto close = line.find(']');
  return TrimmedOfBlanks(line.substr(1, close == line.npos ? line.npos : close - 1));
}

bool IsKeyLine(std::string_view line, std::string_view key) {
  const auto equals = line.find('=');
  return equals != line.npos && LowerAscii(TrimmedOfBlanks(line.substr(0, equals))) == LowerAscii(key);
}

}  // namespace

std::string WithProfileValue(std::string_view text, std::string_view section, std::string_view key,
                             std::optional<std::string_view> value) {
  std::vector<std::string> lines;
  // A text ending in "\n" yields no empty line after it, so "a\nb\n" gives two lines, not three.
  while (!text.empty()) {
    const auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.emplace_back(line);
    text.remove_prefix(end == text.npos ? text.size() : end + 1);
  }
  const std::string entry = value ? std::string(key) + "=" + std::string(*value) : std::string();
  std::optional<std::size_t> section_end;  // where a new key of the section goes
  bool in_section = false;
  // For a removal there is nothing to place, so every matching key line takes the erase branch.
  bool done = !value;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (const auto name = SectionName(lines[i])) {
      // Every section with the wanted name is walked, not just the first, so a repeat of the key
      // in a repeated section is also replaced or erased.
      in_section = LowerAscii(*name) == LowerAscii(section);
      // Starting just below the header means an empty section gets the new key directly under it.
      if (in_section && !section_end) section_end = i + 1;
      continue;
    }
    if (!in_section) continue;
    if (IsKeyLine(lines[i], key)) {
      if (value && !done) {
        lines[i] = entry;
        done = true;
      } else {
        // The i-- is undone by the loop's ++i, so the line that moved up into slot i is examined
        // rather than skipped.
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i--));
        continue;
      }
    }
    // Only non-blank lines move the insertion point, so blank lines before the next header stay
    // below a newly inserted key.
    if (!TrimmedOfBlanks(lines[i]).empty() && section_end) section_end = i + 1;
  }
  if (!done) {
    if (section_end) {
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(*section_end), entry);
    } else {
      // A blank line separates the new section from the content above it, unless the text is empty
      // or already ends with an empty line.
      if (!lines.empty() && !lines.back().empty()) lines.emplace_back();
      lines.push_back("[" + std::string(section) + "]");
      lines.push_back(entry);
    }
  }
  std::string result;
  // Every line, the last included, ends in CRLF, whatever line ends the input had.
  for (const std::string& line : lines) result += line + "\r\n";
  return result;
}

void WriteProfileValue(const std::string& path, std::string_view section, std::string_view key,
                       std::optional<std::string_view> value) {
  // A missing file reads as empty, so removing a key from it gives "" both before and after, and
  // no file is created.
  const std::string before = FileExists(path) ? ReadWholeFile(path) : std::string();
  const std::string after = WithProfileValue(before, section, key, value);
  // Unchanged text is not rewritten, so the file's stamp stays the same.
  if (after != before) WriteWholeFileAtomically(path, after);
}

}  // namespace platform
