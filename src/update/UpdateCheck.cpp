#include "update/UpdateCheck.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

#include "VendorAddresses.h"
#include "net/TNetCustomHTTP.h"
#include "net/TNetFileStream.h"
#include "net/TNetLimitedStream.h"
#include "platform/AppFolder.h"
#include "platform/FileSystem.h"
#include "platform/LocaleNumbers.h"
#include "platform/ProfileFile.h"
#include "platform/ScopedFlag.h"
#include "platform/ScopedValue.h"
#include "update/UpdateMemory.h"

namespace update {
namespace {

const std::string kDescriptionFile = "mainappupdate.inf";
const std::string kUpdaterFile = "Updater.exe";

const std::string kNoUpdates = "There are no new updates for this application!";
const std::string kUnreachable = "The update server could not be reached. Please try again later.";
const std::string kCheckRunning =
    "The program is already checking for updates. Please wait for that check to finish.";
const std::string kUpdaterMissing = "The updater module is missing. Please reinstall again the current version!";
// The line break is LF then CR, as users of earlier releases saw it.
const std::string kCloseToUpdate =
    "To update your software the application will close to\x0A\x0Dreplace some files. Do you want to update now?";

std::string NotWritableText(const std::string& folder) {
  return "The program's folder \"" + folder + "\" is not writable, so updates cannot be installed there.";
}

std::string OfferText(const std::string& version_text) {
  return "There is a new update: (version " + version_text +
         ") available for your application!. Do you want download this update now?";
}

}  // namespace

std::string UpdateBaseUrl() { return std::string("http://") + TARVIK_UPDATE_HOST + "/liveupdate/project_tarvik/"; }

void FetchDescription(TNetCustomHTTP& http, const std::string& url, TNetStream& destination) {
  TNetLimitedStream description(destination, kDescriptionByteLimit);
  http.FetchUrl(url, description);
}

bool DownloadFile(TUpdateHost& host, const std::string& url, const std::string& local_file,
                  const TUpdateTimeLimits& limits) {
  std::remove(local_file.c_str());
  // Only the download counts as "no update" when it fails. An application
  // folder where the description cannot even be created is the folder the
  // program keeps its data in: that error goes on to the user rather than
  // pass for "There are no new updates".
  TNetFileStream file = TNetFileStream::Create(local_file);
  try {
    host.ProcessPendingMessages();
    // The check's time limits hold for this download only.
    TNetCustomHTTP& http = host.HttpClient();
    const TScopedValue<int> silence(http.ReadTimeout, static_cast<int>(limits.Silence.count()));
    const TScopedValue<decltype(http.Deadline)> deadline(http.Deadline,
                                                         std::chrono::steady_clock::now() + limits.Total);
    FetchDescription(http, url, file);
    file.Close();
    http.CloseConnection();
    return true;
  } catch (...) {
    // A failed download counts as no update; the user is not told.
    try {
      host.HttpClient().CloseConnection();
    } catch (...) {
    }
    try {
      file.Close();
    } catch (...) {
    }
    std::remove(local_file.c_str());
    return false;
  }
}

float OfferedVersion(const std::string& version_text, char decimal_separator) {
  const auto offered = platform::ReadDecimal(version_text, decimal_separator);
  // A number beyond the range of a single has no single to compare: it is
  // refused like text that does not convert.
  if (!offered || std::fabs(*offered) > std::numeric_limits<float>::max()) return 0.0f;
  return static_cast<float>(*offered);
}

std::vector<std::string> UpdaterArguments(const std::string& base_url, char decimal_separator) {
  return {base_url, platform::FormatGeneral15(static_cast<long double>(AppVersion), decimal_separator),
          UpdaterTag};
}

void TUpdateCheck::CheckForUpdate(bool Silent) {
  if (running_) {
    if (!Silent) host_.ShowInformation(kCheckRunning);
    return;
  }
  const TScopedFlag running(running_);

  // Nothing can be installed into a folder the program may not write; the
  // silent check has no business telling the user so at every start.
  const std::string& folder = platform::AppFolder();
  if (::access(folder.c_str(), W_OK) != 0) {
    if (!Silent) host_.ShowInformation(NotWritableText(folder));
    return;
  }
  const std::string local_file = folder + kDescriptionFile;
  bool fetched = false;
  try {
    fetched = DownloadFile(host_, base_url_ + kDescriptionFile, local_file, limits_);
  } catch (const platform::FileError&) {
    if (Silent) return;
    throw;
  }
  if (host_.Closing()) return;
  const char separator = platform::LocaleDecimalSeparator();
  std::string version_text;
  float offered = 0.0f;
  if (fetched && platform::FileExists(local_file)) {
    version_text = platform::ProfileFile::Load(local_file).ReadString("APPLICATION", "Version");
    offered = OfferedVersion(version_text, separator);
  }
  // A description without a release number is no description: the user
  // asked, and is not told "no new updates" for an answer nobody could read.
  if (offered <= 0.0f) {
    if (!Silent) host_.ShowInformation(kUnreachable);
    return;
  }
  if (AppVersion >= offered) {
    if (!Silent) host_.ShowInformation(kNoUpdates);
    return;
  }
  // A release the updater refused is offered again only when the user asks;
  // any other release ends that memory. Only that very release is passed
  // over: a description that claimed a far greater number must not hide the
  // releases below it.
  const std::string refused = RefusedRelease(folder);
  if (!refused.empty()) {
    if (OfferedVersion(refused, separator) != offered)
      ForgetRefusedRelease(folder);
    else if (Silent)
      return;
  }
  if (!host_.AskInformation(OfferText(version_text))) return;
  const std::string updater = folder + kUpdaterFile;
  if (!platform::FileExists(updater)) {
    host_.ShowWarning(kUpdaterMissing);
    return;
  }
  if (!host_.AskInformation(kCloseToUpdate)) return;
  if (!host_.MayCloseMainWindow()) return;
  std::vector<std::string> arguments{updater};
  for (std::string& argument : UpdaterArguments(base_url_, separator)) arguments.push_back(std::move(argument));
  host_.StartProgram(arguments);
  host_.CloseMainWindow();
}

}  // namespace update
