// Files in the shapes other calendar programs, task managers and
// spreadsheets write, and what importing them adds to a model that already
// holds data.
#include <gtest/gtest.h>

#include "exchange/ApplyImport.h"
#include "exchange/ExchangeFiles.h"
#include "model/ModelBuilders.h"
#include "support/ScopedEnvironment.h"

namespace {

using exchange::TExchangeSettings;

// No zone is given. The tests that convert event times set TZ themselves in SetUp.
const TExchangeSettings kSettings{.date_pattern = "M/d/yyyy", .zone_name = std::nullopt, .stamp_utc = 0};

// Samples are found under TARVIK_SOURCE_DIR, so the tests do not depend on the working directory.
std::string Sample(const std::string& name) { return std::string(TARVIK_SOURCE_DIR) + "/tests/data/exchange/" + name; }

// The two lists ApplyImport fills. Each test gets a fresh fixture, so each one starts from an
// empty model.
struct TModel {
  TProjects projects;
  THours hours;
};

// Category names in list order, so a comparison also catches a category added twice or in the
// wrong place.
std::vector<std::string> Categories(const TModel& model) {
  std::vector<std::string> names;
  for (int i = 0; i < model.projects.Categories.Count(); ++i) names.push_back(model.projects.Categories.Strings(i));
  return names;
}

// Each planned hour as its list string followed by its action. The expectations show the list
// string as the day and the time joined by a dash.
std::vector<std::string> Hours(const TModel& model) {
  std::vector<std::string> keys;
  for (int i = 0; i < model.hours.Count(); ++i)
    keys.push_back(model.hours.Strings(i) + " " + model.hours.Objects(i)->Action);
  return keys;
}

class ForeignFiles : public ::testing::Test {
 protected:
  // Local-time results must not depend on the machine's zone. TZ is set to UTC and tzset() makes
  // the C library reread it before any import runs.
  void SetUp() override {
    environment_.Set("TZ", "UTC");
    tzset();
  }
  void TearDown() override { tzset(); }

  // ImportFile reads and parses the sample into records. ApplyImport then appends them to model_
  // and returns the counts, details and notes of what was taken and left out.
  exchange::TImportReport Import(const std::string& name) {
    return exchange::ApplyImport(exchange::ImportFile(Sample(name), kSettings), model_.projects, model_.hours);
  }

  ScopedEnvironment environment_;
  TModel model_;
};

TEST_F(ForeignFiles, TaskManagerToDosNestUnderTheirTopmostParent) {
  const auto report = Import("task-manager.ics");
  EXPECT_EQ(report.Summary(), "imported 2 projects, 2 tasks, 0 planned hours; left out 1");
  ASSERT_EQ(model_.projects.Count(), 2);
  const TProject& shop = *model_.projects.Objects(0);
  EXPECT_EQ(shop.Name, "Launch the shop");
  EXPECT_EQ(shop.Category, "Business");
  // The to-do gives no start, so the field stays empty rather than taking a made-up date.
  EXPECT_EQ(shop.StartDate, "");
  EXPECT_EQ(shop.EndDate, "4/15/2024");
  ASSERT_EQ(shop.Tasks.Count(), 2);
  const TTask& domain = *shop.Tasks.Objects(0);
  EXPECT_TRUE(domain.Done);
  EXPECT_EQ(domain.Name, "Pick a domain, then buy it");
  EXPECT_EQ(domain.Notes, "Compare three registrars.\nKeep it short.");  // not the alarm's text
  const TTask& grandchild = *shop.Tasks.Objects(1);
  // Although it is a grandchild, it appears directly in the project's flat task list, right after
  // its parent.
  EXPECT_EQ(grandchild.Name, "Ask Sam about the name");
  EXPECT_FALSE(grandchild.Done);
  EXPECT_EQ(grandchild.StartDate, "3/3/2024");
  EXPECT_EQ(grandchild.EndDate, "3/4/2024");
  // A top-level to-do without a category goes under "Imported", and that name is added to the
  // category list only once.
  EXPECT_EQ(model_.projects.Objects(1)->Category, "Imported");
  EXPECT_EQ(Categories(model_), (std::vector<std::string>{"Business", "Imported"}));
}

TEST_F(ForeignFiles, CalendarEventsArePlannedAtEveryLocalHourTheyCover) {
  const auto report = Import("calendar-program.ics");
  // Nine hours come from seven kinds of event. The workshop covers three local hours and the late
  // shift covers two, and each hour is one entry. With TZ set to UTC, events given in another zone
  // land at the UTC hour they cover.
  EXPECT_EQ(report.Summary(), "imported 0 projects, 0 tasks, 9 planned hours; left out 8");
  EXPECT_EQ(Hours(model_), (std::vector<std::string>{
                               "7/10/2024-1:00 PM Call in New York summer time",
                               "1/15/2024-2:00 PM Call in New York winter time",
                               "3/1/2024-9:00 AM Workshop",
                               "3/1/2024-10:00 AM Workshop",
                               "3/1/2024-11:00 AM Workshop",
                               "3/2/2024-11:00 PM Late shift",
                               "3/2/2024-12:00 PM Late shift",
                               "3/4/2024-8:00 AM Stand-up",
                               "3/6/2024-8:00 AM Daily check",
                           }));
  std::vector<std::string> details = report.Details();
  // The eight left out in the summary are 1 + 6 + 1 of the first three lines. The last line is a
  // note about events without end, not a count of left-out items.
  EXPECT_EQ(details, (std::vector<std::string>{
                         "left out 1: all-day events, which have no hour to plan",
                         "left out 6: repeats of recurring events, planned at their first occurrence only",
                         "left out 1: hours another event of the file already planned",
                         "1 events repeat without end; each is planned at its first occurrence only",
                     }));
}

TEST_F(ForeignFiles, SpreadsheetRowsGatherIntoProjects) {
  auto report = Import("task-list.csv");
  EXPECT_EQ(report.Summary(), "imported 1 projects, 2 tasks, 0 planned hours; left out 0");
  // Unused columns are named in a note rather than failing the import.
  EXPECT_EQ(report.notes, (std::vector<std::string>{"columns not read: TYPE, PRIORITY"}));
  const TProject& list = *model_.projects.Objects(0);
  EXPECT_EQ(list.Name, "task-list");  // the file's name, for want of a project column
  EXPECT_EQ(list.Category, "Imported");
  EXPECT_EQ(list.Tasks.Objects(0)->Notes, "Two parts:\nnews, then offers");
  EXPECT_EQ(list.Tasks.Objects(0)->EndDate, "5/2/2024");
  // An end date that does not fit the date pattern is kept as written.
  EXPECT_EQ(list.Tasks.Objects(1)->EndDate, "next Friday");
  EXPECT_TRUE(list.Tasks.Objects(1)->Done);

  // The second import goes into the same model and appends to it. The project at index 1 therefore
  // comes from this file, after the one from task-list.csv. Its text is converted to UTF-8, which
  // the byte escapes below check.
  report = Import("spreadsheet.csv");  // semicolons, Windows-1252
  EXPECT_EQ(report.Summary(), "imported 2 projects, 3 tasks, 0 planned hours; left out 0");
  const TProject& cafe = *model_.projects.Objects(1);
  EXPECT_EQ(cafe.Name, "Caf\xC3\xA9 site");
  ASSERT_EQ(cafe.Tasks.Count(), 2);
  EXPECT_EQ(cafe.Tasks.Objects(1)->Name, "Photos \xE2\x80\x93 terrace");
  EXPECT_TRUE(cafe.Tasks.Objects(0)->Done);
  EXPECT_FALSE(cafe.Tasks.Objects(1)->Done);
  EXPECT_EQ(Categories(model_), (std::vector<std::string>{"Imported"}));  // once, though both files name it
}

TEST_F(ForeignFiles, ImportAppendsAndChangesNothingThatWasThere) {
  // This category differs from the imported "Business" only in case. The result below gains only
  // "Imported", so the match ignores case.
  model_.projects.Categories.Add("business");
  AddProject(model_.projects, "Existing", "business");
  AddHour(model_.hours, "3/1/2024", "9:00 am", "Already planned");
  exchange::TImportRecords records = exchange::ImportFile(Sample("task-manager.ics"), kSettings);
  // Two hours are added to the imported records by hand. The 9 AM one falls on an hour already
  // planned and is left out; the existing entry keeps its own text and its lowercase "am". The 10
  // AM hour is free and is added. That gives "left out 2": this clash plus the one left out of the
  // file.
  records.hours.push_back(std::make_unique<TToDoHour>("3/1/2024", "9:00 AM", "Imported action"));
  records.hours.push_back(std::make_unique<TToDoHour>("3/1/2024", "10:00 AM", "Free hour"));
  const auto report = exchange::ApplyImport(std::move(records), model_.projects, model_.hours);
  EXPECT_EQ(report.Summary(), "imported 2 projects, 2 tasks, 1 planned hours; left out 2");
  EXPECT_EQ(Categories(model_), (std::vector<std::string>{"business", "Imported"}));
  // Existing projects keep their places; imported ones follow.
  EXPECT_EQ(model_.projects.Strings(0), "Existing");
  EXPECT_EQ(model_.projects.Strings(1), "Launch the shop");
  EXPECT_EQ(Hours(model_),
            (std::vector<std::string>{"3/1/2024-9:00 am Already planned", "3/1/2024-10:00 AM Free hour"}));
}

}  // namespace
