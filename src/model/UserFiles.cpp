/*
 * Finds where each data file lives and recognises the application folder's user files by name.
 * DataFilePath resolves against the application folder through DataFilePathIn, which prefers an
 * existing file matching the looked-for name in any letter case and otherwise gives the name a
 * first save creates. IsUserFile lowers both sides and compares against the fixed folders and
 * files, then against each data file name followed by nothing, a save temporary or a damaged-copy
 * suffix.
 */
#include "model/UserFiles.h"

#include "platform/AppFolder.h"
#include "platform/Text.h"

namespace userfiles {
namespace {

// What may follow a data file's name: a damaged copy's ".bak" and its
// number, or a save's temporary.
bool IsDataFileCompanion(std::string_view rest) {
  if (rest.starts_with(kSaveTemporaryInfix)) return true;
  if (!rest.starts_with(kDamagedCopySuffix)) return false;
  rest.remove_prefix(kDamagedCopySuffix.size());
  // Only digits may follow ".bak", so ".bak" and ".bak12" count but ".bak2x" does not.
  return rest.find_first_not_of("0123456789") == rest.npos;
}

}  // namespace

std::string DataFilePath(const TDataFileName& file) { return DataFilePathIn(platform::AppFolder(), file); }

std::string DataFilePathIn(const std::string& folder, const TDataFileName& file) {
  if (auto existing = platform::FindFileIgnoringCase(folder, std::string(file.read))) return *existing;
  return folder + std::string(file.created);
}

std::string DamagedCopyPath(const std::string& data_file_path, int n) {
  std::string path = data_file_path + std::string(kDamagedCopySuffix);
  // An n of 1 or less gives the plain ".bak"; 3 gives ".bak3", a form IsDataFileCompanion accepts.
  return n <= 1 ? path : path + std::to_string(n);
}

bool IsUserFile(std::string_view top_level_name) {
  const std::string name = platform::LowerAscii(top_level_name);
  for (const std::string_view folder_or_file : {kRecoveryFolder, kBackupsFolder, kSettingsFile, kRefusedReleaseFile})
    if (name == platform::LowerAscii(folder_or_file)) return true;
  for (const TDataFileName& file : kDataFiles) {
    const std::string data_file = platform::LowerAscii(file.read);
    if (name.starts_with(data_file) &&
        (name.size() == data_file.size() || IsDataFileCompanion(std::string_view(name).substr(data_file.size()))))
      return true;
  }
  return false;
}

}  // namespace userfiles
