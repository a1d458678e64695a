#pragma once
#include <string_view>

namespace update {

// Whether a name at the top of the application folder belongs to the
// installation rather than to a release: the user's files (the data files
// with their copies and temporaries, the recovery and backups folders and
// the settings, as model/UserFiles.h lists them), the downloaded
// "mainappupdate.inf", the vendor's set-up ("dbconfig.dat", "update.pub"),
// and the updater's own work (names beginning ".tarvik"). Letter case does
// not count, as the program finds its files without regard to it. A
// release never carries these, and an update never writes them.
bool BelongsToInstallation(std::string_view top_level_name);

}  // namespace update
