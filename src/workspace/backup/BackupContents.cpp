/*
 * Reads dated backups into models kept apart from the edited one, and sums each up for choosing.
 * ListBackups walks the folders BackupFolders gives, newest first, loads each with LoadBackup, and
 * counts its projects, tasks and planner slots with an action.
 */
#include "workspace/backup/BackupContents.h"

#include <filesystem>

#include "model/DataFileFormats.h"
#include "model/UserFiles.h"
#include "platform/FileSystem.h"
#include "workspace/backup/BackupFolders.h"

namespace backup {
namespace {

// The bytes of the data file `file` in `folder`; empty when there is none.
std::string BytesOf(const std::string& folder, const userfiles::TDataFileName& file) {
  const std::string path = userfiles::DataFilePathIn(folder, file);
  // A missing file reads as empty text, so the backup loads with that part empty.
  return platform::FileExists(path) ? platform::ReadWholeFile(path) : std::string();
}

}  // namespace

TBackupModel LoadBackup(const std::string& folder) {
  TBackupModel model;
  datafiles::ReadCategories(BytesOf(folder, userfiles::kCategoriesFile), model.projects->Categories);
  datafiles::ReadProjects(BytesOf(folder, userfiles::kProjectsFile), *model.projects);
  model.projects->AddMissingCategories();
  datafiles::ReadHours(BytesOf(folder, userfiles::kHoursFile), *model.hours);
  return model;
}

std::vector<TBackupSummary> ListBackups(const std::string& app_folder) {
  std::vector<TBackupSummary> backups;
  for (const std::string& folder : BackupFolders(app_folder)) {
    TBackupSummary summary{.folder = folder};
    // The folder ends with "/", so its own filename is empty. parent_path drops that slash first,
    // turning ".../backups/yyyy-mm-dd_hh-mm-ss/" into the bare stamp name.
    if (!ParseBackupName(std::filesystem::path(folder).parent_path().filename().string(), summary.made)) continue;
    TBackupModel model;
    try {
      model = LoadBackup(folder);
    } catch (const platform::FileError&) {
      continue;
    }
    summary.projects = model.projects->Count();
    for (int p = 0; p < model.projects->Count(); ++p) summary.tasks += model.projects->Objects(p)->Tasks.Count();
    for (int h = 0; h < model.hours->Count(); ++h)
      if (!model.hours->Objects(h)->Action.empty()) ++summary.planned_hours;
    backups.push_back(std::move(summary));
  }
  return backups;
}

}  // namespace backup
