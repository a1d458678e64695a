// The dated backups: "Restore a Backup..." loads one into the window, where
// it waits for Save Changes like any other change.
#include <QAction>
#include <memory>

#include "controls/MessageBox.h"
#include "platform/AppFolder.h"
#include "ui/FBackups.h"
#include "ui/FMain.h"
#include "ui/Handler.h"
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
  // The window's collections stay and take the backup's records, so that
  // they still know the files on disk; `chosen` gets what they held.
  CurrentProject = nullptr;
  Projects->SwapRecords(*chosen.projects);
  Hours->SwapRecords(*chosen.hours);
  FillTree("");
  RefreshDayPlanner();
}
