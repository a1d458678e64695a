#include "update/release/InstallationFiles.h"

#include <array>

#include "model/UserFiles.h"
#include "platform/Text.h"

namespace update {
namespace {

constexpr std::array<std::string_view, 3> kSetUpFiles = {"mainappupdate.inf", "dbconfig.dat", "update.pub"};

}  // namespace

bool BelongsToInstallation(std::string_view top_level_name) {
  if (userfiles::IsUserFile(top_level_name)) return true;
  const std::string name = platform::LowerAscii(top_level_name);
  if (name.starts_with(".tarvik")) return true;
  for (const std::string_view file : kSetUpFiles)
    if (name == file) return true;
  return false;
}

}  // namespace update
