#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QShortcut>
#include <QWidget>

#include "skin/TskData.h"
#include "skin/qt/SkinForm.h"
#include "skin/qt/SkinFrameLayout.h"

// The system menu of a skinned frame. The window's commands come first, so
// that every command a button or a context menu offers is also one key
// press (F10) away, with its shortcut written beside it.
namespace skin::qt {

void TskSkinForm::AddSystemMenuKeys() {
  // Alt+Space reaches the program only where the window manager does not
  // keep it for its own menu; F10 always does.
  for (const QKeySequence& key : {QKeySequence(Qt::Key_F10), QKeySequence(Qt::ALT | Qt::Key_Space)}) {
    auto* shortcut = new QShortcut(key, &window_);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, [this] { ShowSystemMenu(); });
  }
}

void TskSkinForm::ShowSystemMenu() {
  std::optional<QRect> button = framed_ ? ButtonPlace(Command::SysMenu) : std::nullopt;
  ShowSystemMenu(button ? button->bottomLeft() : window_.contentsRect().topLeft());
}

void TskSkinForm::ShowSystemMenu(QPoint where) {
  QMenu menu(&window_);
  bool commands = false;
  for (QAction* action : window_.actions()) {
    if (action->text().isEmpty() && !action->isSeparator()) continue;
    // Desktops hide the shortcuts of context menus by default; this menu is
    // where keyboard users learn them.
    action->setShortcutVisibleInContextMenu(true);
    menu.addAction(action);
    commands = true;
  }
  if (commands) menu.addSeparator();
  if (Shows(Command::Maximize)) {
    menu.addAction(QStringLiteral("Restore"), &window_, &QWidget::showNormal)->setEnabled(window_.isMaximized());
    menu.addAction(QStringLiteral("Minimize"), &window_, &QWidget::showMinimized);
    menu.addAction(QStringLiteral("Maximize"), &window_, &QWidget::showMaximized)->setEnabled(!window_.isMaximized());
    menu.addSeparator();
  }
  menu.addAction(QStringLiteral("Close"), &window_, &QWidget::close);
  menu.exec(window_.mapToGlobal(where));
}

}  // namespace skin::qt
