// tarvik-import FOLDER INFILE
//
// Adds the records of INFILE (iCalendar or CSV) to the data files in FOLDER
// the way the window's import followed by Save Changes does, and prints
// "imported N projects, M tasks, K planned hours; left out L", then what was
// left out and why on standard error. Refuses, changing nothing, while a
// copy of the program runs from FOLDER. Asks no questions. Status 0 when
// done, 1 when it failed (the message on standard error), 2 for bad
// arguments.
#include <chrono>
#include <cstdio>
#include <ctime>
#include <exception>
#include <string>

#include "exchange/ApplyImport.h"
#include "exchange/ExchangeFiles.h"
#include "model/UProjects.h"
#include "platform/AppFolder.h"
#include "platform/FileSystem.h"
#include "update/install/ProgramLock.h"
#include "workspace/backup/DatedBackup.h"

namespace {

constexpr const char* kUsage = "usage: tarvik-import FOLDER INFILE   (INFILE: an iCalendar .ics or a CSV .csv file)\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  const std::string folder = argv[1], input = argv[2];
  if (!platform::FolderExists(folder)) {
    std::fprintf(stderr, "\"%s\" is not a folder.\n%s", folder.c_str(), kUsage);
    return 2;
  }
  try {
    // Held until the files are saved: a program started meanwhile waits
    // rather than read half-saved files, and one that runs keeps its own
    // unsaved work, which a save of ours would pass over.
    const auto lock = update::TProgramLock::WhenNoProgramRuns(folder, std::chrono::milliseconds(0), [] {});
    if (!lock) {
      std::fprintf(stderr,
                   "The program is running from \"%s\"; nothing was imported. Close it, or import from its "
                   "window, and try again.\n",
                   folder.c_str());
      return 1;
    }
    platform::SetAppFolder(folder);
    TProjects projects;
    THours hours;
    hours.LoadHours();
    projects.LoadCategories();
    projects.LoadProjects();
    const exchange::TImportReport report =
        exchange::ApplyImport(exchange::ImportFile(input, exchange::TExchangeSettings::FromSystem()), projects, hours);
    // As the window's Save does: the files as they were go into a dated
    // backup first, and a backup that cannot be made stops the save.
    backup::BackUpDataFiles(platform::AppFolder(), std::time(nullptr));
    projects.SaveCategories();
    projects.SaveProjects();
    hours.SaveHours();
    std::printf("%s\n", report.Summary().c_str());
    for (const std::string& detail : report.Details()) std::fprintf(stderr, "%s\n", detail.c_str());
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
}
