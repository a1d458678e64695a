// tarvik-release keygen SECRET PUBLIC
// tarvik-release pack APPDIR VERSION SECRET OUTDIR
// tarvik-release verify OUTDIR PUBLIC
//
// The vendor's side of signed releases. keygen makes an Ed25519 key pair:
// SECRET (mode 0600) stays with the vendor, PUBLIC ships beside the program
// as "update.pub". pack puts the files of APPDIR into OUTDIR/tarvik-VERSION.tar.gz
// and writes OUTDIR/mainappupdate.inf describing and signing it; OUTDIR is
// then what the update folder on the web server holds. verify checks such a
// folder as the updater would. Errors go to standard error, status 1.
//
// pack refuses, writing nothing, a VERSION other than the release of the
// program in APPDIR (and of its updater), a VERSION not greater than the
// one OUTDIR's description offers already, and an APPDIR that holds the
// user's files.
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "model/UserFiles.h"
#include "platform/FileSystem.h"
#include "platform/ProfileFile.h"
#include "platform/UniqueFd.h"
#include "update/UpdateCheck.h"
#include "update/release/InstallationFiles.h"
#include "update/release/ReleaseArchive.h"
#include "update/release/ReleaseCheck.h"
#include "update/release/ReleaseError.h"
#include "update/release/ReleaseMarker.h"
#include "update/release/Sha256.h"

namespace {

namespace fs = std::filesystem;
using update::TReleaseError;

const std::string kDescriptionFile = "mainappupdate.inf";

// Never over an existing key: a lost secret key cannot sign for the
// programs that trust it.
void WriteNewFile(const std::string& path, const std::string& bytes, mode_t mode) {
  const platform::UniqueFd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
  if (!fd.Valid()) throw TReleaseError("Cannot create \"" + path + "\": " + std::strerror(errno) + ".");
  if (::fchmod(fd.Get(), mode) != 0 || ::write(fd.Get(), bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
      ::fsync(fd.Get()) != 0)
    throw TReleaseError("Cannot write \"" + path + "\": " + std::strerror(errno) + ".");
}

// Makes the missing folders above `path`, readable by the vendor alone: one
// of them will hold the secret key.
void MakeKeyFolders(const std::string& path) {
  std::vector<fs::path> missing;
  for (fs::path folder = fs::absolute(path).parent_path(); !fs::exists(folder); folder = folder.parent_path())
    missing.push_back(folder);
  for (auto folder = missing.rbegin(); folder != missing.rend(); ++folder)
    if (::mkdir(folder->c_str(), 0700) != 0 && errno != EEXIST)
      throw TReleaseError("Cannot make the folder \"" + folder->string() + "\": " + std::strerror(errno) + ".");
}

int KeyGen(const std::string& secret_path, const std::string& public_path) {
  for (const std::string& path : {secret_path, public_path})
    if (fs::exists(path)) throw TReleaseError("\"" + path + "\" exists already; no key is written over.");
  for (const std::string& path : {secret_path, public_path}) MakeKeyFolders(path);
  const update::TSecretKey key = update::TSecretKey::Generate();
  WriteNewFile(secret_path, key.Pem(), 0600);
  WriteNewFile(public_path, key.PublicKey().Pem(), 0644);
  std::printf("wrote the secret key %s and the public key %s (ship it as update.pub)\n", secret_path.c_str(),
              public_path.c_str());
  return 0;
}

bool Inside(const fs::path& path, const fs::path& folder) {
  const fs::path relative = fs::weakly_canonical(path).lexically_relative(fs::weakly_canonical(folder));
  return !relative.empty() && *relative.begin() != "..";
}

// A user's data packed into a release would be handed to every user, and an
// installed folder is no build of the release anyway.
void RefuseUserFiles(const std::string& app_folder) {
  std::vector<std::string> found;
  for (const fs::directory_entry& entry : fs::directory_iterator(app_folder)) {
    const std::string name = entry.path().filename().string();
    if (userfiles::IsUserFile(name)) found.push_back(name);
  }
  if (found.empty()) return;
  std::sort(found.begin(), found.end());
  std::string names;
  for (const std::string& name : found) names += (names.empty() ? "" : ", ") + name;
  throw TReleaseError("\"" + app_folder + "\" holds the user's files (" + names +
                      "); pack a folder built for the release, such as scripts/package.sh makes.");
}

// The program and its updater must be the release they are packed as: a
// program that still says 1.02 inside a release 1.03 is offered 1.03 again
// at every start.
void RefuseOtherRelease(const std::string& app_folder, const std::string& version) {
  for (const char* name : {"tarvik", "Updater.exe"}) {
    const std::string path = (fs::path(app_folder) / name).string();
    if (std::string(name) == "Updater.exe" && !fs::exists(path)) continue;
    const std::optional<std::string> built = update::ReadReleaseMarker(path);
    if (!built)
      throw TReleaseError("\"" + path + "\" is missing or carries no release number; pack the folder of a build.");
    if (*built != version)
      throw TReleaseError("\"" + path + "\" is release " + *built + ", not " + version +
                          ". Set the release in project(VERSION) of CMakeLists.txt, build again and pack that build.");
  }
}

// Programs compare releases as decimal numbers, so a release must be a
// greater number than the one users are offered now, or none of them
// takes it.
void RefuseOlderRelease(const std::string& out_folder, const std::string& version) {
  const std::string description = (fs::path(out_folder) / kDescriptionFile).string();
  if (!fs::exists(description)) return;
  const std::string previous = platform::ProfileFile::Load(description).ReadString("APPLICATION", "Version");
  if (previous.empty()) return;
  if (update::OfferedVersion(version, '.') > update::OfferedVersion(previous, '.')) return;
  throw TReleaseError("Release " + version + " is not greater than release " + previous + ", which \"" + description +
                      "\" offers already. Releases compare as decimal numbers: 1.10 is older than 1.9, and 1.020 "
                      "is 1.02. Choose a greater number.");
}

int Pack(const std::string& app_folder, const std::string& version, const std::string& secret_path,
         const std::string& out_folder) {
  update::CheckVersionText(version);
  if (!fs::is_directory(app_folder)) throw TReleaseError("\"" + app_folder + "\" is no folder.");
  if (Inside(out_folder, app_folder))
    throw TReleaseError("The output folder must not lie inside the folder that is packed.");
  RefuseUserFiles(app_folder);
  RefuseOtherRelease(app_folder, version);
  RefuseOlderRelease(out_folder, version);
  const update::TSecretKey key = update::TSecretKey::Load(secret_path);
  fs::create_directories(out_folder);

  update::TReleaseDescription release;
  release.Version = version;
  release.Archive = "tarvik-" + version + ".tar.gz";
  update::CheckArchiveName(release.Archive);
  const std::string archive_path = (fs::path(out_folder) / release.Archive).string();
  const std::string packing_path = archive_path + ".part";
  update::TPackedRelease files;
  try {
    files = update::PackRelease(app_folder, packing_path);
  } catch (...) {
    fs::remove(packing_path);
    throw;
  }
  fs::rename(packing_path, archive_path);
  release.Size = fs::file_size(archive_path);
  if (release.Size > update::kMaxArchiveSize) throw TReleaseError("The archive is larger than an update may be.");
  release.Sha256 = update::Sha256OfFile(archive_path);
  update::SignRelease(release, key);
  update::CheckSignature(release, key.PublicKey());
  platform::WriteWholeFileAtomically((fs::path(out_folder) / kDescriptionFile).string(),
                                     update::FormatReleaseDescription(release));
  for (const std::string& file : files.Packed) std::printf("packed   %s\n", file.c_str());
  for (const std::string& name : files.LeftOut)
    std::printf("left out %s (belongs to the installation)\n", name.c_str());
  std::printf("packed %zu files into %s (%llu bytes) and signed release %s\n", files.Packed.size(),
              archive_path.c_str(), static_cast<unsigned long long>(release.Size), version.c_str());
  return 0;
}

// A scratch folder for unpacking, gone with everything in it at the end.
class TScratchFolder {
 public:
  TScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "tarvik-release-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw TReleaseError("No scratch folder can be made.");
    path_ = pattern;
  }
  ~TScratchFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  TScratchFolder(const TScratchFolder&) = delete;
  TScratchFolder& operator=(const TScratchFolder&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

int Verify(const std::string& out_folder, const std::string& public_path) {
  const update::TPublicKey key = update::TPublicKey::Load(public_path);
  const std::string description = platform::ReadWholeFile((fs::path(out_folder) / kDescriptionFile).string());
  if (description.size() > static_cast<std::size_t>(update::kDescriptionByteLimit))
    throw TReleaseError("The description has " + std::to_string(description.size()) +
                        " bytes; the updater reads no more than " + std::to_string(update::kDescriptionByteLimit) +
                        ".");
  const update::TReleaseDescription release = update::ParseReleaseDescription(description);
  update::CheckSignature(release, key);
  update::CheckArchiveFile(release, (fs::path(out_folder) / release.Archive).string());
  // The entries too, as the updater will unpack them.
  const TScratchFolder scratch;
  const std::size_t files = update::UnpackRelease((fs::path(out_folder) / release.Archive).string(), scratch.Path()).size();
  std::printf("release %s holds: %s, %llu bytes, %zu files, signed with the key of %s\n", release.Version.c_str(),
              release.Archive.c_str(), static_cast<unsigned long long>(release.Size), files, public_path.c_str());
  return 0;
}

int Usage() {
  std::fprintf(stderr,
               "usage: tarvik-release keygen SECRET PUBLIC\n"
               "       tarvik-release pack APPDIR VERSION SECRET OUTDIR\n"
               "       tarvik-release verify OUTDIR PUBLIC\n");
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  try {
    if (arguments.size() == 3 && arguments[0] == "keygen") return KeyGen(arguments[1], arguments[2]);
    if (arguments.size() == 5 && arguments[0] == "pack") return Pack(arguments[1], arguments[2], arguments[3], arguments[4]);
    if (arguments.size() == 3 && arguments[0] == "verify") return Verify(arguments[1], arguments[2]);
    return Usage();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "tarvik-release: %s\n", error.what());
    return 1;
  }
}
