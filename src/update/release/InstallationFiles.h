#pragma once
#include <string_view>

namespace update {

// Whether a name at the top of the application folder is the user's own:
// the data files ("categories.dat", "Projects.dat", "Hours.dat") with the
// copies and temporaries their loads and saves make beside them, the
// backups ("backups", ".tarvik-recovery"), the settings and the updater's
// record of a refused release. Letter case does not count, as the program
// finds its files without regard to it.
bool IsUserFile(std::string_view top_level_name);

// Whether a name at the top of the application folder belongs to the
// installation rather than to a release: the user's files (IsUserFile), the
// downloaded "mainappupdate.inf", the vendor's set-up ("dbconfig.dat",
// "update.pub"), and the updater's own work (names beginning ".tarvik").
// A release never carries these, and an update never writes them.
bool BelongsToInstallation(std::string_view top_level_name);

}  // namespace update
