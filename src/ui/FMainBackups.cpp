// The dated backups: "Restore a Backup..." loads one into the window as one
// undoable change, where it waits for Save Changes like any other.
#include <QAction>
#include <memory>

#include "controls/MessageBox.h"
#include "platform/AppFolder.h"
#include "ui/FBackups.h"
#include "ui/FMain.h"
#include "ui/Handler.h"
#include "workspace/ReplaceEverything.h"
#include "workspace/Workspace.h"
#include "workspace/backup/BackupContents.h"

void TfrmMain::CreateBackupCommands() {
  RestoreBackup1 = new QAction(QStringLiteral("Restore a Backup..."), this);  // the window owns it
  RestoreBackup1->setObjectName(QStringLiteral("RestoreBackup1"));
  addAction(RestoreBackup1);
  connect(RestoreBackup1, &QAction::triggered, this, Handler(this, &TfrmMain::RestoreBackup1Click));
}

void TfrmMain::RestoreBackup1Click() {
  const std::vector<backup::TBackupSummary> backups = backup::ListBackups(platform::AppFolder());
  if (backups.empty()) {
    msgMain->Inform("There are no backups yet. One is made each time Save Changes replaces the data files.");
    return;
  }
  const auto dialog = std::make_unique<TfrmBackups>(backups, this);
  if (dialog->exec() != QDialog::Accepted) return;
  const int row = dialog->ChosenRow();
  if (row < 0) return;
  backup::TBackupModel chosen = backup::LoadBackup(backups[static_cast<size_t>(row)].folder);
  RestoreBackup(chosen);
}

void TfrmMain::RestoreBackup(backup::TBackupModel& chosen) {
  // One undoable step, unsaved until Save Changes; the window's
  // collections keep what they know of the files on disk.
  if (Workspace->Do(std::make_unique<workspace::TReplaceEverything>(std::move(chosen.projects),
                                                                    std::move(chosen.hours))) ==
      workspace::TOutcome::Changed)
    ShowChanged({.place = workspace::TChanged::TPlace::Everything});
}
