#pragma once
#include <ctime>
#include <optional>
#include <stdexcept>
#include <string>

// Keeping the data files as they are on disk before a save replaces them.
namespace backup {

// A backup that could not be made; the message says why and that nothing
// was saved.
class TBackupError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Copies the data files of `app_folder` into backups/<yyyy-mm-dd_hh-mm-ss>/
// (`now`, local time) and then keeps only the newest kKeptBackups folders.
// A file equal to its copy in the newest backup is hard-linked to that copy
// where the file system allows, else copied. The folder appears whole or
// not at all.
//
// Returns the folder made, or none when there is nothing to keep: no data
// file yet, or the newest backup already holds exactly these files. Throws
// TBackupError when the copy cannot be made (a full disk, a file that
// cannot be read), leaving nothing of it behind; the save must then stop.
std::optional<std::string> BackUpDataFiles(const std::string& app_folder, std::time_t now);

}  // namespace backup
