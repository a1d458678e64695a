#pragma once
#include <ctime>
#include <string>
#include <vector>

// The dated folders under backups/ in the application folder: their names,
// and which are there.
namespace backup {

// How many dated folders are kept; older ones go as newer ones come.
inline constexpr size_t kKeptBackups = 20;

// "<app_folder>backups/", where the dated folders are.
std::string BackupsFolderOf(const std::string& app_folder);

// "yyyy-mm-dd_hh-mm-ss" of `when` in local time.
std::string BackupName(std::time_t when);

// When the backup named `name` was made, as local time; false for a name
// that is no backup's ("yyyy-mm-dd_hh-mm-ss", or with "_2", "_3" ... after
// it when one second saw two saves).
bool ParseBackupName(const std::string& name, std::tm& made);

// The full paths of the dated folders, each ending with "/", newest first.
std::vector<std::string> BackupFolders(const std::string& app_folder);

}  // namespace backup
