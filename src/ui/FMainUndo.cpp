// Saving, undo and redo: the commands, the unsaved mark in the title, the
// word after a save, and the question before the window closes.
#include <QAction>
#include <QDate>
#include <QGuiApplication>
#include <QLocale>
#include <QSessionManager>
#include <QTime>
#include <QTreeWidgetItem>
#include <ctime>

#include "controls/AlignLayout.h"
#include "controls/ListView.h"
#include "controls/MessageBox.h"
#include "controls/MonthCalendar.h"
#include "controls/PageControl.h"
#include "controls/Panel.h"
#include "controls/StdLabel.h"
#include "controls/TreeView.h"
#include "platform/AppFolder.h"
#include "platform/CivilDate.h"
#include "platform/ErrorReport.h"
#include "platform/ShortDate.h"
#include "platform/Text.h"
#include "skin/qt/QtText.h"
#include "ui/FMain.h"
#include "ui/Handler.h"
#include "workspace/ProjectEdits.h"
#include "workspace/backup/DatedBackup.h"
#include "workspace/recovery/RecoveryWriter.h"

namespace {

// The command's key works wherever the focus is in the window, and the
// skinned frame's system menu lists it.
QAction* WindowCommand(QWidget* window, const QString& text, const QList<QKeySequence>& keys) {
  auto* action = new QAction(text, window);  // the window owns it
  action->setShortcuts(keys);
  action->setShortcutContext(Qt::WindowShortcut);
  // The system menu is a popup, where desktops may hide shortcuts; these
  // are how the commands are found.
  action->setShortcutVisibleInContextMenu(true);
  window->addAction(action);
  return action;
}

}  // namespace

void TfrmMain::CreateWorkspaceCommands() {
  actSave = WindowCommand(this, QStringLiteral("Save Changes"), {QKeySequence(Qt::CTRL | Qt::Key_S)});
  actUndo = WindowCommand(this, QStringLiteral("Undo"), {QKeySequence(Qt::CTRL | Qt::Key_Z)});
  actRedo = WindowCommand(this, QStringLiteral("Redo"),
                          {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
  connect(actSave, &QAction::triggered, this, Handler(this, &TfrmMain::btnSaveClick));
  connect(actUndo, &QAction::triggered, this, Handler(this, &TfrmMain::UndoClick));
  connect(actRedo, &QAction::triggered, this, Handler(this, &TfrmMain::RedoClick));

  // The word after a save sits between the two links, clear of both.
  lblSaved = new TskStdLabel(QString(), panLinks);  // the strip owns it
  lblSaved->setObjectName(QStringLiteral("lblSaved"));
  lblSaved->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  static_cast<TAlignLayout*>(panLinks->layout())
      ->AddPlaced(lblSaved, QRect(300, 8, 172, 16), TAnchors{.left = true, .top = true, .right = true});
  ArrangeNow(panLinks);

  configured_title_ = windowTitle();
  recovery_writer_ = std::make_unique<workspace::recovery::TRecoveryWriter>(*Workspace, platform::AppFolder());
  Workspace->OnChange([this] { WorkspaceChanged(); });
  WorkspaceChanged();

#ifndef QT_NO_SESSIONMANAGER
  // The session ending closes the window without a close event; where the
  // session lets it ask, it asks as a close does, and Cancel holds the
  // session's end.
  connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& session) {
    if (!Workspace->Unsaved() || !session.allowsInteraction()) return;
    const bool may_close = MayClose();
    session.release();
    if (!may_close) session.cancel();
  });
#endif
}

void TfrmMain::WorkspaceChanged() {
  const bool unsaved = Workspace->Unsaved();
  setWindowTitle(unsaved ? QStringLiteral("*") + configured_title_ : configured_title_);
  if (unsaved) lblSaved->clear();
  actUndo->setEnabled(Workspace->CanUndo());
  actRedo->setEnabled(Workspace->CanRedo());
  recovery_writer_->ModelChanged();
}

bool TfrmMain::SaveChanges() {
  // What the files hold now is kept first; without that copy nothing is
  // replaced.
  backup::BackUpDataFiles(platform::AppFolder(), std::time(nullptr));
  // A second copy of the program, a sync tool or an editor may have written
  // a file since it was read; its change is kept unless the user says so,
  // and the other files are saved either way.
  bool kept_a_change = false;
  const TOverwriteQuery overwrite_changed = [this, &kept_a_change](const std::string& path) {
    const bool overwrite = msgMain->AskYesNo("The file \"" + path +
                                             "\" has changed on disk since it was last read or saved.\r\n"
                                             "Do you want to overwrite it with your changes?");
    kept_a_change = kept_a_change || !overwrite;
    return overwrite;
  };
  Projects->SaveCategories(overwrite_changed);
  Projects->SaveProjects(overwrite_changed);
  Hours->SaveHours(overwrite_changed);
  if (kept_a_change) return false;
  Workspace->MarkSaved();
  lblSaved->setText(QStringLiteral("Saved at ") + QLocale().toString(QTime::currentTime(), QLocale::ShortFormat));
  return true;
}

bool TfrmMain::MayClose() {
  if (!Workspace->Unsaved()) return true;
  enum { kSave, kDontSave, kCancel };
  const int answer = msgMain->Choose("Do you want to save the changes you made?",
                                     "Your changes will be lost if you don't save them.",
                                     {"Save", "Don't Save", "Cancel"}, kSave, kCancel);
  if (answer == kDontSave) {
    close_answered_ = true;
    return true;
  }
  if (answer != kSave) return false;
  try {
    if (!SaveChanges()) return false;
  } catch (...) {
    platform::ReportCurrentException();
    return false;
  }
  close_answered_ = true;
  return true;
}

void TfrmMain::UndoClick() {
  if (const std::optional<workspace::TChanged> changed = Workspace->Undo()) ShowChanged(*changed);
}

void TfrmMain::RedoClick() {
  if (const std::optional<workspace::TChanged> changed = Workspace->Redo()) ShowChanged(*changed);
}

void TfrmMain::ShowChanged(const workspace::TChanged& changed) {
  using TPlace = workspace::TChanged::TPlace;
  if (changed.place == TPlace::Planner) {
    // The calendar goes to the slot's day, which may not be the one it
    // shows; a day that is no date stays where it is.
    const std::optional<platform::TCivilDate> day =
        platform::ParseStoredDate(platform::ShortDateFormat(), changed.planner_day);
    const QDate date = day ? QDate(day->year, day->month, day->day) : skMonthCalendar1->Date();
    int row = 0;
    while (row < lvwToDo->RowCount() &&
           !platform::SameTextIgnoringAsciiCase(lvwToDo->Row(row).caption.toStdString(), changed.planner_hour))
      ++row;
    ShowPlannedHour(date, row);
    return;
  }
  if (changed.place == TPlace::Everything) RefreshDayPlanner();
  pgcMain->SetActivePageIndex(0);
  const bool project_listed = changed.project && workspace::IndexOfProject(*Projects, *changed.project) >= 0;
  if (CurrentProject && workspace::IndexOfProject(*Projects, *CurrentProject) < 0) CurrentProject = nullptr;
  FillTree(project_listed ? changed.project->Name : std::string());
  if (!project_listed && changed.category >= 0 && changed.category < tvwMain->topLevelItemCount())
    tvwMain->setCurrentItem(tvwMain->topLevelItem(changed.category));
  if (project_listed && CurrentProject == changed.project && changed.task >= 0 && changed.task < lvwItems->RowCount())
    lvwItems->SelectRow(changed.task);
}
