#pragma once
#include <optional>
#include <string>
#include <string_view>

// What the live update remembers between runs: the release the updater
// refused, so that the silent check at start-up does not offer it again.
namespace update {

// The updater's record of a release it refused, beside the program, until
// the program takes it into its settings at its next start.
inline constexpr std::string_view kRefusedReleaseFile = "refused-release.ini";
// The program's settings file, beside the data files.
inline constexpr std::string_view kSettingsFile = "settings.ini";

// `text`, a profile file, with `key` of `section` set to `value`, or
// removed when there is no value; every other line as it was.
std::string WithProfileValue(std::string_view text, std::string_view section, std::string_view key,
                             std::optional<std::string_view> value);

// For the updater: a release it refused (bad signature, bad archive, no
// key). Writes kRefusedReleaseFile; a failure to write is not reported, as
// the refusal itself is what the user is told about.
void RecordRefusedRelease(const std::string& app_folder, const std::string& version);

// For the program at its start: moves a release the updater recorded into
// kSettingsFile. The record stays where the settings cannot be written.
void TakeRefusedReleaseIntoSettings(const std::string& app_folder);

// The refused release that kSettingsFile holds, or empty.
std::string RefusedRelease(const std::string& app_folder);
void ForgetRefusedRelease(const std::string& app_folder);

}  // namespace update
