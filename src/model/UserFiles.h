#pragma once
#include <array>
#include <string>
#include <string_view>

#include "platform/FileSystem.h"

// Every file and folder of the user's that lives in the application folder,
// named once: the program reads and writes them, and the updater and the
// release tool must leave them alone. Letter case never counts in these
// names, as the program finds its files without regard to it.
namespace userfiles {

// A data file's name as it is looked for, and as a first save creates it.
struct TDataFileName {
  std::string_view read;
  std::string_view created;
};

inline constexpr TDataFileName kCategoriesFile{"categories.dat", "categories.dat"};
inline constexpr TDataFileName kProjectsFile{"projects.dat", "Projects.dat"};
inline constexpr TDataFileName kHoursFile{"Hours.dat", "Hours.dat"};
inline constexpr std::array<TDataFileName, 3> kDataFiles = {kCategoriesFile, kProjectsFile, kHoursFile};

// The copy a damaged data file leaves beside itself: ".bak", then ".bak2",
// ".bak3" ... where an earlier copy holds something else.
inline constexpr std::string_view kDamagedCopySuffix = ".bak";
// A save writes the file's name, this and six letters or digits first.
inline constexpr std::string_view kSaveTemporaryInfix = platform::kTemporaryInfix;

// Each running program's copy of unsaved changes.
inline constexpr std::string_view kRecoveryFolder = ".tarvik-recovery";
// The dated copies kept before each save.
inline constexpr std::string_view kBackupsFolder = "backups";
// The user's own settings.
inline constexpr std::string_view kSettingsFile = "settings.ini";
// The updater's note of a release it refused, until the program takes it
// into the settings.
inline constexpr std::string_view kRefusedReleaseFile = "refused-release.ini";

// The path a data file is read from and written to: the file of that name in
// the application folder in whatever letter case it has (files written on
// Windows may arrive in any case, and "projects.dat" is created as
// "Projects.dat"), else the name a first save creates. So a save replaces
// the file that was read and never leaves two.
std::string DataFilePath(const TDataFileName& file);
// The same in another folder (a backup's), ending with the separator.
std::string DataFilePathIn(const std::string& folder, const TDataFileName& file);

// The name of the n-th copy of a damaged data file, counting from 1.
std::string DamagedCopyPath(const std::string& data_file_path, int n);

// Whether a name at the top of the application folder is one of the above,
// or a copy or temporary of a data file.
bool IsUserFile(std::string_view top_level_name);

}  // namespace userfiles
