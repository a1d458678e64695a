#include "workspace/backup/DatedBackup.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <vector>

#include "model/UserFiles.h"
#include "platform/FileSystem.h"
#include "workspace/backup/BackupFolders.h"

namespace backup {
namespace {

namespace fs = std::filesystem;

// One data file as it is now, and where its copy goes.
struct TKeptFile {
  std::string bytes;
  std::string name;                      // the name it has in a backup folder
  std::optional<std::string> same_copy;  // its copy in the newest backup, when that holds the same bytes
};

// The copy of a file named `name` in `folder`, if it is there and holds
// `bytes`.
std::optional<std::string> SameCopyIn(const std::string& folder, const std::string& name, const std::string& bytes) {
  const std::string path = userfiles::DataFilePathIn(folder, {name, name});
  if (!platform::FileExists(path) || platform::ReadWholeFile(path) != bytes) return std::nullopt;
  return path;
}

std::vector<TKeptFile> DataFilesNow(const std::string& app_folder, const std::optional<std::string>& newest) {
  std::vector<TKeptFile> files;
  for (const userfiles::TDataFileName& file : userfiles::kDataFiles) {
    const std::string path = userfiles::DataFilePathIn(app_folder, file);
    if (!platform::FileExists(path)) continue;
    TKeptFile kept{.bytes = platform::ReadWholeFile(path), .name = std::string(file.created), .same_copy = {}};
    if (newest) kept.same_copy = SameCopyIn(*newest, kept.name, kept.bytes);
    files.push_back(std::move(kept));
  }
  return files;
}

// Whether the backup in `folder` holds these files and no other data file.
bool HoldsExactly(const std::string& folder, const std::vector<TKeptFile>& files) {
  for (const TKeptFile& file : files)
    if (!file.same_copy) return false;
  size_t data_files_there = 0;
  for (const userfiles::TDataFileName& file : userfiles::kDataFiles)
    if (platform::FileExists(userfiles::DataFilePathIn(folder, file))) ++data_files_there;
  return data_files_there == files.size();
}

// The copies are written into a folder of this name and a temporary's
// letters, beside the dated ones, so that a backup cut short never looks
// like one.
constexpr std::string_view kWorkFolderName = "new";

// A work folder nobody wrote to for this long belongs to a backup that was
// killed; one still being filled changes within moments.
constexpr auto kAbandonedAfter = std::chrono::minutes(1);

void RemoveAbandonedWorkFolders(const std::string& backups) {
  const std::string prefix = std::string(kWorkFolderName) + std::string(platform::kTemporaryInfix);
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(backups, error)) {
    if (!entry.path().filename().string().starts_with(prefix) || !entry.is_directory(error)) continue;
    const auto written = fs::last_write_time(entry.path(), error);
    if (!error && fs::file_time_type::clock::now() - written > kAbandonedAfter) fs::remove_all(entry.path(), error);
  }
}

std::string MakeWorkFolder(const std::string& backups) {
  if (::mkdir(backups.c_str(), 0755) != 0 && errno != EEXIST) throw platform::FileError::CannotCreate(backups, errno);
  RemoveAbandonedWorkFolders(backups);
  std::string pattern = platform::TemporaryPathPattern(backups + std::string(kWorkFolderName));
  if (!::mkdtemp(pattern.data())) throw platform::FileError::CannotCreate(backups, errno);
  ::chmod(pattern.c_str(), 0755);
  return pattern + "/";
}

void KeepFile(const TKeptFile& file, const std::string& work) {
  const std::string target = work + file.name;
  if (file.same_copy && ::link(file.same_copy->c_str(), target.c_str()) == 0) return;
  platform::WriteWholeFileAtomically(target, file.bytes);
}

// Renames the finished work folder to the first free dated name.
std::string Publish(const std::string& work, const std::string& backups, const std::string& name) {
  std::string folder = backups + name;
  for (int n = 2; ::rename(work.c_str(), folder.c_str()) != 0; ++n) {
    if (errno != EEXIST && errno != ENOTEMPTY) throw platform::FileError::CannotCreate(folder, errno);
    folder = backups + name + "_" + std::to_string(n);
  }
  return folder + "/";
}

void KeepNewest(const std::string& app_folder, const std::string& just_made) {
  size_t kept = 1;  // the one just made, which stays even when a clock set back names it older than the rest
  for (const std::string& folder : BackupFolders(app_folder)) {
    if (folder == just_made) continue;
    if (kept < kKeptBackups) {
      ++kept;
      continue;
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }
}

}  // namespace

std::optional<std::string> BackUpDataFiles(const std::string& app_folder, std::time_t now) {
  const std::string backups = BackupsFolderOf(app_folder);
  std::string work;
  try {
    const std::vector<std::string> folders = BackupFolders(app_folder);
    const std::optional<std::string> newest = folders.empty() ? std::nullopt : std::optional(folders.front());
    const std::vector<TKeptFile> files = DataFilesNow(app_folder, newest);
    if (files.empty() || (newest && HoldsExactly(*newest, files))) return std::nullopt;
    work = MakeWorkFolder(backups);
    for (const TKeptFile& file : files) KeepFile(file, work);
    const std::string made = Publish(work, backups, BackupName(now));
    work.clear();
    KeepNewest(app_folder, made);
    return made;
  } catch (const std::exception& error) {
    if (!work.empty()) {
      std::error_code ignored;
      fs::remove_all(work, ignored);
    }
    throw TBackupError("Nothing was saved: the data files could not be backed up in \"" + backups + "\" first (" +
                       error.what() + ").");
  }
}

}  // namespace backup
