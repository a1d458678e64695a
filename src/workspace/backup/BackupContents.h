#pragma once
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "model/UProjects.h"

// What the dated backups hold, for choosing one and loading it.
namespace backup {

struct TBackupSummary {
  std::string folder;  // full path, ending with "/"
  std::tm made{};      // local time, from the folder's name
  int projects = 0;
  int tasks = 0;
  int planned_hours = 0;  // planner slots with an action
};

// A backup's data as a model of its own, apart from the one being edited.
struct TBackupModel {
  std::unique_ptr<TProjects> projects = std::make_unique<TProjects>();
  std::unique_ptr<THours> hours = std::make_unique<THours>();
};

// Reads the data files of the backup in `folder` into a fresh model; lines
// that cannot be read are left out as a load leaves them out. Throws
// platform::FileError for a file that is there and cannot be read.
TBackupModel LoadBackup(const std::string& folder);

// The backups of `app_folder`, newest first, each with what it holds. A
// backup that cannot be read is not listed.
std::vector<TBackupSummary> ListBackups(const std::string& app_folder);

}  // namespace backup
