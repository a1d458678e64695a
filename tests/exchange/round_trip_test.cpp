// Export then import into an empty model gives back the very same data files.
#include <gtest/gtest.h>

#include "exchange/ApplyImport.h"
#include "exchange/CsvReader.h"
#include "exchange/CsvWriter.h"
#include "exchange/ICalendarReader.h"
#include "exchange/ICalendarWriter.h"
#include "model/DataFileFormats.h"
#include "model/ModelBuilders.h"

namespace {

using exchange::TExchangeSettings;

struct TModel {
  TProjects projects;
  THours hours;
};

// Every text the data files can hold that a calendar or a spreadsheet might
// mangle.
void FillAwkwardModel(TModel& model) {
  // This list has an empty name, a duplicate, and the separators and escape characters of CSV and
  // iCalendar, each of which an exporter must quote or escape.
  for (const char* category : {"Web Sites", "", "Caf\xC3\xA9 \xE2\x82\xAC", "a,b;c\\d\"e", "Web Sites", "Unused"})
    model.projects.Categories.Add(category);
  // The dates carry the blank padding the data files use. The padding must come back byte for
  // byte, not normalised.
  TProject& ebook = AddProject(model.projects, "My Ebook", "Web Sites", " 7/ 5/2008", " 8/ 1/2008");
  AddTask(ebook, true, "Purchase Domain Name");
  AddTask(ebook, false, "Header^ and EndProject", "CR LF\r\nCR\rLF\nNUL\0 ESC\x1B end", " 7/ 6/2008", "hand edited");
  // The 30th of February is no real date, and an empty end date is given; both must survive as
  // plain text.
  AddTask(ebook, false, " leading and trailing blanks ", "\ttab\x01\x7F\xC2\xA0", "2/30/2008", "");
  // A 40000-byte name and notes of 40000 newlines stretch the line folding of iCalendar and the
  // quoting of CSV.
  TProject& long_one = AddProject(model.projects, std::string(40000, 'N'), "Caf\xC3\xA9 \xE2\x82\xAC");
  AddTask(long_one, false, std::string(40000, 'T'), std::string(40000, '\n'));
  // Two identical projects must both come back; neither may be merged into the other.
  AddProject(model.projects, "Twin", "", "1/1/2009", "1/1/2009");
  AddProject(model.projects, "Twin", "", "1/1/2009", "1/1/2009");
  // The name holds only blanks and a vertical tab.
  AddProject(model.projects, " \v ", "");
  AddHour(model.hours, "12/13/2007", "12:00 PM", "Midnight, \"quoted\"; and \\");
  // An hour with an empty action, then hours whose day or time fits no pattern; every one must be
  // kept as text.
  AddHour(model.hours, "12/13/2007", "12:00 M", "");
  AddHour(model.hours, "not a day", "9:00 AM", "kept all the same");
  AddHour(model.hours, "12/14/2007", "25:00 XM", "hour edited by hand");
  AddHour(model.hours, "12/31/2007", "11:00 PM", "\xE4\xB8\xAD\xE6\x96\x87");
}

struct TFiles {
  std::string categories, projects, hours;
};

// Turns a model into the text of its three data files. The round trip is judged by comparing these
// bytes, not the objects.
TFiles FilesOf(const TModel& model) {
  return {datafiles::CategoriesText(model.projects.Categories), datafiles::ProjectsText(model.projects),
          datafiles::HoursText(model.hours)};
}

// Runs a writer that emits its output through a sink in pieces, and joins the pieces into one
// string.
template <typename Write>
std::string Collected(Write write) {
  std::string all;
  write([&all](std::string_view piece) { all.append(piece); });
  return all;
}

TEST(ExchangeRoundTrip, ICalendarGivesBackEveryFileByteForByte) {
  TModel original;
  FillAwkwardModel(original);
  // The check runs once with a named zone and once without one, when times are written floating.
  for (const auto& zone : {std::optional<std::string>("Europe/Berlin"), std::optional<std::string>()}) {
    const TExchangeSettings settings{.date_pattern = "M/d/yyyy", .zone_name = zone, .stamp_utc = 0};
    const std::string calendar = Collected([&](const datafiles::TextSink& sink) {
      exchange::WriteICalendar(original.projects, original.hours, settings, sink);
    });
    TModel imported;
    const auto report =
        exchange::ApplyImport(exchange::ReadICalendar(calendar, "x.ics", settings), imported.projects, imported.hours);
    // Expected counts: five projects (the ebook, the long one, both twins and the blank-named
    // one), 3 + 1 tasks, and all five hours, with nothing left out.
    EXPECT_EQ(report.Summary(), "imported 5 projects, 4 tasks, 5 planned hours; left out 0");
    const TFiles want = FilesOf(original), got = FilesOf(imported);
    EXPECT_EQ(got.categories, want.categories);
    EXPECT_EQ(got.projects, want.projects);
    EXPECT_EQ(got.hours, want.hours);
    // Hour entries of an exported calendar are local to its zone, or floating.
    EXPECT_NE(calendar.find(zone ? "DTSTART;TZID=Europe/Berlin:20071214T000000\r\n" : "DTSTART:20071214T000000\r\n"),
              std::string::npos);
  }
}

TEST(ExchangeRoundTrip, CsvGivesBackTheProjectsFileAndEveryCategory) {
  TModel original;
  FillAwkwardModel(original);
  const std::string table =
      Collected([&](const datafiles::TextSink& sink) { exchange::WriteCsv(original.projects, sink); });
  TModel imported;
  const TExchangeSettings settings{.date_pattern = "M/d/yyyy", .zone_name = std::nullopt, .stamp_utc = 0};
  exchange::ApplyImport(exchange::ReadCsv(table, "x.csv", settings), imported.projects, imported.hours);
  // Only the projects file is compared, because CSV carries no planned hours; categories are
  // checked separately below.
  EXPECT_EQ(datafiles::ProjectsText(imported.projects), datafiles::ProjectsText(original.projects));
  std::vector<std::string> categories;
  for (int i = 0; i < imported.projects.Categories.Count(); ++i)
    categories.push_back(imported.projects.Categories.Strings(i));
  // Categories come back in the order rows name them, each once; a nameless
  // category without projects has nothing in its row to be read by.
  EXPECT_EQ(categories, (std::vector<std::string>{"Web Sites", "Caf\xC3\xA9 \xE2\x82\xAC", "a,b;c\\d\"e", "Unused"}));
}

}  // namespace
