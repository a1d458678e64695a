// tarvik-export FOLDER OUTFILE
//
// Writes the data of the three files in FOLDER (categories, projects with
// their tasks, planner hours) as iCalendar or CSV, by OUTFILE's extension
// (.ics, .csv); "-" writes iCalendar to standard output. Status 0 when done,
// 1 when it failed (the message on standard error), 2 for bad arguments.
#include <cstdio>
#include <exception>
#include <string>

#include "exchange/ExchangeFiles.h"
#include "model/UProjects.h"
#include "platform/AppFolder.h"
#include "platform/FileSystem.h"

namespace {

constexpr const char* kUsage =
    "usage: tarvik-export FOLDER OUTFILE   (OUTFILE: NAME.ics, NAME.csv or - for iCalendar on standard output)\n";

void WriteToStandardOutput(const TProjects& projects, const THours& hours,
                           const exchange::TExchangeSettings& settings) {
  exchange::Export(projects, hours, exchange::TExchangeFormat::kICalendar, settings, [](std::string_view piece) {
    if (std::fwrite(piece.data(), 1, piece.size(), stdout) != piece.size())
      throw std::runtime_error("Cannot write to standard output.");
  });
  if (std::fflush(stdout) != 0) throw std::runtime_error("Cannot write to standard output.");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  const std::string folder = argv[1], output = argv[2];
  if (!platform::FolderExists(folder)) {
    std::fprintf(stderr, "\"%s\" is not a folder.\n%s", folder.c_str(), kUsage);
    return 2;
  }
  if (output != "-" && !exchange::FormatOfName(output)) {
    std::fprintf(stderr, "\"%s\" names neither an iCalendar file (.ics) nor a CSV file (.csv).\n%s", output.c_str(),
                 kUsage);
    return 2;
  }
  try {
    platform::SetAppFolder(folder);
    TProjects projects;
    THours hours;
    hours.LoadHours();
    projects.LoadCategories();
    projects.LoadProjects();
    const auto settings = exchange::TExchangeSettings::FromSystem();
    if (output == "-")
      WriteToStandardOutput(projects, hours, settings);
    else
      exchange::ExportFile(projects, hours, output, settings);
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
}
