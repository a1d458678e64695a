#include "update/release/ReleaseMarker.h"

#include <fstream>
#include <iterator>
#include <string_view>

#include "update/release/ReleaseDescription.h"
#include "update/release/ReleaseError.h"

namespace update {
namespace {

constexpr std::string_view kOpening = "TARVIK-RELEASE-MARKER:";
constexpr std::string_view kClosing = ":END";
constexpr std::size_t kLongestVersion = 32;

bool IsVersion(std::string_view text) {
  try {
    CheckVersionText(text);
    return true;
  } catch (const TReleaseError&) {
    return false;
  }
}

}  // namespace

std::optional<std::string> ReadReleaseMarker(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // The opening text alone also stands in any program that reads markers;
  // only an opening followed by a release number and the closing counts.
  for (std::size_t at = bytes.find(kOpening); at != std::string::npos; at = bytes.find(kOpening, at + 1)) {
    const std::size_t start = at + kOpening.size();
    const std::size_t end = bytes.find(kClosing, start);
    if (end == std::string::npos || end - start > kLongestVersion) continue;
    const std::string version = bytes.substr(start, end - start);
    if (IsVersion(version)) return version;
  }
  return std::nullopt;
}

}  // namespace update
