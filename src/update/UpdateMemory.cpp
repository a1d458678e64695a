#include "update/UpdateMemory.h"

#include <cstdio>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/ProfileFile.h"
#include "platform/Text.h"

namespace update {
namespace {

constexpr std::string_view kSection = "Update";
constexpr std::string_view kKey = "RefusedRelease";

std::string FolderFile(const std::string& app_folder, std::string_view name) {
  return app_folder + (app_folder.ends_with('/') ? "" : "/") + std::string(name);
}

// A section line's name, or none for any other line.
std::optional<std::string_view> SectionName(std::string_view line) {
  line = platform::TrimmedOfBlanks(line);
  if (!line.starts_with('[')) return std::nullopt;
  const auto close = line.find(']');
  return platform::TrimmedOfBlanks(line.substr(1, close == line.npos ? line.npos : close - 1));
}

bool IsKeyLine(std::string_view line, std::string_view key) {
  const auto equals = line.find('=');
  return equals != line.npos &&
         platform::LowerAscii(platform::TrimmedOfBlanks(line.substr(0, equals))) == platform::LowerAscii(key);
}

void WriteIfChanged(const std::string& path, const std::string& before, const std::string& after) {
  if (after != before) platform::WriteWholeFileAtomically(path, after);
}

}  // namespace

std::string WithProfileValue(std::string_view text, std::string_view section, std::string_view key,
                             std::optional<std::string_view> value) {
  std::vector<std::string> lines;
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
  bool done = !value;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (const auto name = SectionName(lines[i])) {
      in_section = platform::LowerAscii(*name) == platform::LowerAscii(section);
      if (in_section && !section_end) section_end = i + 1;
      continue;
    }
    if (!in_section) continue;
    if (IsKeyLine(lines[i], key)) {
      if (value && !done) {
        lines[i] = entry;
        done = true;
      } else {
        // Readers take the first of repeated keys: none may be left behind.
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i--));
        continue;
      }
    }
    if (!platform::TrimmedOfBlanks(lines[i]).empty() && section_end) section_end = i + 1;
  }
  if (!done) {
    if (section_end) {
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(*section_end), entry);
    } else {
      if (!lines.empty() && !lines.back().empty()) lines.emplace_back();
      lines.push_back("[" + std::string(section) + "]");
      lines.push_back(entry);
    }
  }
  std::string result;
  for (const std::string& line : lines) result += line + "\r\n";
  return result;
}

void RecordRefusedRelease(const std::string& app_folder, const std::string& version) {
  try {
    platform::WriteWholeFileAtomically(FolderFile(app_folder, kRefusedReleaseFile),
                                       WithProfileValue("", kSection, kKey, version));
  } catch (const std::exception&) {
  }
}

void TakeRefusedReleaseIntoSettings(const std::string& app_folder) {
  const std::string record = FolderFile(app_folder, kRefusedReleaseFile);
  if (!platform::FileExists(record)) return;
  const std::string version = platform::ProfileFile::Load(record).ReadString(kSection, kKey);
  const std::string settings = FolderFile(app_folder, kSettingsFile);
  try {
    const std::string before = platform::FileExists(settings) ? platform::ReadWholeFile(settings) : std::string();
    if (!version.empty()) WriteIfChanged(settings, before, WithProfileValue(before, kSection, kKey, version));
    std::remove(record.c_str());
  } catch (const std::exception&) {
    // Kept for the next start, when the folder may take the settings.
  }
}

std::string RefusedRelease(const std::string& app_folder) {
  return platform::ProfileFile::Load(FolderFile(app_folder, kSettingsFile)).ReadString(kSection, kKey);
}

void ForgetRefusedRelease(const std::string& app_folder) {
  const std::string settings = FolderFile(app_folder, kSettingsFile);
  try {
    if (!platform::FileExists(settings)) return;
    const std::string before = platform::ReadWholeFile(settings);
    WriteIfChanged(settings, before, WithProfileValue(before, kSection, kKey, std::nullopt));
  } catch (const std::exception&) {
    // Offered again at each silent check until the folder takes the change.
  }
}

}  // namespace update
