#pragma once
#include <optional>
#include <string>

namespace update {

// The release number that the program or the updater at `path` carries
// (TARVIK_RELEASE_MARKER), read from the file's bytes without running it;
// none when the file cannot be read or carries no marker.
std::optional<std::string> ReadReleaseMarker(const std::string& path);

}  // namespace update
