#pragma once
#include <QDialog>
#include <vector>

#include "workspace/backup/BackupContents.h"

class TskButton;
class TskListView;
class TskStdLabel;

// The chooser of "Restore a Backup...": the dated backups newest first, each
// with its time and what it holds. Restore (or a double-click) accepts the
// selected one; the caller reads ChosenRow().
class TfrmBackups : public QDialog {
  Q_OBJECT
 public:
  TfrmBackups(const std::vector<backup::TBackupSummary>& backups, QWidget* parent);

  TskStdLabel* lblHint;
  TskListView* lvwBackups;
  TskButton* btnRestore;
  TskButton* btnCancel;

  // The row of the chosen backup, or -1.
  int ChosenRow() const;
};
