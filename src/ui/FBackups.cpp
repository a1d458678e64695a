/*
 * Builds the fixed-size chooser that lists the given backup summaries, one row per summary in the
 * order given, each with its time and its counts of projects, tasks and planned hours. Restore and
 * a double-click on the list accept only while a row is selected, and Cancel rejects. The first
 * row starts selected when there is one. The caller maps ChosenRow back to its own vector, since
 * the rows keep its order.
 */
#include "ui/FBackups.h"

#include <QDateTime>
#include <QLocale>

#include "controls/AlignLayout.h"
#include "controls/Button.h"
#include "controls/ListView.h"
#include "controls/OwnedBy.h"
#include "controls/StdLabel.h"
#include "skin/qt/SkinForm.h"

namespace {

constexpr QSize kClientSize(460, 300);

// std::tm counts years from 1900 and months from 0, hence the +1900 and +1. The result is shown in
// the current locale's short date and time format.
QString TimeText(const std::tm& made) {
  const QDateTime time(QDate(made.tm_year + 1900, made.tm_mon + 1, made.tm_mday),
                       QTime(made.tm_hour, made.tm_min, made.tm_sec));
  return QLocale().toString(time, QLocale::ShortFormat);
}

}  // namespace

TfrmBackups::TfrmBackups(const std::vector<backup::TBackupSummary>& backups, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("frmBackups"));
  setWindowTitle(QStringLiteral("Restore a Backup"));
  setFixedSize(kClientSize);
  setModal(true);
  auto* layout = OwnedBy<TAlignLayout>(this, kClientSize);
  lblHint = OwnedBy<TskStdLabel>(
      this, QStringLiteral("Each backup holds the data files as they were before a save. The chosen one replaces "
                           "what the window shows; nothing is written until Save Changes."));
  lblHint->setWordWrap(true);
  layout->AddPlaced(lblHint, QRect(8, 8, 444, 32));
  lvwBackups = OwnedBy<TskListView>(this, TskListView::Checkboxes::Off);
  lvwBackups->setObjectName(QStringLiteral("lvwBackups"));
  lvwBackups->setAccessibleName(QStringLiteral("Backups"));
  lvwBackups->AddColumn(QStringLiteral("Saved before"), TskListView::kAutoSize);
  lvwBackups->AddColumn(QStringLiteral("Projects"), 65);
  lvwBackups->AddColumn(QStringLiteral("Tasks"), 65);
  lvwBackups->AddColumn(QStringLiteral("Planned hours"), 105);
  std::vector<TListRow> rows;
  for (const backup::TBackupSummary& summary : backups)
    rows.push_back(
        {TimeText(summary.made),
         false,
         {QString::number(summary.projects), QString::number(summary.tasks), QString::number(summary.planned_hours)}});
  lvwBackups->SetRows(std::move(rows));
  layout->AddPlaced(lvwBackups, QRect(8, 46, 444, 214));
  btnRestore = OwnedBy<TskButton>(this, QStringLiteral("Restore"), TButtonFocus::TabStop);
  btnRestore->setObjectName(QStringLiteral("btnRestore"));
  btnCancel = OwnedBy<TskButton>(this, QStringLiteral("Cancel"), TButtonFocus::TabStop);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  layout->AddPlaced(btnRestore, QRect(262, 270, 93, 20));
  layout->AddPlaced(btnCancel, QRect(359, 270, 93, 20));
  // With no selection, as with an empty list, Restore does nothing and the dialog stays open.
  connect(btnRestore, &TskButton::clicked, this, [this] {
    if (ChosenRow() >= 0) accept();
  });
  connect(btnCancel, &TskButton::clicked, this, &QDialog::reject);
  connect(lvwBackups, &TskListView::DblClick, this, [this] {
    if (ChosenRow() >= 0) accept();
  });
  // Row 0 starts selected, so Restore works at once; an empty list leaves nothing selected.
  if (!backups.empty()) lvwBackups->SelectRow(0);
  lvwBackups->setFocus();
  skin::qt::TskSkinForm::Attach(*this);
}

// Passes on the list's selected row; the checks above treat a negative value as no choice.
int TfrmBackups::ChosenRow() const { return lvwBackups->SelectedRow(); }
