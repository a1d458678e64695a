/*
 * Reads a profile file into a ProfileText that uses the default rules with a 2047-byte value
 * limit. Values are converted from Windows-1252 to UTF-8 only when they are read.
 */
#include "platform/ProfileFile.h"

#include "platform/Cp1252.h"
#include "platform/FileSystem.h"

namespace platform {

ProfileFile ProfileFile::Load(const std::string& path) {
  try {
    return FromText(ReadWholeFile(path));
  } catch (const FileError&) {
    return FromText({});
  }
}

ProfileFile ProfileFile::FromText(std::string_view bytes) { return ProfileFile(bytes); }

std::string ProfileFile::ReadString(std::string_view section, std::string_view key, std::string_view fallback) const {
  const std::optional<std::string_view> value = text_.Value(section, key);
  return value ? Cp1252ToUtf8(*value) : std::string(fallback);
}

}  // namespace platform
