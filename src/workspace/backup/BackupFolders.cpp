/*
 * Names, parses and lists the dated backup folders. BackupName formats a local time as the stamp,
 * and ParseBackupName checks a folder name's shape and turns it back into a std::tm. BackupFolders
 * keeps only the sub-folders whose names parse and orders them newest first.
 */
#include "workspace/backup/BackupFolders.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <tuple>

#include "model/UserFiles.h"

namespace backup {
namespace {

constexpr size_t kStampLength = 19;  // yyyy-mm-dd_hh-mm-ss

bool AllDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The number after the stamp: 1 for none, else what follows its "_".
int SameSecondNumber(const std::string& name) {
  // Only called on names ParseBackupName accepted, so any longer name has "_" and one to five
  // digits after the stamp: "..._12" gives 12.
  return name.size() == kStampLength ? 1 : std::stoi(name.substr(kStampLength + 1));
}

}  // namespace

std::string BackupsFolderOf(const std::string& app_folder) {
  return app_folder + std::string(userfiles::kBackupsFolder) + "/";
}

std::string BackupName(std::time_t when) {
  std::tm local{};
  ::localtime_r(&when, &local);
  // Room for any int the fields may hold, which the compiler cannot rule out.
  char name[80];
  std::snprintf(name, sizeof name, "%04d-%02d-%02d_%02d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  return name;
}

bool ParseBackupName(const std::string& name, std::tm& made) {
  if (name.size() < kStampLength) return false;
  const std::string_view stamp = std::string_view(name).substr(0, kStampLength);
  for (const size_t separator : {4u, 7u, 13u, 16u})
    if (stamp[separator] != '-') return false;
  if (stamp[10] != '_') return false;
  for (const auto& [start, length] : {std::pair{0u, 4u}, {5u, 2u}, {8u, 2u}, {11u, 2u}, {14u, 2u}, {17u, 2u}})
    if (!AllDigits(stamp.substr(start, length))) return false;
  // A suffix must be "_" and one to five digits, which keeps the stoi in SameSecondNumber within
  // int.
  if (name.size() > kStampLength &&
      (name[kStampLength] != '_' || !AllDigits(std::string_view(name).substr(kStampLength + 1)) ||
       name.size() > kStampLength + 6))
    return false;
  made = std::tm{};
  made.tm_year = std::stoi(name.substr(0, 4)) - 1900;
  made.tm_mon = std::stoi(name.substr(5, 2)) - 1;
  made.tm_mday = std::stoi(name.substr(8, 2));
  made.tm_hour = std::stoi(name.substr(11, 2));
  made.tm_min = std::stoi(name.substr(14, 2));
  made.tm_sec = std::stoi(name.substr(17, 2));
  // Lets mktime work out daylight saving for this local time.
  made.tm_isdst = -1;
  return true;
}

std::vector<std::string> BackupFolders(const std::string& app_folder) {
  std::vector<std::string> names;
  std::error_code error;
  // When backups/ is missing or cannot be read, error is set and the loop does not run, so the
  // list is empty.
  for (const auto& entry : std::filesystem::directory_iterator(BackupsFolderOf(app_folder), error)) {
    std::tm made;
    const std::string name = entry.path().filename().string();
    if (entry.is_directory(error) && ParseBackupName(name, made)) names.push_back(name);
  }
  // Fixed-width stamps compare as text in time order. The suffix compares as a number, so "_10"
  // ranks above "_9", and a bare stamp, counted as 1, ranks below its "_2".
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return std::tuple(a.substr(0, kStampLength), SameSecondNumber(a)) >
           std::tuple(b.substr(0, kStampLength), SameSecondNumber(b));
  });
  std::vector<std::string> folders;
  for (const std::string& name : names) folders.push_back(BackupsFolderOf(app_folder) + name + "/");
  return folders;
}

}  // namespace backup
