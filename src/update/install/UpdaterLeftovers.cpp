/*
 * Clears what updaters leave in the application folder. It removes downloads that no live updater
 * holds locked and moves a refused-release record into the settings. ProgramLock calls
 * TidyAfterUpdater only in the copy that got the lock exclusively.
 */
#include "update/install/UpdaterLeftovers.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

#include "platform/FileSystem.h"
#include "platform/UniqueFd.h"
#include "update/UpdateMemory.h"

namespace update {
namespace {

struct DirCloser {
  void operator()(DIR* dir) const { ::closedir(dir); }
};

}  // namespace

void RemoveAbandonedDownloads(const std::string& app_folder) {
  const std::string folder = app_folder.ends_with('/') ? app_folder : app_folder + "/";
  // Matches the names that TDownloadFile's temporary pattern creates.
  const std::string prefix = std::string(kDownloadName) + std::string(platform::kTemporaryInfix);
  const std::unique_ptr<DIR, DirCloser> dir(::opendir(folder.c_str()));
  if (!dir) return;
  while (const dirent* entry = ::readdir(dir.get())) {
    if (!std::string_view(entry->d_name).starts_with(prefix)) continue;
    const std::string path = folder + entry->d_name;
    // A running updater holds its download locked for as long as it lives,
    // so an unlocked one is abandoned however recently it was written.
    const platform::UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    struct stat info {};
    if (!fd.Valid() || ::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    // Fails while a live updater holds LOCK_EX, so that updater's file stays. The lock taken here
    // is released when fd closes after the unlink.
    if (::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0) continue;
    ::unlink(path.c_str());
  }
}

void TidyAfterUpdater(const std::string& app_folder) {
  RemoveAbandonedDownloads(app_folder);
  TakeRefusedReleaseIntoSettings(app_folder);
}

}  // namespace update
