#pragma once
#include <string>
#include <string_view>

namespace update {

// The updater downloads a release into this name + ".tmp-XXXXXX" in the
// application folder, holding the file locked while it runs.
inline constexpr std::string_view kDownloadName = ".tarvik-download";

// Removes the downloads of updaters that no longer run (killed, or the
// machine stopped): the ones nobody holds locked.
void RemoveAbandonedDownloads(const std::string& app_folder);

// What the program does at its start after an updater ran: removes its
// abandoned downloads and takes a release it refused into the settings.
void TidyAfterUpdater(const std::string& app_folder);

}  // namespace update
