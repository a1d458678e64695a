// Dated backups of the data files: made before a save, pruned, refused
// whole, listed and loaded back.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>

#include "support/FileSizeLimit.h"
#include "support/TemporaryFolder.h"
#include "workspace/backup/BackupContents.h"
#include "workspace/backup/BackupFolders.h"
#include "workspace/backup/DatedBackup.h"

namespace {

const std::time_t kNoon = 1796817600;  // a day in 2026, whatever the zone

const char kCategories[] = "Work\r\n";
const char kProjects[] =
    "Header^Site^Work^^^\r\n^True^,^a^,^^,^^,^^\r\n^False^,^b^,^^,^^,^^\r\nEndProject\r\n"
    "Header^Shop^Home^^^\r\n^False^,^c^,^^,^^,^^\r\nEndProject\r\n";
const char kHours[] = "1/2/2026^9:00 AM^Call^\r\n1/2/2026^10:00 AM^^\r\n1/3/2026^9:00 AM^Write^\r\n";

ino_t InodeOf(const std::string& path) {
  struct stat info {};
  ::stat(path.c_str(), &info);
  return info.st_ino;
}

size_t EntriesIn(const std::string& folder) {
  size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++entries;
  return entries;
}

class Backups : public ::testing::Test {
 protected:
  Backups() {
    folder.Write("categories.dat", kCategories);
    folder.Write("projects.dat", kProjects);
    folder.Write("Hours.dat", kHours);
  }
  TemporaryFolder folder;
};

TEST_F(Backups, KeepTheFilesAsTheyWereLinkingThoseThatDidNotChangeAndListWhatTheyHold) {
  const std::optional<std::string> first = backup::BackUpDataFiles(folder.Path(), kNoon);
  ASSERT_TRUE(first);
  EXPECT_EQ(*first, folder.File("backups/" + backup::BackupName(kNoon) + "/"));
  EXPECT_EQ(platform::ReadWholeFile(*first + "Projects.dat"), kProjects);
  EXPECT_EQ(platform::ReadWholeFile(*first + "Hours.dat"), kHours);
  EXPECT_FALSE(backup::BackUpDataFiles(folder.Path(), kNoon + 5)) << "nothing new to keep";

  folder.Write("Hours.dat", "1/4/2026^9:00 AM^Later^\r\n");
  const std::optional<std::string> second = backup::BackUpDataFiles(folder.Path(), kNoon);
  ASSERT_TRUE(second);
  EXPECT_EQ(*second, folder.File("backups/" + backup::BackupName(kNoon) + "_2/")) << "a second save that second";
  EXPECT_EQ(InodeOf(*second + "Projects.dat"), InodeOf(*first + "Projects.dat"));
  EXPECT_EQ(platform::ReadWholeFile(*second + "Hours.dat"), "1/4/2026^9:00 AM^Later^\r\n");
  EXPECT_EQ(platform::ReadWholeFile(*first + "Hours.dat"), kHours);

  const std::vector<backup::TBackupSummary> listed = backup::ListBackups(folder.Path());
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[0].folder, *second);
  EXPECT_EQ(listed[1].folder, *first);
  EXPECT_EQ(listed[1].projects, 2);
  EXPECT_EQ(listed[1].tasks, 3);
  EXPECT_EQ(listed[1].planned_hours, 2) << "the slot without an action is no planned hour";
  EXPECT_EQ(listed[0].planned_hours, 1);
  EXPECT_EQ(std::mktime(const_cast<std::tm*>(&listed[1].made)), kNoon);

  const backup::TBackupModel restored = backup::LoadBackup(*first);
  ASSERT_EQ(restored.projects->Count(), 2);
  EXPECT_EQ(restored.projects->Objects(1)->Tasks.Objects(0)->Name, "c");
  ASSERT_EQ(restored.projects->Categories.Count(), 2) << "Home, missing from the file, is added as a load adds it";
  EXPECT_EQ(restored.hours->Count(), 3);
}

TEST_F(Backups, OnlyTheNewestTwentyAreKept) {
  for (int save = 0; save < 25; ++save) {
    folder.Write("Hours.dat", "d^h^save " + std::to_string(save) + "^\r\n");
    ASSERT_TRUE(backup::BackUpDataFiles(folder.Path(), kNoon + save * 60));
  }
  const std::vector<std::string> kept = backup::BackupFolders(folder.Path());
  ASSERT_EQ(kept.size(), backup::kKeptBackups);
  EXPECT_EQ(kept.front(), folder.File("backups/" + backup::BackupName(kNoon + 24 * 60) + "/"));
  EXPECT_EQ(kept.back(), folder.File("backups/" + backup::BackupName(kNoon + 5 * 60) + "/"));
  EXPECT_EQ(platform::ReadWholeFile(kept.back() + "Hours.dat"), "d^h^save 5^\r\n");
}

// A full disk: the backup is refused with its reason and leaves nothing
// behind, not even a folder half written.
TEST_F(Backups, ThatCannotBeMadeAreRefusedWholeAndSayWhy) {
  ASSERT_TRUE(backup::BackUpDataFiles(folder.Path(), kNoon));
  folder.Write("Hours.dat", std::string(4096, 'x'));
  {
    testsupport::TFileSizeLimit limit(1024);
    try {
      backup::BackUpDataFiles(folder.Path(), kNoon + 60);
      FAIL() << "expected the backup to be refused";
    } catch (const backup::TBackupError& error) {
      const std::string message = error.what();
      EXPECT_EQ(message.rfind("Nothing was saved: the data files could not be backed up in \"" +
                                  folder.File("backups/") + "\" first (Cannot create file ",
                              0),
                0u)
          << message;
      EXPECT_NE(message.find("File too large"), std::string::npos) << message;
    }
  }
  EXPECT_EQ(EntriesIn(folder.File("backups")), 1u);
  EXPECT_EQ(folder.Read("Hours.dat"), std::string(4096, 'x'));

  // What a backup killed half-way leaves goes at the next one.
  std::filesystem::create_directory(folder.File("backups/new.tmp-Ab12Cd"));
  std::filesystem::last_write_time(folder.File("backups/new.tmp-Ab12Cd"),
                                   std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
  ASSERT_TRUE(backup::BackUpDataFiles(folder.Path(), kNoon + 120));
  EXPECT_FALSE(std::filesystem::exists(folder.File("backups/new.tmp-Ab12Cd")));
  EXPECT_EQ(EntriesIn(folder.File("backups")), 2u);
}

TEST(BackupNames, OnlyDatedNamesAreBackups) {
  std::tm made;
  EXPECT_TRUE(backup::ParseBackupName("2026-12-13_05-22-23", made));
  EXPECT_EQ(made.tm_hour, 5);
  EXPECT_TRUE(backup::ParseBackupName("2026-12-13_05-22-23_2", made));
  for (const char* name : {"2026-12-13", "2026-12-13_05-22-2x", "2026-12-13 05-22-23", "2026-12-13_05-22-23_",
                           "2026-12-13_05-22-23x", "new.tmp-Ab12Cd"})
    EXPECT_FALSE(backup::ParseBackupName(name, made)) << name;
}

}  // namespace
