#pragma once
#include <QDialog>
#include <optional>

#include "find/FindIndex.h"

class QListView;
class TFoundList;
class TskEdit;
class TskStdLabel;

// The Find window: as the user types, every category, project, task and
// planned hour whose text holds it, each with where it is and the matched
// part marked. Up and Down move through the list from the field, Enter or
// a double click chooses, Escape closes. The caller goes to what was chosen.
class TfrmFind : public QDialog {
  Q_OBJECT
 public:
  TfrmFind(const find::TFindIndex& index, QWidget* parent);
  ~TfrmFind() override;

  TskStdLabel* skStdLabel1;
  TskEdit* edtFind;
  QListView* lstFound;

  std::optional<find::TFound> Chosen() const { return chosen_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void edtFindChange();
  void Choose();

  const find::TFindIndex& index_;
  TFoundList* found_;
  std::optional<find::TFound> chosen_;
};
