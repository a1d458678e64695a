// Dated backups from the window: Save keeps the files first, or saves
// nothing, and "Restore a Backup..." brings one back as unsaved changes.
#include <QAction>
#include <QTest>

#include "controls/Button.h"
#include "controls/ListView.h"
#include "gui/MainWindowFixture.h"
#include "ui/FBackups.h"

namespace guitest {
namespace {

using BackupsTest = MainWindowTest;
using Lines = std::vector<std::string>;

const char kCategories[] = "Work\r\n";
const char kProjects[] = "Header^Site^Work^^^\r\n^False^,^Write^,^^,^^,^^\r\nEndProject\r\n";

TEST_F(BackupsTest, RestoringABackupShowsItAndSaveWritesIt) {
  Open(kCategories, kProjects);
  EXPECT_TRUE(window->actions().contains(window->RestoreBackup1)) << "the window menu lists the window's actions";
  TModalDriver::TSeenBox none_yet;
  driver.AnswerBox(true, &none_yet);
  window->RestoreBackup1->trigger();
  EXPECT_EQ(none_yet.text.rfind("There are no backups yet.", 0), 0u) << none_yet.text;

  NewCategory("Extra");
  Click(window->btnSave);
  ASSERT_EQ(folder.Read("categories.dat"), "Work\r\nExtra\r\n");

  driver.Expect([](QWidget* dialog) {
    auto* chooser = qobject_cast<TfrmBackups*>(dialog);
    ASSERT_NE(chooser, nullptr);
    ASSERT_EQ(chooser->lvwBackups->RowCount(), 1);
    EXPECT_EQ(chooser->lvwBackups->Row(0).sub_items, (QStringList{"1", "1", "0"}));
    Click(chooser->btnRestore);
  });
  window->RestoreBackup1->trigger();
  EXPECT_EQ(driver.Pending(), 0);
  EXPECT_EQ(TreeText(), (Lines{"Work", "  Site"}));
  EXPECT_EQ(folder.Read("categories.dat"), "Work\r\nExtra\r\n") << "nothing is written until Save Changes";
  EXPECT_TRUE(window->windowTitle().startsWith("*")) << "the restore is an unsaved change";
  // One step: undo gives back what the window held, redo the backup again.
  window->actUndo->trigger();
  EXPECT_EQ(TreeText(), (Lines{"Work", "  Site", "Extra"}));
  window->actRedo->trigger();
  EXPECT_EQ(TreeText(), (Lines{"Work", "  Site"}));

  Click(window->btnSave);
  EXPECT_EQ(folder.Read("categories.dat"), kCategories);
  EXPECT_EQ(folder.Read("projects.dat"), kProjects);
}

// A folder that takes no backup stands for a full disk: the save stops
// before any data file is replaced, and says why.
TEST_F(BackupsTest, ASaveWhoseBackupCannotBeMadeWritesNothing) {
  Open(kCategories, kProjects);
  folder.Write("backups", "a file where the folder would be");
  NewCategory("Extra");
  TModalDriver::TSeenBox seen;
  driver.AnswerBox(true, &seen);
  Click(window->btnSave);
  EXPECT_EQ(seen.text.rfind("Nothing was saved: the data files could not be backed up in ", 0), 0u) << seen.text;
  EXPECT_EQ(folder.Read("categories.dat"), kCategories);
}

}  // namespace
}  // namespace guitest
