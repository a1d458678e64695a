/*
 * Tests for the recovery copy that keeps unsaved work. CopyText turns the projects and hours into
 * one text, and ReadCopy rebuilds them or gives nothing for a cut-off text. TRecoveryWriter, told
 * of each change through the workspace's OnChange, keeps the copy in the process's own folder
 * while the model is unsaved and removes it once it is saved. FindLeftCopies, NewerThanDataFiles
 * and RemoveLeftCopy let a later program find and drop the copies that ended programs left behind.
 */
#include <gtest/gtest.h>
#include <sys/file.h>
#include <fcntl.h>
#include <utime.h>

#include <filesystem>

#include "model/DataFileFormats.h"
#include "model/ModelBuilders.h"
#include "support/TemporaryFolder.h"
#include "workspace/TaskEdits.h"
#include "workspace/Workspace.h"
#include "workspace/recovery/RecoveryCopy.h"
#include "workspace/recovery/RecoveryFolder.h"
#include "workspace/recovery/RecoveryWriter.h"

namespace workspace::recovery {
namespace {

namespace fs = std::filesystem;

// Where this process's writer keeps its copy: a folder named after the process id, holding the
// file "changes".
std::string OwnCopy(const TemporaryFolder& folder) {
  return folder.File(".tarvik-recovery/" + std::to_string(::getpid()) + "/changes");
}

// The note holds CR LF and ^, the separators of the data files, so a copy that changed them would
// not read back the same.
void Fill(TWorkspace& ws) {
  ws.Projects().Categories.Add("Work");
  TProject& site = ::AddProject(ws.Projects(), "Site", "Work");
  ::AddTask(site, false, "Draw", "a\r\nnote^");
  AddHour(ws.Hours(), "12/13/2007", "12:00 M", "Lunch");
}

TEST(RecoveryTest, CopyHoldsTheModelWholeAndATornCopyIsNone) {
  TWorkspace ws;
  Fill(ws);
  const std::string copy = CopyText(ws.Projects(), ws.Hours());
  const std::optional<TRecoveredModel> read = ReadCopy(copy);
  ASSERT_TRUE(read);
  EXPECT_EQ(datafiles::ProjectsText(*read->projects), datafiles::ProjectsText(ws.Projects()));
  EXPECT_EQ(datafiles::CategoriesText(read->projects->Categories), datafiles::CategoriesText(ws.Projects().Categories));
  EXPECT_EQ(datafiles::HoursText(*read->hours), datafiles::HoursText(ws.Hours()));
  // The cuts are at 0, at 10, at half and at one byte short of the whole copy. Each must read as
  // no copy at all, never as a partial model.
  for (size_t cut : {size_t{0}, size_t{10}, copy.size() / 2, copy.size() - 1})
    EXPECT_FALSE(ReadCopy(std::string_view(copy).substr(0, cut))) << cut;
}

TEST(RecoveryTest, WriterKeepsACopyWhileUnsavedAndRemovesItOnceSaved) {
  TemporaryFolder folder;
  TWorkspace ws;
  Fill(ws);
  // A delay of zero milliseconds; WaitUntilCurrent is still needed before looking, until the
  // writer has caught up with the last change.
  TRecoveryWriter writer(ws, folder.Path(), std::chrono::milliseconds(0));
  // The writer learns of changes only through this hook, so it must be set before the Do below.
  ws.OnChange([&] { writer.ModelChanged(); });
  ws.Do(std::make_unique<TTickTask>(*ws.Projects().Objects(0), 0, true));
  writer.WaitUntilCurrent();
  ASSERT_TRUE(platform::FileExists(OwnCopy(folder)));
  const auto copy = ReadCopy(platform::ReadWholeFile(OwnCopy(folder)));
  ASSERT_TRUE(copy);
  EXPECT_TRUE(copy->projects->Objects(0)->Tasks.Objects(0)->Done);

  // Still in use: another program's look finds nothing to take.
  EXPECT_TRUE(FindLeftCopies(folder.Path()).empty());

  ws.MarkSaved();
  writer.WaitUntilCurrent();
  // Once the model is saved, the writer removes the whole recovery folder, not just its own copy.
  EXPECT_FALSE(fs::exists(folder.File(".tarvik-recovery"))) << "nothing unsaved, nothing kept";
}

TEST(RecoveryTest, LeftCopiesAreThoseOfEndedProgramsNewestFirstAndAgainstTheDataFiles) {
  TemporaryFolder folder;
  const std::string root = folder.File(".tarvik-recovery/");
  // Four process folders are set up. 101 and 102 hold copies. 103 holds a copy whose lock file is
  // flock-held by this process, so it counts as running. 104 is left empty.
  for (const char* pid : {"101", "102", "103", "104"}) fs::create_directories(root + pid);
  platform::WriteWholeFileAtomically(root + "101/changes", "older");
  platform::WriteWholeFileAtomically(root + "102/changes", "newer");
  platform::WriteWholeFileAtomically(root + "103/changes", "running");
  const platform::UniqueFd running(::open((root + "103/lock").c_str(), O_RDWR | O_CREAT, 0600));
  ASSERT_EQ(::flock(running.Get(), LOCK_EX), 0);
  // The access time is left as it is and the modification time of 101's copy is set to 1000
  // seconds after the epoch, so it is older than 102's.
  const timespec times[2] = {{0, UTIME_OMIT}, {1000, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, (root + "101/changes").c_str(), times, 0), 0);

  // Only 101 and 102 count, newest first: 103's lock is held, and 104 holds no copy.
  std::vector<TLeftCopy> copies = FindLeftCopies(folder.Path());
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_EQ(copies[0].path, root + "102/changes");
  EXPECT_EQ(copies[1].path, root + "101/changes");
  EXPECT_FALSE(fs::exists(root + "104")) << "an ended program's empty folder";

  // With no projects.dat, any copy counts as newer than the data files. The projects.dat written
  // next is dated now, which is later than the copy's time of 1000 seconds.
  EXPECT_TRUE(NewerThanDataFiles(copies[1], folder.Path())) << "no data files yet";
  folder.Write("projects.dat", "");
  EXPECT_FALSE(NewerThanDataFiles(copies[1], folder.Path()));
  // Removing a left copy removes its whole process folder; the running program's folder 103 is not
  // touched.
  RemoveLeftCopy(copies[1]);
  EXPECT_FALSE(fs::exists(root + "101"));
  EXPECT_TRUE(fs::exists(root + "103"));
}

}  // namespace
}  // namespace workspace::recovery
