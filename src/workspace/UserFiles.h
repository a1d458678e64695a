#pragma once

namespace workspace {

// The folder beside the data files where each running program keeps the
// copy of its unsaved changes, in a sub-folder named by its process id.
inline constexpr const char* kRecoveryFolder = ".tarvik-recovery";

// The data files, as they are first looked for: a recovery copy counts only
// when it is newer than every one of them.
inline constexpr const char* kDataFileNames[] = {"categories.dat", "projects.dat", "Hours.dat"};

}  // namespace workspace
