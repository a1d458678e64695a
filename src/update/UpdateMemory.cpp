/*
 * Carries the release the updater refused from one run to the next. The updater writes it to a
 * record file of its own, the program at its start moves it into the settings file, and the silent
 * check reads it there and clears it. Each write swallows its failure, so a folder that cannot be
 * written leaves the record or the setting where it was.
 */
#include "update/UpdateMemory.h"

#include <cstdio>

#include "model/UserFiles.h"
#include "platform/FileSystem.h"
#include "platform/ProfileEdit.h"
#include "platform/ProfileFile.h"

namespace update {
namespace {

constexpr std::string_view kSection = "Update";
constexpr std::string_view kKey = "RefusedRelease";

// Joins with exactly one slash: "/opt/app" and "/opt/app/" both give "/opt/app/" followed by the
// name.
std::string FolderFile(const std::string& app_folder, std::string_view name) {
  return app_folder + (app_folder.ends_with('/') ? "" : "/") + std::string(name);
}

}  // namespace

void RecordRefusedRelease(const std::string& app_folder, const std::string& version) {
  try {
    platform::WriteWholeFileAtomically(FolderFile(app_folder, userfiles::kRefusedReleaseFile),
                                       platform::WithProfileValue("", kSection, kKey, version));
  } catch (const std::exception&) {
  }
}

void TakeRefusedReleaseIntoSettings(const std::string& app_folder) {
  const std::string record = FolderFile(app_folder, userfiles::kRefusedReleaseFile);
  if (!platform::FileExists(record)) return;
  const std::string version = platform::ProfileFile::Load(record).ReadString(kSection, kKey);
  try {
    if (!version.empty())
      platform::WriteProfileValue(FolderFile(app_folder, userfiles::kSettingsFile), kSection, kKey, version);
    // The record is removed only once the settings have taken the value, so a failed write keeps
    // it for the next start; a record without a value is simply removed.
    std::remove(record.c_str());
  } catch (const std::exception&) {
    // Kept for the next start, when the folder may take the settings.
  }
}

std::string RefusedRelease(const std::string& app_folder) {
  return platform::ProfileFile::Load(FolderFile(app_folder, userfiles::kSettingsFile)).ReadString(kSection, kKey);
}

void ForgetRefusedRelease(const std::string& app_folder) {
  const std::string settings = FolderFile(app_folder, userfiles::kSettingsFile);
  try {
    if (platform::FileExists(settings)) platform::WriteProfileValue(settings, kSection, kKey, std::nullopt);
  } catch (const std::exception&) {
    // Offered again at each silent check until the folder takes the change.
  }
}

}  // namespace update
