#pragma once
#include <optional>
#include <string>
#include <string_view>

// What the live update remembers between runs: the release the updater
// refused, so that the silent check at start-up does not offer it again.
namespace update {

// For the updater: a release it refused (bad signature, bad archive, no
// key). Writes userfiles::kRefusedReleaseFile; a failure to write is not reported, as
// the refusal itself is what the user is told about.
void RecordRefusedRelease(const std::string& app_folder, const std::string& version);

// For the program at its start: moves a release the updater recorded into
// userfiles::kSettingsFile. The record stays where the settings cannot be written.
void TakeRefusedReleaseIntoSettings(const std::string& app_folder);

// The refused release that the settings hold, or empty.
std::string RefusedRelease(const std::string& app_folder);
void ForgetRefusedRelease(const std::string& app_folder);

}  // namespace update
