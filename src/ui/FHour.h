#pragma once
#include "ui/EntryDialog.h"

class TskStdLabel;

// The action of one planner hour. Its action field answers Enter with the
// OK check itself, before the dialog would.
class TfrmHour : public TEntryDialog {
  Q_OBJECT
 public:
  TfrmHour(const TskMessageBox& messages, QWidget* parent);

  TskStdLabel* skStdLabel1;
  TskStdLabel* skStdLabel2;
  TskStdLabel* skStdLabel3;

  void edtNameKeyDown(int key);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};
