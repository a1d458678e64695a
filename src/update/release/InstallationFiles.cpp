/*
 * Decides which top-level names of the application folder are the user's or the installation's:
 * names a release must not carry and an update must not replace. Names are lowered before
 * comparison, so the lists hold lower-case names only. ArchiveEntryPath and ReleaseArchive both
 * rely on BelongsToInstallation.
 */
#include "update/release/InstallationFiles.h"

#include <array>
#include <string>

#include "platform/Text.h"
#include "update/UpdateMemory.h"

namespace update {
namespace {

constexpr std::array<std::string_view, 3> kDataFiles = {"categories.dat", "projects.dat", "hours.dat"};
constexpr std::array<std::string_view, 3> kSetUpFiles = {"mainappupdate.inf", "dbconfig.dat", "update.pub"};
constexpr std::array<std::string_view, 4> kOtherUserFiles = {"backups", ".tarvik-recovery", kSettingsFile,
                                                             kRefusedReleaseFile};

// "Hours.dat.bak", "Hours.dat.bak2": the copies a damaged file leaves; and
// "Hours.dat.tmp-XXXXXX": a save in progress.
bool IsDataFileCompanion(std::string_view rest) {
  // `rest` is what follows the data file's name. ".tmp-" takes any ending. ".bak" takes only
  // digits after it: ".bak" and ".bak2" match, ".bak2x" does not.
  if (rest.starts_with(".tmp-")) return true;
  if (!rest.starts_with(".bak")) return false;
  rest.remove_prefix(4);
  return rest.find_first_not_of("0123456789") == rest.npos;
}

}  // namespace

bool IsUserFile(std::string_view top_level_name) {
  const std::string name = platform::LowerAscii(top_level_name);
  for (const std::string_view file : kOtherUserFiles)
    if (name == file) return true;
  for (const std::string_view file : kDataFiles)
    if (name.starts_with(file) && (name.size() == file.size() || IsDataFileCompanion(std::string_view(name).substr(file.size()))))
      return true;
  return false;
}

bool BelongsToInstallation(std::string_view top_level_name) {
  if (IsUserFile(top_level_name)) return true;
  const std::string name = platform::LowerAscii(top_level_name);
  // Covers the lock file, the download temporaries and anything else whose name begins ".tarvik".
  if (name.starts_with(".tarvik")) return true;
  for (const std::string_view file : kSetUpFiles)
    if (name == file) return true;
  return false;
}

}  // namespace update
