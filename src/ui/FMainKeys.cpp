// Every command of the main window within reach of the keyboard. The bar's
// buttons never take the focus, so each of their commands is also a window
// command with its key, listed in the frame's system menu (F10); Enter and
// F2 edit what the focused list or tree has selected.
#include <QAction>
#include <QKeySequence>

#include "controls/Button.h"
#include "controls/ListView.h"
#include "controls/OwnedBy.h"
#include "controls/PageControl.h"
#include "controls/TreeView.h"
#include "ui/FMain.h"
#include "ui/Handler.h"

namespace {

QList<QKeySequence> EditKeys() {
  return {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter), QKeySequence(Qt::Key_F2)};
}

}  // namespace

QAction* TfrmMain::AddWindowCommand(const QString& text, const QList<QKeySequence>& keys,
                                    std::function<void()> command) {
  auto* action = OwnedBy<QAction>(this, text);
  action->setShortcuts(keys);
  action->setShortcutContext(Qt::WindowShortcut);
  connect(action, &QAction::triggered, this, std::move(command));
  addAction(action);
  return action;
}

void TfrmMain::AddControlKeys(QWidget* control, const QList<QKeySequence>& keys, std::function<void()> command) {
  // Only while the control has the focus: Enter elsewhere belongs to the
  // control that has it.
  auto* action = OwnedBy<QAction>(control);
  action->setShortcuts(keys);
  action->setShortcutContext(Qt::WidgetShortcut);
  connect(action, &QAction::triggered, this, std::move(command));
  control->addAction(action);
}

void TfrmMain::CreateKeys() {
  const std::pair<TskButton*, QAction*> bar[] = {
      {btn1, AddWindowCommand(btn1->text(), {QKeySequence(Qt::CTRL | Qt::Key_N)}, Handler(this, &TfrmMain::btn1Click))},
      {nullptr, AddWindowCommand(NewCategory1->text(), {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N)},
                                 Handler(this, &TfrmMain::NewCategory1Click))},
      {btnHelp, AddWindowCommand(btnHelp->text(), {QKeySequence(Qt::Key_F1)}, Handler(this, &TfrmMain::btnHelpClick))},
      {btnUpdate, AddWindowCommand(btnUpdate->text(), {}, Handler(this, &TfrmMain::btnUpdateClick))},
      {btnMakeMoney, AddWindowCommand(btnMakeMoney->text(), {}, Handler(this, &TfrmMain::btnMakeMoneyClick))},
  };
  for (const auto& [button, action] : bar) {
    if (!button || action->shortcut().isEmpty()) continue;
    button->setToolTip(button->text() + QStringLiteral(" (") + action->shortcut().toString(QKeySequence::NativeText) +
                       QLatin1Char(')'));
  }

  const auto turn_page = [this](int step) {
    const int count = pgcMain->PageCount();
    pgcMain->SetActivePageIndex((pgcMain->ActivePageIndex() + step + count) % count);
  };
  AddWindowCommand(QStringLiteral("Next Page"),
                   {QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)},
                   [turn_page] { turn_page(1); });
  AddWindowCommand(QStringLiteral("Previous Page"),
                   {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
                    QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageUp)},
                   [turn_page] { turn_page(-1); });

  AddControlKeys(tvwMain, EditKeys(), Handler(this, &TfrmMain::Rename1Click));
  AddControlKeys(lvwItems, EditKeys(), Handler(this, &TfrmMain::btnEditClick));
  AddControlKeys(lvwToDo, EditKeys(), Handler(this, &TfrmMain::btnEditHourClick));
  AddControlKeys(lvwToDo, {QKeySequence(Qt::Key_Delete)}, Handler(this, &TfrmMain::skButton3Click));

  // The user starts in the tree, where every session begins.
  tvwMain->setFocus();
}
