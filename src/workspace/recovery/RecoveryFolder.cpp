/*
 * Manages one recovery folder per process under the recovery root. The running program writes its
 * copy into <pid>/ and holds an exclusive flock on that folder's lock file. FindLeftCopies treats
 * any other folder whose lock it can take as one left by an ended program. NewerThanDataFiles then
 * compares modification times to judge whether that copy still matters.
 */
#include "workspace/recovery/RecoveryFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "model/UserFiles.h"
#include "platform/FileSystem.h"

namespace workspace::recovery {

namespace {

namespace fs = std::filesystem;

constexpr const char* kLockFile = "lock";
constexpr const char* kCopyFile = "changes";

std::string RootOf(const std::string& data_folder) {
  return data_folder + std::string(userfiles::kRecoveryFolder) + "/";
}

// The lock of a recovery folder, taken without waiting; none when another
// program holds it.
platform::UniqueFd TryLock(const std::string& folder) {
  platform::UniqueFd fd(::open((folder + kLockFile).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
  // LOCK_NB makes a lock held elsewhere fail at once instead of waiting.
  if (!fd.Valid() || ::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0) return {};
  return fd;
}

void RemoveFolder(const std::string& folder, const std::string& root) {
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  // The common folder goes with the last copy in it.
  fs::remove(root, ignored);
}

}  // namespace

TOwnRecoveryFolder::TOwnRecoveryFolder(std::string data_folder)
    : root_(RootOf(data_folder)), folder_(root_ + std::to_string(::getpid()) + "/") {}

void TOwnRecoveryFolder::WriteCopy(const std::vector<std::string>& pieces) {
  // Only the first write makes the folder and takes the lock; later writes reuse both. The errno
  // thrown is that of the failed open or flock.
  if (!lock_.Valid()) {
    std::error_code error;
    fs::create_directories(folder_, error);
    if (error) throw platform::FileError::CannotCreate(folder_, error.value());
    lock_ = TryLock(folder_);
    if (!lock_.Valid()) throw platform::FileError::CannotCreate(folder_ + kLockFile, errno);
  }
  platform::TAtomicFileWriter file(folder_ + kCopyFile);
  for (const std::string& piece : pieces) file.Write(piece);
  file.Flush();
  file.Commit();
}

void TOwnRecoveryFolder::Remove() {
  // Without the lock this object has no copy to remove. Resetting the lock after removal makes the
  // next WriteCopy make the folder and lock it again.
  if (!lock_.Valid()) return;
  RemoveFolder(folder_, root_);
  lock_.Reset();
}

std::vector<TLeftCopy> FindLeftCopies(const std::string& data_folder) {
  const std::string root = RootOf(data_folder);
  const std::string own = std::to_string(::getpid());
  std::vector<TLeftCopy> copies;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(root, error)) {
    if (!entry.is_directory() || entry.path().filename() == own) continue;
    const std::string folder = entry.path().string() + "/";
    platform::UniqueFd lock = TryLock(folder);
    if (!lock.Valid()) continue;  // its program still runs
    const std::optional<platform::FileStamp> stamp = platform::StampOf(folder + kCopyFile);
    if (!stamp) {
      RemoveFolder(folder, root);
      continue;
    }
    copies.push_back({folder, folder + kCopyFile, stamp->modified_nanoseconds, std::move(lock)});
  }
  std::sort(copies.begin(), copies.end(),
            [](const TLeftCopy& a, const TLeftCopy& b) { return a.modified_nanoseconds > b.modified_nanoseconds; });
  return copies;
}

bool NewerThanDataFiles(const TLeftCopy& copy, const std::string& data_folder) {
  for (const userfiles::TDataFileName& name : userfiles::kDataFiles) {
    const std::optional<std::string> path = platform::FindFileIgnoringCase(data_folder, std::string(name.read));
    if (!path) continue;
    const std::optional<platform::FileStamp> stamp = platform::StampOf(*path);
    // A data file stamped at the same nanosecond as the copy, or later, counts as saved since. A
    // data file that is missing is not compared.
    if (stamp && stamp->modified_nanoseconds >= copy.modified_nanoseconds) return false;
  }
  return true;
}

void RemoveLeftCopy(TLeftCopy& copy) {
  // copy.folder ends with "/", so the first parent_path only drops the slash, and the second gives
  // the recovery root.
  RemoveFolder(copy.folder, fs::path(copy.folder).parent_path().parent_path().string() + "/");
  copy.lock.Reset();
}

}  // namespace workspace::recovery
