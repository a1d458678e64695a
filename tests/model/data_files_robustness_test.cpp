// Files whose texts or structure the plain formats cannot carry: nothing may
// be lost, doubled or misread, and every file the program writes reads back
// to the same model.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>

#include "platform/Utf8.h"

#include "model/ModelBuilders.h"
#include "support/FileModesApply.h"
#include "support/FileSizeLimit.h"
#include "support/TemporaryFolder.h"

namespace {

// Each test gets a folder of its own; the model's loads and saves work on the files in it, as the
// reads below show.
class DataFilesRobustness : public ::testing::Test {
 protected:
  TemporaryAppFolder folder;
};

// The first line of an error: the load's or save's own message, before any
// note about what was done with the file.
std::string FirstLine(const std::exception& error) {
  // Everything up to the first CR is kept. A message without a CR comes back whole, since find
  // gives npos and substr then takes everything; for example "X: 1 line ...\r\nThe whole file ..."
  // gives "X: 1 line ...".
  const std::string message = error.what();
  return message.substr(0, message.find('\r'));
}

int EntriesIn(const std::string& folder) {
  int entries = 0;
  // Only direct entries are counted, not those inside subfolders; after a save, a count of 1 means
  // only the data file is there.
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++entries;
  return entries;
}

void ExpectSameProjects(const TProjects& a, const TProjects& b) {
  // The ASSERT on the counts stops the loop before it indexes past the shorter list.
  ASSERT_EQ(a.Count(), b.Count());
  for (int i = 0; i < a.Count(); ++i) {
    const TProject& x = *a.Objects(i);
    const TProject& y = *b.Objects(i);
    // The list's own key is compared as well as the fields.
    EXPECT_EQ(a.Strings(i), b.Strings(i));
    EXPECT_EQ(x.Name, y.Name);
    EXPECT_EQ(x.Category, y.Category);
    EXPECT_EQ(x.StartDate, y.StartDate);
    EXPECT_EQ(x.EndDate, y.EndDate);
    ASSERT_EQ(x.Tasks.Count(), y.Tasks.Count()) << x.Name;
    for (int t = 0; t < x.Tasks.Count(); ++t) {
      const TTask& p = *x.Tasks.Objects(t);
      const TTask& q = *y.Tasks.Objects(t);
      EXPECT_EQ(p.Done, q.Done);
      EXPECT_EQ(p.Name, q.Name);
      EXPECT_EQ(p.Notes, q.Notes);
      EXPECT_EQ(p.StartDate, q.StartDate);
      EXPECT_EQ(p.EndDate, q.EndDate);
    }
  }
}

TProjects SaveAndLoad(TProjects& projects) {
  // Categories are loaded first, then projects, into a fresh model so that nothing carries over
  // from the model that saved them.
  projects.SaveCategories();
  projects.SaveProjects();
  TProjects loaded;
  loaded.LoadCategories();
  loaded.LoadProjects();
  return loaded;
}

// Texts equal to the file's Header and EndProject markers, in task names, notes and a project
// name, must come back as plain data.
TEST_F(DataFilesRobustness, TaskTextsThatLookLikeHeadersOrTerminatorsStayTasks) {
  TProjects projects;
  TProject& site = AddProject(projects, "Site", "Web");
  AddTask(site, false, "Page Header");
  AddTask(site, true, "EndProject", "EndProject");
  AddTask(site, false, "Header^", "notes with Header^ inside");
  AddProject(projects, "EndProject", "Web");
  TProjects loaded = SaveAndLoad(projects);
  ExpectSameProjects(projects, loaded);
}

TEST_F(DataFilesRobustness, CaretsLineBreaksAndTextOutsideTheCodePageSurvive) {
  TProjects projects;
  projects.Categories.Add("A^B");
  projects.Categories.Add("two\r\nlines");
  TProject& project = AddProject(projects, "x^y", "A^B", "1^2", "3\n4");
  AddTask(project, true, "name ^ with ^^ carets", "line one\r\nline two\nline three\rend", "\x1B", "中文 ✓");
  // AddTask takes C strings, so the NUL would end the name there; the next line sets the name with
  // an explicit length of 12: "NUL ", the NUL, then " inside".
  AddTask(project, false, "NUL \0 inside", "");
  project.Tasks.Objects(1)->Name = std::string("NUL \0 inside", 12);
  TProjects loaded = SaveAndLoad(projects);
  ExpectSameProjects(projects, loaded);
  ASSERT_EQ(loaded.Categories.Count(), 2);
  EXPECT_EQ(loaded.Categories.Strings(0), "A^B");
  EXPECT_EQ(loaded.Categories.Strings(1), "two\r\nlines");
  // The literal is split after each \x1B because a hex escape takes every hex digit that follows,
  // so "\x1BD" would be a single character. The caret is written raw, while the line break in the
  // name does not appear raw.
  EXPECT_EQ(folder.Read("categories.dat"), "A^B\r\ntwo\x1B" "D;\x1B" "A;lines\r\n")
      << "a caret needs no escape in the categories file";
  // In the projects file a caret in a name is escaped, as the header line shows.
  EXPECT_NE(folder.Read("Projects.dat").find("Header^x\x1B" "5E;y^"), std::string::npos);

  THours hours;
  // A planner action with a caret and a line feed is checked through the hours file as well.
  AddHour(hours, "1/2/2008", "9:00 AM", "call ^ back\nat noon");
  hours.SaveHours();
  THours hours_loaded;
  hours_loaded.LoadHours();
  ASSERT_EQ(hours_loaded.Count(), 1);
  EXPECT_EQ(hours_loaded.Objects(0)->Action, "call ^ back\nat noon");
}

// Day and Hour make the planner key; whatever they hold, the entry must come
// back under the same key, or the planner shows it under no slot.
TEST_F(DataFilesRobustness, PlannerKeysWithCaretsLineBreaksAndAnyCharacterSurvive) {
  THours hours;
  // Day and Hour are given every kind of text: carets, CR LF, a lone CR and a lone LF, characters
  // outside the code page, and an emoji with a caret.
  AddHour(hours, "12^13^2007", "9:00 AM", "caret in the day");
  AddHour(hours, "1/2/2008", "9:00\r\nAM", "CR LF in the hour");
  AddHour(hours, "day\rone", "hour\ntwo", "lone CR and LF");
  AddHour(hours, "2008年1月2日", "午前9:00", "outside the code page");
  AddHour(hours, "Ünïcödé €", "😀-^", "^\r\n\x1B");
  hours.SaveHours();
  THours loaded;
  loaded.LoadHours();
  ASSERT_EQ(loaded.Count(), hours.Count());
  for (int i = 0; i < hours.Count(); ++i) {
    EXPECT_EQ(loaded.Strings(i), hours.Strings(i));
    EXPECT_EQ(loaded.Objects(i)->Day, hours.Objects(i)->Day);
    EXPECT_EQ(loaded.Objects(i)->Hour, hours.Objects(i)->Hour);
    EXPECT_EQ(loaded.Objects(i)->Action, hours.Objects(i)->Action);
  }
  // The lookup joins the upper-cased Day, a dash and Hour, and finds the fifth entry, so the key
  // match ignores case for these accented letters too.
  EXPECT_EQ(loaded.IndexOf("ÜNÏCÖDÉ €-😀-^"), 4) << "keys match without regard to case after the round trip";
  const std::string bytes = folder.Read("Hours.dat");
  // One LF and one CR per record means that every line break inside the texts was written escaped.
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), hours.Count()) << "the only line breaks end records";
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\r'), hours.Count());
}

TEST_F(DataFilesRobustness, StructureFaultsLoseNothingAndDoubleNothing) {
  folder.Write("projects.dat",
               "EndProject\r\n"                              // terminator without header: no data, passed over
               "^True^,^orphan^,^^,^^,^^\r\n"                // task before any header: kept
               "Header^First^c^^^\r\n"
               "^False^,^one^,^^,^^,^^\r\n"
               "Header^Second^c^^^\r\n"                      // First never terminated: kept anyway
               "^False^,^two^,^^,^^,^^\r\n"
               "EndProject\r\n"
               "EndProject\r\n"                              // a second terminator adds nothing again
               "Header^Last^c^^^\r\n"
               "^False^,^three^,^^,^^,^^\r\n");             // file ends inside a project: kept
  TProjects projects;
  projects.LoadProjects();
  // Four projects: an unnamed one holding the orphan task, then First, Second and Last; the two
  // terminators after Second add none.
  ASSERT_EQ(projects.Count(), 4);
  EXPECT_EQ(projects.Objects(0)->Name, "");
  EXPECT_EQ(projects.Objects(0)->Tasks.Objects(0)->Name, "orphan");
  EXPECT_EQ(projects.Objects(1)->Name, "First");
  EXPECT_EQ(projects.Objects(1)->Tasks.Count(), 1);
  EXPECT_EQ(projects.Objects(2)->Name, "Second");
  EXPECT_EQ(projects.Objects(2)->Tasks.Count(), 1);
  EXPECT_EQ(projects.Objects(3)->Name, "Last");
  EXPECT_EQ(projects.Objects(3)->Tasks.Count(), 1);

  // Saving the repaired model and loading it back gives the same projects.
  TProjects loaded = SaveAndLoad(projects);
  ExpectSameProjects(projects, loaded);
}

TEST_F(DataFilesRobustness, DamagedLinesAreLeftOutAndTheWholeFileKeptAside) {
  const std::string original =
      "Header^Kept^c^^^\r\nEndProject\r\nHeader^Short^c^\r\nHeader^After^c^^^\r\nEndProject\r\n";
  folder.Write("projects.dat", original);
  TProjects projects;
  try {
    // The load reads the whole file, then throws to report what it left out.
    projects.LoadProjects();
    FAIL() << "expected the load to report the damaged line";
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(std::string(error.what()),
              folder.File("projects.dat") +
                  ": 1 line could not be read and was left out (line 3: a project header has 3 fields where 5 "
                  "are needed).\r\n"
                  "The whole file was copied to \"" + folder.File("projects.dat.bak") +
                  "\" first. Save Changes writes only what the window shows, so the rest is in that copy.");
  }
  ASSERT_EQ(projects.Count(), 2) << "every line after the damaged one is read";
  EXPECT_EQ(projects.Objects(1)->Name, "After");
  // The .bak copy holds the file as it was before the load.
  EXPECT_EQ(folder.Read("projects.dat.bak"), original);

  projects.SaveProjects();  // writes everything that was read ...
  EXPECT_EQ(folder.Read("projects.dat"), "Header^Kept^c^^^\r\nEndProject\r\nHeader^After^c^^^\r\nEndProject\r\n");
  EXPECT_EQ(folder.Read("projects.dat.bak"), original) << "... while the whole file stays kept";

  // A second damaged file never overwrites a copy that holds something else.
  folder.Write("projects.dat", "Header^x^\r\n");
  TProjects again;
  // A second damaged file.
  EXPECT_THROW(again.LoadProjects(), std::runtime_error);
  EXPECT_EQ(folder.Read("projects.dat.bak"), original);
  // .bak holds different bytes, so this copy goes to .bak2.
  EXPECT_EQ(folder.Read("projects.dat.bak2"), "Header^x^\r\n");
}

// One damaged task line in the first project, one damaged header among two
// thousand projects, damaged planner lines: only those lines are missing,
// the tasks under the damaged header included, and a save keeps the rest.
TEST_F(DataFilesRobustness, OnlyTheDamagedLinesOfALargeFileAreLeftOut) {
  std::string bytes;
  for (int p = 1; p <= 2000; ++p) {
    bytes += p == 1000 ? "Header^Broken^c\r\n" : "Header^P" + std::to_string(p) + "^c^^^\r\n";
    bytes += p == 1 ? "^False^,^short^,^^\r\n" : "^False^,^a^,^^,^^,^^\r\n";
    bytes += "^True^,^b^,^^,^^,^^\r\nEndProject\r\n";
  }
  folder.Write("projects.dat", bytes);
  TProjects projects;
  try {
    projects.LoadProjects();
    FAIL();
  } catch (const std::runtime_error& error) {
    // Only the first line is compared; the note about the kept copy follows it.
    EXPECT_EQ(FirstLine(error), folder.File("projects.dat") +
                                    ": 2 lines could not be read and were left out (line 2: a task line has 3 "
                                    "fields where 5 are needed; line 3997: a project header has 3 fields where 5 "
                                    "are needed).");
  }
  // There are still 2000 projects: the damaged header line is dropped, but its tasks are not.
  ASSERT_EQ(projects.Count(), 2000);
  // Project 1 keeps only its good task.
  EXPECT_EQ(projects.Objects(0)->Tasks.Count(), 1);
  EXPECT_EQ(projects.Objects(999)->Name, "") << "the damaged header's tasks in a project of their own";
  EXPECT_EQ(projects.Objects(999)->Tasks.Count(), 2);
  EXPECT_EQ(projects.Objects(1999)->Name, "P2000");
  // The repaired model round-trips unchanged.
  ExpectSameProjects(projects, SaveAndLoad(projects));

  std::string hours_bytes;
  for (int line = 1; line <= 8; ++line) hours_bytes += line == 4 ? "d^h^kept^\r\n" : "d^" + std::to_string(line) + "\r\n";
  folder.Write("Hours.dat", hours_bytes);
  THours hours;
  try {
    hours.LoadHours();
    FAIL();
  } catch (const std::runtime_error& error) {
    // The message names five damaged lines, 1, 2, 3, 5 and 6, and counts the other two, 7 and 8,
    // as "2 more": seven in all.
    EXPECT_NE(FirstLine(error).find(": 7 lines could not be read and were left out (line 1: a planner line has 2 "
                                    "fields where 3 are needed; line 2: "),
              std::string::npos)
        << FirstLine(error);
    EXPECT_NE(FirstLine(error).find("line 6: a planner line has 2 fields where 3 are needed; and 2 more)."),
              std::string::npos)
        << FirstLine(error);
  }
  ASSERT_EQ(hours.Count(), 1);
  EXPECT_EQ(hours.Objects(0)->Action, "kept");
  // The planner file gets its own .bak holding the original bytes.
  EXPECT_EQ(folder.Read("Hours.dat.bak"), hours_bytes);
}

// Projects filed under categories the list lacks bring them, in order of
// first use and compared exactly, whichever file is loaded first; an empty
// category name is no category and is not added.
TEST_F(DataFilesRobustness, MissingCategoriesAreAddedFromTheirProjects) {
  folder.Write("categories.dat", "Work\r\n");
  folder.Write("projects.dat",
               "Header^A^Home^^^\r\nEndProject\r\nHeader^B^work^^^\r\nEndProject\r\n"
               "Header^C^^^^\r\nEndProject\r\nHeader^D^Home^^^\r\nEndProject\r\nHeader^E^Work^^^\r\nEndProject\r\n");
  // Both load orders must give the same list.
  for (const bool categories_first : {true, false}) {
    TProjects projects;
    if (categories_first) projects.LoadCategories();
    projects.LoadProjects();
    if (!categories_first) projects.LoadCategories();
    // Work comes from the file, then Home and work from the projects in order of first use; C's
    // empty category adds nothing, and D's Home and E's Work add nothing again.
    ASSERT_EQ(projects.Categories.Count(), 3) << categories_first;
    EXPECT_EQ(projects.Categories.Strings(0), "Work");
    EXPECT_EQ(projects.Categories.Strings(1), "Home");
    EXPECT_EQ(projects.Categories.Strings(2), "work");
    projects.SaveCategories();
    // Saving writes the grown list.
    EXPECT_EQ(folder.Read("categories.dat"), "Work\r\nHome\r\nwork\r\n");
  }
}

TEST_F(DataFilesRobustness, FailedSaveReportsTheFileAndLeavesItWhole) {
  // A folder at the file's path makes the file impossible to create.
  std::filesystem::create_directory(folder.File("Hours.dat"));
  THours hours;
  AddHour(hours, "d", "h", "a");
  try {
    hours.SaveHours();
    FAIL();
  } catch (const platform::FileError& error) {
    EXPECT_EQ(std::string(error.what()).rfind("Cannot create file \"" + folder.File("Hours.dat") + "\". ", 0), 0u)
        << error.what();
  }
  // The failed save leaves the folder as it was.
  EXPECT_TRUE(std::filesystem::is_directory(folder.File("Hours.dat")));
  EXPECT_EQ(EntriesIn(folder.Path()), 1) << "no temporary file is left behind";
}

TEST_F(DataFilesRobustness, SaveThatFailsPartWayLeavesTheOldBytes) {
  const std::string old_bytes = "Header^Old^c^^^\r\nEndProject\r\n";
  folder.Write("Projects.dat", old_bytes);
  TProjects projects;
  // A hundred projects make far more bytes than the old file's size plus 10, so the write cannot
  // finish.
  for (int p = 0; p < 100; ++p) AddTask(AddProject(projects, "Project " + std::to_string(p), "c"), false, "task");
  {
    // The expected message carries EFBIG's text, the error for writing a file past its size limit.
    testsupport::TFileSizeLimit limit(old_bytes.size() + 10);
    try {
      projects.SaveProjects();
      FAIL() << "expected the write to fail";
    } catch (const platform::FileError& error) {
      EXPECT_EQ(std::string(error.what()), "Cannot create file \"" + folder.File("Projects.dat") + "\". " +
                                               std::strerror(EFBIG));
    }
  }
  // The file still holds the old bytes.
  EXPECT_EQ(folder.Read("Projects.dat"), old_bytes);
  EXPECT_EQ(EntriesIn(folder.Path()), 1) << "no temporary file is left behind";
}

// A file that is there but cannot be read gives nothing to the model, and a
// save would replace all it holds with nothing: each save refuses, and leaves
// the file as it is, for as long as it is there.
TEST_F(DataFilesRobustness, FileThatCannotBeReadIsNeverSavedOver) {
  const std::string categories = "Work\r\n";
  const std::string projects_bytes = "Header^Kept^Work^^^\r\nEndProject\r\n";
  const std::string hours_bytes = "1/2/2008^1:00 AM^kept^\r\n";
  folder.Write("categories.dat", categories);
  folder.Write("projects.dat", projects_bytes);
  folder.Write("Hours.dat", hours_bytes);
  // Mode 0 takes every permission away from the three files.
  for (const char* name : {"categories.dat", "projects.dat", "Hours.dat"}) ::chmod(folder.File(name).c_str(), 0);

  TProjects projects;
  THours hours;
  {
    testsupport::TFileModesApply unreadable;
    // Each load runs in turn and must fail with the file's path, EACCES's text, and the note that
    // Save Changes will not write over the file.
    for (const auto& [load, name] : {std::pair<std::function<void()>, std::string>{[&] { projects.LoadCategories(); },
                                                                                    "categories.dat"},
                                     {[&] { projects.LoadProjects(); }, "projects.dat"},
                                     {[&] { hours.LoadHours(); }, "Hours.dat"}}) {
      try {
        load();
        ADD_FAILURE() << name << " loaded";
      } catch (const platform::FileError& error) {
        EXPECT_EQ(FirstLine(error), "Cannot open file \"" + folder.File(name) + "\". " + std::strerror(EACCES));
        EXPECT_NE(std::string(error.what()).find("Save Changes will not write over this file."), std::string::npos);
      }
    }
  }
  // The files are readable again, yet the models remember the failed loads.
  for (const char* name : {"categories.dat", "projects.dat", "Hours.dat"}) ::chmod(folder.File(name).c_str(), 0644);
  // The failed project load left the model empty.
  EXPECT_EQ(projects.Count(), 0);
  projects.Categories.Add("New");
  AddProject(projects, "New", "New");
  AddHour(hours, "d", "h", "new");

  // Each save must refuse with a message naming its file, even though every file can now be read.
  for (const auto& [save, name] : {std::pair<std::function<void()>, std::string>{[&] { projects.SaveCategories(); },
                                                                                  "categories.dat"},
                                   {[&] { projects.SaveProjects(); }, "projects.dat"},
                                   {[&] { hours.SaveHours(); }, "Hours.dat"}}) {
    try {
      save();
      ADD_FAILURE() << name << " saved";
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(std::string(error.what()).rfind("File \"" + folder.File(name) + "\" was not written: ", 0), 0u)
          << error.what();
    }
  }
  // All three files keep their bytes.
  EXPECT_EQ(folder.Read("categories.dat"), categories);
  EXPECT_EQ(folder.Read("projects.dat"), projects_bytes);
  EXPECT_EQ(folder.Read("Hours.dat"), hours_bytes);

  // Moved away by the user, the file is safe, and the save goes ahead (and
  // every later one, too).
  std::filesystem::rename(folder.File("projects.dat"), folder.File("projects-old.dat"));
  // With the file moved away there is nothing left to write over, so the save goes ahead.
  projects.SaveProjects();
  // A second save succeeds as well, so the refusal does not come back.
  projects.SaveProjects();
  EXPECT_EQ(folder.Read("Projects.dat"), "Header^New^New^^^\r\nEndProject\r\n");
}

// A NUL ends the text; what follows it is kept aside and reported like a
// damaged line. NULs alone after it hold nothing and read as before.
TEST_F(DataFilesRobustness, TextAfterANulIsKeptAsideAndReported) {
  using namespace std::string_literals;
  const std::string projects_bytes = "Header^Read^c^^^\r\nEndProject\r\n\0Header^After^c^^^\r\nEndProject\r\n"s;
  // The categories file has a NUL inside its second name.
  const std::string categories = "Work\r\nHo\0me\r\n"s;
  folder.Write("projects.dat", projects_bytes);
  folder.Write("categories.dat", categories);
  // The planner file ends in NULs alone.
  folder.Write("Hours.dat", "1/2/2008^1:00 AM^a^\r\n\0\0\0"s);
  TProjects projects;
  try {
    projects.LoadProjects();
    FAIL() << "expected the load to report the NUL";
  } catch (const std::runtime_error& error) {
    // The message starts with the file and the NUL's line, and it also names the .bak copy.
    EXPECT_EQ(FirstLine(error).rfind("File \"" + folder.File("projects.dat") + "\" holds a NUL byte on line 3. ", 0),
              0u)
        << error.what();
    EXPECT_NE(std::string(error.what()).find(folder.File("projects.dat.bak")), std::string::npos) << error.what();
  }
  // Only the project before the NUL is loaded.
  ASSERT_EQ(projects.Count(), 1);
  EXPECT_EQ(projects.Objects(0)->Name, "Read");
  EXPECT_EQ(folder.Read("projects.dat.bak"), projects_bytes);

  // The categories load keeps the text before the NUL, throws, and copies its file to a .bak as
  // well.
  EXPECT_THROW(projects.LoadCategories(), std::runtime_error);
  ASSERT_EQ(projects.Categories.Count(), 3) << "Work, Ho, and the project's c";
  EXPECT_EQ(projects.Categories.Strings(1), "Ho");
  EXPECT_EQ(folder.Read("categories.dat.bak"), categories);

  THours hours;
  // Trailing NULs alone cause no throw, leave the one entry, and make no .bak.
  EXPECT_NO_THROW(hours.LoadHours());
  EXPECT_EQ(hours.Count(), 1);
  EXPECT_FALSE(folder.Has("Hours.dat.bak"));
}

// When the copy cannot be made, the user still learns which lines were left
// out, and the save keeps off the file whose whole exists nowhere else.
TEST_F(DataFilesRobustness, BackupThatFailsKeepsTheLoadErrorAndTheFile) {
  const std::string original = "Header^Kept^c^^^\r\nEndProject\r\nHeader^Short^c^\r\nHeader^Also^c^^^\r\n";
  folder.Write("projects.dat", original);
  // A folder at the .bak path makes the copy fail.
  std::filesystem::create_directory(folder.File("projects.dat.bak"));
  TProjects projects;
  try {
    projects.LoadProjects();
    FAIL() << "expected the load to report the damaged line";
  } catch (const std::runtime_error& error) {
    // The message still names the damaged line, then says no copy could be kept and gives the
    // reason.
    EXPECT_NE(FirstLine(error).find("(line 3: a project header has 3 fields where 5 are needed)"), std::string::npos);
    const std::string message = error.what();
    EXPECT_NE(message.find("No copy of the file could be kept (Cannot create file \"" + folder.File("projects.dat.bak")),
              std::string::npos)
        << message;
  }
  // Both good projects are loaded.
  ASSERT_EQ(projects.Count(), 2);
  // The save refuses because the file's whole content exists nowhere but in the file itself, so
  // its bytes stay.
  EXPECT_THROW(projects.SaveProjects(), std::runtime_error);
  EXPECT_EQ(folder.Read("projects.dat"), original);
}

// Large files go to disk a piece at a time; no record may be cut, lost or
// doubled where one piece ends and the next begins.
TEST_F(DataFilesRobustness, LargeFilesWrittenInPiecesReadBackWhole) {
  TProjects projects;
  THours hours;
  // 3000 projects of 10 tasks each, and 30000 planner entries.
  for (int p = 0; p < 3000; ++p) {
    TProject& project = AddProject(projects, "Project " + std::to_string(p), "c");
    for (int t = 0; t < 10; ++t) {
      // Every other task is done; notes run from 0 to 96 'n's by project, so records differ in
      // size and the pieces end at varying points among them.
      AddTask(project, t % 2 == 0, "Task " + std::to_string(t), std::string(static_cast<size_t>(p % 97), 'n'));
      AddHour(hours, std::to_string(p), HourCaption(t + 1), "Action " + std::to_string(p * 10 + t));
    }
  }
  TProjects loaded = SaveAndLoad(projects);
  // The file must be over 3 × 256 × 1024 = 786432 bytes.
  ASSERT_GT(folder.Read("Projects.dat").size(), 3u * 256 * 1024);
  ExpectSameProjects(projects, loaded);
  hours.SaveHours();
  // The planner file must be over 2 × 256 × 1024 = 524288 bytes.
  ASSERT_GT(folder.Read("Hours.dat").size(), 2u * 256 * 1024);
  THours hours_loaded;
  hours_loaded.LoadHours();
  ASSERT_EQ(hours_loaded.Count(), hours.Count());
  // Planner entries are compared by key only.
  for (int i = 0; i < hours.Count(); ++i) EXPECT_EQ(hours_loaded.Strings(i), hours.Strings(i));
}

// A record longer than a whole piece (a note pasted from a long document)
// makes its piece grow rather than spill or be cut.
TEST_F(DataFilesRobustness, RecordLongerThanAPieceIsWrittenWhole) {
  std::string note;
  // Each of the 50000 lines carries a caret, a CRLF and non-ASCII bytes, which together pass 1
  // MiB.
  for (int i = 0; i < 50000; ++i) note += "line " + std::to_string(i) + " ^ caf\xC3\xA9 \xE4\xB8\xAD\r\n";
  ASSERT_GT(note.size(), 1024u * 1024);
  TProjects projects;
  for (int p = 0; p < 3; ++p) {
    TProject& project = AddProject(projects, "Project " + std::to_string(p), "c");
    AddTask(project, false, "before", "short");
    // Only the middle project's long task has the note, so short records sit on each side of it.
    AddTask(project, true, "long", p == 1 ? note : "");
    AddTask(project, false, "after", "short");
  }
  ExpectSameProjects(projects, SaveAndLoad(projects));
}

TEST_F(DataFilesRobustness, LeftoversOfAKilledSaveGoAtTheNextLoad) {
  folder.Write("Projects.dat", "Header^Whole^c^^^\r\nEndProject\r\n");
  // A half-written temporary file beside the data file.
  folder.Write("Projects.dat.tmp-Q7pXz2", "Header^Half");
  // Its time is set an hour back before the load.
  std::filesystem::last_write_time(folder.File("Projects.dat.tmp-Q7pXz2"),
                                   std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
  TProjects projects;
  projects.LoadProjects();
  EXPECT_EQ(projects.Count(), 1);
  // Only Projects.dat is left, because the load removed the leftover.
  EXPECT_EQ(EntriesIn(folder.Path()), 1);
}

TEST_F(DataFilesRobustness, RandomModelsReadBackUnchanged) {
  // A fixed seed makes every run draw the same texts.
  std::mt19937 random(20261208);
  // The alphabet mixes the format's carets, commas, line breaks and markers with a quote, a tab,
  // ESC and characters wider than one byte.
  const std::u32string alphabet = U"aZ 09^,\r\n\t\x1B\"é€中😀EndProjectHeader";
  auto text = [&] {
    std::string s;
    // Each text has 0 to 11 characters, so empty texts occur too.
    const int length = static_cast<int>(random() % 12);
    for (int i = 0; i < length; ++i) {
      const char32_t c = alphabet[random() % alphabet.size()];
      // AppendUtf8 adds each character to s as UTF-8 bytes.
      platform::AppendUtf8(s, c);
    }
    return s;
  };
  for (int round = 0; round < 20; ++round) {
    TProjects projects;
    for (int c = 0; c < 3; ++c) projects.Categories.Add(text());
    for (int p = 0; p < 4; ++p) {
      TProject& project = AddProject(projects, text(), text(), text(), text());
      // Each project gets 0 to 3 tasks.
      for (int t = static_cast<int>(random() % 4); t > 0; --t)
        AddTask(project, random() % 2 == 0, text(), text(), text(), text());
    }
    projects.AddMissingCategories();  // as the load does
    TProjects loaded = SaveAndLoad(projects);
    ExpectSameProjects(projects, loaded);
    // The category list, including those the projects brought, comes back the same in count and
    // order.
    ASSERT_EQ(loaded.Categories.Count(), projects.Categories.Count());
    for (int c = 0; c < projects.Categories.Count(); ++c)
      EXPECT_EQ(loaded.Categories.Strings(c), projects.Categories.Strings(c));
  }
}

}  // namespace
